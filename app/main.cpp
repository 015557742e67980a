// SPDX-License-Identifier: MIT
#include "CommandLine.h"
#include "Companion.h"
#include "Desktop.h"
#include "Vexlo.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

int main(int argc, char* argv[])
{
    if (const auto status = AnswerCommandLine(argc, argv))
        return *status;
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("VexloCalculator"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VEXLO_VERSION));
    // The desktop entry carries the display name "Vexlo link calculator";
    // Qt would append an application display name to every window title.
    QGuiApplication::setDesktopFileName(QStringLiteral(VEXLO_DESKTOP_ID));
    // The icon ships inside the program, as the PNG sizes window managers
    // take; a theme lookup would cost more start-up time than the rest of the
    // set-up together, and the SVG would bring in an SVG renderer.
    QIcon icon;
    for (const int size : {16, 32, 64, 128})
        icon.addFile(QStringLiteral(":/icons/%1x%1/" VEXLO_DESKTOP_ID ".png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    vexlo::LoadSystemFormatSettings();

    TForm1 form;
    Form1 = &form;
    form.show();
    // The window beside the form, and the lists named on the command line,
    // once the form is on the screen: the form comes up as fast as ever.
    std::unique_ptr<vexlo::shell::Companion> companion;
    QTimer::singleShot(0, &form, [&] {
        companion = std::make_unique<vexlo::shell::Companion>(form);
        companion->ShowBesideForm();
        for (const QString& file : ListsToOpen(QApplication::arguments()))
            companion->OpenList(file);
    });
    const int status = QApplication::exec();
    companion.reset();
    return status;
}
