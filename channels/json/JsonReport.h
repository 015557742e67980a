// SPDX-License-Identifier: MIT
//
// vexlo-links' JSON: one object for an explanation or a board read back,
// and a whole link sheet, with the keys scripts rely on. Every front end
// that hands JSON on writes these same bytes.
#pragma once

#include "LinkSheet.h"
#include "Report.h"

#include <QJsonObject>

namespace vexlo::cli {

QJsonObject JsonOf(const Explanation& e);
QJsonObject JsonOf(const Decoded& d, const Settings& settings);

// The sheet as vexlo-links' JSON.
std::string SheetJson(const SheetData& data);

} // namespace vexlo::cli
