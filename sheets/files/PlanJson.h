// SPDX-License-Identifier: MIT
//
// A plan as vexlo-links' JSON, written with Qt Core's QJsonDocument.
#pragma once

#include "Plan.h"

#include <string>

namespace vexlo::sheets {

std::string PlanJson(const Plan& plan);

} // namespace vexlo::sheets
