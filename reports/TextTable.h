// SPDX-License-Identifier: MIT
//
// Tables of aligned columns for a terminal or a printer: the chart's, and
// the columns the link sheet's text table is made of.
#pragma once

#include "Explanation.h"

#include <string>

namespace vexlo::reports {

// A column of a text table: the text padded to width, then one blank, so
// that even an overlong text stays apart from the next column.
std::string Padded(std::string text, std::size_t width);

// The chart's text table: a heading and one aligned line a channel; mhz is
// the frequency as written.
std::string ChartTextHeader(bool rx);
std::string ChartTextLine(const Explanation& e, const std::string& mhz, const TFormatSettings& numbers);

} // namespace vexlo::reports
