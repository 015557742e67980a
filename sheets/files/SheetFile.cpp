// SPDX-License-Identifier: MIT
#include "SheetFile.h"

#include "SheetJson.h"

namespace vexlo::sheets {

std::string SheetBytes(const SheetData& data, SheetFormat format)
{
    // No default: a format added to the enum and forgotten here is a
    // compiler warning (-Wswitch), not a sheet saved empty.
    switch (format) {
    case SheetFormat::Text:
        return SheetText(data);
    case SheetFormat::Csv:
        return SheetCsv(data);
    case SheetFormat::Json:
        return SheetJson(data);
    case SheetFormat::Html:
        return SheetHtml(data);
    }
    return {};
}

} // namespace vexlo::sheets
