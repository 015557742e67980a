// SPDX-License-Identifier: MIT
//
// A long job of the sheet window, printing or saving, on a thread of its
// own while the window answers: repaints, the form, and a progress box with
// Cancel where the job takes longer than half a second. The box blocks
// nothing: the sheet window scrolls and the form calculates while it shows.
#pragma once

#include <QString>

#include <atomic>
#include <functional>

class QWidget;

namespace vexlo::sheetwindows {

// What a job tells the progress box, and how it hears of Cancel; safe to
// use from the job's thread.
class Progress {
public:
    // done of total; a total of 0 shows a box that is busy without a count.
    void Set(int done, int total)
    {
        done_ = done;
        total_ = total;
    }
    bool Stopped() const { return stop_; }

private:
    friend bool RunOffThread(QWidget*, const QString&, const QString&, const std::function<bool(Progress&)>&);
    std::atomic<int> done_{0};
    std::atomic<int> total_{0};
    std::atomic<bool> stop_{false};
};

// Runs job on a thread of its own and returns what it gave, answering the
// window meanwhile. The progress box says what over parent, and how far the
// job is, "12,000 of 100,000 channels" where unit is "channels"; Cancel, or
// closing parent's window, tells the job to stop, and the window closes
// once the job has. The job must touch no widget.
bool RunOffThread(QWidget* parent, const QString& what, const QString& unit,
                  const std::function<bool(Progress&)>& job);

} // namespace vexlo::sheetwindows
