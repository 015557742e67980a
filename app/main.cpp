// SPDX-License-Identifier: MIT
#include "CommandLine.h"
#include "MainWindow.h"
#include "Startup.h"
#include "Vexlo.h"

#include <QApplication>
#include <QTimer>

#include <functional>

namespace {

// Runs a step once, after the window's first frame has been painted and
// handed to the screen.
class FirstFrame : public QObject {
public:
    FirstFrame(QWidget& window, std::function<void()> then) : then_(std::move(then))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, then_);
        }
        return false;
    }

private:
    std::function<void()> then_;
};

} // namespace

int main(int argc, char* argv[])
{
    if (const auto status = AnswerCommandLine(argc, argv))
        return *status;
    QApplication application(argc, argv);
    SetUpApplication();

    TForm1 form;
    Form1 = &form;
    vexlo::shell::MainWindow window(form);
    window.ShowAsLeft(true);
    // What the menus and the dock hold, and the lists named on the command
    // line, once the window has painted its first frame, which waits for
    // none of them; their sheets open over it, and the keyboard stays in the
    // form.
    FirstFrame painted(window, [&] {
        window.FillIn();
        for (const QString& file : ListsToOpen(QApplication::arguments()))
            window.OpenList(file, false);
    });
    const int status = QApplication::exec();
    return status;
}
