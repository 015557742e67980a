// SPDX-License-Identifier: MIT
#include "LinkArithmetic.h"

#include <cmath>

namespace vexlo {

CalculatorState Calculator;

namespace {

const Extended kThousand(1000);

// Whole hertz from a value already in hertz; nothing when it is not a
// frequency the divider can reach (negative, beyond 32 bits, or not finite).
std::optional<std::int32_t> WholeHertz(const Extended& hertz)
{
    const Extended rounded = RoundHalfEven(hertz);
    if (!(rounded >= 0 && rounded <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    // A whole number of 31 bits is exact as a double, whose conversion does
    // not have to switch the x87 unit's rounding mode.
    return static_cast<std::int32_t>(ToDouble(rounded));
}

} // namespace

double TimesThousand(double x)
{
    return ToDouble(FromDouble(x) * kThousand);
}

double LocalOscillator(double rx, double ifreq, int oscillatorIndex)
{
    const Extended receive = FromDouble(rx), intermediate = FromDouble(ifreq);
    return ToDouble(oscillatorIndex == kOscillatorAbove ? receive + intermediate : receive - intermediate);
}

double ReceiveFrequency(double lo, double ifreq, int oscillatorIndex)
{
    const Extended oscillator = FromDouble(lo), intermediate = FromDouble(ifreq);
    return ToDouble(oscillatorIndex == kOscillatorAbove ? oscillator - intermediate : oscillator + intermediate);
}

const char* LinkName(int entry)
{
    static constexpr const char* kNames[kLinkCount] = {"A0", "A1", "A2", "A3", "A4", "A5", "N0", "N1",
                                                       "N2", "N3", "N4", "N5", "N6", "N7", "N8", "N9"};
    return kNames[entry];
}

DividerSetting SplitWholeRatio(std::int32_t intFreq, std::int32_t intSpacing)
{
    // The quotient goes through a double on its way, as the divider figures
    // always have; for every ratio a 32-bit frequency gives it is exact.
    const double fx = ToDouble(Extended(intFreq) / intSpacing / 64);
    DividerSetting setting;
    setting.N = static_cast<std::int32_t>(std::trunc(fx));
    const double intermediate = fx - setting.N;
    // Times 64 is exact in a double as in extended precision.
    setting.A = static_cast<std::int32_t>(std::trunc(intermediate * 64.0));
    return setting;
}

bool LinksCanHold(const DividerSetting& setting)
{
    return setting.N >= 0 && setting.N <= kMaxN && setting.A >= 0 && setting.A <= setting.N;
}

std::optional<DividerSetting> SplitRatio(std::int32_t intFreq, std::int32_t intSpacing)
{
    if (intFreq < 0 || intSpacing <= 0)
        return std::nullopt;
    const DividerSetting setting = SplitWholeRatio(intFreq, intSpacing);
    if (!LinksCanHold(setting))
        return std::nullopt;
    return setting;
}

GridTest TestFrequency(double frequencyKHz, double spacingKHz)
{
    GridTest test;
    test.hertz = TimesThousand(frequencyKHz);
    const auto spacing = WholeHertz(FromDouble(spacingKHz) * kThousand);
    if (!spacing || *spacing == 0)
        return test;
    test.intSpacing = spacing;
    test.finding = Finding::NotReachable;
    test.intFreq = WholeHertz(FromDouble(test.hertz));
    if (!test.intFreq)
        return test;
    // Only a channel itself or 1 Hz above it passes.
    test.remainder = *test.intFreq % *spacing;
    if (test.remainder > 1) {
        test.finding = Finding::OffGrid;
        return test;
    }
    test.split = SplitWholeRatio(*test.intFreq, *spacing);
    if (test.split.N > kMaxN)
        test.finding = Finding::NTooLarge;
    else if (test.split.A > test.split.N)
        test.finding = Finding::AExceedsN;
    else
        test.finding = Finding::Approved;
    return test;
}

void CalculatorState::ApplyLocalOscillatorRule(double rx, double ifreq, int oscillatorIndex)
{
    RXfreq = LocalOscillator(rx, ifreq, oscillatorIndex);
}

bool CalculatorState::CheckIfPossible()
{
    const GridTest test = TestFrequency(FromTX ? TXfreq : RXfreq, Spacing);
    if (test.intSpacing)
        IntSpacing = *test.intSpacing;
    if (test.intFreq)
        IntFreq = *test.intFreq;
    return test.Approved();
}

bool CalculatorState::SplitDivider()
{
    const auto setting = SplitRatio(IntFreq, IntSpacing);
    if (!setting)
        return false;
    N = setting->N;
    A = setting->A;
    ClearStore();
    CalcAN(true);
    CalcAN(false);
    return true;
}

void CalculatorState::ClearStore()
{
    Storage.fill(0);
}

void CalculatorState::CalcAN(bool AN)
{
    std::int32_t& value = AN ? A : N;
    const int first = AN ? 0 : kALinks;
    const int last = AN ? kALinks : kLinkCount;
    for (int i = first; i < last; ++i) {
        const std::int32_t bit = value % 2;
        value /= 2;
        Storage[i] = LinkEntry(bit == 0);
    }
}

} // namespace vexlo
