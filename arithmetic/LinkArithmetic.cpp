// SPDX-License-Identifier: MIT
#include "LinkArithmetic.h"

#include <cmath>

namespace vexlo {

CalculatorState Calculator;

namespace {

constexpr long double kThousand = 1000.0L;

// Whole hertz from a value already in hertz; nothing when it is not a
// frequency the divider can reach (negative, beyond 32 bits, or not finite).
std::optional<std::int32_t> WholeHertz(long double hertz)
{
    const long double rounded = RoundHalfEven(hertz);
    if (!(rounded >= 0.0L && rounded <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

} // namespace

long double RoundHalfEven(long double x)
{
    if (!std::isfinite(x))
        return x;
    const long double below = std::floor(x);
    const long double fraction = x - below;
    if (fraction > 0.5L)
        return below + 1.0L;
    if (fraction < 0.5L)
        return below;
    return std::fmod(below, 2.0L) == 0.0L ? below : below + 1.0L;
}

double TimesThousand(double x)
{
    return static_cast<double>(static_cast<long double>(x) * kThousand);
}

double LocalOscillator(double rx, double ifreq, int oscillatorIndex)
{
    const long double lo = oscillatorIndex == kOscillatorAbove
                               ? static_cast<long double>(rx) + ifreq
                               : static_cast<long double>(rx) - ifreq;
    return static_cast<double>(lo);
}

std::optional<DividerSetting> SplitRatio(std::int32_t intFreq, std::int32_t intSpacing)
{
    if (intFreq < 0 || intSpacing <= 0)
        return std::nullopt;
    // The quotient goes through a double on its way, as the divider figures
    // always have; for every ratio the links can hold it is exact.
    const double fx = static_cast<double>(static_cast<long double>(intFreq) / intSpacing / 64.0L);
    DividerSetting setting;
    setting.N = static_cast<std::int32_t>(std::trunc(fx));
    const double intermediate = fx - setting.N;
    setting.A = static_cast<std::int32_t>(std::trunc(static_cast<long double>(intermediate) * 64.0L));
    if (setting.N > kMaxN || setting.A > setting.N)
        return std::nullopt;
    return setting;
}

void CalculatorState::ApplyLocalOscillatorRule(double rx, double ifreq, int oscillatorIndex)
{
    RXfreq = LocalOscillator(rx, ifreq, oscillatorIndex);
}

bool CalculatorState::CheckIfPossible()
{
    const double tempFreq = TimesThousand(FromTX ? TXfreq : RXfreq);
    const auto spacing = WholeHertz(static_cast<long double>(Spacing) * kThousand);
    if (!spacing || *spacing == 0)
        return false;
    IntSpacing = *spacing;
    const auto freq = WholeHertz(tempFreq);
    if (!freq)
        return false;
    IntFreq = *freq;
    // Only a channel itself or 1 Hz above it passes.
    if (IntFreq % IntSpacing > 1)
        return false;
    return SplitRatio(IntFreq, IntSpacing).has_value();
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
        Storage[i] = bit == 1 ? 1 : 0;
    }
}

} // namespace vexlo
