// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include <QCommandLineParser>

#include <cstdio>

// Splits the command line between two passes: this function runs from argv before any application
// object exists, and ListsToOpen runs later on the arguments Qt has left. An engaged result, even
// 0, makes main return at once, while nullopt lets the window open. parse() is used because
// process() would end the program at an option it does not know, such as -platform.
std::optional<int> AnswerCommandLine(int argc, char* argv[])
{
    QStringList arguments;
    // argv[0] is kept because the parser takes the first entry as the program name and skips it.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    const QCommandLineOption help({"h", "help"}, "Show this help and exit.");
    const QCommandLineOption version({"v", "version"}, "Show the name and version and exit.");
    parser.addOptions({help, version});
    // Whatever else is there belongs to Qt or is ignored, as before.
    parser.parse(arguments);
    // Tested before help, so -h and -v together print just the version.
    if (parser.isSet(version)) {
        std::printf("VexloCalculator %s\n", VEXLO_VERSION);
        return 0;
    }
    if (!parser.isSet(help))
        return std::nullopt;
    // Drops the parser's own usage line and keeps its option list, since the usage text is written
    // by hand below.
    const QString options = parser.helpText().mid(parser.helpText().indexOf(QStringLiteral("Options:")));
    std::fputs("Usage: VexloCalculator [options]\n"
               "       VexloCalculator [options] FILE...\n"
               "\n"
               "Opens the Vexlo link calculator: enter the TX and RX frequencies, the\n"
               "receiver's IF, the oscillator side, the channel spacing and the crystal,\n"
               "and it shows the local-oscillator frequency, whether a frequency can be\n"
               "set, which of the sixteen divider links must be ON, and whether the\n"
               "crystal supports the spacing. A dock beside the form explains each\n"
               "verdict, with the nearest channels that work, and reads a board back\n"
               "from its links (View > Explanation and board, Ctrl+E).\n"
               "\n"
               "Each FILE is a channel list (a CHIRP CSV export, or a name/TX/RX table\n"
               "saved from a spreadsheet) whose link sheet opens in a window of its own,\n"
               "above the calculator, to print or save; File > Open channel list\n"
               "(Ctrl+O), File > Open recent and dropping a file on the window do the\n"
               "same.\n"
               "\n",
               stdout);
    std::fputs(options.toUtf8().constData(), stdout);
    std::fputs("  Qt's own options, such as -platform NAME or -style NAME, are accepted.\n"
               "\n"
               "Exit status:\n"
               "  0  the window was closed, or help or the version was shown\n"
               "\n"
               "See also vexlo-links, the same calculator on the command line.\n",
               stdout);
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
