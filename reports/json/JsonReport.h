// SPDX-License-Identifier: MIT
//
// vexlo-links' JSON: one object for an explanation or a board read back,
// with the keys scripts rely on. Every front end that hands JSON on writes
// these same bytes.
#pragma once

#include "TextReport.h"

#include <QJsonObject>

namespace vexlo::reports {

QJsonObject JsonOf(const Explanation& e, const TFormatSettings& numbers);
QJsonObject JsonOf(const Decoded& d, const Settings& settings, const TFormatSettings& numbers);

} // namespace vexlo::reports
