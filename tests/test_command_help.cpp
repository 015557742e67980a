// SPDX-License-Identifier: MIT
//
// vexlo-links' help and its checks of the command line, run as a process:
// each command's own help holds its own usage, options, exit statuses and
// an example; `help COMMAND` is the same text; a command that does not
// exist is named as unknown however it is asked for, --help included; and
// an option that does not go with a command is named with its dashes. The
// options each command takes are written here as the manual lists them.
#include "CommandRunner.h"

#include <QRegularExpression>

namespace {

// The options named in a help's "Options:" part, with their dashes, as
// "-o, --output" gives them: "-o", "--output".
QStringList OptionsListed(const QString& help)
{
    const qsizetype start = help.indexOf(QStringLiteral("\nOptions:\n"));
    if (start < 0)
        return {};
    const qsizetype end = help.indexOf(QStringLiteral("\n\n"), start + 1);
    static const QRegularExpression named(QStringLiteral("^  (-[-a-z]+)(?:, (--[-a-z]+))?"),
                                          QRegularExpression::MultilineOption);
    QStringList names;
    for (auto m = named.globalMatch(help.mid(start, end - start)); m.hasNext();) {
        const QRegularExpressionMatch match = m.next();
        names << match.captured(1);
        if (match.hasCaptured(2))
            names << match.captured(2);
    }
    return names;
}

const QString kTry = QStringLiteral("Try 'vexlo-links --help' for more information.");

} // namespace

class CommandHelpTest : public QObject {
    Q_OBJECT

private slots:
    void eachCommandsOwnHelp_data();
    void eachCommandsOwnHelp();
    void theProgramsHelp();
    void refusedCommandLines_data();
    void refusedCommandLines();
};

void CommandHelpTest::eachCommandsOwnHelp_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("usage");       // the help's first line begins so
    QTest::addColumn<QStringList>("options"); // every option its help lists, in its order
    QTest::addColumn<QStringList>("statuses"); // the exit statuses it can end with
    QTest::addColumn<QString>("example");

    const QStringList twoStatuses{"0", "2"};
    const QStringList threeStatuses{"0", "1", "2"};
    QTest::newRow("tx") << "tx" << "Usage: vexlo-links tx MHZ [--spacing KHZ]"
                        << QStringList{"--spacing", "--crystal", "--from", "--board-side", "--json", "-h", "--help"}
                        << threeStatuses << "vexlo-links tx ";
    QTest::newRow("rx") << "rx" << "Usage: vexlo-links rx MHZ [--if MHZ] [--below]"
                        << QStringList{"--if", "--below", "--spacing", "--crystal", "--from", "--board-side",
                                       "--json", "-h", "--help"}
                        << threeStatuses << "vexlo-links rx ";
    QTest::newRow("decode") << "decode" << "Usage: vexlo-links decode LINKS [--rx]"
                            << QStringList{"--rx", "--spacing", "--if", "--below", "--json", "-h", "--help"}
                            << threeStatuses << "vexlo-links decode ";
    // A chart that runs is 0 whatever its verdicts; it never ends with 1.
    QTest::newRow("chart") << "chart" << "Usage: vexlo-links chart FROM_MHZ TO_MHZ [--rx]"
                           << QStringList{"--rx", "--spacing", "--if", "--below", "--format", "-h", "--help"}
                           << twoStatuses << "vexlo-links chart ";
    QTest::newRow("sheet") << "sheet" << "Usage: vexlo-links sheet FILE [--spacing KHZ]"
                           << QStringList{"--spacing", "--if", "--below", "--crystal", "--format", "-o", "--output",
                                          "-h", "--help"}
                           << threeStatuses << "vexlo-links sheet ";
    QTest::newRow("plan") << "plan" << "Usage: vexlo-links plan FILE [--if MHZ] [--format text|csv|json] [-o OUT]"
                          << QStringList{"--if", "--format", "-o", "--output", "-h", "--help"} << threeStatuses
                          << "vexlo-links plan ";
    QTest::newRow("help") << "help" << "Usage: vexlo-links help [COMMAND]" << QStringList{"-h", "--help"}
                          << twoStatuses << "vexlo-links help ";
}

void CommandHelpTest::eachCommandsOwnHelp()
{
    QFETCH(QString, command);
    const CommandResult own = RunCommand({command, "--help"});
    QCOMPARE(own.status, 0);
    QCOMPARE(own.err, QString());
    QFETCH(QString, usage);
    QVERIFY2(own.out.startsWith(usage), qPrintable(own.out));
    // Its own usage alone: no other command's line.
    QCOMPARE(own.out.count(QStringLiteral("vexlo-links ")), 2);
    QTEST(OptionsListed(own.out), "options");
    QFETCH(QStringList, statuses);
    const qsizetype exit = own.out.indexOf(QStringLiteral("\nExit status:\n"));
    QVERIFY(exit > 0);
    const QString part = own.out.mid(exit + 14, own.out.indexOf(QStringLiteral("\n\n"), exit + 1) - exit - 14);
    static const QRegularExpression status(QStringLiteral("^  ([0-9])  \\S"), QRegularExpression::MultilineOption);
    QStringList given;
    for (auto m = status.globalMatch(part); m.hasNext();)
        given << m.next().captured(1);
    QCOMPARE(given, statuses);
    QFETCH(QString, example);
    QVERIFY2(own.out.contains(QStringLiteral("\nExample:\n  ") + example), qPrintable(own.out));

    // As git gives it: `help COMMAND`, or --help before the command.
    const CommandResult asked = RunCommand({"help", command});
    QCOMPARE(asked.status, 0);
    QCOMPARE(asked.out, own.out);
    const CommandResult before = RunCommand({"--help", command});
    QCOMPARE(before.status, 0);
    QCOMPARE(before.out, own.out);
    // --help with the command's other words still gives the help alone.
    const CommandResult amid = RunCommand({command, "x", "-h"});
    QCOMPARE(amid.status, 0);
    QCOMPARE(amid.out, own.out);
}

void CommandHelpTest::theProgramsHelp()
{
    const CommandResult help = RunCommand({"--help"});
    QCOMPARE(help.status, 0);
    for (const char* line : {"Usage: vexlo-links tx MHZ", "       vexlo-links rx MHZ", "       vexlo-links decode LINKS",
                             "       vexlo-links chart FROM_MHZ TO_MHZ", "       vexlo-links sheet FILE",
                             "       vexlo-links plan FILE", "       vexlo-links help [COMMAND]",
                             "       vexlo-links [COMMAND] --help | --version", "\nCommands:\n",
                             "\nOptions:\n", "\nExit status:\n", "\nExamples:\n", "whatever the locale"})
        QVERIFY2(help.out.contains(QLatin1String(line)), line);
    // Every option of every command, and the program's own.
    QCOMPARE(OptionsListed(help.out), (QStringList{"-h", "--help", "-v", "--version", "--spacing", "--crystal", "--if",
                                                   "--below", "--rx", "--json", "--format", "-o", "--output",
                                                   "--from", "--board-side"}));
    // An option's line says which commands take it.
    QVERIFY(help.out.contains(QStringLiteral("-o, --output <OUT>    sheet and plan: ")));
    QCOMPARE(RunCommand({"help"}).out, help.out);
    QCOMPARE(RunCommand({"-h"}).out, help.out);
}

void CommandHelpTest::refusedCommandLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message"); // standard error's first line, after "vexlo-links: "

    const QString unknown =
        QStringLiteral("unknown command 'explain'; the commands are tx, rx, decode, chart, sheet, plan and help");
    QTest::newRow("explain") << QStringList{"explain"} << unknown;
    QTest::newRow("explain --help") << QStringList{"explain", "--help"} << unknown;
    QTest::newRow("explain -h") << QStringList{"explain", "-h"} << unknown;
    QTest::newRow("--help explain") << QStringList{"--help", "explain"} << unknown;
    QTest::newRow("help explain") << QStringList{"help", "explain"} << unknown;
    QTest::newRow("a command's name in capitals") << QStringList{"TX", "147.35"}
                                                  << "unknown command 'TX'; the commands are tx, rx, decode, chart, "
                                                     "sheet, plan and help";
    QTest::newRow("help of two") << QStringList{"help", "tx", "rx"} << "help takes one command, not 2 words";

    // Named as typed, short or long, and the command's own options after it.
    QTest::newRow("-o with tx") << QStringList{"tx", "147.35", "-o", "out"}
                                << "-o does not go with tx; tx takes --spacing, --crystal, --from, --board-side and "
                                   "--json";
    QTest::newRow("--output with decode") << QStringList{"decode", "A5", "--output", "out"}
                                          << "--output does not go with decode; decode takes --rx, --spacing, --if, "
                                             "--below and --json";
    QTest::newRow("--spacing with plan") << QStringList{"plan", "list.csv", "--spacing", "12.5"}
                                         << "--spacing does not go with plan; plan takes --if, --format and --output";
    QTest::newRow("--json with chart") << QStringList{"chart", "1", "2", "--json"}
                                       << "--json does not go with chart; chart takes --rx, --spacing, --if, "
                                          "--below and --format";
    QTest::newRow("--below with tx") << QStringList{"tx", "147.35", "--below"}
                                     << "--below does not go with tx; tx takes --spacing, --crystal, --from, "
                                        "--board-side and --json";
    QTest::newRow("--from with sheet") << QStringList{"sheet", "list.csv", "--from", "A5"}
                                       << "--from does not go with sheet; sheet takes --spacing, --if, --below, "
                                          "--crystal, --format and --output";
    QTest::newRow("--json with help") << QStringList{"help", "tx", "--json"}
                                      << "--json does not go with help; help takes no options";
    QTest::newRow("--version with a command") << QStringList{"tx", "147.35", "--version"}
                                              << "--version does not go with tx; tx takes --spacing, --crystal, "
                                                 "--from, --board-side and --json";
    QTest::newRow("no such option, long") << QStringList{"tx", "147.35", "--spaceing", "5"}
                                          << "unknown option '--spaceing'";
    QTest::newRow("no such option, short") << QStringList{"tx", "147.35", "-x"} << "unknown option '-x'";
}

void CommandHelpTest::refusedCommandLines()
{
    QFETCH(QStringList, arguments);
    const CommandResult r = RunCommand(arguments);
    QCOMPARE(r.status, 2);
    QCOMPARE(r.out, QString());
    QFETCH(QString, message);
    QCOMPARE(r.err, "vexlo-links: " + message + u'\n' + kTry + u'\n');
}

QTEST_GUILESS_MAIN(CommandHelpTest)
#include "test_command_help.moc"
