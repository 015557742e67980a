// SPDX-License-Identifier: MIT
//
// The answers beside the classic form, in the main window's dock: the
// explanation of the verdict on show with its nearest channels, and a board
// read back from the link boxes. Every label's name is the text it shows,
// so a screen reader reads the answers themselves and hears them change.
#pragma once

#include "AnswerNotes.h"
#include "Explanation.h"
#include "LinkArithmetic.h"

#include <QWidget>

#include <array>
#include <optional>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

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
    // An answer as the last Calculate TX or RX left it: the explanation,
    // the entries it was worked out from, and the links it ticked.
    struct Answer {
        Explanation explanation;
        reports::Answered answered;
        LinkStore links{};
    };

    QWidget* BuildExplanation();
    QWidget* BuildBoardReading();
    void TakeAnswer();
    const Answer* Shown() const;
    void ShowExplanation();
    void ShowNotes();
    void ShowFromBoard(const Answer* answer);
    void ReadBoard();
    void ReadingSwitched(bool on);
    void ReadTicksAsBoard();
    void ChainTabOrder();

    FormView& view_;
    QWidget* previous_ = nullptr;
    QGroupBox* explanation_ = nullptr;
    QLabel* nothing_ = nullptr;
    QLabel* entriesNote_ = nullptr;
    QLabel* ticksNote_ = nullptr;
    QPushButton* readTicks_ = nullptr;
    QLabel* reason_ = nullptr;
    QWidget* nearest_ = nullptr;
    QLabel* facts_ = nullptr;
    QLabel* workedOutFor_ = nullptr;
    QLabel* fromBoard_ = nullptr;
    QLabel* boardSide_ = nullptr;
    QCheckBox* reading_ = nullptr;
    QGroupBox* boardReading_ = nullptr;
    QLabel* readBoth_ = nullptr;
    QLabel* readTx_ = nullptr;
    QLabel* readRx_ = nullptr;
    // The last answer worked out for each side, and the side on show: kept
    // while the form hides its verdict for a new spacing or crystal, since
    // the ticks it drew are still there.
    std::array<std::optional<Answer>, 2> answers_;
    std::optional<Side> shown_;
    // The boxes as the last command drew them, while a board is being read.
    std::optional<LinkStore> drawn_;
    // The board as last read, and the side of the answer on show then.
    std::optional<LinkStore> boardRead_;
    std::optional<Side> boardReadFor_;
};

} // namespace vexlo::shell
