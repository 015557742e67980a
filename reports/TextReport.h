// SPDX-License-Identifier: MIT
//
// An explanation, or a board read back, as lines of text: a verdict and a
// "label   value" line for each figure, as vexlo-links prints them and the
// board reading shows them. The lines are data first (LinesOf), so that a
// pane can lay them out otherwise and find a row in any language.
#pragma once

#include "Settings.h"

#include <string>
#include <vector>

namespace vexlo::reports {

// One "label   value" line; `board` marks the board's picture.
struct ReportRow {
    std::string label;
    std::string value;
    bool board = false;
    bool operator==(const ReportRow&) const = default;
};

struct ReportLines {
    std::string headline;
    std::vector<ReportRow> rows;
};

struct Decoded {
    LinkStore store{};
    DecodedLinks links;
};

ReportLines LinesOf(const Explanation& e, const TFormatSettings& numbers);
ReportLines LinesOf(const Decoded& d, const Settings& settings, const TFormatSettings& numbers);

// The headline, then each row indented, its label in a column.
std::string TextOf(const ReportLines& lines);
std::string TextOf(const Explanation& e, const TFormatSettings& numbers);
std::string TextOf(const Decoded& d, const Settings& settings, const TFormatSettings& numbers);

} // namespace vexlo::reports
