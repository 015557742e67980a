// SPDX-License-Identifier: MIT
#include "Settings.h"

#include "NumberTexts.h"

namespace vexlo::reports {

// Combines the report settings with one frequency into a LinkQuestion, and reads numbers with a
// fixed full stop; text that StrToFloat refuses raises EConvertError out of Number.
LinkQuestion Question(const Settings& settings, double mhz)
{
    return {
        .rx = settings.rx,
        .mhz = mhz,
        .spacingIndex = settings.spacingIndex,
        .ifMHz = settings.ifMHz,
        .oscillatorIndex = settings.oscillatorIndex,
        .crystalIndex = settings.crystalIndex,
    };
}

double Number(std::string_view text)
{
    return static_cast<double>(StrToFloat(text, FullStopFormat()));
}

} // namespace vexlo::reports
