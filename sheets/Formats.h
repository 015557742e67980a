// SPDX-License-Identifier: MIT
//
// The formats a link sheet and a plan are written in, each by the name a
// command line, a script or a save box gives it: one table each, so that
// every front offers the same formats by the same names.
#pragma once

#include <array>

namespace vexlo::sheets {

enum class SheetFormat { Text, Csv, Json, Html };

struct SheetFormatName {
    const char* name;
    SheetFormat format;
};
inline constexpr std::array<SheetFormatName, 4> kSheetFormatNames{{
    {"text", SheetFormat::Text},
    {"csv", SheetFormat::Csv},
    {"json", SheetFormat::Json},
    {"html", SheetFormat::Html},
}};

enum class PlanFormat { Text, Csv, Json };

struct PlanFormatName {
    const char* name;
    PlanFormat format;
};
inline constexpr std::array<PlanFormatName, 3> kPlanFormatNames{{
    {"text", PlanFormat::Text},
    {"csv", PlanFormat::Csv},
    {"json", PlanFormat::Json},
}};

} // namespace vexlo::sheets
