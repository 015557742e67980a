// SPDX-License-Identifier: MIT
//
// Reading and writing numbers as the user sees them: the decimal separator
// comes from the regional settings, and the general number format shows at
// most 15 significant digits. Plain C++: nothing here depends on Qt or on the
// C library's current locale.
#pragma once

#include "Extended.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace vexlo {

struct TFormatSettings {
    // One character as the user writes it, UTF-8 encoded.
    std::string DecimalSeparator = ".";
};

// The settings every conversion uses unless it is handed its own: the
// user's, as the window reads and writes numbers.
extern TFormatSettings FormatSettings;

// A full stop, whatever the user's settings: how numbers are written on
// the command line, in channel lists and on every sheet, file and report.
const TFormatSettings& FullStopFormat();

// An error with a message meant for the user. The message is kept whole,
// even where the text it quotes holds a NUL character.
class Exception : public std::runtime_error {
public:
    explicit Exception(std::string message) : std::runtime_error(message), message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }

private:
    std::string message_;
};

// A text that is not a number the program can use.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// "'<text>' is not a valid floating point value"
std::string ConvertErrorMessage(std::string_view text);

// A message as the user reads it, in the error box or on a terminal: with a
// full stop appended when its last character sorts after the full stop.
std::string SentenceText(std::string_view message);

// Accepts blanks before and after, an optional sign, decimal digits with at
// most one decimal separator among or after them (a lone separator reads as
// zero), then an optional exponent: E or e, an optional sign and any number
// of digits, none included. Anything else, or a value beyond the range of a
// double, raises EConvertError.
// The value is the decimal text correctly rounded to extended precision.
Extended StrToFloat(std::string_view text, const TFormatSettings& settings);
Extended StrToFloat(std::string_view text);

// The general format: rounded to 15 significant digits, trailing zeros and a
// bare separator dropped, plain notation while the decimal exponent of
// 0.d1d2... x 10^E lies in -3..15, otherwise d1.d2...E<exponent>.
std::string FloatToStr(const Extended& value, const TFormatSettings& settings);
std::string FloatToStr(const Extended& value);

} // namespace vexlo
