// SPDX-License-Identifier: MIT
// An empty Qt window of the calculator's first size, the form and the dock
// beside it under the menu bar: what the toolkit alone costs.
// With --with-text it shows one line of text, which brings in the font stack
// that any window with a caption needs.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty"));
    window.resize(1223, 434);
    if (QApplication::arguments().contains(QStringLiteral("--with-text")))
        (new QLabel(QStringLiteral("One line of text"), &window))->move(40, 8);
    window.show();
    return QApplication::exec();
}
