// SPDX-License-Identifier: MIT
//
// The link sheet windows as a module, loaded by the program when a list is
// first opened: the printing library they need is then not loaded at every
// start.
#include "SheetHost.h"
#include "SheetWindow.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT QWidget* VexloOpenSheet(const QString& file, vexlo::sheetwindows::SheetHost& host, QWidget* parent)
{
    return vexlo::sheetwindows::SheetWindow::Open(file, host, parent);
}
