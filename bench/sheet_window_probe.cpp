// SPDX-License-Identifier: MIT
//
// sheet_window_probe LIST: opens LIST's link sheet window, as the program
// does, and prints the milliseconds to its first screen of cards and to the
// count of the sides that cannot be set (the list's plan worked out), the
// peak resident memory in KiB by then, the milliseconds to the plan alone,
// and the longest the window's thread went without answering meanwhile.
// With no list it prints the memory of the program with no sheet open, the
// base the sheet's memory is counted from.
#include "SheetWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeView>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

// The form's start-up choices: 5 kHz, oscillator above, IF 21.4 MHz, the
// 5.12 MHz crystal.
class Choices : public vexlo::sheetwindows::SheetHost {
public:
    vexlo::reports::Settings Settings(std::string*) const override
    {
        return {.spacing = vexlo::Spacing::kHz5, .ifMHz = 21.4, .side = vexlo::OscillatorSide::Above,
                .crystal = vexlo::Crystal::MHz5_12};
    }
    void WhenChoicesChange(QObject*, std::function<void()>) override {}
    void UseSetting(const vexlo::reports::Setting&) override {}
};

long PeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc < 2) {
        std::printf("0 0 %ld\n", PeakKiB());
        return 0;
    }
    Choices choices;
    QElapsedTimer clock;
    clock.start();
    auto* window = qobject_cast<vexlo::sheetwindows::SheetWindow*>(
        vexlo::sheetwindows::SheetWindow::Open(QString::fromLocal8Bit(argv[1]), choices, nullptr));
    if (!window)
        return 2;
    window->show();
    double firstScreen = -1;
    double planned = -1;
    // The window's thread answers a timer every millisecond, or as soon
    // as it can: the longest wait is how long it was kept from answering.
    double lastTick = 0;
    double longestWait = 0;
    // The first screen: a paint of the cards' view with a card at its top.
    double all = -1;
    const auto report = [&] {
        if (firstScreen >= 0 && all >= 0) {
            std::printf("%.1f %.1f %ld %.1f %.1f\n", firstScreen, all, PeakKiB(), planned, longestWait);
            QApplication::quit();
        }
    };
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const double now = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        if (firstScreen >= 0)
            longestWait = std::max(longestWait, now - lastTick);
        lastTick = now;
        if (firstScreen < 0 && window->Cards()->indexAt(QPoint(20, 20)).isValid()) {
            firstScreen = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            report();
        }
    });
    poll.start(1);
    QObject::connect(window, &vexlo::sheetwindows::SheetWindow::Planned,
                     [&] { planned = static_cast<double>(clock.nsecsElapsed()) / 1e6; });
    QObject::connect(window, &vexlo::sheetwindows::SheetWindow::WorkedOut, [&] {
        all = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        report();
    });
    return QApplication::exec();
}
