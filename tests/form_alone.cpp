// SPDX-License-Identifier: MIT
// The classic form alone, started exactly as the program starts it but with
// nothing beside it: the yardstick its region of the real window, and its
// start-up, are compared with.
#include "Startup.h"
#include "Vexlo.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    SetUpApplication();
    TForm1 form;
    Form1 = &form;
    form.show();
    return QApplication::exec();
}
