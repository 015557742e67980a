// SPDX-License-Identifier: MIT
//
// For any frequency and spacing item, the approval, the divider split and
// the link store run without undefined behaviour; an approved result is a
// divide ratio the links can really set, and a refusal keeps the last links.
#include "FuzzInput.h"
#include "LinkArithmetic.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace vexlo;
using fuzzing::Fail;
using fuzzing::Input;

namespace {

constexpr std::array<double, 7> kSpacingItems{5, 6.25, 10, 12.5, 15, 25, 30};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input input{data, size};
    const double frequency = input.Take<double>();
    const std::uint8_t choice = input.Take<std::uint8_t>();

    // Whatever an earlier calculation may have left behind.
    CalculatorState state;
    state.N = input.Take<std::int32_t>();
    state.A = input.Take<std::int32_t>();
    const auto bits = input.Take<std::uint16_t>();
    for (int i = 0; i < kLinkCount; ++i)
        state.Storage[static_cast<std::size_t>(i)] = (bits >> i) & 1;

    state.Spacing = kSpacingItems[choice % kSpacingItems.size()];
    state.FromTX = (choice & 0x80) != 0;
    if (state.FromTX)
        state.TXfreq = frequency;
    else
        state.ApplyLocalOscillatorRule(frequency, input.Take<double>(), choice & 1);
    const CalculatorState before = state;

    if (!state.CheckIfPossible()) {
        if (state.N != before.N || state.A != before.A || state.Storage != before.Storage)
            Fail("a refusal changed the links", frequency);
        return 0;
    }

    if (state.IntFreq < 0 || state.IntSpacing <= 0 || state.IntFreq % state.IntSpacing > 1)
        Fail("approved off the channel grid", frequency);
    const std::int32_t ratio = state.IntFreq / state.IntSpacing;
    const auto split = SplitRatio(state.IntFreq, state.IntSpacing);
    if (!split)
        Fail("approved a ratio the links cannot hold", frequency);
    if (64 * split->N + split->A != ratio || split->A > split->N || split->N > kMaxN || split->A < 0)
        Fail("wrong split", frequency);
    if (!state.SplitDivider())
        Fail("approved but not committed", frequency);

    std::int32_t n = 0;
    std::int32_t a = 0;
    for (int i = 0; i < kALinks; ++i)
        a |= state.Storage[static_cast<std::size_t>(i)] << i;
    for (int i = 0; i < kNLinks; ++i)
        n |= state.Storage[static_cast<std::size_t>(kALinks + i)] << i;
    if (n != split->N || a != split->A)
        Fail("the links do not read back as N and A", frequency);
    return 0;
}
