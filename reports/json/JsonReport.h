// SPDX-License-Identifier: MIT
//
// vexlo-links' JSON: one object for an explanation or a board read back,
// with the keys scripts rely on. Every front end that hands JSON on writes
// these same bytes.
#pragma once

#include "BoardChanges.h"
#include "TextReport.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <optional>
#include <string>
#include <string_view>

namespace vexlo::reports {

QJsonObject JsonOf(const Explanation& e, const TFormatSettings& numbers);
// With the links to change on a board read for `board`: none where the
// answer sets no links.
QJsonObject JsonOf(const Explanation& e, const std::optional<BoardChanges>& changes, Side board,
                   const TFormatSettings& numbers);
QJsonObject JsonOf(const Decoded& d, const Settings& settings, const TFormatSettings& numbers);

// An object written as QJsonDocument writes it, but with the C1 controls
// (U+0080..U+009F) in its texts escaped, \u009b, as the C0 ones are: a
// terminal that shows the JSON takes U+009B for the start of a command.
// Every other character of a text is kept as it is.
std::string JsonText(const QJsonObject& object, QJsonDocument::JsonFormat format = QJsonDocument::Indented);
// The same escaping of JSON that QJsonDocument wrote: for a long JSON
// written a part at a time.
std::string C1Escaped(std::string_view json);

} // namespace vexlo::reports
