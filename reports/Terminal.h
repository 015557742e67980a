// SPDX-License-Identifier: MIT
//
// Text from a file or an argument as a terminal may be shown it.
#pragma once

#include <string>
#include <string_view>

namespace vexlo::reports {

// Control characters (C0 but tab, DEL, and C1) and bytes that are not UTF-8
// written escaped, \x1b or \u009b, so that none can clear the screen,
// retitle the window or reach the clipboard.
std::string TerminalText(std::string_view text);

} // namespace vexlo::reports
