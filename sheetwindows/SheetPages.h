// SPDX-License-Identifier: MIT
//
// The link sheet as the desktop prints it: the cards of sheets/SheetCards
// laid out with Qt's rich text, four cards to a page on A4 and on US
// Letter.
#pragma once

#include "LinkSheet.h"

#include <QString>

#include <functional>
#include <string>

class QPagedPaintDevice;

namespace vexlo::sheetwindows {

// A name or message from a list as shown: control characters become
// blanks, and the marks that would turn the card's own words around after
// a name are shown escaped, \u202e, as on the terminal.
QString ShownText(const std::string& text);

// How many pages the sheet prints on: four cards to a page.
int SheetPageCount(const sheets::SheetData& data);

// Told after each page is printed, with how many there are in all; gives
// false to stop there.
using PageDone = std::function<bool(int done, int pages)>;

// The pages onto a printer or a PDF writer, whose page size and margins
// hold, one page laid out at a time. False where it was stopped, or the
// device would not print.
bool PrintSheet(const sheets::SheetData& data, QPagedPaintDevice& device, const PageDone& done = {});

} // namespace vexlo::sheetwindows
