// SPDX-License-Identifier: MIT
//
// vexlo-links' JSON: one object for an explanation or a board read back,
// with the keys scripts rely on. Every front end that hands JSON on writes
// these same bytes.
#pragma once

#include "BoardChanges.h"
#include "TextReport.h"

#include <QJsonObject>

#include <optional>

namespace vexlo::reports {

QJsonObject JsonOf(const Explanation& e, const TFormatSettings& numbers);
// With the links to change on a board read for `board`: none where the
// answer sets no links.
QJsonObject JsonOf(const Explanation& e, const std::optional<BoardChanges>& changes, Side board,
                   const TFormatSettings& numbers);
QJsonObject JsonOf(const Decoded& d, const Settings& settings, const TFormatSettings& numbers);

} // namespace vexlo::reports
