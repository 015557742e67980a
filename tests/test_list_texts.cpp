// SPDX-License-Identifier: MIT
//
// Text that reaches vexlo-links from a channel list or an argument, run
// through the process: what each row of a list becomes, what reaches the
// terminal, and how the text table keeps its columns for names that are
// not ASCII. Expected figures are worked by hand.
#include "CommandRunner.h"

namespace {

QByteArray Chirp(const QByteArray& rows)
{
    return "Location,Name,Frequency,Duplex,Offset\n" + rows;
}

// The text table's lines, header and rows, without the heading above them.
QStringList TableLines(const QString& out)
{
    return out.split(u'\n', Qt::SkipEmptyParts).mid(1);
}

} // namespace

class ListTextsTest : public QObject {
    Q_OBJECT

private slots:
    void throughTheProcess_data();
    void throughTheProcess();
    void textTableColumns();
};

void ListTextsTest::throughTheProcess_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("shown");  // each in standard output or error
    QTest::addColumn<QStringList>("hidden"); // none in either

    const QStringList json{"sheet", "-", "--format", "json"};
    const QStringList text{"sheet", "-"};
    // A newline inside a quoted field would start a line of its own on the
    // terminal, one that could pass for the program's.
    QTest::newRow("a newline in a row error") << text << Chirp("0,A,145.5,\"x\nvexlo-links: fake\",0\n") << 2
                                              << QStringList{"unknown duplex 'x\\x0avexlo-links: fake'"}
                                              << QStringList{"\nvexlo-links: fake"};
    QTest::newRow("the last C1 control in an argument") << QStringList{"tx", "1\u009f"} << QByteArray() << 2
                                                        << QStringList{"'1\\u009f' is not a number"}
                                                        << QStringList{"\u009f"};
    // C0 AF is an overlong '/'; ED A0 80 is the surrogate U+D800. Neither
    // is UTF-8, so the list is read as Windows-1252: A, À, ¯ and A, í, a
    // no-break space, €.
    QTest::newRow("an overlong form in a name") << json << QByteArray("name,tx,rx\nA\xc0\xaf,145.5,145.5\n") << 0
                                                << QStringList{"\"name\": \"A\u00c0\u00af\"",
                                                               "\"encoding\": \"Windows-1252\""}
                                                << QStringList{};
    QTest::newRow("a surrogate in a name") << json << QByteArray("name,tx,rx\nA\xed\xa0\x80,145.5,145.5\n") << 0
                                           << QStringList{"\"name\": \"A\u00ed\u00a0\u20ac\"",
                                                          "\"encoding\": \"Windows-1252\""}
                                           << QStringList{};
    QTest::newRow("a CHIRP header without Offset") << text << QByteArray("Name,Frequency,Duplex\nA,145.5,\n") << 2
                                                   << QStringList{"the first row names neither"} << QStringList{};
    QTest::newRow("a blank TX is receive only") << json << QByteArray("name,tx,rx\nA,\" \",145.5\n") << 0
                                                << QStringList{"\"rx_mhz\": \"145.5\"", "\"tx_mhz\": null"}
                                                << QStringList{};
    // The row ends before Frequency; Duplex is never reached.
    QTest::newRow("one error a row") << text << Chirp("0,A\n1,B,145.5,,0\n") << 2
                                     << QStringList{"standard input:2: Frequency: the row ends before this column"}
                                     << QStringList{"Duplex"};
    QTest::newRow("a row of empty fields is skipped") << json << QByteArray("name,tx,rx\n,,\nA,145.5,145.5\n") << 0
                                                      << QStringList{"\"line\": 3"} << QStringList{"\"line\": 2"};
    QTest::newRow("a header and no rows") << text << QByteArray("name,tx,rx\n") << 1
                                          << QStringList{"Link sheet: 5 kHz spacing", "holds no channels to plan"}
                                          << QStringList{"vexlo-links:"};
    // 145.502 MHz is 2000 Hz off the grid, but B cannot be read at all.
    QTest::newRow("an unreadable row outranks a refusal")
        << text << QByteArray("name,tx,rx\nA,145.502,145.5\nB,x,145.5\n") << 2
        << QStringList{"TX not available", "standard input:3: tx: 'x' is not a valid"} << QStringList{};
    QTest::newRow("an unnamed channel's heading") << QStringList{"sheet", "-", "--format", "html"}
                                                  << QByteArray("name,tx,rx\n,145.5,145.5\n") << 0
                                                  << QStringList{"<h2>(no name) "} << QStringList{"<h2> "};
    QTest::newRow("a negative fraction is a number") << QStringList{"tx", "-.5"} << QByteArray() << 1
                                                     << QStringList{"TX not available", "it is negative"}
                                                     << QStringList{};
    // At 5 kHz the band -12 kHz .. -7 kHz holds the channel at -10 kHz
    // alone; -5 kHz lies past its end.
    QTest::newRow("a chart ends at its band") << QStringList{"chart", "-0.012", "-0.007"} << QByteArray() << 0
                                              << QStringList{"\n-0.01 "} << QStringList{"-0.005", "-0.015"};
}

void ListTextsTest::throughTheProcess()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    const CommandResult r = RunCommand(arguments, QStringLiteral("C.UTF-8"), input);
    QTEST(r.status, "status");
    const QString both = r.out + u'\n' + r.err;
    for (const QString& s : shown)
        QVERIFY2(both.contains(s), qPrintable(s + " not in:\n" + both));
    for (const QString& s : hidden)
        QVERIFY2(!both.contains(s), qPrintable(s + " in:\n" + both));
}

void ListTextsTest::textTableColumns()
{
    // With short names the name column is 18 wide: "line  " is 6, and
    // "side" starts at 6 + 18 + 1 = 25.
    const QStringList plain = TableLines(RunCommand({"sheet", "-"}, QStringLiteral("C.UTF-8"),
                                                    "name,tx,rx\nAB,,145.5\nC,,145.5\n").out);
    QCOMPARE(plain.size(), 3);
    QCOMPARE(plain[0].indexOf(QStringLiteral("side")), 25);
    QCOMPARE(plain[1].indexOf(QStringLiteral("RX ")), 25);

    // One character that takes two bytes pads as one character: its row
    // keeps every later column where the ASCII row has it.
    const QStringList umlaut = TableLines(RunCommand({"sheet", "-"}, QStringLiteral("C.UTF-8"),
                                                     "name,tx,rx\n\xc3\x84,,145.5\nC,,145.5\n").out);
    QCOMPARE(umlaut.size(), 3);
    QVERIFY(umlaut[1].startsWith(QStringLiteral("2     \u00c4 ")));
    QCOMPARE(umlaut[1].mid(7), umlaut[2].mid(7));

    // Forty of them are cut to 31 whole characters and an ellipsis; the
    // output is valid UTF-8 throughout (no lone lead byte).
    QByteArray forty;
    for (int i = 0; i < 40; ++i)
        forty += "\xc3\x84";
    QProcess sheet;
    sheet.start(QStringLiteral(VEXLO_LINKS), {"sheet", "-"});
    sheet.write("name,tx,rx\n" + forty + ",,145.5\n");
    sheet.closeWriteChannel();
    QVERIFY(sheet.waitForFinished(30000));
    const QByteArray out = sheet.readAllStandardOutput();
    QCOMPARE(QString::fromUtf8(out).toUtf8(), out);
    const QStringList lines = TableLines(QString::fromUtf8(out));
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[1].startsWith(QStringLiteral("2     ") + QString(31, QChar(0xc4)) + QStringLiteral("\u2026 RX ")),
             qPrintable(lines[1]));
}

QTEST_GUILESS_MAIN(ListTextsTest)
#include "test_list_texts.moc"
