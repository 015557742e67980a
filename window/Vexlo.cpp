// SPDX-License-Identifier: MIT
#include "Vexlo.h"

#include "Controls.h"
#include "ErrorBox.h"
#include "Explanation.h"
#include "LinkArithmetic.h"
#include "NumberTexts.h"
#include "SpacingAdvisory.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace vexlo;

TForm1* Form1 = nullptr;

namespace {

double StrToDouble(const std::string& text)
{
    return static_cast<double>(StrToFloat(text));
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    CreateControls();
    SetTabOrder();
    BindEvents();
    CentreOnScreen();
    // The stored entries are in place; show their local oscillator at once.
    RunHandler([this] { Edit2Exit(this); });
}

void TForm1::BindEvents()
{
    connect(Edit2, &QLineEdit::textChanged, this, [this] { RunHandler([this] { Edit2Exit(Edit2); }); });
    connect(Edit3, &QLineEdit::textChanged, this, [this] { RunHandler([this] { Edit2Exit(Edit3); }); });
    connect(RadioGroup1, &TRadioGroup::Click, this, [this] { RunHandler([this] { Edit2Exit(RadioGroup1); }); });
    Edit2->installEventFilter(this);
    connect(RadioGroup2, &TRadioGroup::Click, this,
            [this] { RunHandler([this] { RadioGroup3Click(RadioGroup2); }); });
    connect(RadioGroup3, &TRadioGroup::Click, this,
            [this] { RunHandler([this] { RadioGroup3Click(RadioGroup3); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { RunHandler([this] { Button1Click(Button1); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { RunHandler([this] { Button2Click(Button2); }); });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the RX box for another control re-checks it. Focus that goes
    // away with the whole window, as when the error box itself opens, is not
    // the user leaving the box and must not raise the box a second time.
    if (watched == Edit2 && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            RunHandler([this] { Edit2Exit(Edit2); });
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Calculate commands -------------------------------------------------

void TForm1::Button1Click(QObject*)
{
    Label9->hide();
    Label8->show();
    Calculator.TXfreq = StrToDouble(EntryText(Edit1));
    LinkQuestion question;
    question.mhz = Calculator.TXfreq;
    Calculator.TXfreq = TimesThousand(Calculator.TXfreq);
    ReadSpacing();
    Calculator.FromTX = true;
    Decide(Label8, "TX approved", "TX not available", question);
}

void TForm1::Button2Click(QObject*)
{
    Label8->hide();
    Label9->show();
    const LinkQuestion question = RefreshLocalOscillator();
    Calculator.RXfreq = TimesThousand(Calculator.RXfreq);
    ReadSpacing();
    Calculator.FromTX = false;
    Decide(Label9, "RX approved", "RX not available", question);
}

void TForm1::Decide(QLabel* verdict, const char* approved, const char* refused, LinkQuestion question)
{
    // The explanation takes the same figures through the same test, so its
    // reason always belongs to the verdict beside it.
    question.spacingIndex = Calculator.Item1;
    auto& shown = explanations_[verdict == Label9 ? 1 : 0];
    shown = Explain(question);
    const std::string explanation = ExplanationText(*shown);
    if (Calculator.CheckIfPossible()) {
        ShowVerdict(verdict, approved, explanation);
        ComputeBoxes();
    } else {
        ShowVerdict(verdict, refused, explanation);
        ClearButtons();
    }
}

void TForm1::ReadSpacing()
{
    Calculator.Item1 = RadioGroup2->ItemIndex();
    Calculator.Spacing = StrToDouble(SpacingItemText(Calculator.Item1));
}

void TForm1::ComputeBoxes()
{
    // Only reached after approval, and approval means the links can hold
    // the split; an empty pattern is still the safe answer if they cannot.
    const bool split = Calculator.SplitDivider();
    ClearButtons();
    if (!split)
        return;
    for (std::size_t entry = 0; entry < Calculator.Storage.size(); ++entry) {
        if (Calculator.Storage[entry] == 0)
            CheckBoxes[entry]->setChecked(true);
    }
}

void TForm1::ClearButtons()
{
    for (QCheckBox* box : CheckBoxes)
        box->setChecked(false);
}

// ---- Live local-oscillator display --------------------------------------

void TForm1::Edit2Exit(QObject*)
{
    RefreshLocalOscillator();
}

LinkQuestion TForm1::RefreshLocalOscillator()
{
    LinkQuestion question;
    question.rx = true;
    Calculator.RXfreq = StrToDouble(EntryText(Edit2));
    question.mhz = Calculator.RXfreq;
    question.ifMHz = StrToDouble(EntryText(Edit3));
    question.oscillatorIndex = RadioGroup1->ItemIndex();
    Calculator.ApplyLocalOscillatorRule(Calculator.RXfreq, question.ifMHz, question.oscillatorIndex);
    SetLocalOscillatorText(FloatToStr(Calculator.RXfreq) + " MHz");
    return question;
}

// ---- Crystal and spacing advisory ---------------------------------------

void TForm1::RadioGroup3Click(QObject*)
{
    // A verdict shown for the earlier pair no longer applies.
    Label8->hide();
    Label9->hide();
    if (SpacingSupported(RadioGroup3->ItemIndex(), RadioGroup2->ItemIndex()))
        SetAdvisory(clNavy, "Spacing OK");
    else
        SetAdvisory(clRed, "Spacing NOT supported");
}

// ---- View operations ----------------------------------------------------

const Explanation* TForm1::ShownExplanation() const
{
    for (const auto& [label, shown] : {std::pair{Label8, &explanations_[0]}, std::pair{Label9, &explanations_[1]}}) {
        if (!label->isHidden() && *shown)
            return &**shown;
    }
    return nullptr;
}

std::string TForm1::EntryText(const QLineEdit* edit) const
{
    return edit->text().toStdString();
}

std::string TForm1::SpacingItemText(int index) const
{
    return RadioGroup2->Item(index).toStdString();
}

void TForm1::SetLocalOscillatorText(const std::string& text)
{
    Edit4->setText(QString::fromStdString(text));
}

void TForm1::ShowVerdict(QLabel* label, const char* caption, const std::string& explanation)
{
    // A screen reader announces the verdict itself, then the reason behind
    // it, which a mouse user finds by hovering.
    label->setText(QString::fromUtf8(caption));
    label->setAccessibleName(label->text());
    label->setToolTip(QString::fromStdString(explanation));
    label->setAccessibleDescription(label->toolTip());
    label->adjustSize();
}

void TForm1::SetAdvisory(const QColor& color, const char* caption)
{
    Panel1->SetColor(color);
    Panel1->SetCaption(QString::fromUtf8(caption));
}
