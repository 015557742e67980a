// SPDX-License-Identifier: MIT
#include "CommandLine.h"
#include "Companion.h"
#include "Startup.h"
#include "Vexlo.h"

#include <QApplication>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Runs a step once, after the form's first frame has been painted and
// handed to the screen.
class FirstFrame : public QObject {
public:
    FirstFrame(QWidget& form, std::function<void()> then) : then_(std::move(then))
    {
        form.installEventFilter(this);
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
    form.show();
    // The window beside the form, and the lists named on the command line,
    // once the form has painted its first frame: the form comes up as fast
    // as ever.
    std::unique_ptr<vexlo::shell::Companion> companion;
    FirstFrame painted(form, [&] {
        companion = std::make_unique<vexlo::shell::Companion>(form);
        companion->ShowBesideForm();
        for (const QString& file : ListsToOpen(QApplication::arguments()))
            companion->OpenList(file);
    });
    const int status = QApplication::exec();
    companion.reset();
    return status;
}
