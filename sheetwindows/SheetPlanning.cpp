// SPDX-License-Identifier: MIT
//
// The sheet window's plan and heading: the list's plan worked out once per
// IF, away from the window, which answers meanwhile (scrolling, the form,
// Cancel); the count of the sides the settings on show cannot set, read
// from that plan; and the heading, written once from the document.
#include "SheetWindow.h"

#include "CardView.h"
#include "PlanBar.h"
#include "QtLanguage.h"
#include "SheetPages.h"

#include <QFutureWatcher>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace vexlo::sheetwindows {

namespace {

// A list longer than this shows its planning, with its progress and
// Cancel, at once: about a tenth of a second's work here (100,000 channels
// take 0.4 s), and more on a slower machine. A shorter one shows it only
// where it is still at it after half a second.
constexpr std::size_t kPlanAtOnce = 20000;
constexpr int kMoment = 500; // ms
// Channels planned between looks at Cancel: about a hundredth of a second.
constexpr std::size_t kPlanPart = 4096;

using SharedPlan = std::shared_ptr<const sheets::Plan>;

// What the plan says of one setting: how many of the list's sides it
// cannot set.
std::optional<sheets::SideCount> CountAt(const sheets::Plan& plan, const reports::Settings& settings)
{
    for (const sheets::PlanRow& row : plan.rows)
        if (row.spacing == settings.spacing && row.side == settings.side)
            return sheets::SideCount{.sides = plan.sides, .refused = row.refused.size()};
    return std::nullopt;
}

} // namespace

std::shared_ptr<const sheets::Plan> SheetWindow::CurrentPlan() const
{
    return plan_;
}

void SheetWindow::CancelPlanning()
{
    if (stopPlanning_)
        *stopPlanning_ = true;
    stopPlanning_.reset();
}

void SheetWindow::PlanFor(double ifMHz)
{
    // Once per list and IF: a new spacing, side or crystal reads its count
    // from the plan in hand, or in the making.
    if (plannedIf_ == ifMHz && (plan_ || stopPlanning_))
        return;
    CancelPlanning();
    plannedIf_ = ifMHz;
    plan_.reset();
    planBar_->Planning();
    auto stop = stopPlanning_ = std::make_shared<std::atomic<bool>>(false);
    // The worker shares the list, which never changes once read.
    const sheets::SharedList list = shared_;
    auto* watcher = new QFutureWatcher<SharedPlan>(this);
    connect(watcher, &QFutureWatcher<SharedPlan>::finished, this, [this, watcher, stop] {
        watcher->deleteLater();
        if (*stop)
            return; // cancelled, or a newer IF is being planned
        stopPlanning_.reset();
        DoneWorking();
        status_->clear();
        ShowPlan(watcher->result());
    });
    const auto working = [this, stop, channels = list->channels.size()] {
        if (*stop)
            return;
        // TRANSLATORS: the sheet window's status line while its list is planned.
        Working(language::QTrN("Planning %n channel\u2026", "Planning %n channels\u2026", channels), [this] {
            CancelPlanning();
            DoneWorking();
            planBar_->Stopped();
            status_->setText(language::QTr("The plan was not worked out: cancelled."));
        });
        progress_->setRange(0, 100);
        // Printing and saving need no plan to start, but wait for one
        // already under way.
        for (QAction* action : needSheet_)
            action->setEnabled(!printing_);
    };
    connect(watcher, &QFutureWatcher<SharedPlan>::progressValueChanged, progress_, &QProgressBar::setValue);
    if (list->channels.size() > kPlanAtOnce)
        working();
    else
        QTimer::singleShot(kMoment, watcher, [watcher, working] {
            if (watcher->isRunning())
                working();
        });
    // The spacings side by side, as vexlo-links works them out, a part at a
    // time, so that Cancel stops it between parts and the bar shows how far
    // it is. The plan is moved into the pointer, never copied; it shares the
    // list.
    watcher->setFuture(QtConcurrent::run([list, ifMHz, stop](QPromise<SharedPlan>& promise) {
        std::optional<sheets::Plan> plan =
            sheets::PlanSideBySide(list, ifMHz, kPlanPart, [&](std::size_t done, std::size_t total) {
                promise.setProgressValue(static_cast<int>(done * 100 / std::max<std::size_t>(1, total)));
                return !*stop;
            });
        if (plan)
            promise.addResult(std::make_shared<const sheets::Plan>(std::move(*plan)));
    }));
}

void SheetWindow::ShowPlan(std::shared_ptr<const sheets::Plan> plan)
{
    plan_ = std::move(plan);
    planBar_->Show(plan_);
    emit Planned();
    ShowCount();
}

void SheetWindow::ShowCount()
{
    if (!document_)
        return;
    if (plan_ && !document_->Planned()) {
        // A document once handed out (to the cards, or to a worker that
        // prints it) is never changed: the plan and count go into a new
        // one, for the same list and settings.
        auto planned = std::make_shared<sheets::SheetDocument>(*document_);
        planned->SetPlan(plan_);
        if (const auto count = CountAt(*plan_, planned->Setting()))
            planned->SetCount(*count);
        document_ = std::move(planned);
    }
    ShowHeading();
    if (!plan_)
        return;
    // Said once for a burst of changes (a spacing, then at once another),
    // for the last of them.
    const int counted = ++counted_;
    QTimer::singleShot(0, this, [this, counted] {
        if (counted == counted_ && plan_)
            emit WorkedOut();
    });
}

QStringList SheetWindow::HeadingLines() const
{
    if (!document_)
        return {};
    const sheets::SheetHeading heading = document_->Heading(FormatSettings);
    // The plan's lines are the plan bar's, under the heading.
    QStringList lines{QString::fromStdString(heading.title), ShownText(heading.settings),
                      QString::fromStdString(sheets::CountLine(heading))};
    QStringList notes;
    for (const std::string& note : heading.notes)
        // TRANSLATORS: a note under a sheet's heading on what was read: %1 is the note.
        notes << language::QTr("Note: %1").arg(ShownText(note));
    if (!notes.isEmpty())
        lines << notes.join(u'\n');
    return lines;
}

void SheetWindow::ShowHeading()
{
    const QStringList lines = HeadingLines();
    for (std::size_t i = 0; i < heading_.size(); ++i) {
        heading_[i]->setText(i < static_cast<std::size_t>(lines.size()) ? lines[static_cast<qsizetype>(i)] : QString());
        heading_[i]->setVisible(!heading_[i]->text().isEmpty());
    }
}

QString SheetWindow::Text() const
{
    if (!document_)
        return {};
    QStringList lines = HeadingLines();
    for (int row = 0; row < model_->rowCount(); ++row)
        lines << model_->RowText(row);
    return lines.join(u'\n');
}

} // namespace vexlo::sheetwindows
