// SPDX-License-Identifier: MIT
//
// The formats a link sheet is saved in, and the one writer every front end
// that saves sheets goes through, so that a sheet saved from the desktop is
// byte for byte the one vexlo-links writes.
#pragma once

#include "LinkSheet.h"

#include <array>
#include <string>

namespace vexlo::sheets {

enum class SheetFormat { Text, Csv, Json, Html };

// Each format by the name a command line or a script gives it.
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

// The sheet's bytes in the format given.
std::string SheetBytes(const SheetData& data, SheetFormat format);

} // namespace vexlo::sheets
