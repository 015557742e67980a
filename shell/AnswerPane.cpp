// SPDX-License-Identifier: MIT
#include "AnswerPane.h"

#include "FormView.h"
#include "NumberTexts.h"
#include "Why.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vexlo::shell {

namespace {

constexpr const char* kNothingToExplain = "Calculate TX or RX to see why a frequency can or cannot be set.";

// A label of answers. It has no accessible name of its own: a screen reader
// reads its text, and hears it change.
QLabel* TextLabel(QWidget* parent, bool fixedPitch = false)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(!fixedPitch);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Reached with Tab like any control, where a screen reader reads it and
    // its figures can be selected and copied.
    label->setFocusPolicy(Qt::StrongFocus);
    if (fixedPitch) {
        // A board reading's columns line up in fixed pitch, at the size of
        // the words around it: in the form's size, its widest line fits the
        // dock's first width.
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        if (const QFont around = parent->font(); around.pixelSize() > 0)
            font.setPixelSize(around.pixelSize());
        else
            font.setPointSizeF(around.pointSizeF());
        label->setFont(font);
    }
    return label;
}

} // namespace

AnswerPane::AnswerPane(FormView& view, QWidget* parent) : QWidget(parent), view_(view)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildExplanation());
    layout->addWidget(BuildBoardReading());
    layout->addStretch();

    connect(&view_, &FormView::CommandRan, this, [this] {
        // A command while a board is read draws the boxes anew.
        if (drawn_)
            drawn_ = view_.Board();
        ShowExplanation();
    });
    connect(&view_, &FormView::ChoicesChanged, this, [this] {
        ShowExplanation();
        ReadBoard();
    });
    connect(&view_, &FormView::BoardChanged, this, &AnswerPane::ReadBoard);
    ShowExplanation();
}

void AnswerPane::FollowInTabOrder(QWidget* previous)
{
    previous_ = previous;
    ChainTabOrder();
}

void AnswerPane::ChainTabOrder()
{
    if (!previous_)
        return;
    QWidget* before = previous_;
    const auto follow = [&before](QWidget* next) {
        QWidget::setTabOrder(before, next);
        before = next;
    };
    follow(nothing_);
    follow(reason_);
    for (QPushButton* button : nearest_->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        if (!button->isHidden())
            follow(button);
    for (QWidget* next : {static_cast<QWidget*>(facts_), static_cast<QWidget*>(reading_),
                          static_cast<QWidget*>(readTx_), static_cast<QWidget*>(readRx_)})
        follow(next);
}

QWidget* AnswerPane::BuildExplanation()
{
    explanation_ = new QGroupBox(QStringLiteral("Explanation"), this);
    explanation_->setAccessibleName(explanation_->title());
    auto* layout = new QVBoxLayout(explanation_);
    nothing_ = TextLabel(explanation_);
    nothing_->setText(QString::fromUtf8(kNothingToExplain));
    reason_ = TextLabel(explanation_);
    nearest_ = new QWidget(explanation_);
    // One under another: a button's text, with an RX channel's oscillator,
    // is as wide as the dock.
    new QVBoxLayout(nearest_);
    nearest_->layout()->setContentsMargins(0, 0, 0, 0);
    facts_ = TextLabel(explanation_);
    for (QWidget* w : {static_cast<QWidget*>(nothing_), static_cast<QWidget*>(reason_), nearest_,
                       static_cast<QWidget*>(facts_)})
        layout->addWidget(w);
    return explanation_;
}

QWidget* AnswerPane::BuildBoardReading()
{
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    reading_ = new QCheckBox(QStringLiteral("Read a board"), box);
    reading_->setAccessibleName(reading_->text());
    reading_->setToolTip(QStringLiteral("Tick the links that are ON on a board, and read back what it is set for"));
    connect(reading_, &QCheckBox::toggled, this, &AnswerPane::ReadingSwitched);
    boardReading_ = new QGroupBox(QStringLiteral("Board reading"), box);
    boardReading_->setAccessibleName(boardReading_->title());
    auto* readings = new QVBoxLayout(boardReading_);
    readTx_ = TextLabel(boardReading_, true);
    readRx_ = TextLabel(boardReading_, true);
    readings->addWidget(readTx_);
    readings->addWidget(readRx_);
    boardReading_->hide();
    layout->addWidget(reading_);
    layout->addWidget(boardReading_);
    return box;
}

void AnswerPane::ShowExplanation()
{
    const Explanation* shown = view_.ShownExplanation();
    nothing_->setVisible(!shown);
    reason_->setVisible(shown);
    nearest_->setVisible(shown);
    facts_->setVisible(shown);
    // The old buttons go at once, so that none is found or pressed twice. A
    // nearest button that had the keyboard (the one just pressed, most
    // often) hands it on to the new first one, or else to the reason.
    const bool keyboardWasHere = nearest_->isAncestorOf(QApplication::focusWidget());
    for (QPushButton* button : nearest_->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        button->hide();
        button->deleteLater();
    }
    QWidget* keyboardTo = shown ? static_cast<QWidget*>(reason_) : nothing_;
    if (!shown) {
        if (keyboardWasHere)
            keyboardTo->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Numbers as the form writes them, with the user's own separator.
    const reports::Why why = reports::WhyOf(*shown, FormatSettings);
    reason_->setText(QString::fromStdString(why.reason));
    for (const reports::NearestChannel& channel : why.nearest) {
        auto* button = new QPushButton(QString::fromStdString(channel.label), nearest_);
        button->setAccessibleName(button->text());
        if (keyboardTo == reason_)
            keyboardTo = button;
        nearest_->layout()->addWidget(button);
        button->show();
        connect(button, &QPushButton::clicked, this,
                [this, rx = why.rx, mhz = channel.mhz] { view_.UseChannel(rx, mhz); });
    }
    QStringList facts;
    for (const std::string& fact : why.facts)
        facts << QString::fromStdString(fact);
    facts_->setText(facts.join(u'\n'));
    ChainTabOrder();
    if (keyboardWasHere)
        keyboardTo->setFocus(Qt::OtherFocusReason);
}

void AnswerPane::ReadingSwitched(bool on)
{
    boardReading_->setVisible(on);
    if (on) {
        drawn_ = view_.Board();
        ReadBoard();
        return;
    }
    // What was ticked to read a board is not what the last command drew.
    if (drawn_)
        view_.SetBoard(*drawn_);
    drawn_.reset();
}

void AnswerPane::ReadBoard()
{
    if (!reading_->isChecked())
        return;
    std::string ifError;
    const reports::BoardReading reading =
        reports::ReadBoard(view_.Board(), view_.Settings(&ifError), FormatSettings);
    readTx_->setText(QString::fromStdString(reading.tx).trimmed());
    readRx_->setText(ifError.empty() ? QString::fromStdString(reading.rx).trimmed()
                                     : QStringLiteral("The IF is not a number: ") + QString::fromStdString(ifError));
}

} // namespace vexlo::shell

// Compiled here, with the headers this file has read already.
#include "moc_AnswerPane.cpp"
