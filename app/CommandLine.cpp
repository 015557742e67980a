// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include "Gettext.h"
#include "QtLanguage.h"

#include <QCommandLineParser>

#include <clocale>
#include <cstdio>

namespace {

namespace language = vexlo::language;
using language::QTr;
using language::QTrC;

// A menu item as a sentence names it: "View > Explanation and board",
// without the & letters and the dots of the menu itself.
QString MenuPath(const QString& menu, const QString& item)
{
    QString path = menu + QStringLiteral(" > ") + item;
    path.remove(u'&');
    path.remove(u'\u2026');
    return path;
}

// The program's own options, described in the current language.
QList<QCommandLineOption> Options()
{
    return {QCommandLineOption({"h", "help"}, QTr("Show this help and exit.")),
            QCommandLineOption({"v", "version"}, QTr("Show the name and version and exit."))};
}

// The help in the user's language: only asking for it reads the catalogue
// this early.
void SayHelp()
{
    std::setlocale(LC_ALL, "");
    language::SetProgramCatalogue(language::UsersCatalogue(language::CatalogueFolder(language::ProgramFolder())));
    QCommandLineParser parser;
    parser.addOptions(Options());
    // Qt's own part of the help, with no translation of Qt's loaded yet: in English.
    const QString options = parser.helpText().mid(parser.helpText().indexOf(QStringLiteral("Options:")));
    std::fputs("Usage: VexloCalculator [options]\n"
               "       VexloCalculator [options] FILE...\n"
               "\n",
               stdout);
    // TRANSLATORS: the desktop program's --help; %1 names a menu item as
    // "View > Explanation and board", written with the menus' own words.
    // Lines of at most 72 characters.
    const QString about = QTr("Opens the Vexlo link calculator: enter the TX and RX frequencies, the\n"
                              "receiver's IF, the oscillator side, the channel spacing and the crystal,\n"
                              "and it shows the local-oscillator frequency, whether a frequency can be\n"
                              "set, which of the sixteen divider links must be ON, and whether the\n"
                              "crystal supports the spacing. A dock beside the form explains each\n"
                              "verdict, with the nearest channels that work, and reads a board back\n"
                              "from its links (%1, Ctrl+E).\n")
                              .arg(MenuPath(QTrC("menu", "&View"), QTr("Explanation and board")));
    const QString file = QTrC("menu", "&File");
    // TRANSLATORS: the desktop program's --help: FILE stays as it is; %1 and
    // %2 name File menu items, written with the menus' own words. Lines of
    // at most 72 characters.
    const QString files = QTr("Each FILE is a channel list (a CHIRP CSV export, or a name/TX/RX table\n"
                              "saved from a spreadsheet) whose link sheet opens in a window of its own,\n"
                              "above the calculator, to print or save; %1\n"
                              "(Ctrl+O), %2 and dropping a file on the window do the\n"
                              "same.\n")
                              .arg(MenuPath(file, QTrC("menu", "&Open channel list\u2026")),
                                   MenuPath(file, QTrC("menu", "Open &recent")));
    std::fputs((about + u'\n' + files + u'\n' + options).toUtf8().constData(), stdout);
    // TRANSLATORS: the desktop program's --help: -platform NAME and -style
    // NAME are options, written as they are.
    std::fputs(QTr("  Qt's own options, such as -platform NAME or -style NAME, are accepted.\n").toUtf8().constData(),
               stdout);
    // TRANSLATORS: the desktop program's --help, after "Exit status:": 0 stays.
    std::fputs((u'\n' + QTr("Exit status:\n"
                             "  0  the window was closed, or help or the version was shown\n") +
                u'\n' + QTr("See also vexlo-links, the same calculator on the command line.\n"))
                   .toUtf8()
                   .constData(),
               stdout);
}

} // namespace

std::optional<int> AnswerCommandLine(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    const QList<QCommandLineOption> options = Options();
    const QCommandLineOption& help = options[0];
    const QCommandLineOption& version = options[1];
    parser.addOptions(options);
    // Whatever else is there belongs to Qt or is ignored, as before.
    parser.parse(arguments);
    if (parser.isSet(version)) {
        std::printf("VexloCalculator %s\n", VEXLO_VERSION);
        return 0;
    }
    if (!parser.isSet(help))
        return std::nullopt;
    SayHelp();
    return 0;
}

// Needs the list from QApplication::arguments(): with raw arguments, the NAME of "-platform NAME"
// would be returned as a file.
QStringList ListsToOpen(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOptions({QCommandLineOption(QStringList{"h", "help"}), QCommandLineOption(QStringList{"v", "version"})});
    parser.parse(arguments);
    return parser.positionalArguments();
}
