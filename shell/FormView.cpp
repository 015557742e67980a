// SPDX-License-Identifier: MIT
#include "FormView.h"

#include "Controls.h"
#include "NumberTexts.h"
#include "Vexlo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <vector>

namespace vexlo::shell {

// Puts a narrow face on the form: widget signals come out as four signals of this class, and reads
// and writes go straight to the form's own controls, so no copy of their state can fall behind.
// Writes use setText, setChecked and click, which set off the form's handlers and then these
// signals, just as a user's input does. The form is also the parent, so it deletes this object
// with itself.
FormView::FormView(TForm1& form) : QObject(&form), form_(form)
{
    // Connected after the form's own bindings, so these follow its handlers.
    connect(form.Button1, &QPushButton::clicked, this, &FormView::CommandRan);
    connect(form.Button2, &QPushButton::clicked, this, &FormView::CommandRan);
    for (TRadioGroup* group : {form.RadioGroup1, form.RadioGroup2, form.RadioGroup3})
        connect(group, &TRadioGroup::Click, this, &FormView::ChoicesChanged);
    connect(form.Edit3, &QLineEdit::textChanged, this, &FormView::ChoicesChanged);
    // Made first, so EntriesEdited's direct listeners run before any later listener to
    // ChoicesChanged.
    connect(this, &FormView::ChoicesChanged, this, &FormView::EntriesEdited);
    for (QLineEdit* box : {form.Edit1, form.Edit2})
        connect(box, &QLineEdit::textChanged, this, &FormView::EntriesEdited);
    for (QCheckBox* box : form.CheckBoxes)
        connect(box, &QCheckBox::toggled, this, &FormView::BoardChanged);
}

QWidget* FormView::Window() const
{
    return &form_;
}

void FormView::FocusFirstEntry()
{
    form_.Edit1->setFocus(Qt::ActiveWindowFocusReason);
}

QWidget* FormView::LastInTabOrder() const
{
    // Of boxes with the same x, the one earliest in CheckBoxes wins.
    return *std::max_element(form_.CheckBoxes.begin(), form_.CheckBoxes.end(),
                             [](const QCheckBox* a, const QCheckBox* b) { return a->x() < b->x(); });
}

const Explanation* FormView::ShownExplanation() const
{
    return form_.ShownExplanation();
}

reports::Settings FormView::Settings(std::string* ifError) const
{
    reports::Settings settings;
    // The casts need each group's buttons in the order of its enum's values.
    settings.spacing = static_cast<Spacing>(form_.RadioGroup2->ItemIndex());
    settings.side = static_cast<OscillatorSide>(form_.RadioGroup1->ItemIndex());
    settings.crystal = static_cast<Crystal>(form_.RadioGroup3->ItemIndex());
    // ifError is written on failure alone, so a caller who tests it for emptiness must pass it in
    // empty.
    try {
        settings.ifMHz = static_cast<double>(StrToFloat(form_.Edit3->text().toStdString()));
    } catch (const EConvertError& e) {
        if (ifError)
            *ifError = SentenceText(e.Message());
    }
    return settings;
}

void FormView::WhenChoicesChange(QObject* receiver, std::function<void()> callback)
{
    // With receiver as context, the connection ends when receiver is destroyed.
    connect(this, &FormView::ChoicesChanged, receiver, std::move(callback));
}

void FormView::UseSetting(const reports::Setting& setting)
{
    std::vector<std::pair<decltype(form_.RadioGroup2), int>> items{{form_.RadioGroup2, IndexOf(setting.spacing)},
                                                                   {form_.RadioGroup1, IndexOf(setting.side)}};
    if (setting.crystal)
        items.emplace_back(form_.RadioGroup3, IndexOf(*setting.crystal));
    // Groups already right are not clicked. The others change one by one, so a listener may run
    // while the spacing is new and the side still old.
    for (const auto& [group, item] : items)
        if (group->ItemIndex() != item)
            group->Button(item)->click();
}

reports::Entries FormView::Entries() const
{
    // The texts go out unparsed, so an IF that is no number raises no error here.
    return {.tx = form_.Edit1->text().toStdString(),
            .rx = form_.Edit2->text().toStdString(),
            .ifText = form_.Edit3->text().toStdString(),
            .side = static_cast<OscillatorSide>(form_.RadioGroup1->ItemIndex()),
            .spacing = static_cast<Spacing>(form_.RadioGroup2->ItemIndex())};
}

LinkStore FormView::Board() const
{
    LinkStore store{};
    for (std::size_t entry = 0; entry < store.size(); ++entry)
        store[entry] = LinkEntry(form_.CheckBoxes[entry]->isChecked());
    return store;
}

void FormView::SetBoard(const LinkStore& store)
{
    // Only boxes that change emit toggled: a store differing in three boxes gives three
    // BoardChanged signals, the first two with the board half set.
    for (std::size_t entry = 0; entry < store.size(); ++entry)
        form_.CheckBoxes[entry]->setChecked(LinkIsOn(store, static_cast<int>(entry)));
}

// The text goes in before the click, since the handler calculates from the box; EntriesEdited
// therefore precedes CommandRan.
void FormView::UseChannel(bool rx, const std::string& mhz)
{
    (rx ? form_.Edit2 : form_.Edit1)->setText(QString::fromStdString(mhz));
    (rx ? form_.Button2 : form_.Button1)->click();
}

} // namespace vexlo::shell

// Compiled here, with the headers this file has read already.
#include "moc_FormView.cpp"
