// SPDX-License-Identifier: MIT
//
// A link sheet as vexlo-links' JSON, written with Qt Core's QJsonDocument.
#pragma once

#include "LinkSheet.h"

#include <string>

namespace vexlo::sheets {

std::string SheetJson(const SheetData& data);

} // namespace vexlo::sheets
