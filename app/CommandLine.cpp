// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include <QCommandLineParser>

#include <cstdio>

std::optional<int> AnswerCommandLine(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    const QCommandLineOption help({"h", "help"}, "Show this help and exit.");
    const QCommandLineOption version({"v", "version"}, "Show the name and version and exit.");
    parser.addOptions({help, version});
    // Whatever else is there belongs to Qt or is ignored, as before.
    parser.parse(arguments);
    if (parser.isSet(version)) {
        std::printf("VexloCalculator %s\n", VEXLO_VERSION);
        return 0;
    }
    if (!parser.isSet(help))
        return std::nullopt;
    const QString options = parser.helpText().mid(parser.helpText().indexOf(QStringLiteral("Options:")));
    std::fputs("Usage: VexloCalculator [options]\n"
               "\n"
               "Opens the Vexlo link calculator: enter the TX and RX frequencies, the\n"
               "receiver's IF, the oscillator side, the channel spacing and the crystal,\n"
               "and it shows the local-oscillator frequency, whether a frequency can be\n"
               "set, which of the sixteen divider links must be ON, and whether the\n"
               "crystal supports the spacing. Hover over a verdict for the reason behind\n"
               "it and the nearest channels that work.\n"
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
