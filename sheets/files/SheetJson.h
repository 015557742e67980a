// SPDX-License-Identifier: MIT
//
// A link sheet as vexlo-links' JSON, written with Qt Core's QJsonDocument.
#pragma once

#include "LinkSheet.h"

#include <string>
#include <vector>

#include <QJsonArray>

namespace vexlo::sheets {

std::string SheetJson(const SheetData& data);
// The channels left out of a list, as the sheet's and the plan's JSON give them.
QJsonArray LeftOutJson(const std::vector<lists::LeftOut>& leftOut);

} // namespace vexlo::sheets
