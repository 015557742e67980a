// SPDX-License-Identifier: MIT
//
// A list's plan above its sheet: the headline that says which spacing,
// oscillator side and crystal set every channel, a button that chooses that
// setting on the form, and the whole table a click away. The plan is worked
// out in the background, again whenever the IF changes.
#pragma once

#include "LinkSheet.h"
#include "Plan.h"
#include "SheetHost.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace vexlo::sheetwindows {

class PlanBar : public QWidget {
    Q_OBJECT

public:
    PlanBar(SheetHost& host, QString file, QWidget* parent);

    // The plan of list with the IF; nothing while there is no sheet.
    void PlanFor(std::shared_ptr<const sheets::SheetData> list, double ifMHz);
    void Clear();

signals:
    // The plan for the latest IF is shown.
    void Planned();

private:
    void ShowTable();

    SheetHost& host_;
    QString file_;
    std::shared_ptr<const sheets::Plan> plan_;
    std::optional<double> plannedIf_;
    QLabel* headline_ = nullptr;
    QPushButton* use_ = nullptr;
    QPushButton* table_ = nullptr;
};

} // namespace vexlo::sheetwindows
