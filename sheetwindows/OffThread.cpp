// SPDX-License-Identifier: MIT
#include "OffThread.h"

#include "QtLanguage.h"

#include <QEvent>
#include <QEventLoop>
#include <QLocale>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace vexlo::sheetwindows {

namespace {

// Holds a window open while its job runs: a close asks the job to stop,
// and happens once it has, so that nothing the job reads goes away under it.
class HoldOpen : public QObject {
public:
    HoldOpen(QWidget* window, std::atomic<bool>& stop) : window_(window), stop_(stop)
    {
        if (window_)
            window_->installEventFilter(this);
    }
    ~HoldOpen() override
    {
        if (!window_)
            return;
        window_->removeEventFilter(this);
        if (closeAsked_)
            QMetaObject::invokeMethod(window_.data(), &QWidget::close, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Close) {
            closeAsked_ = true;
            stop_ = true;
            event->ignore();
            return true;
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
    std::atomic<bool>& stop_;
    bool closeAsked_ = false;
};

} // namespace

namespace {

// "12,000 of 100,000 channels", in the user's language: `unit` names what
// is counted, "channels" or "pages".
QString CountText(const QString& unit, const QString& done, const QString& total, int n)
{
    const auto count = static_cast<vexlo::language::Count>(n);
    // TRANSLATORS: how far a save or a print has come: %1 done, %n in all.
    const std::string pattern = unit == u"pages" ? vexlo::language::TrN("%1 of %n page", "%1 of %n pages", count)
                                                 : vexlo::language::TrN("%1 of %n channel", "%1 of %n channels", count);
    return QString::fromStdString(vexlo::language::FillCount(pattern, total.toStdString(), {done.toStdString()}));
}

} // namespace

bool RunOffThread(QWidget* parent, const QString& what, const QString& unit,
                  const std::function<bool(Progress&)>& job)
{
    Progress progress;
    bool result = false;
    std::unique_ptr<QThread> thread(QThread::create([&] { result = job(progress); }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    HoldOpen hold(parent ? parent->window() : nullptr, progress.stop_);

    // Shown only where the job takes longer than half a second; Cancel
    // stops it at its next page or part. Modal to nothing: the window and
    // the form answer meanwhile, and the window's own actions keep a second
    // job from starting.
    QProgressDialog box(what, vexlo::language::QTrC("button", "Cancel"), 0, 0, parent);
    box.setWindowModality(Qt::NonModal);
    box.setMinimumDuration(500);
    box.setAutoReset(false);
    box.setAutoClose(false);
    QObject::connect(&box, &QProgressDialog::canceled, &loop, [&progress] { progress.stop_ = true; });
    // Counts in the user's digits, thousands apart even where the locale
    // leaves them together: "12,000 of 100,000 channels".
    QLocale digits;
    digits.setNumberOptions(digits.numberOptions() & ~QLocale::OmitGroupSeparator);
    QTimer tick;
    tick.setInterval(50);
    QObject::connect(&tick, &QTimer::timeout, &box, [&] {
        if (box.wasCanceled())
            progress.stop_ = true;
        const int total = progress.total_;
        const int done = std::min<int>(progress.done_, total);
        if (box.maximum() != total)
            box.setMaximum(total);
        // The label, which a screen reader reads, says how far in words.
        const QString label = total > 0 ? what + u'\n' +
                                              CountText(unit, digits.toString(done), digits.toString(total), total)
                                        : what;
        if (box.labelText() != label)
            box.setLabelText(label);
        // setValue shows the box once half a second has gone by.
        box.setValue(total > 0 ? std::min<int>(progress.done_, total - 1) : 0);
    });
    box.setValue(0);
    tick.start();
    thread->start();
    loop.exec();
    thread->wait();
    return result;
}

} // namespace vexlo::sheetwindows
