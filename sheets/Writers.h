// SPDX-License-Identifier: MIT
//
// A sheet and a plan written from the document, a bounded piece at a time,
// in text, CSV and HTML: one file per format (TextWriter.cpp,
// CsvWriter.cpp, SheetHtml.cpp). The JSON, which needs Qt Core, is beside
// them in files/.
#pragma once

#include "Formats.h"
#include "SheetDocument.h"

#include <string>

namespace vexlo::sheets {

// The text table for a terminal; the plan's table first, then at most
// kRefusedShown of the sides each setting refuses.
void WriteSheetText(const SheetDocument& document, const Sink& sink);
void WritePlanText(const Plan& plan, const std::string& source, const Sink& sink);
inline constexpr std::size_t kRefusedShown = 20;

// CSV for a spreadsheet: every side, and every refused side of the plan.
void WriteSheetCsv(const SheetDocument& document, const Sink& sink);
void WritePlanCsv(const Plan& plan, const Sink& sink);

// The HTML sheet to print, with the plan's lines under its title.
void WriteSheetHtml(const SheetDocument& document, const Sink& sink);

// "99,980": a count as the plan's text says it, thousands apart.
std::string Grouped(std::size_t n);

// What a writer wrote, whole: for a front that keeps a short sheet in
// memory anyway.
template <typename Write, typename... Args>
std::string Written(Write write, const Args&... args)
{
    std::string out;
    write(args..., Sink([&out](std::string_view piece) { out += piece; }));
    return out;
}

} // namespace vexlo::sheets
