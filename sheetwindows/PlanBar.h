// SPDX-License-Identifier: MIT
//
// A list's plan above its sheet: the headline that says which spacing,
// oscillator side and crystal set every channel, the sides that setting
// still refuses, a button that chooses that setting on the form, and the
// whole table a click away. It shows the plan its window worked out, from
// the plan's data: it works nothing out itself.
#pragma once

#include "SheetDocument.h"
#include "SheetHost.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;

namespace vexlo::sheetwindows {

// The sides SETTING of the plan refuses under "Still refused at ...:", a
// line each as the sheets room words them (RefusedListingOf), at most as
// many as the plan text lists (a list where nothing can be set refuses
// every side), then how many more.
QStringList RefusedLines(const sheets::Plan& plan, std::size_t setting);

class PlanBar : public QWidget {
    Q_OBJECT

public:
    PlanBar(SheetHost& host, QString file, QWidget* parent);

    // The plan is being worked out; it was stopped; there is none to show
    // (the IF is no number).
    void Planning();
    void Stopped();
    void Clear();
    // The plan to show, shared with the window.
    void Show(std::shared_ptr<const sheets::Plan> plan);

private:
    void ShowTable();

    SheetHost& host_;
    QString file_;
    std::shared_ptr<const sheets::Plan> plan_;
    QLabel* headline_ = nullptr;
    QLabel* refused_ = nullptr;
    QScrollArea* refusedRoom_ = nullptr;
    QPushButton* use_ = nullptr;
    QPushButton* table_ = nullptr;
};

} // namespace vexlo::sheetwindows
