// SPDX-License-Identifier: MIT
//
// The answers beside the classic form, in the main window's dock: the
// explanation of the verdict on show with its nearest channels, and a board
// read back from the link boxes. Every label's name is the text it shows,
// so a screen reader reads the answers themselves and hears them change.
#pragma once

#include "LinkArithmetic.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;

namespace vexlo::shell {

class FormView;

class AnswerPane : public QWidget {
    Q_OBJECT

public:
    AnswerPane(FormView& view, QWidget* parent = nullptr);

    // The pane's controls follow previous in the tab order, in the order
    // they are shown, however often the nearest buttons are made anew.
    void FollowInTabOrder(QWidget* previous);

private:
    QWidget* BuildExplanation();
    QWidget* BuildBoardReading();
    void ShowExplanation();
    void ReadBoard();
    void ReadingSwitched(bool on);
    void ChainTabOrder();

    FormView& view_;
    QWidget* previous_ = nullptr;
    QGroupBox* explanation_ = nullptr;
    QLabel* nothing_ = nullptr;
    QLabel* reason_ = nullptr;
    QWidget* nearest_ = nullptr;
    QLabel* facts_ = nullptr;
    QCheckBox* reading_ = nullptr;
    QGroupBox* boardReading_ = nullptr;
    QLabel* readTx_ = nullptr;
    QLabel* readRx_ = nullptr;
    // The boxes as the last command drew them, while a board is being read.
    std::optional<LinkStore> drawn_;
};

} // namespace vexlo::shell
