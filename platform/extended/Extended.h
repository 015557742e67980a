// SPDX-License-Identifier: MIT
//
// Extended precision: a 64-bit significand and a 15-bit exponent, rounding to
// nearest with ties to even. Products, quotients, sums and roundings of the
// link arithmetic are formed in it before they are kept as doubles, and the
// number texts read into it and write from it. A technician's links must not
// depend on the processor, so where the processor's long double is not that
// format (arm64, WebAssembly, MSVC) the same format is computed in software,
// bit for bit.
#pragma once

#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <string>

#if defined(VEXLO_SOFTWARE_EXTENDED) && VEXLO_SOFTWARE_EXTENDED
#define VEXLO_EXTENDED_IN_SOFTWARE 1
#elif LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define VEXLO_EXTENDED_IN_SOFTWARE 0
#else
#define VEXLO_EXTENDED_IN_SOFTWARE 1
#endif

#if VEXLO_EXTENDED_IN_SOFTWARE
#include <boost/multiprecision/cpp_bin_float.hpp>
#else
#include <cmath>
#endif

namespace vexlo {

#if VEXLO_EXTENDED_IN_SOFTWARE
using Extended = boost::multiprecision::cpp_bin_float_double_extended;
#else
using Extended = long double;
#endif

inline constexpr bool kExtendedInHardware = !VEXLO_EXTENDED_IN_SOFTWARE;

// "x87" or "software": which type this build computes in, for the benchmarks.
const char* ExtendedKind();

// The nearest double, a tie going to the even neighbour.
inline double ToDouble(const Extended& x)
{
#if VEXLO_EXTENDED_IN_SOFTWARE
    // Boost rounds through a second type and scalbn. Where the result is a
    // normal double, and a carry cannot take it past the largest, the
    // significand is rounded here: its top 53 bits, up when the 11 below
    // are more than half, or exactly half with the kept bits odd. Zeros, infinities and
    // NaNs (whose exponents lie beyond any value's) and the rest are
    // Boost's.
    const auto& parts = x.backend();
    const int exponent = parts.exponent();
    if (exponent >= -1022 && exponent <= 1022) {
        static_assert(sizeof(*parts.bits().limbs()) == sizeof(std::uint64_t), "one 64-bit limb");
        const std::uint64_t significand = *parts.bits().limbs();
        std::uint64_t kept = significand >> 11;
        const std::uint64_t rest = significand & 0x7ff;
        int rounded = exponent;
        if (rest > 0x400 || (rest == 0x400 && (kept & 1) != 0))
            ++kept;
        if (kept == std::uint64_t{1} << 53) {
            kept >>= 1;
            ++rounded;
        }
        const std::uint64_t bits = (std::uint64_t{parts.sign()} << 63) |
                                   (static_cast<std::uint64_t>(rounded + 1023) << 52) |
                                   (kept & ((std::uint64_t{1} << 52) - 1));
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    return x.convert_to<double>();
#else
    return static_cast<double>(x);
#endif
}

// A double as an extended value, which holds every double exactly. In
// software, Boost takes a double apart with frexp and scalbn 31 bits at a
// time, a fifth of a chart's whole time; the parts are set here at once.
inline Extended FromDouble(double d)
{
#if VEXLO_EXTENDED_IN_SOFTWARE
    std::uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
    // Zeros keep their sign, and infinities and NaNs are Boost's own.
    if (biased == 0x7ff || (biased == 0 && significand == 0))
        return Extended(d);
    // The exponent of the leading bit, which the 64-bit significand holds
    // at its top.
    int exponent = biased - 1023;
    if (biased == 0) {
        // Subnormal: the leading bit is further down, the exponent lower.
        const int lead = 63 - std::countl_zero(significand);
        exponent = lead - 1074;
        significand <<= 63 - lead;
    } else {
        significand = (significand | (std::uint64_t{1} << 52)) << 11;
    }
    Extended x;
    x.backend().bits() = static_cast<unsigned long long>(significand);
    x.backend().exponent() = static_cast<Extended::backend_type::exponent_type>(exponent);
    x.backend().sign() = (bits >> 63) != 0;
    return x;
#else
    return d;
#endif
}

#if VEXLO_EXTENDED_IN_SOFTWARE
// Round to the nearest whole number, a tie going to the even neighbour.
Extended RoundHalfEven(const Extended& x);
// Toward zero.
Extended Trunc(const Extended& x);
bool IsNaN(const Extended& x);
bool IsInf(const Extended& x);
bool IsFinite(const Extended& x);
Extended Abs(const Extended& x);
#else
// In the default rounding mode, which this program never leaves, rint
// rounds half-way cases to the even neighbour.
inline Extended RoundHalfEven(const Extended& x) { return std::rint(x); }
inline Extended Trunc(const Extended& x) { return std::trunc(x); }
inline bool IsNaN(const Extended& x) { return std::isnan(x); }
inline bool IsInf(const Extended& x) { return std::isinf(x); }
inline bool IsFinite(const Extended& x) { return std::isfinite(x); }
inline Extended Abs(const Extended& x) { return std::fabs(x); }
#endif

// A decimal text in plain ASCII (an optional sign, digits with at most one
// full stop among or after them, then an optional exponent e[+-]digits) to
// the nearest extended value, a tie going to the even neighbour. Beyond the
// range it is infinity; below the smallest normal extended value it is
// zero with its sign, a value no double can hold anyway.
Extended ReadDecimal(const std::string& plain);

// A finite value above zero correctly rounded to `significant` decimal
// digits (1..20), a tie going to the even neighbour: exactly `significant`
// digits are written to digits (without a point), and the decimal exponent
// of the first digit is returned, so that the value is d1.d2d3... x 10^exponent.
int DecimalDigits(const Extended& magnitude, int significant, char* digits);

// The value in the x87 layout: significand with its explicit leading bit,
// and sign with the biased exponent. Two values are the same number exactly
// when these agree, whichever type holds them.
struct ExtendedBits {
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    bool operator==(const ExtendedBits&) const = default;
};
ExtendedBits BitsOf(const Extended& x);

} // namespace vexlo
