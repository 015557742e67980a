// SPDX-License-Identifier: MIT
//
// vexlo-links run as a process: exit statuses scripts can trust, the lines
// and JSON keys a technician or a program reads, and charts parsed back.
// Figures are worked by hand: 147 350 000 Hz / 5000 = 29470 = 64 * 460 + 30.
#include "CommandRunner.h"

#include <QJsonArray>

// Runs the two built programs as child processes and judges them purely by exit status, standard
// output and standard error. The data slot feeds its rows to statusAndLines, which covers the
// statuses: 0 for an approved answer, 1 for a refused one, 2 for a command line that cannot be
// used. The other slots parse JSON, CSV or text charts back into values and compare them with
// figures worked by hand. No slot leaves state for another, so they can run alone or in any order.
class CommandTest : public QObject {
    Q_OBJECT

private slots:
    void statusAndLines_data();
    void statusAndLines();
    void jsonKeys();
    void fromABoardAsJson();
    void chartAsCsv();
    void chartAsJson();
    void chartAsText();
    void calculatorAnswersWithoutADisplay();
    void chartOfAMillionRows();
};

// Each row is one command line with its expected status and texts. The outLines entries are
// matched as substrings, so a row may quote just the part of a line it cares about.
void CommandTest::statusAndLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("outLines"); // each must appear on stdout
    QTest::addColumn<QString>("errLine");      // must appear on stderr

    // An ON link stands for 0 and an OFF link for its binary weight. N = 460 is 0111001100, so N9,
    // N5, N4, N1 and N0 are ON; A = 30 is 011110, so A5 and A0 are ON. The picture shows OFF links
    // as dashes.
    const QString board = QStringLiteral("A5 -- -- -- -- A0 | N9 -- -- -- N5 N4 -- -- N1 N0");
    QTest::newRow("tx approved") << QStringList{"tx", "147.35"} << 0
                                 << QStringList{"TX approved", "29470 = 64 \u00d7 460 + 30", "460, 30",
                                                "A5 A0 N9 N5 N4 N1 N0", board, "5, 6.25, 10, 12.5, 25 kHz"}
                                 << "";
    // 147 350 000 = 9823 * 15000 + 5000; 9823 = 64 * 153 + 31 and 9824 fit.
    QTest::newRow("tx refused at 15") << QStringList{"tx", "147.35", "--spacing", "15"} << 1
                                      << QStringList{"TX not available", "5000 Hz above the channel at 147.345 MHz",
                                                     "147.345 MHz below, 147.36 MHz above"}
                                      << "";
    // A word that starts with a dash but reads as a number must reach the frequency check, giving
    // status 1, not the option check, giving status 2. Channel 0 counts as usable, hence 0 MHz
    // above.
    QTest::newRow("a negative frequency is no option") << QStringList{"tx", "-5"} << 1
                                                       << QStringList{"it is negative", "none below, 0 MHz above"} << "";
    // The usual end-of-options mark must lead to the same refusal as the bare negative number.
    QTest::newRow("after --") << QStringList{"tx", "--", "-5"} << 1 << QStringList{"it is negative"} << "";
    // Since 0 Hz is itself a channel, cutting the fraction off -0.7 Hz would turn this refusal
    // into an approval.
    QTest::newRow("-0.7 Hz") << QStringList{"tx", "-0.0000007"} << 1 << QStringList{"TX not available"} << "";
    // 169 350 000 / 5000 = 33870 = 64 * 529 + 14.
    QTest::newRow("rx above") << QStringList{"rx", "147.95"} << 0
                              << QStringList{"RX approved", "169.35 MHz (IF 21.4 MHz, above)", "529, 14"} << "";
    // 126 550 000 / 5000 = 25310 = 64 * 395 + 30.
    QTest::newRow("rx below, IF first") << QStringList{"rx", "--if", "21.4", "--below", "147.95"} << 0
                                        << QStringList{"126.55 MHz", "395, 30", "oscillator above    would be approved"}
                                        << "";
    // The sign is part of the option's value: 147.95 + (-21.4) = 126.55 MHz, still worded as
    // above. It is the same oscillator frequency that --below gives with a positive IF.
    QTest::newRow("negative IF") << QStringList{"rx", "147.95", "--if", "-21.4"} << 0
                                 << QStringList{"126.55 MHz (IF -21.4 MHz, above)"} << "";
    // The crystal line is advice beside the verdict: an unsuitable crystal leaves the status at 0.
    QTest::newRow("crystal not for 5 kHz") << QStringList{"tx", "147.35", "--crystal", "7.68"} << 0
                                           << QStringList{"Spacing NOT supported", "5.12MHz supports 5 kHz"} << "";
    QTest::newRow("crystal for 5 kHz") << QStringList{"tx", "147.35", "--crystal", "5.12"} << 0
                                       << QStringList{"Spacing OK"} << "";
    // From a board on the bench to 147.35 MHz, whose links ON are A5 A0 N9
    // N5 N4 N1 N0 (1000011000110011): what stays, and what is changed.
    QTest::newRow("from a board that shows it") << QStringList{"tx", "147.35", "--from", "A5 A0 N9 N5 N4 N1 N0"} << 0
                                                << QStringList{"The board as read already shows these links."} << "";
    // A3 is the one link ON here that the answer wants OFF. The row also covers commas between
    // names and the singular "1 change".
    QTest::newRow("from a board, one link") << QStringList{"tx", "147.35", "--from", "A5,A3,A0,N9,N5,N4,N1,N0"} << 0
                                            << QStringList{"From the board as read: make A3 OFF (1 change)."} << "";
    // These digits are the exact complement of 1000011000110011, so all sixteen links move: 7 to
    // ON and 9 to OFF.
    QTest::newRow("from a board, every link")
        << QStringList{"tx", "147.35", "--from", "0111100111001100"} << 0
        << QStringList{"From the board as read: make A5, A0, N9, N5, N4, N1 and N0 ON; make A4, A3, A2, A1, N8, N7, "
                       "N6, N3 and N2 OFF (16 changes)."}
        << "";
    // RX 147.95 MHz: the oscillator at 169.35 MHz, 33870 = 64 * 529 + 14,
    // links ON A5 A4 A0 N8 N7 N6 N5 N3 N2 N1.
    QTest::newRow("from a TX board to an RX answer")
        << QStringList{"rx", "147.95", "--from", "A3 N2", "--board-side", "tx"} << 0
        << QStringList{"From the board as read: make A5, A4, A0, N8, N7, N6, N5, N3 and N1 ON; make A3 OFF (10 changes).",
                       "The board was read for TX; this answer is for RX."}
        << "";
    // The side describes a board that was read, so without --from it has nothing to describe and
    // the command line is refused.
    QTest::newRow("a board side without a board") << QStringList{"tx", "147.35", "--board-side", "rx"} << 2
                                                  << QStringList{} << "--board-side goes with --from";
    // Links may be spread over several arguments and parted by spaces or commas; together these
    // make the same seven links as the digits in the next row.
    QTest::newRow("decode names") << QStringList{"decode", "A5", "A0,N9", "N5 N4 N1 N0"} << 0
                                  << QStringList{"147.35 MHz (147350000 Hz)", board} << "";
    QTest::newRow("decode digits") << QStringList{"decode", "1000011000110011"} << 0
                                   << QStringList{"TX frequency        147.35 MHz"} << "";
    // With the oscillator below, the IF is added back to what the board makes: 147.35 + 21.4 =
    // 168.75 MHz.
    QTest::newRow("decode rx below") << QStringList{"decode", "1000011000110011", "--rx", "--below"} << 0
                                     << QStringList{"168.75 MHz (IF 21.4 MHz, below)"} << "";
    // A5 OFF and every other link ON: A = 32, N = 0.
    QTest::newRow("decode A above N") << QStringList{"decode", "0111111111111111"} << 1
                                      << QStringList{"cannot divide", "A = 32 exceeds N = 0"} << "";
    QTest::newRow("version") << QStringList{"--version"} << 0 << QStringList{"vexlo-links 1.0.0.0"} << "";
    QTest::newRow("help") << QStringList{"--help"} << 0
                          << QStringList{"Usage: vexlo-links tx MHZ", "Commands:", "Options:", "Exit status:"} << "";

    // An empty list skips the line search in statusAndLines; for status 2 that function checks
    // instead that standard output is empty.
    const QStringList none;
    QTest::newRow("not a number") << QStringList{"tx", "abc"} << 2 << none
                                  << "the TX frequency 'abc' is not a number in MHz";
    // The decimal mark in arguments is a full stop. A comma must be refused outright, not read as
    // 147 with the rest dropped.
    QTest::newRow("comma") << QStringList{"tx", "147,35"} << 2 << none
                           << "the TX frequency '147,35' is not a number in MHz";
    // 1e400 is a well-formed number but above the largest double, about 1.8e308, so it gets a
    // message of its own.
    QTest::newRow("beyond a double") << QStringList{"tx", "1e400"} << 2 << none << "the TX frequency '1e400' is out of range";
    QTest::newRow("bad IF") << QStringList{"rx", "147.95", "--if", "x"} << 2 << none << "the IF 'x' is not a number in MHz";
    QTest::newRow("spacing not an item") << QStringList{"tx", "1", "--spacing", "7"} << 2 << none
                                         << "--spacing takes one of 5, 6.25, 10, 12.5, 15, 25, 30 (kHz), not '7'";
    // The value is the bare number: 5.12 is accepted above, and the same figure with its unit is
    // not.
    QTest::newRow("crystal item text") << QStringList{"tx", "1", "--crystal", "5.12MHz"} << 2 << none
                                       << "--crystal takes one of 5.12, 7.68, 12.8 (MHz)";
    QTest::newRow("unknown option") << QStringList{"tx", "1", "--bogus"} << 2 << none << "unknown option '--bogus'";
    // --if exists for rx, so the message must differ from the one for an option that no command
    // knows.
    QTest::newRow("option of another command") << QStringList{"tx", "1", "--if", "10"} << 2 << none
                                               << "--if does not go with tx";
    QTest::newRow("no frequency") << QStringList{"tx"} << 2 << none << "tx takes one frequency in MHz";
    QTest::newRow("two frequencies") << QStringList{"rx", "1", "2"} << 2 << none << "rx takes one frequency in MHz";
    QTest::newRow("no command") << QStringList{} << 2 << none << "no command";
    QTest::newRow("unknown command") << QStringList{"frob"} << 2 << none << "unknown command 'frob'";
    // One digit short of the sixteen that six A links and ten N links need.
    QTest::newRow("fifteen digits") << QStringList{"decode", "100001100011001"} << 2 << none
                                    << "sixteen 0/1 digits";
    // The N links run from N9 to N0, so one bad name refuses the whole board even though A5 is
    // good.
    QTest::newRow("unknown link") << QStringList{"decode", "A5", "N10"} << 2 << none << "unknown link";
    QTest::newRow("chart upside down") << QStringList{"chart", "2", "1"} << 2 << none << "is above";
    // 0 to 10 000 MHz at 5 kHz: 2 000 001 channels.
    QTest::newRow("chart too long") << QStringList{"chart", "0", "10000"} << 2 << none
                                    << "a chart of 2000001 channels is more than the 1000000";
    // 0 to 30 000 MHz at 30 kHz: channels 0 .. 1 000 000.
    QTest::newRow("chart one row too long") << QStringList{"chart", "0", "30000", "--spacing", "30"} << 2 << none
                                            << "a chart of 1000001 channels is more than the 1000000";
    QTest::newRow("chart format") << QStringList{"chart", "1", "2", "--format", "pdf"} << 2 << none
                                  << "--format takes one of text, csv, json";
}

void CommandTest::statusAndLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, outLines);
    QFETCH(QString, errLine);
    // The text follows LC_NUMERIC, and these are the lines of the English
    // text with its full stops (a comma locale's: test_command_language).
    const CommandResult result = RunCommand(arguments, QStringLiteral("C.UTF-8"));
    // QTEST fetches the status column itself and compares with it, which is why that column has no
    // QFETCH above.
    QTEST(result.status, "status");
    for (const QString& line : outLines)
        QVERIFY2(result.out.contains(line), qPrintable(line + " not in:\n" + result.out));
    // Every string contains the empty string, so rows with an empty errLine pass here whatever was
    // written; the check below is what holds them to silence.
    QVERIFY2(result.err.contains(errLine), qPrintable(result.err));
    // Each outcome uses one stream. A refused frequency, status 1, is still an answer and belongs
    // on standard output; only status 2 speaks on standard error.
    if (result.status == 2)
        QVERIFY(result.out.isEmpty());
    else
        QVERIFY(result.err.isEmpty());
}

// Frequencies in MHz are compared as strings, so their decimal text is exact, while Hz, ratio, N
// and A are compared as JSON numbers.
void CommandTest::jsonKeys()
{
    CommandResult r = RunCommand({"tx", "147.35", "--json", "--crystal", "5.12"});
    QCOMPARE(r.status, 0);
    QJsonObject o = r.Json();
    QCOMPARE(o["command"], "tx");
    QCOMPARE(o["frequency_mhz"], "147.35");
    QCOMPARE(o["approved"], true);
    QCOMPARE(o["tested_hz"], 147350000);
    QCOMPARE(o["spacing_hz"], 5000);
    QCOMPARE(o["ratio"], 29470);
    QCOMPARE(o["n"], 460);
    QCOMPARE(o["a"], 30);
    QCOMPARE(o["links_on"].toVariant().toStringList(), (QStringList{"A5", "A0", "N9", "N5", "N4", "N1", "N0"}));
    QCOMPARE(o["reason"], QJsonValue());
    QCOMPARE(o["nearest_below_mhz"], QJsonValue());
    QCOMPARE(o["working_spacings"].toVariant().toStringList(), (QStringList{"5", "6.25", "10", "12.5", "25"}));
    QCOMPARE(o["local_oscillator_mhz"], QJsonValue());
    QCOMPARE(o["advisory"], "Spacing OK");

    // The oscillator 126.552 MHz is 2000 Hz above 126.55 MHz.
    r = RunCommand({"rx", "147.952", "--below", "--json"});
    // A refusal still prints a whole JSON object, so a program can read the reason after a nonzero
    // status.
    QCOMPARE(r.status, 1);
    o = r.Json();
    QCOMPARE(o["command"], "rx");
    QCOMPARE(o["frequency_mhz"], "147.952");
    QCOMPARE(o["approved"], false);
    QCOMPARE(o["tested_hz"], 126552000);
    QCOMPARE(o["n"], QJsonValue());
    // A refused answer gives an empty array for links_on and working_spacings, but null for single
    // values such as n.
    QCOMPARE(o["links_on"], QJsonValue(QJsonArray()));
    QVERIFY(o["reason"].toString().contains("2000 Hz above the channel at 126.55 MHz"));
    // The reason speaks of the oscillator, the nearest channels of the received frequency: 126.55
    // + 21.4 = 147.95 and 126.555 + 21.4 = 147.955 MHz.
    QCOMPARE(o["nearest_below_mhz"], "147.95");
    QCOMPARE(o["nearest_above_mhz"], "147.955");
    QCOMPARE(o["working_spacings"], QJsonValue(QJsonArray()));
    QCOMPARE(o["local_oscillator_mhz"], "126.552");
    QCOMPARE(o["advisory"], QJsonValue());

    // A refused TX has no links, and its nearest channels no oscillator.
    r = RunCommand({"tx", "147.352", "--json"});
    QCOMPARE(r.status, 1);
    o = r.Json();
    QCOMPARE(o["nearest_below_mhz"], "147.35");
    for (const char* key : {"links", "nearest_below_oscillator_mhz", "nearest_above_oscillator_mhz"})
        QVERIFY2(o[QLatin1String(key)].isNull(), key);
    // A board that cannot divide gives no oscillator to read back.
    r = RunCommand({"decode", "0111111111111111", "--rx", "--json"});
    QCOMPARE(r.status, 1);
    QVERIFY(r.Json()["local_oscillator_mhz"].isNull());
    // The ratio is reported even when the divider cannot make it: 64 * 0 + 32 = 32.
    QCOMPARE(r.Json()["ratio"], 32);

    r = RunCommand({"decode", "A5 A0 N9 N5 N4 N1 N0", "--rx", "--json"});
    QCOMPARE(r.status, 0);
    o = r.Json();
    QCOMPARE(o["command"], "decode");
    // With the oscillator above by default, the IF is taken off: 147.35 - 21.4 = 125.95 MHz.
    QCOMPARE(o["frequency_mhz"], "125.95");
    QCOMPARE(o["local_oscillator_mhz"], "147.35");
    QCOMPARE(o["approved"], true);
    QCOMPARE(o["ratio"], 29470);
}

// 8.1 to 8.14 MHz at 12.5 kHz: ratios 648..651 = 64 * 10 + 8..11, and
// A = 11 exceeds N = 10.
void CommandTest::chartAsCsv()
{
    // The upper limit need not fall on a channel: 8.14 MHz is 651.2 steps of 12.5 kHz, so the last
    // row is channel 651, 8.1375 MHz. A refused row leaves the status at 0.
    const CommandResult r = RunCommand({"chart", "8.1", "8.14", "--spacing", "12.5", "--format", "csv"});
    QCOMPARE(r.status, 0);
    const QList<QStringList> rows = ParseCsv(r.out.toUtf8());
    // One header row and four channels.
    QCOMPARE(rows.size(), 5);
    QCOMPARE(rows[0], (QStringList{"frequency_mhz", "verdict", "approved", "tested_hz", "ratio", "n", "a", "links_on",
                                   "reason"}));
    // The ninth column, the reason, is left out of this comparison.
    QCOMPARE(rows[1].mid(0, 8), (QStringList{"8.1", "TX approved", "true", "8100000", "648", "10", "8",
                                             "A5 A4 A2 A1 A0 N9 N8 N7 N6 N5 N4 N2 N0"}));
    QCOMPARE(rows[3][0], "8.125");
    QCOMPARE(rows[4].mid(0, 3), (QStringList{"8.1375", "TX not available", "false"}));
    QCOMPARE(rows[4][8], "A = 11 exceeds N = 10: a 64/65 divider cannot swallow more pulses than N");

    // 327.68 MHz / 5 kHz = 65536 needs N = 1024; that reason holds a comma,
    // so it comes quoted and back whole.
    const QList<QStringList> top = ParseCsv(RunCommand({"chart", "327.675", "327.68", "--format", "csv"}).out.toUtf8());
    QCOMPARE(top.size(), 3);
    // 65535 = 64 * 1023 + 63 sets every bit, so every link is OFF and links_on is empty although
    // the channel is approved.
    QCOMPARE(top[1][7], "");
    QCOMPARE(top[2][8], "the divide ratio 65536 needs N = 1024, and the ten N links hold at most 1023");

    const QList<QStringList> rx =
        ParseCsv(RunCommand({"chart", "147.3", "147.305", "--rx", "--format", "csv"}).out.toUtf8());
    QCOMPARE(rx.size(), 3);
    // An RX chart puts the oscillator in as second column, which moves the verdict from index 1 to
    // 2. Code that reads columns by position must allow for this.
    QCOMPARE(rx[0][1], "local_oscillator_mhz");
    // The oscillator is 147.3 + 21.4 = 168.7 MHz.
    QCOMPARE(rx[1].mid(0, 3), (QStringList{"147.3", "168.7", "RX approved"}));
}

void CommandTest::chartAsJson()
{
    const CommandResult r = RunCommand({"chart", "8.1", "8.14", "--spacing", "12.5", "--format", "json"});
    QCOMPARE(r.status, 0);
    QJsonParseError error;
    const QJsonArray rows = QJsonDocument::fromJson(r.out.toUtf8(), &error).array();
    QCOMPARE(error.error, QJsonParseError::NoError);
    // Four here against five in the CSV, as JSON has no header row.
    QCOMPARE(rows.size(), 4);
    for (const QJsonValue& row : rows) {
        // Each row is what `tx --json` says of the same frequency.
        const QString mhz = row["frequency_mhz"].toString();
        // Comparing whole objects means that a key added or changed in one of the two outputs
        // alone fails here.
        QCOMPARE(row.toObject(), RunCommand({"tx", mhz, "--spacing", "12.5", "--json"}).Json());
    }
    QCOMPARE(rows[3]["nearest_below_mhz"], "8.125");
    // Ratios 651 to 703 have N = 10 and A from 11 to 63, all too large. The next that fits is 704
    // = 64 * 11 + 0, which is 8.8 MHz; below, 650 has A = 10, just equal to N.
    QCOMPARE(rows[3]["nearest_above_mhz"], "8.8");
}

void CommandTest::chartAsText()
{
    const CommandResult r = RunCommand({"chart", "8.1", "8.14", "--spacing", "12.5"}, QStringLiteral("C.UTF-8"));
    QCOMPARE(r.status, 0);
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    // Blank lines are dropped by the split, so the channels take the last four places, from index
    // 2 to 5.
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines[0], "TX channels from 8.1 to 8.14 MHz at 12.5 kHz spacing");
    // The space after 8.1 matters: without it the test would also accept 8.1125, 8.125 or 8.1375.
    QVERIFY(lines[2].startsWith("8.1 ") && lines[2].contains("A5 A4 -- A2 A1 A0 | N9 N8 N7 N6 N5 N4 -- N2 -- N0"));
    QVERIFY(lines[5].startsWith("8.1375") && lines[5].contains("A above N"));
    // Aligned: every link picture starts in the same column.
    QCOMPARE(lines[2].indexOf("A5"), lines[3].indexOf("A5"));
}

void CommandTest::calculatorAnswersWithoutADisplay()
{
    // With no display at all the window could not open; --help and
    // --version must not need one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too, because a setting such as offscreen would let a window program
    // start without a display and hide the failure looked for.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    for (const auto& [option, expected] : {std::pair{"--version", "VexloCalculator 1.0.0.0\n"},
                                           std::pair{"--help", "Usage: VexloCalculator [options]\n"}}) {
        QProcess calculator;
        calculator.setProcessEnvironment(environment);
        calculator.start(QStringLiteral(VEXLO_CALCULATOR), {QLatin1String(option)});
        QVERIFY(calculator.waitForFinished(30000));
        // Checked before the exit code, which means nothing after a crash.
        QCOMPARE(calculator.exitStatus(), QProcess::NormalExit);
        QCOMPARE(calculator.exitCode(), 0);
        QVERIFY(calculator.readAllStandardOutput().startsWith(expected));
    }
}

void CommandTest::chartOfAMillionRows()
{
    // 0 to 29 999.97 MHz at 30 kHz: channels 0 .. 999 999, exactly the most a
    // chart lists (one more is refused above). Counted, not kept.
    QProcess chart;
    // Must be set before start. Through a pipe, QProcess would hold the whole chart in memory;
    // standard error stays a pipe, so it can be read at the end.
    chart.setStandardOutputFile(QProcess::nullDevice());
    chart.start(QStringLiteral(VEXLO_LINKS), {"chart", "0", "29999.97", "--spacing", "30", "--format", "csv"});
    // The limit is four minutes, as QProcess's default of 30 seconds could fail a slow machine.
    QVERIFY(chart.waitForFinished(240000));
    QCOMPARE(chart.exitStatus(), QProcess::NormalExit);
    QCOMPARE(chart.exitCode(), 0);
    QCOMPARE(chart.readAllStandardError(), QByteArray());
}

// The changes as lists for a program; a refused answer sets no links, so it
// has none to list, and a board's side defaults to the command's.
void CommandTest::fromABoardAsJson()
{
    const CommandResult approved = RunCommand({"rx", "147.95", "--from", "A3 N2", "--json"});
    QCOMPARE(approved.status, 0);
    QCOMPARE(approved.Json()["to_on"].toVariant().toStringList(),
             (QStringList{"A5", "A4", "A0", "N8", "N7", "N6", "N5", "N3", "N1"}));
    // N2 appears in neither list: it is ON on the board and the answer wants it ON.
    QCOMPARE(approved.Json()["to_off"].toVariant().toStringList(), QStringList{"A3"});
    QCOMPARE(approved.Json()["board_read_for"].toString(), "rx");
    const CommandResult refused = RunCommand({"tx", "147.352", "--from", "A3", "--json"});
    QCOMPARE(refused.status, 1);
    // Null, not an empty array, keeps "no answer to compare with" apart from a board that needs no
    // change.
    QVERIFY(refused.Json()["to_on"].isNull());
    QVERIFY(refused.Json()["to_off"].isNull());
    // The text form must likewise leave out its line about the board when the frequency is
    // refused.
    QVERIFY(!RunCommand({"tx", "147.352", "--from", "A3"}).out.contains("board as read"));
}

// Builds a QCoreApplication with no GUI, so the tests themselves need no display either.
QTEST_GUILESS_MAIN(CommandTest)
#include "test_command.moc"
