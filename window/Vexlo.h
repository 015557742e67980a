// SPDX-License-Identifier: MIT
//
// The Vexlo link calculator's one window: its controls, the event bindings,
// and the handlers that read the entries, drive the link arithmetic and show
// its results.
#pragma once

#include "Explanation.h"

#include <QWidget>

#include <array>
#include <optional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vexlo {
class TPanel;
class TRadioGroup;
} // namespace vexlo

class TForm1 : public QWidget {
public:
    explicit TForm1(QWidget* parent = nullptr);

    vexlo::TPanel* Panel1 = nullptr; // spacing advisory
    vexlo::TPanel* Panel2 = nullptr;
    vexlo::TPanel* Panel3 = nullptr;
    vexlo::TPanel* Panel4 = nullptr;
    vexlo::TPanel* Panel5 = nullptr;
    vexlo::TPanel* Panel6 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr; // TX verdict
    QLabel* Label9 = nullptr; // RX verdict
    QLineEdit* Edit1 = nullptr; // TX MHz
    QLineEdit* Edit2 = nullptr; // RX MHz
    QLineEdit* Edit3 = nullptr; // IF MHz
    QLineEdit* Edit4 = nullptr; // local oscillator
    QPlainTextEdit* Memo1 = nullptr;
    vexlo::TRadioGroup* RadioGroup1 = nullptr; // Above / Below
    vexlo::TRadioGroup* RadioGroup2 = nullptr; // channel spacing
    vexlo::TRadioGroup* RadioGroup3 = nullptr; // crystal
    QPushButton* Button1 = nullptr; // Calculate TX
    QPushButton* Button2 = nullptr; // Calculate RX
    // CheckBoxes[i] is CheckBox<i+1> and shows link-store entry i.
    std::array<QCheckBox*, 16> CheckBoxes{};

    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Edit2Exit(QObject* Sender);
    void RadioGroup3Click(QObject* Sender);
    void ComputeBoxes();
    void ClearButtons();

    // The explanation behind the verdict on show, for what is shown beside
    // the form; none while no verdict is shown.
    const vexlo::Explanation* ShownExplanation() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The stored layout (VexloLayout.cpp).
    void CreateControls();
    void SetTabOrder();
    void BindEvents();
    void CentreOnScreen();

    // What the handlers ask of the window.
    std::string EntryText(const QLineEdit* edit) const;
    std::string SpacingItemText(int index) const;
    void SetLocalOscillatorText(const std::string& text);
    void ShowVerdict(QLabel* label, const char* caption, const std::string& explanation);
    void SetAdvisory(const QColor& color, const char* caption);

    // Steps shared by Calculate RX and the live local-oscillator display.
    // Returns the RX side of the calculation as it was read.
    vexlo::LinkQuestion RefreshLocalOscillator();
    void ReadSpacing();
    void Decide(QLabel* verdict, const char* approved, const char* refused, vexlo::LinkQuestion question);

    // The last explanation behind Label8 and behind Label9.
    std::array<std::optional<vexlo::Explanation>, 2> explanations_;
};

// The program's one window, set by start-up.
extern TForm1* Form1;
