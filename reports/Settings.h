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

// A setting a sheet or a plan is made for, or the form is set to: a
// spacing, an oscillator side and, where one is chosen, a crystal.
struct Setting {
    Spacing spacing = Spacing::kHz5;
    OscillatorSide side = OscillatorSide::Above;
    std::optional<Crystal> crystal;
};

struct Settings {
    Spacing spacing = Spacing::kHz5;
    double ifMHz = 0;                      // set from "21.4" as the window reads it
    OscillatorSide side = OscillatorSide::Above;
    std::optional<Crystal> crystal;        // given only with --crystal
    bool rx = false;
};

LinkQuestion Question(const Settings& settings, double mhz);

// Reads a number as the window does, but always with a full stop, so that a
// script or a list reads the same in every locale.
double Number(std::string_view text);

} // namespace vexlo::reports
