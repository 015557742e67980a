// SPDX-License-Identifier: MIT
// The classic form alone, as start-up showed it before anything stood beside
// it: the yardstick its region of the real window is compared with.
#include "Desktop.h"
#include "Vexlo.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("VexloCalculator"));
    vexlo::LoadSystemFormatSettings();
    TForm1 form;
    Form1 = &form;
    form.show();
    return QApplication::exec();
}
