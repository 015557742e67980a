// SPDX-License-Identifier: MIT
#include "PlanBar.h"

#include "QtLanguage.h"
#include "SheetPages.h"
#include "Writers.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vexlo::sheetwindows {

using language::QTr;

namespace {

QString Joined(const std::vector<std::string>& lines, QChar between = u'\n')
{
    QStringList out;
    for (const std::string& line : lines)
        out << QString::fromStdString(line);
    return out.join(between);
}

} // namespace

QStringList RefusedLines(const sheets::Plan& plan, std::size_t setting)
{
    const sheets::RefusedListing listing = sheets::RefusedListingOf(plan, setting, true, false, FormatSettings);
    QStringList lines{QString::fromStdString(listing.heading)};
    for (const std::string& side : listing.sides)
        lines << ShownText(side);
    if (!listing.more.empty())
        lines << QString::fromStdString(listing.more);
    return lines;
}

PlanBar::PlanBar(SheetHost& host, QString file, QWidget* parent) : QWidget(parent), host_(host), file_(std::move(file))
{
    // The plan: which setting sets every channel, and what it still
    // refuses. No names of their own: a screen reader reads what they say.
    auto* plan = new QHBoxLayout(this);
    plan->setContentsMargins(0, 0, 0, 0);
    auto* words = new QVBoxLayout;
    for (QLabel** label : {&headline_, &refused_}) {
        *label = new QLabel(this);
        (*label)->setWordWrap(true);
        (*label)->setTextFormat(Qt::PlainText);
        (*label)->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    words->addWidget(headline_);
    // Twenty refused sides would push the cards off the window: they
    // scroll in the room of a few lines.
    refusedRoom_ = new QScrollArea(this);
    refusedRoom_->setWidget(refused_);
    refusedRoom_->setWidgetResizable(true);
    refusedRoom_->setFrameShape(QFrame::NoFrame);
    refusedRoom_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    refusedRoom_->setMaximumHeight(refused_->fontMetrics().lineSpacing() * 6 + 4);
    refusedRoom_->hide();
    words->addWidget(refusedRoom_);
    plan->addLayout(words, 1);
    // TRANSLATORS: a button beside the plan's headline, in a window 760
    // pixels wide: short.
    use_ = new QPushButton(QTr("Use this setting"), this);
    use_->setAccessibleName(use_->text());
    use_->setToolTip(QTr("Set the form's spacing, oscillator side and crystal to the plan's setting"));
    connect(use_, &QPushButton::clicked, this, [this] {
        if (!plan_ || plan_->best.empty())
            return;
        host_.UseSetting(sheets::SettingOf(plan_->rows[plan_->best.front()]));
    });
    plan->addWidget(use_, 0, Qt::AlignTop);
    // TRANSLATORS: a button beside Use this setting, opening the plan's
    // table: short.
    table_ = new QPushButton(QTr("Plan\u2026"), this);
    table_->setAccessibleName(table_->text());
    table_->setToolTip(QTr("Every spacing and side: how many sides they set, and which they refuse"));
    connect(table_, &QPushButton::clicked, this, &PlanBar::ShowTable);
    plan->addWidget(table_, 0, Qt::AlignTop);
    Clear();
}

void PlanBar::Clear()
{
    plan_.reset();
    headline_->clear();
    refused_->clear();
    refusedRoom_->hide();
    use_->setEnabled(false);
    table_->setEnabled(false);
}

void PlanBar::Planning()
{
    Clear();
    headline_->setText(QTr("Planning which setting sets every channel\u2026"));
}

void PlanBar::Stopped()
{
    Clear();
    headline_->setText(QTr("Not planned: the working-out was cancelled."));
}

void PlanBar::Show(std::shared_ptr<const sheets::Plan> plan)
{
    Clear();
    plan_ = std::move(plan);
    const sheets::PlanSummary summary = sheets::SummaryOf(*plan_);
    // The summary's headline in the user's numbers.
    headline_->setText(Joined(sheets::SheetPlanLines(*plan_, FormatSettings)));
    // The sides the best setting leaves refused, where there are any.
    if (!summary.everySide && !summary.best.empty() && summary.settings[summary.best.front()].refused > 0) {
        refused_->setText(RefusedLines(*plan_, summary.best.front()).join(u'\n'));
        refusedRoom_->show();
    }
    use_->setEnabled(!summary.best.empty());
    table_->setEnabled(true);
}

void PlanBar::ShowTable()
{
    if (!plan_)
        return;
    auto* dialog = new QDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // TRANSLATORS: the plan's window title: %1 is the list's file name.
    dialog->setWindowTitle(QTr("Plan \u2014 %1").arg(QFileInfo(file_).fileName()));
    auto* layout = new QVBoxLayout(dialog);
    auto* table = new QPlainTextEdit(dialog);
    table->setReadOnly(true);
    table->setLineWrapMode(QPlainTextEdit::NoWrap);
    table->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // TRANSLATORS: the plan's table, as a screen reader names it.
    table->setAccessibleName(QTr("Plan"));
    // The plan's text as vexlo-links plan writes it: the table first, then
    // at most twenty refused sides a setting.
    table->setPlainText(QString::fromStdString(
        sheets::Written(sheets::WritePlanText, *plan_, QFileInfo(file_).fileName().toStdString(),
                        sheets::HumanOptions{FormatSettings})));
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
