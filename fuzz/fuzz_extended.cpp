// SPDX-License-Identifier: MIT
//
// The processor's extended type against the software one, bit for bit, on
// the same input: a text read as a number, a product by 1000, both local
// oscillators, quotients, roundings, the number texts written, and whole
// explanations with their nearest channels and every sentence. The first
// difference stops the run.
//
// Besides the fuzzer's own text, the input can spell a decimal that lies
// exactly halfway between two neighbouring extended values, or a hair above
// or below such a point: the cases a reader that rounds carelessly gets
// wrong.
#include "FuzzInput.h"
#include "differential/Differential.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using boost::multiprecision::cpp_int;

// (2 significand + 1) x 2^(exponent - 1), the point halfway between the
// neighbours significand x 2^exponent and (significand + 1) x 2^exponent,
// in plain decimal; nudge moves it by one unit in its last written place.
std::string Halfway(std::uint64_t significand, int exponent, int nudge)
{
    const cpp_int odd = cpp_int(significand | (std::uint64_t{1} << 63)) * 2 + 1;
    const int power = exponent - 1; // the point is odd x 2^power
    // Whole when scaled by 10^places: 2^-k x 10^k = 5^k. One place more
    // than that keeps a nudged text off the point.
    const int places = power >= 0 ? 1 : 1 - power;
    const cpp_int scaled = power >= 0 ? cpp_int(odd << static_cast<unsigned>(power))
                                      : cpp_int(odd * pow(cpp_int(5), static_cast<unsigned>(-power)));
    std::string digits = cpp_int(scaled * 10 + nudge).str();
    if (digits.size() <= static_cast<std::size_t>(places))
        digits.insert(0, static_cast<std::size_t>(places) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(places), ".");
    return digits;
}

differential::Case Read(const std::uint8_t* data, std::size_t size)
{
    fuzzing::Input input{data, size};
    differential::Case c;
    const auto choice = input.Take<std::uint8_t>();
    c.spacingIndex = choice % 7;
    c.oscillatorIndex = (choice >> 3) & 1;
    c.crystalIndex = (choice >> 4) % 3;
    const int textKind = (choice >> 6) & 3;
    c.mhz = input.Take<double>();
    c.ifMHz = input.Take<double>();
    c.dividend = input.Take<std::int32_t>();
    c.divisor = input.Take<std::int32_t>();
    c.links = input.Take<std::uint16_t>();
    if (textKind == 0) {
        c.text.assign(reinterpret_cast<const char*>(input.data), input.size);
    } else {
        const auto significand = input.Take<std::uint64_t>();
        // Frequencies in MHz, kHz and Hz, and values far out either way.
        const int exponent = static_cast<int>(input.Take<std::int8_t>()) - 40;
        c.text = Halfway(significand, exponent, textKind == 1 ? 0 : textKind == 2 ? 1 : -1);
    }
    return c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const differential::Case c = Read(data, size);
    const differential::Findings hardware = differential::EvaluateHardware(c);
    const differential::Findings software = differential::EvaluateSoftware(c);
    if (hardware.size() != software.size()) {
        std::fprintf(stderr, "the two types found %zu and %zu things\n", hardware.size(), software.size());
        std::abort();
    }
    for (std::size_t i = 0; i < hardware.size(); ++i) {
        if (hardware[i] != software[i]) {
            std::fprintf(stderr, "%s differs for text '%s', %.17g MHz, IF %.17g:\n  processor: %s\n  software:  %s\n",
                         hardware[i].first.c_str(), c.text.c_str(), c.mhz, c.ifMHz, hardware[i].second.c_str(),
                         software[i].second.c_str());
            std::abort();
        }
    }
    return 0;
}
