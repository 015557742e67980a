// SPDX-License-Identifier: MIT
#include "NumberTexts.h"

#include <cmath>

namespace vexlo {

// Converts number text to Extended and back, with a decimal separator taken from a
// TFormatSettings. Reading walks the text once with a TextScanner while StrToFloat builds a plain
// ASCII copy for ReadDecimal; writing takes rounded digits from DecimalDigits and lays them out in
// plain or exponent notation. The overloads without settings look at the global FormatSettings on
// each call, so a change to it affects the next conversion.
TFormatSettings FormatSettings;

const TFormatSettings& FullStopFormat()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference,
    // and it works even during static initialisation elsewhere.
    static const TFormatSettings fullStop{"."};
    return fullStop;
}

namespace {

constexpr int kSignificantDigits = 15;
// Both limits apply to the exponent of 0.d1d2..., which is one more than the exponent of the first
// digit that DecimalDigits returns.
constexpr int kLowestPlainExponent = -3;
constexpr int kHighestPlainExponent = 15;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A cursor over text the caller keeps alive. The Peek functions check for the end themselves; Take
// and Skip do not, so call them only after a successful peek at the same characters.
class TextScanner {
public:
    explicit TextScanner(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ == text_.size(); }
    bool Peek(char c) const { return !AtEnd() && text_[pos_] == c; }
    bool PeekDigit() const { return !AtEnd() && IsDigit(text_[pos_]); }
    bool PeekText(std::string_view s) const
    {
        // An empty separator must not match: starts_with accepts it anywhere, and an empty text
        // would then pass as a lone separator and read as zero.
        return !s.empty() && text_.substr(pos_).starts_with(s);
    }
    char Take() { return text_[pos_++]; }
    void Skip(std::size_t count) { pos_ += count; }
    void SkipBlanks()
    {
        while (Peek(' '))
            ++pos_;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

std::string ConvertErrorMessage(std::string_view text)
{
    std::string message = "'";
    message += text;
    message += "' is not a valid floating point value";
    return message;
}

std::string SentenceText(std::string_view message)
{
    // A message ending in a letter or digit gains a full stop; one ending in ".", ")" or "!" stays
    // as it is.
    std::string text(message);
    // Bytes of a multi-byte UTF-8 character all sort after the full stop, as
    // the character itself does.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

Extended StrToFloat(std::string_view text, const TFormatSettings& settings)
{
    const auto invalid = [&] { return EConvertError(ConvertErrorMessage(text)); };

    // Rewrites the accepted text as plain ASCII, with a full stop whatever
    // the separator, for the decimal reader.
    std::string plain;
    TextScanner scan(text);
    scan.SkipBlanks();
    if (scan.Peek('+') || scan.Peek('-'))
        plain += scan.Take();

    // Tell apart the cases checked after the loop: "" or "+" has neither and is refused, while a
    // lone "." has only the separator. A second separator ends the loop, so "1.2.3" fails at the
    // end-of-text check.
    bool digits = false;
    bool separator = false;
    for (;;) {
        if (scan.PeekDigit()) {
            plain += scan.Take();
            digits = true;
        } else if (!separator && scan.PeekText(settings.DecimalSeparator)) {
            scan.Skip(settings.DecimalSeparator.size());
            plain += '.';
            separator = true;
        } else {
            break;
        }
    }
    if (!digits && !separator)
        throw invalid();
    // Gives the decimal reader a digit to work on: "-." becomes "-.0".
    if (!digits)
        plain += '0';

    if (scan.Peek('E') || scan.Peek('e')) {
        scan.Take();
        // Held back until a digit follows, because the scanner has already passed the E and sign:
        // "5E+3" adds "e+3", while "5E+" adds nothing and reads as 5.
        std::string exponent = "e";
        if (scan.Peek('+') || scan.Peek('-'))
            exponent += scan.Take();
        bool exponentDigits = false;
        while (scan.PeekDigit()) {
            exponent += scan.Take();
            exponentDigits = true;
        }
        if (exponentDigits)
            plain += exponent;
    }
    scan.SkipBlanks();
    if (!scan.AtEnd())
        throw invalid();

    const Extended value = ReadDecimal(plain);
    // Every number is kept as a double, so one beyond its range is as
    // unusable as a stray letter; a tiny one simply becomes zero.
    if (!IsFinite(value) || std::isinf(ToDouble(value)))
        throw invalid();
    // Still at extended precision; the conversion to double above served only as a range check.
    return value;
}

Extended StrToFloat(std::string_view text)
{
    return StrToFloat(text, FormatSettings);
}

std::string FloatToStr(const Extended& value, const TFormatSettings& settings)
{
    // These values have fixed texts. Past this point the value is finite and not zero, so it has a
    // first significant digit.
    if (IsNaN(value))
        return "NAN";
    if (IsInf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0";

    // The digits correctly rounded to 15 significant ones, and the decimal
    // exponent of the first.
    char digitBuffer[32];
    std::size_t count = kSignificantDigits;
    const int exponent = DecimalDigits(Abs(value), kSignificantDigits, digitBuffer);
    // 1500 comes back as 15 followed by thirteen zeros and is cut to "15"; its exponent 3 still
    // holds the magnitude. At least one digit stays.
    while (count > 1 && digitBuffer[count - 1] == '0')
        --count;
    const std::string_view digits(digitBuffer, count);

    std::string text;
    text.reserve(32);
    if (value < 0)
        text += '-';
    const std::string& separator = settings.DecimalSeparator;
    const int decimalExponent = exponent + 1; // of 0.d1d2... x 10^E
    // 0.000123 has first-digit exponent -4, so -3 here, and stays plain; 0.0000123 gives -4 and is
    // written 1.23E-5. At the other end 1E15 gives 16 and leaves plain notation.
    if (decimalExponent < kLowestPlainExponent || decimalExponent > kHighestPlainExponent) {
        text += digits.front();
        if (digits.size() > 1) {
            text += separator;
            text += digits.substr(1);
        }
        text += 'E';
        text += std::to_string(exponent);
    } else if (exponent < 0) {
        text += '0';
        text += separator;
        // 0.05 has exponent -2, so one zero goes between the separator and the digit 5.
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    } else {
        // With exponent 3, "15" is filled up to 1500, without a separator; with exponent 1, "125"
        // is split after two digits into 12 and 5.
        const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= wholeDigits) {
            text += digits;
            text.append(wholeDigits - digits.size(), '0');
        } else {
            text += digits.substr(0, wholeDigits);
            text += separator;
            text += digits.substr(wholeDigits);
        }
    }
    return text;
}

std::string FloatToStr(const Extended& value)
{
    return FloatToStr(value, FormatSettings);
}

} // namespace vexlo
