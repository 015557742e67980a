// SPDX-License-Identifier: MIT
//
// The one writer every front end that saves sheets and plans goes through,
// in every format, so that a sheet saved from the desktop is byte for byte
// the one vexlo-links writes; with the JSON, written with Qt Core.
#pragma once

#include "Formats.h"
#include "LinkSheet.h"
#include "SheetDocument.h"
#include "Writers.h"

#include <string>

namespace vexlo::sheets {

// The JSON as QJsonDocument writes it, indented, a part at a time.
void WriteSheetJson(const SheetDocument& document, const Sink& sink);
void WritePlanJson(const Plan& plan, const Sink& sink);

// The sheet, or the plan (of `source`, a file's name), in the format given;
// text and HTML as the options say, CSV and JSON as data.
void WriteSheet(const SheetDocument& document, SheetFormat format, const Sink& sink, const HumanOptions& options = {});
void WritePlan(const Plan& plan, PlanFormat format, const std::string& source, const Sink& sink,
               const HumanOptions& options = {});

// The sheet's bytes in the format given.
std::string SheetBytes(const SheetData& data, SheetFormat format);

} // namespace vexlo::sheets
