// SPDX-License-Identifier: MIT
//
// What a link sheet window needs from the program it opens in: the form's
// choices, and word when they change. A plain interface, so that the sheet
// windows, with the printing library they bring, can live in a module of
// their own that is loaded only when a list is first opened.
#pragma once

#include "Settings.h"

#include <functional>
#include <string>

class QObject;
class QString;
class QWidget;

namespace vexlo::sheetwindows {

class SheetHost {
public:
    virtual ~SheetHost() = default;

    // The form's spacing, IF, oscillator side and crystal; where the IF is
    // no number, ifError takes the error box's words and the IF is 0.
    virtual reports::Settings Settings(std::string* ifError = nullptr) const = 0;

    // Calls back whenever those choices change, for as long as receiver
    // lives.
    virtual void WhenChoicesChange(QObject* receiver, std::function<void()> callback) = 0;

    // Chooses a spacing, oscillator side and crystal on the form, as a user
    // clicking them would, so that everything that follows them follows.
    // A setting without a crystal leaves the form's crystal as it is.
    virtual void UseSetting(const reports::Setting& setting) = 0;
};

// Opens FILE's sheet window, or says in a message box over parent why it
// cannot, and gives none.
using SheetOpener = QWidget* (*)(const QString& file, SheetHost& host, QWidget* parent);

} // namespace vexlo::sheetwindows

// The module's one entry point, a SheetOpener.
#define VEXLO_SHEET_OPENER "VexloOpenSheet"
