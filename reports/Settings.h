// SPDX-License-Identifier: MIT
//
// The choices every report is made for: the spacing, IF, oscillator side and
// crystal, with the window's start-up values, and the question they put for
// one frequency.
#pragma once

#include "Explanation.h"

#include <optional>
#include <string_view>

namespace vexlo::reports {

struct Settings {
    int spacingIndex = 0;                  // "5"
    double ifMHz = 0;                      // set from "21.4" as the window reads it
    int oscillatorIndex = kOscillatorAbove;
    std::optional<int> crystalIndex;       // given only with --crystal
    bool rx = false;
};

LinkQuestion Question(const Settings& settings, double mhz);

// Reads a number as the window does, but always with a full stop, so that a
// script or a list reads the same in every locale.
double Number(std::string_view text);

} // namespace vexlo::reports
