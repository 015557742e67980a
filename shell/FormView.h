// SPDX-License-Identifier: MIT
//
// What the panes and windows around the classic form may ask of it and do
// to it, and nothing more: the verdict on show, the choices a sheet or a
// board is worked out by, the link boxes, and a nearest channel put in and
// calculated again as a user would. The form itself never knows they exist.
#pragma once

#include "AnswerNotes.h"
#include "Explanation.h"
#include "Settings.h"
#include "SheetHost.h"

#include <QObject>

#include <string>

class TForm1;
class QWidget;

namespace vexlo::shell {

class FormView : public QObject, public sheetwindows::SheetHost {
    Q_OBJECT

public:
    explicit FormView(TForm1& form);

    QWidget* Window() const;

    // The keyboard to the TX box, where the form starts.
    void FocusFirstEntry();
    // Where the form's tab order ends: the link box furthest right.
    QWidget* LastInTabOrder() const;

    // The explanation behind the verdict on show, or none.
    const Explanation* ShownExplanation() const;

    // The form's spacing, IF, oscillator side and crystal, with the IF read
    // as the form reads it. Where the IF is no number, ifError takes the
    // error box's words and the IF is left at 0.
    reports::Settings Settings(std::string* ifError = nullptr) const override;
    void WhenChoicesChange(QObject* receiver, std::function<void()> callback) override;
    void UseSetting(const reports::Setting& setting) override;

    // The TX, RX and IF texts as they stand, with the side and spacing:
    // what an answer on show was worked out from, and is checked against.
    reports::Entries Entries() const;

    // The sixteen link boxes as a link store: an entry of 0 is ticked, ON.
    LinkStore Board() const;
    void SetBoard(const LinkStore& store);

    // The channel into the TX box (or the RX box), then Calculate TX (or
    // Calculate RX), through the form's own handlers.
    void UseChannel(bool rx, const std::string& mhz);

signals:
    // After Calculate TX or Calculate RX has run.
    void CommandRan();
    // A new spacing, crystal, oscillator side or IF.
    void ChoicesChanged();
    // Any entry an answer depends on, at once: each keystroke in the TX, RX
    // or IF box, and a new side, spacing or crystal.
    void EntriesEdited();
    // A link box ticked or cleared, by the user or a command.
    void BoardChanged();

private:
    TForm1& form_;
};

} // namespace vexlo::shell
