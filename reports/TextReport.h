// SPDX-License-Identifier: MIT
//
// An explanation, or a board read back, as lines of text: a verdict and a
// "label   value" line for each figure, as vexlo-links prints them and the
// board reading shows them.
#pragma once

#include "Settings.h"

#include <string>

namespace vexlo::reports {

std::string TextOf(const Explanation& e, const TFormatSettings& numbers);

struct Decoded {
    LinkStore store{};
    DecodedLinks links;
};
std::string TextOf(const Decoded& d, const Settings& settings, const TFormatSettings& numbers);

} // namespace vexlo::reports
