// SPDX-License-Identifier: MIT
//
// The fields of one report, named as vexlo-links' JSON names them: an
// explanation or a board read back. Every front end that hands a report to
// a script or a page takes these, so that the keys and their values are
// decided once.
#pragma once

#include "BoardChanges.h"
#include "TextReport.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vexlo::reports {

// null, true/false, a whole number, a text, or a list of texts.
using FieldValue = std::variant<std::monostate, bool, std::int64_t, std::string, std::vector<std::string>>;

struct Field {
    const char* key;
    FieldValue value;
};

std::vector<Field> FieldsOf(const Explanation& e, const TFormatSettings& numbers);
std::vector<Field> FieldsOf(const Decoded& d, const Settings& settings, const TFormatSettings& numbers);
// The links to change on a board read for `board` side: "board_read_for",
// "to_on" and "to_off"; the lists null where the answer sets no links.
std::vector<Field> FieldsOf(const std::optional<BoardChanges>& changes, Side board);

} // namespace vexlo::reports
