// SPDX-License-Identifier: MIT
#include "Extended.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#if VEXLO_EXTENDED_IN_SOFTWARE
#include <boost/multiprecision/cpp_int.hpp>
#else
#include <clocale>
#include <cstdlib>
#include <locale.h>
#endif

namespace vexlo {

namespace {

#if VEXLO_EXTENDED_IN_SOFTWARE

// Extended's exponent range, and the decimal exponents just past it.
constexpr int kMinNormalExponent = -16382; // of the leading bit
constexpr int kMaxExponent = 16383;
constexpr int kExponentBias = 16383;
constexpr long long kDecimalOverflow = 4933;   // 10^4933 is beyond the range
constexpr long long kDecimalUnderflow = -4932; // 10^-4932 is below the smallest normal

using boost::multiprecision::cpp_int;
using boost::multiprecision::msb;

Extended WithSignOf(Extended magnitude, const Extended& of)
{
    return of.backend().sign() ? -magnitude : magnitude;
}

// num / den for num, den > 0, correctly rounded to a 64-bit significand.
Extended RoundedQuotient(const cpp_int& num, const cpp_int& den)
{
    const cpp_int top = cpp_int(1) << 64;
    const cpp_int lowest = cpp_int(1) << 63;
    // num / den lies within a factor of two of 2^(bits(num) - bits(den)).
    long long shift = 64 - (static_cast<long long>(msb(num)) - static_cast<long long>(msb(den)));
    cpp_int q, r;
    for (;;) {
        const cpp_int n = shift >= 0 ? cpp_int(num << static_cast<unsigned>(shift)) : num;
        const cpp_int d = shift >= 0 ? den : cpp_int(den << static_cast<unsigned>(-shift));
        divide_qr(n, d, q, r);
        if (q >= top) {
            --shift;
        } else if (q < lowest) {
            ++shift;
        } else {
            const cpp_int twice = r * 2;
            if (twice > d || (twice == d && (q & 1) != 0))
                ++q;
            if (q == top) {
                q = lowest;
                --shift;
            }
            break;
        }
    }
    const long long leading = 63 - shift; // exponent of the leading bit
    if (leading > kMaxExponent)
        return std::numeric_limits<Extended>::infinity();
    if (leading < kMinNormalExponent)
        return Extended(0);
    return ldexp(Extended(q.convert_to<std::uint64_t>()), static_cast<int>(-shift));
}

#else

locale_t ClassicLocale()
{
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return classic;
}

#endif

// The digits (without the point) and the exponent of d.ddde[+-]x.
int FromScientific(std::string_view scientific, char* digits)
{
    const std::size_t exponentAt = scientific.find('e');
    int count = 0;
    for (char c : scientific.substr(0, exponentAt)) {
        if (c >= '0' && c <= '9')
            digits[count++] = c;
    }
    std::string_view exponentText = scientific.substr(exponentAt + 1);
    if (exponentText.starts_with('+'))
        exponentText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    return exponent;
}

} // namespace

const char* ExtendedKind()
{
    return kExtendedInHardware ? "x87" : "software";
}

#if VEXLO_EXTENDED_IN_SOFTWARE

Extended RoundHalfEven(const Extended& x)
{
    // Made once: each comparison with a double would convert it again.
    static const Extended kWhole = FromDouble(9223372036854775808.0); // 2^63: already whole
    static const Extended kHalf = FromDouble(0.5);
    static const Extended kTwo(2);
    if (!IsFinite(x) || Abs(x) >= kWhole)
        return x;
    const Extended below = floor(x);
    const Extended fraction = x - below; // exact below 2^63
    Extended rounded = below;
    if (fraction > kHalf || (fraction == kHalf && fmod(below, kTwo) != 0))
        rounded = below + 1;
    // A value rounded to zero keeps its sign, as the processor's does.
    return rounded == 0 ? WithSignOf(Extended(0), x) : rounded;
}

Extended Trunc(const Extended& x)
{
    const Extended t = trunc(x);
    return t == 0 && IsFinite(x) ? WithSignOf(Extended(0), x) : t;
}

bool IsNaN(const Extended& x)
{
    return (boost::multiprecision::isnan)(x);
}

bool IsInf(const Extended& x)
{
    return (boost::multiprecision::isinf)(x);
}

bool IsFinite(const Extended& x)
{
    return (boost::multiprecision::isfinite)(x);
}

Extended Abs(const Extended& x)
{
    return abs(x);
}

#endif

Extended ReadDecimal(const std::string& text)
{
#if VEXLO_EXTENDED_IN_SOFTWARE
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    // The significant digits, and the power of ten they are scaled by.
    std::string digits;
    long long exponent = 0;
    bool point = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            break;
        if (point)
            --exponent;
        if (c != '0' || !digits.empty())
            digits += c;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool below = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            below = text[at++] == '-';
        long long written = 0;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
            written = std::min(written * 10 + (text[at] - '0'), 1000000000LL); // far past either end
        exponent += below ? -written : written;
    }
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    Extended magnitude(0);
    if (!digits.empty()) {
        // The value lies in [10^(top-1), 10^top).
        const long long top = static_cast<long long>(digits.size()) + exponent;
        if (top - 1 >= kDecimalOverflow) {
            magnitude = std::numeric_limits<Extended>::infinity();
        } else if (top > kDecimalUnderflow) {
            cpp_int num(digits);
            cpp_int den = 1;
            if (exponent >= 0)
                num *= pow(cpp_int(10), static_cast<unsigned>(exponent));
            else
                den = pow(cpp_int(10), static_cast<unsigned>(-exponent));
            magnitude = RoundedQuotient(num, den);
        }
    }
    return negative ? -magnitude : magnitude;
#else
    long double value = strtold_l(text.c_str(), nullptr, ClassicLocale());
    // Below the smallest normal value the software type has no subnormals;
    // no double can hold such a value either.
    if (value != 0 && std::fabs(value) < LDBL_MIN)
        value = std::signbit(value) ? -0.0L : 0.0L;
    return value;
#endif
}

int DecimalDigits(const Extended& magnitude, int significant, char* digits)
{
    // Almost every value is a double held in extended precision; the
    // double conversion gives the same digits several times faster.
    const double asDouble = ToDouble(magnitude);
    char buffer[64];
    if (FromDouble(asDouble) == magnitude) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, asDouble, std::chars_format::scientific,
                                          significant - 1);
        return FromScientific(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), digits);
#else
        // A standard library without floating-point to_chars (the browser
        // build's): the C library's conversion is exact too. Only digits and
        // the exponent are taken, so its decimal point does not matter.
        const int length = std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, asDouble);
        return FromScientific(std::string_view(buffer, static_cast<std::size_t>(length)), digits);
#endif
    }
#if VEXLO_EXTENDED_IN_SOFTWARE
    int binaryExponent = 0;
    const Extended fraction = frexp(magnitude, &binaryExponent); // in [0.5, 1)
    const cpp_int significand(ldexp(fraction, 64).convert_to<std::uint64_t>());
    const int exponent2 = binaryExponent - 64; // magnitude = significand x 2^exponent2
    // floor(log10(magnitude)) is this estimate or one more.
    int exponent10 = static_cast<int>(std::floor((binaryExponent - 1) * 0.30102999566398119521));
    const cpp_int lowest = pow(cpp_int(10), static_cast<unsigned>(significant - 1));
    const cpp_int top = lowest * 10;
    cpp_int q, r;
    for (;;) {
        const int scale = exponent10 - (significant - 1);
        cpp_int num = significand;
        cpp_int den = 1;
        if (exponent2 >= 0)
            num <<= static_cast<unsigned>(exponent2);
        else
            den <<= static_cast<unsigned>(-exponent2);
        if (scale >= 0)
            den *= pow(cpp_int(10), static_cast<unsigned>(scale));
        else
            num *= pow(cpp_int(10), static_cast<unsigned>(-scale));
        divide_qr(num, den, q, r);
        if (q >= top) {
            ++exponent10;
            continue;
        }
        if (q < lowest) {
            --exponent10;
            continue;
        }
        const cpp_int twice = r * 2;
        if (twice > den || (twice == den && (q & 1) != 0))
            ++q;
        if (q == top) {
            q = lowest;
            ++exponent10;
        }
        break;
    }
    // q has exactly `significant` digits, at most twenty: ten of them fit a
    // 64-bit integer each. Written by hand, because the library's own text
    // conversion goes through std::locale, and that alone brings every
    // locale facet into the browser's module.
    const auto put = [digits](std::uint64_t part, int from, int count) {
        for (int at = from + count - 1; at >= from; --at, part /= 10)
            digits[at] = static_cast<char>('0' + part % 10);
    };
    cpp_int high, low;
    divide_qr(q, cpp_int(10000000000u), high, low);
    const int lowCount = std::min(significant, 10);
    put(low.convert_to<std::uint64_t>(), significant - lowCount, lowCount);
    put(high.convert_to<std::uint64_t>(), 0, significant - lowCount);
    return exponent10;
#else
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                                      significant - 1);
    return FromScientific(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), digits);
#endif
}

ExtendedBits BitsOf(const Extended& x)
{
    ExtendedBits bits;
#if VEXLO_EXTENDED_IN_SOFTWARE
    if (IsNaN(x))
        return {.significand = 0xC000000000000000u, .signAndExponent = 0x7fff}; // one NaN is as good as another
    const bool negative = x.backend().sign();
    std::uint16_t exponent = 0;
    if (IsInf(x)) {
        bits.significand = 0x8000000000000000u;
        exponent = 0x7fff;
    } else if (x != 0) {
        int binaryExponent = 0;
        const Extended fraction = frexp(abs(x), &binaryExponent);
        bits.significand = ldexp(fraction, 64).convert_to<std::uint64_t>();
        exponent = static_cast<std::uint16_t>(binaryExponent - 1 + kExponentBias);
    }
    bits.signAndExponent = static_cast<std::uint16_t>(exponent | (negative ? 0x8000 : 0));
#else
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &x, sizeof x);
    std::memcpy(&bits.significand, bytes, 8);
    bits.signAndExponent = static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8));
    if (std::isnan(x)) // one NaN is as good as another
        bits = {0xC000000000000000u, 0x7fff};
#endif
    return bits;
}

} // namespace vexlo
