// SPDX-License-Identifier: MIT
// An empty Qt window of the calculator's size: what the toolkit alone costs.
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
    window.resize(837, 418);
    if (QApplication::arguments().contains(QStringLiteral("--with-text")))
        (new QLabel(QStringLiteral("One line of text"), &window))->move(40, 8);
    window.show();
    return QApplication::exec();
}
