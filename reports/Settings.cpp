// SPDX-License-Identifier: MIT
#include "Settings.h"

#include "NumberTexts.h"

namespace vexlo::reports {

// Turns the chosen enumerators into the item indexes a LinkQuestion holds. An unset crystal stays
// nullopt, so it cannot be mistaken for the item at index 0.
LinkQuestion Question(const Settings& settings, double mhz)
{
    return {
        .rx = settings.rx,
        .mhz = mhz,
        .spacingIndex = IndexOf(settings.spacing),
        .ifMHz = settings.ifMHz,
        .oscillatorIndex = IndexOf(settings.side),
        .crystalIndex = settings.crystal ? std::optional<int>(IndexOf(*settings.crystal)) : std::nullopt,
    };
}

double Number(std::string_view text)
{
    return static_cast<double>(StrToFloat(text, FullStopFormat()));
}

} // namespace vexlo::reports
