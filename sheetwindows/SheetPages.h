// SPDX-License-Identifier: MIT
//
// The link sheet as the desktop prints it: the cards of sheets/SheetCards
// drawn with QPainter, four to a page on A4 and on US Letter. Every page
// names the list's file, the setting it was made for and "page N of M"; the
// first carries the sheet's heading and the plan's headline as well.
#pragma once

#include "SheetDocument.h"

#include <QPageSize>
#include <QString>

#include <functional>
#include <string>

class QLocale;
class QPagedPaintDevice;

namespace vexlo::sheetwindows {

// A name or message from a list as shown: control characters become
// blanks, and the marks that would turn the card's own words around after
// a name are shown escaped, \u202e, as on the terminal.
QString ShownText(const std::string& text);

// The paper a printed sheet takes first, as the user's country prints:
// US Letter in the Americas' Letter countries and the Philippines, A4
// elsewhere. The print dialog offers every other.
QPageSize::PageSizeId PaperFor(const QLocale& locale);

// How many pages the cards print on: four to a page. The rows not read
// may need pages of their own after them.
int SheetPageCount(const sheets::SheetDocument& document);

// Told after each page is printed, with how many there are in all; gives
// false to stop there.
using PageDone = std::function<bool(int done, int pages)>;

// The pages of document, from the list in file, onto a printer or a PDF
// writer, whose page size and margins hold, one page drawn at a time; the
// first page carries the plan's headline where the document has its plan.
// False where it was stopped, or the device would not print. Safe off the
// window's thread, where nothing else paints on device meanwhile.
bool PrintSheet(const sheets::SheetDocument& document, const QString& file, QPagedPaintDevice& device,
                const PageDone& done = {});

} // namespace vexlo::sheetwindows
