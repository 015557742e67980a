// SPDX-License-Identifier: MIT
#include "AnswerPane.h"

#include "FormView.h"
#include "NumberTexts.h"
#include "QtLanguage.h"
#include "Why.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <initializer_list>

namespace vexlo::shell {

namespace {

using language::QTr;

// A label of answers. It has no accessible name of its own: a screen reader
// reads its text, and hears it change.
QLabel* TextLabel(QWidget* parent, bool fixedPitch = false)
{
    auto* label = new QLabel(parent);
    // Wrapped at its blanks, a board reading's too: in a long language a
    // reading's line can be wider than the dock, and is then broken
    // between its words and its figures rather than run under the dock's
    // edge; its lines that fit keep their columns.
    label->setWordWrap(true);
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

// A note that is there only while it has something to say. Shown before its
// text changes, so that a screen reader is told of the new text.
void Say(QLabel* label, const std::string& text)
{
    label->setVisible(!text.empty());
    label->setText(QString::fromStdString(text));
}

std::size_t SideIndex(Side side)
{
    return side == Side::Rx ? 1 : 0;
}

// The same calculation: a command the error box stopped leaves the form's
// last explanation for its side as it was.
bool SameQuestion(const LinkQuestion& a, const LinkQuestion& b)
{
    return a.rx == b.rx && a.mhz == b.mhz && a.spacingIndex == b.spacingIndex && a.ifMHz == b.ifMHz &&
           a.oscillatorIndex == b.oscillatorIndex;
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
        TakeAnswer();
        ShowExplanation();
    });
    connect(&view_, &FormView::ChoicesChanged, this, &AnswerPane::ReadBoard);
    connect(&view_, &FormView::EntriesEdited, this, &AnswerPane::ShowNotes);
    connect(&view_, &FormView::BoardChanged, this, [this] {
        ReadBoard();
        ShowNotes();
    });
    ShowExplanation();
}

void AnswerPane::TakeAnswer()
{
    const Explanation* shown = view_.ShownExplanation();
    if (!shown) {
        shown_.reset();
        return;
    }
    const Side side = shown->question.rx ? Side::Rx : Side::Tx;
    std::optional<Answer>& kept = answers_[SideIndex(side)];
    // Stopped by the error box, the command worked nothing out: the answer
    // stays the one its side had, for the entries and ticks it had.
    if (kept && SameQuestion(kept->explanation.question, shown->question))
        kept->explanation = *shown;
    else
        kept = Answer{.explanation = *shown,
                      .answered = {.side = side, .entries = view_.Entries()},
                      .links = view_.Board()};
    shown_ = side;
}

const AnswerPane::Answer* AnswerPane::Shown() const
{
    return shown_ ? &*answers_[SideIndex(*shown_)] : nullptr;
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
    for (QWidget* next : std::initializer_list<QWidget*>{nothing_, entriesNote_, ticksNote_, readTicks_, reason_})
        follow(next);
    for (QPushButton* button : nearest_->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        if (!button->isHidden())
            follow(button);
    for (QWidget* next : std::initializer_list<QWidget*>{facts_, workedOutFor_, fromBoard_, boardSide_, reading_,
                                                         readBoth_, readTx_, readRx_})
        follow(next);
}

QWidget* AnswerPane::BuildExplanation()
{
    // TRANSLATORS: a heading in the dock beside the form.
    explanation_ = new QGroupBox(QTr("Explanation"), this);
    explanation_->setAccessibleName(explanation_->title());
    auto* layout = new QVBoxLayout(explanation_);
    nothing_ = TextLabel(explanation_);
    // TRANSLATORS: %1 is the form's button "Calculate TX" and %2 "RX" (for
    // its "Calculate RX"), named by their English captions.
    nothing_->setText(QTr("%1 or %2 to see why a frequency can or cannot be set.")
                          .arg(QStringLiteral("Calculate TX"), QStringLiteral("RX")));
    // Above the answer, where they are read before it.
    entriesNote_ = TextLabel(explanation_);
    ticksNote_ = TextLabel(explanation_);
    // The reports' words, looked up in the catalogue where they have marked them.
    readTicks_ = new QPushButton(QString::fromStdString(reports::ReadTicksAsBoardText()), explanation_);
    readTicks_->setAccessibleName(readTicks_->text());
    connect(readTicks_, &QPushButton::clicked, this, &AnswerPane::ReadTicksAsBoard);
    reason_ = TextLabel(explanation_);
    nearest_ = new QWidget(explanation_);
    // One under another: a button's text, with an RX channel's oscillator,
    // is as wide as the dock.
    new QVBoxLayout(nearest_);
    nearest_->layout()->setContentsMargins(0, 0, 0, 0);
    facts_ = TextLabel(explanation_);
    // Under the answer: what it was worked out for, and from a board read.
    workedOutFor_ = TextLabel(explanation_);
    fromBoard_ = TextLabel(explanation_);
    boardSide_ = TextLabel(explanation_);
    for (QWidget* w : std::initializer_list<QWidget*>{nothing_, entriesNote_, ticksNote_, readTicks_, reason_, nearest_,
                                                      facts_, workedOutFor_, fromBoard_, boardSide_}) {
        w->hide();
        layout->addWidget(w);
    }
    return explanation_;
}

QWidget* AnswerPane::BuildBoardReading()
{
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // TRANSLATORS: a check box in the dock, 380 pixels wide: "board" is the
    // radio's synthesizer board whose links are read.
    reading_ = new QCheckBox(QTr("Read a board"), box);
    reading_->setAccessibleName(reading_->text());
    reading_->setToolTip(QTr("Tick the links that are ON on a board, and read back what it is set for"));
    connect(reading_, &QCheckBox::toggled, this, &AnswerPane::ReadingSwitched);
    // TRANSLATORS: a heading in the dock, over the settings a board is read as.
    boardReading_ = new QGroupBox(QTr("Board reading"), box);
    boardReading_->setAccessibleName(boardReading_->title());
    auto* readings = new QVBoxLayout(boardReading_);
    readBoth_ = TextLabel(boardReading_, true);
    readTx_ = TextLabel(boardReading_, true);
    readRx_ = TextLabel(boardReading_, true);
    for (QLabel* label : {readBoth_, readTx_, readRx_})
        readings->addWidget(label);
    boardReading_->hide();
    layout->addWidget(reading_);
    layout->addWidget(boardReading_);
    return box;
}

void AnswerPane::ShowExplanation()
{
    const Answer* answer = Shown();
    const Explanation* shown = answer ? &answer->explanation : nullptr;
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
    ShowNotes();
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

void AnswerPane::ShowNotes()
{
    const Answer* answer = Shown();
    const bool changed = answer && reports::EntriesChanged(answer->answered, view_.Entries(), FormatSettings);
    Say(entriesNote_, changed ? reports::EntriesChangedNote(answer->answered.side) : std::string());
    // While a board is read the ticks are its links, not the answer's.
    const std::string ticks =
        answer && !reading_->isChecked() ? reports::TicksChangedNote(answer->links, view_.Board()) : std::string();
    Say(ticksNote_, ticks);
    if (ticks.empty() && readTicks_->hasFocus())
        reading_->setFocus(Qt::OtherFocusReason);
    readTicks_->setVisible(!ticks.empty());
    // The old answer stays on show, marked as old, until it is worked out again.
    for (QLabel* old : {reason_, facts_}) {
        QFont font = old->font();
        font.setItalic(changed || !ticks.empty());
        old->setFont(font);
    }
    Say(workedOutFor_, answer ? reports::WorkedOutFor(answer->answered, FormatSettings) : std::string());
    ShowFromBoard(answer);
}

void AnswerPane::ShowFromBoard(const Answer* answer)
{
    // Only an approved answer has links to make.
    if (!answer || !boardRead_ || !answer->explanation.Approved()) {
        Say(fromBoard_, {});
        Say(boardSide_, {});
        return;
    }
    Say(fromBoard_, reports::FromBoardText(ChangesFrom(*boardRead_, answer->links)));
    Say(boardSide_, boardReadFor_ ? reports::BoardSideNote(*boardReadFor_, answer->answered.side) : std::string());
}

void AnswerPane::ReadingSwitched(bool on)
{
    boardReading_->setVisible(on);
    if (on) {
        drawn_ = view_.Board();
        ReadBoard();
        ShowNotes();
        return;
    }
    // The board as read is the ticks as they were left, for the answer on show.
    boardRead_ = view_.Board();
    boardReadFor_ = shown_;
    // What was ticked to read a board is not what the last command drew.
    if (drawn_)
        view_.SetBoard(*drawn_);
    drawn_.reset();
    ShowNotes();
}

void AnswerPane::ReadTicksAsBoard()
{
    const Answer* answer = Shown();
    if (!answer)
        return;
    boardRead_ = view_.Board();
    boardReadFor_ = shown_;
    reading_->setChecked(true);
    // Read a board turned off gives back the ticks the command drew.
    drawn_ = answer->links;
    ShowNotes();
}

void AnswerPane::ReadBoard()
{
    if (!reading_->isChecked())
        return;
    std::string ifError;
    const reports::SharedBoardReading reading =
        reports::ReadBoardShared(view_.Board(), view_.Settings(&ifError), FormatSettings);
    readBoth_->setText(QString::fromStdString(reading.common));
    Say(readTx_, reading.tx);
    // TRANSLATORS: %1 is the IF as the form's entry holds it, and why it is not a number.
    Say(readRx_, ifError.empty() ? reading.rx : language::Fill(language::Tr("The IF is not a number: %1"), {ifError}));
}

} // namespace vexlo::shell

// Compiled here, with the headers this file has read already.
#include "moc_AnswerPane.cpp"
