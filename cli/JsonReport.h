// SPDX-License-Identifier: MIT
//
// vexlo-links' JSON: one object for an explanation or a board read back,
// with the keys scripts rely on.
#pragma once

#include "Report.h"

#include <QJsonObject>

namespace vexlo::cli {

QJsonObject JsonOf(const Explanation& e);
QJsonObject JsonOf(const Decoded& d, const Settings& settings);

} // namespace vexlo::cli
