// SPDX-License-Identifier: MIT
#include "SheetFile.h"

#include "Writers.h"

namespace vexlo::sheets {

// No default in either: a format added to its enum and forgotten here is
// a compiler warning (-Wswitch), not a file saved empty.
void WriteSheet(const SheetDocument& document, SheetFormat format, const Sink& sink, const HumanOptions& options)
{
    switch (format) {
    case SheetFormat::Text:
        return WriteSheetText(document, options, sink);
    case SheetFormat::Csv:
        return WriteSheetCsv(document, sink);
    case SheetFormat::Json:
        return WriteSheetJson(document, sink);
    case SheetFormat::Html:
        return WriteSheetHtml(document, options, sink);
    }
}

void WritePlan(const Plan& plan, PlanFormat format, const std::string& source, const Sink& sink,
               const HumanOptions& options)
{
    switch (format) {
    case PlanFormat::Text:
        return WritePlanText(plan, source, options, sink);
    case PlanFormat::Csv:
        return WritePlanCsv(plan, sink);
    case PlanFormat::Json:
        return WritePlanJson(plan, sink);
    }
}

std::string SheetBytes(const SheetData& data, SheetFormat format)
{
    const SheetDocument document = DocumentOf(data);
    std::string out;
    WriteSheet(document, format, [&out](std::string_view piece) { out += piece; });
    return out;
}

} // namespace vexlo::sheets
