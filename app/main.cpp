// SPDX-License-Identifier: MIT
#include "Desktop.h"
#include "Vexlo.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("VexloCalculator"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0.0"));
    vexlo::LoadSystemFormatSettings();

    TForm1 form;
    Form1 = &form;
    form.show();
    return QApplication::exec();
}
