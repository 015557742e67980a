// SPDX-License-Identifier: MIT
//
// The link sheet as the desktop shows and prints it: the cards of
// sheets/SheetCards laid out with Qt's rich text, text a screen reader
// reads, four cards to a page on A4 and on US Letter.
#pragma once

#include "LinkSheet.h"

#include <QString>

class QPagedPaintDevice;

namespace vexlo::sheetwindows {

// The sheet as Qt rich text. Names from the list are escaped, never markup.
QString SheetPagesHtml(const sheets::SheetData& data);

// The pages onto a printer or a PDF writer, whose page size and margins
// hold.
void PrintSheet(const sheets::SheetData& data, QPagedPaintDevice& device);

} // namespace vexlo::sheetwindows
