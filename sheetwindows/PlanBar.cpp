// SPDX-License-Identifier: MIT
#include "PlanBar.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace vexlo::sheetwindows {

// Works out a plan for one list on a worker thread and offers the result as text, as a setting for
// the form and as a table. PlanFor records the IF it was asked for in plannedIf_, and the finished
// handler keeps a result only while that IF still stands. Until then plan_ is null and both
// buttons are off, so what they act on is there whenever they can be clicked. Clear takes the bar
// back to its first state.
PlanBar::PlanBar(SheetHost& host, QString file, QWidget* parent) : QWidget(parent), host_(host), file_(std::move(file))
{
    // The plan: which setting sets every channel. No name of its own: a
    // screen reader reads what it says.
    auto* plan = new QHBoxLayout(this);
    plan->setContentsMargins(0, 0, 0, 0);
    headline_ = new QLabel(this);
    headline_->setWordWrap(true);
    headline_->setTextFormat(Qt::PlainText);
    headline_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    plan->addWidget(headline_, 1);
    use_ = new QPushButton(QStringLiteral("Use this setting"), this);
    use_->setAccessibleName(use_->text());
    use_->setToolTip(QStringLiteral("Set the form's spacing, oscillator side and crystal to the plan's setting"));
    connect(use_, &QPushButton::clicked, this, [this] {
        if (!plan_ || plan_->best.empty())
            return;
        // best holds indices into rows, and the first one is taken. Its crystals are read
        // unchecked, so a row named in best must have at least one.
        const sheets::PlanRow& row = plan_->rows[plan_->best.front()];
        host_.UseSetting(row.spacingIndex, row.oscillatorIndex, row.crystals.front());
    });
    plan->addWidget(use_);
    table_ = new QPushButton(QStringLiteral("Plan\u2026"), this);
    table_->setAccessibleName(table_->text());
    table_->setToolTip(QStringLiteral("Every spacing and side: how many sides they set, and which they refuse"));
    connect(table_, &QPushButton::clicked, this, &PlanBar::ShowTable);
    plan->addWidget(table_);
    use_->setEnabled(false);
    table_->setEnabled(false);
}

void PlanBar::Clear()
{
    // With no IF recorded, a worker still running finds its result unwanted, and the next PlanFor
    // starts afresh even for the same IF.
    plannedIf_.reset();
    plan_.reset();
    headline_->clear();
    use_->setEnabled(false);
    table_->setEnabled(false);
}

void PlanBar::PlanFor(std::shared_ptr<const sheets::SheetData> list, double ifMHz)
{
    // A change of spacing, side or crystal alone arrives with the same IF and ends here, keeping
    // the plan. Only the IF is compared, not the list, so a bar must be given the same channels
    // throughout.
    if (plannedIf_ == ifMHz)
        return;
    plannedIf_ = ifMHz;
    plan_.reset();
    headline_->setText(QStringLiteral("Planning which setting sets every channel\u2026"));
    use_->setEnabled(false);
    table_->setEnabled(false);
    // The worker copies the channels, which never change once read, not
    // the settings, which the form may change meanwhile.
    auto* watcher = new QFutureWatcher<std::shared_ptr<const sheets::Plan>>(this);
    connect(watcher, &QFutureWatcher<std::shared_ptr<const sheets::Plan>>::finished, this, [this, watcher, ifMHz] {
        watcher->deleteLater();
        // If 10.7 is asked for and then 21.4 before the first is done, the first result finds 21.4
        // here and is dropped. After Clear the empty optional equals no number, so that result
        // goes too.
        if (plannedIf_ != ifMHz)
            return; // a newer IF is being planned
        plan_ = watcher->result();
        const std::vector<std::string> headline = sheets::PlanHeadline(*plan_);
        QStringList lines;
        for (const std::string& line : headline)
            if (!line.starts_with("  ")) // the sides still refused are in the table
                lines << QString::fromStdString(line);
        headline_->setText(lines.join(u'\n'));
        // A plan may have no best row; the table stays open to the user even then, as it shows
        // what each setting refuses.
        use_->setEnabled(!plan_->best.empty());
        table_->setEnabled(true);
        emit Planned();
    });
    // Started only after the handler is connected, so the finish cannot be missed. The captured
    // list keeps the channels alive even if the window closes first.
    watcher->setFuture(QtConcurrent::run([list, ifMHz] {
        sheets::SheetData channels{.channels = list->channels, .errors = list->errors, .encoding = list->encoding,
                                   .encodingGuessed = list->encodingGuessed};
        return std::shared_ptr<const sheets::Plan>(
            std::make_shared<sheets::Plan>(sheets::PlanOf(std::move(channels), ifMHz)));
    }));
}

void PlanBar::ShowTable()
{
    if (!plan_)
        return;
    auto* dialog = new QDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Plan \u2014 ") + QFileInfo(file_).fileName());
    auto* layout = new QVBoxLayout(dialog);
    auto* table = new QPlainTextEdit(dialog);
    table->setReadOnly(true);
    table->setLineWrapMode(QPlainTextEdit::NoWrap);
    table->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    table->setAccessibleName(QStringLiteral("Plan"));
    // The editor holds its own text, so an open table keeps showing the plan it was opened with
    // when the IF changes.
    table->setPlainText(QString::fromStdString(sheets::PlanText(*plan_, QFileInfo(file_).fileName().toStdString())));
    layout->addWidget(table);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    connect(close, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    layout->addWidget(close);
    dialog->resize(760, 520);
    dialog->show();
}

} // namespace vexlo::sheetwindows

// Compiled here, with the headers this file has read already.
#include "moc_PlanBar.cpp"
