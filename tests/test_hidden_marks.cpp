// SPDX-License-Identifier: MIT
//
// `vexlo-links` given names and arguments that could pass for its own
// words: the marks that turn or hide text, and control characters in the
// text table. The terminal and the text table show them escaped, the HTML
// sheet holds each name in an element of its own, CSV and JSON keep them.
#include "CommandRunner.h"

namespace {

CommandResult Sheet(const QByteArray& list, const char* format)
{
    return RunCommand({"sheet", "-", "--format", format}, QStringLiteral("C.UTF-8"), list);
}

// The list with one channel, "Club 2<mark>NORTH" on line 2, receive only.
QByteArray ClubList(const QString& mark)
{
    return "name,tx,rx\nClub 2" + mark.toUtf8() + "NORTH,,145.5\n";
}

} // namespace

class HiddenMarksTest : public QObject {
    Q_OBJECT

private slots:
    void shownAsText_data();
    void shownAsText();
    void tableEscapesAndKeepsItsColumns_data();
    void tableEscapesAndKeepsItsColumns();
    void jsonEscapesC1Controls();
};

void HiddenMarksTest::shownAsText_data()
{
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("escaped");

    // One of each kind, and each end of the two ranges.
    QTest::newRow("right-to-left override") << QStringLiteral("\u202e") << "\\u202e";
    QTest::newRow("left-to-right embedding") << QStringLiteral("\u202a") << "\\u202a";
    QTest::newRow("right-to-left isolate") << QStringLiteral("\u2067") << "\\u2067";
    QTest::newRow("left-to-right isolate") << QStringLiteral("\u2066") << "\\u2066";
    QTest::newRow("pop directional isolate") << QStringLiteral("\u2069") << "\\u2069";
    QTest::newRow("left-to-right mark") << QStringLiteral("\u200e") << "\\u200e";
    QTest::newRow("right-to-left mark") << QStringLiteral("\u200f") << "\\u200f";
    QTest::newRow("Arabic letter mark") << QStringLiteral("\u061c") << "\\u061c";
    QTest::newRow("zero-width space") << QStringLiteral("\u200b") << "\\u200b";
    QTest::newRow("zero-width joiner") << QStringLiteral("\u200d") << "\\u200d";
    QTest::newRow("word joiner") << QStringLiteral("\u2060") << "\\u2060";
    QTest::newRow("byte order mark") << QStringLiteral("\ufeff") << "\\ufeff";
}

void HiddenMarksTest::shownAsText()
{
    QFETCH(QString, mark);
    QFETCH(QString, escaped);
    const QString name = QStringLiteral("Club 2") + mark + QStringLiteral("NORTH");
    const QString shown = QStringLiteral("Club 2") + escaped + QStringLiteral("NORTH");

    // The text sheet: escaped, and the side still in its column, 6 + 18 + 1
    // (the name is 17 or 18 characters, the column's least width is 18).
    const CommandResult text = Sheet(ClubList(mark), "text");
    QCOMPARE(text.status, 0);
    QVERIFY2(!text.out.contains(mark), qPrintable(text.out));
    const QStringList lines = text.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines[1].indexOf(QStringLiteral("side")), 25);
    QVERIFY2(lines[2].startsWith(QStringLiteral("2     ") + shown.leftJustified(18) + QStringLiteral(" RX   145.5 ")),
             qPrintable(lines[2]));

    // HTML: the name alone in its <bdi>, the sheet's "line 2" after it.
    const CommandResult html = Sheet(ClubList(mark), "html");
    QCOMPARE(html.out.count(mark), 1);
    QVERIFY2(html.out.contains(QStringLiteral("<h2><bdi>") + name + QStringLiteral("</bdi> <small>line 2</small></h2>")),
             qPrintable(html.out));

    // CSV and JSON keep the name as it is.
    QCOMPARE(ParseCsv(Sheet(ClubList(mark), "csv").out.toUtf8())[1][1], name);
    QCOMPARE(Sheet(ClubList(mark), "json").Json()["channels"][0]["name"].toString(), name);

    // A message quoting an argument, on standard error.
    const CommandResult tx = RunCommand({"tx", QStringLiteral("1") + mark}, QStringLiteral("C.UTF-8"));
    QCOMPARE(tx.status, 2);
    QVERIFY(!tx.err.contains(mark));
    QVERIFY2(tx.err.contains(QStringLiteral("the TX frequency '1") + escaped + QStringLiteral("' is not a number in MHz")),
             qPrintable(tx.err));

    // A message quoting what a row held, in the text sheet and in HTML,
    // where it is amid the sheet's own words.
    const QByteArray row = "Location,Name,Frequency,Duplex,Offset\n0,A,145.5,x" + mark.toUtf8() + "y,0\n";
    const QString quoted = QStringLiteral("unknown duplex 'x") + escaped + QStringLiteral("y'");
    const CommandResult rowText = Sheet(row, "text");
    QVERIFY(!(rowText.out + rowText.err).contains(mark));
    QVERIFY2(rowText.out.contains(quoted) && rowText.err.contains(quoted), qPrintable(rowText.out + rowText.err));
    const CommandResult rowHtml = Sheet(row, "html");
    QVERIFY(!rowHtml.out.contains(mark));
    QVERIFY2(rowHtml.out.contains(quoted), qPrintable(rowHtml.out));
}

void HiddenMarksTest::tableEscapesAndKeepsItsColumns_data()
{
    QTest::addColumn<QByteArray>("name");  // as the list writes it, quoted
    QTest::addColumn<QString>("cell");     // as the table shows it
    QTest::addColumn<int>("column");       // the name column's width

    const QByteArray x28(28, 'x');
    const QByteArray x30(30, 'x');
    QTest::newRow("escape") << QByteArray("a\x1b[2Jb") << "a\\x1b[2Jb" << 18;
    QTest::newRow("8-bit CSI") << QByteArray("a\xc2\x9b" "2Jb") << "a\\u009b2Jb" << 18;
    QTest::newRow("tab") << QByteArray("t\tab") << "t\\x09ab" << 18;
    QTest::newRow("quoted newline") << QByteArray("a\nb") << "a\\x0ab" << 18;
    // Five escapes of four characters: a column of 20.
    QTest::newRow("escapes widen the column") << QByteArray(5, '\x1b') << QString("\\x1b").repeated(5) << 20;
    // 28 + 4 is the widest column, kept whole; 30 + 4, and 30 + 4 + 1, are
    // cut before the escape, never inside it: 30 and the ellipsis.
    QTest::newRow("an escape that just fits") << x28 + '\x1b' << QString::fromLatin1(x28) + "\\x1b" << 32;
    QTest::newRow("an escape at the end past the column") << x30 + '\x1b' << QString::fromLatin1(x30) + QStringLiteral("\u2026") << 31;
    QTest::newRow("an escape past the column") << x30 + "\x1by" << QString::fromLatin1(x30) + QStringLiteral("\u2026") << 31;
}

void HiddenMarksTest::tableEscapesAndKeepsItsColumns()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, cell);
    QFETCH(int, column);
    const CommandResult text = Sheet("name,tx,rx\n\"" + name + "\",145.5,145.5\n", "text");
    QCOMPARE(text.status, 0);
    static const QRegularExpression control(QStringLiteral("[\\x00-\\x08\\x0b-\\x1f\\x7f-\\x9f]"));
    QVERIFY2(!text.out.contains(control), qPrintable(text.out));
    const QStringList lines = text.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2 + 2);
    QCOMPARE(lines[1].indexOf(QStringLiteral("side")), 6 + column + 1);
    QVERIFY2(lines[2].startsWith(QStringLiteral("2     ") + cell.leftJustified(column) + QStringLiteral(" RX ")),
             qPrintable(lines[2]));
    QCOMPARE(lines[3].indexOf(QStringLiteral("TX ")), 6 + column + 1);
    QVERIFY(lines[3].left(6 + column + 1).trimmed().isEmpty());
}

void HiddenMarksTest::jsonEscapesC1Controls()
{
    // NEL and the 8-bit CSI: written \u0085 and \u009b, the name read back
    // whole, and every other byte as Qt writes the same sheet.
    const QString name = QStringLiteral("A\u0085b\u009b" "2J \u00e9\u00a0");
    const QByteArray list = "name,tx,rx\n" + name.toUtf8() + ",,145.5\n";
    const QByteArray json = Sheet(list, "json").out.toUtf8();
    QVERIFY2(json.contains("\"name\": \"A\\u0085b\\u009b2J \xc3\xa9\xc2\xa0\""), json.constData());
    const QJsonDocument read = QJsonDocument::fromJson(json);
    QCOMPARE(read["channels"][0]["name"].toString(), name);
    QByteArray qt = read.toJson(QJsonDocument::Indented);
    qt.replace("\xc2\x85", "\\u0085").replace("\xc2\x9b", "\\u009b");
    QCOMPARE(json, qt);

    // The plan's JSON too: 145.5025 MHz, and its oscillator 21.4 MHz above
    // or below, lie 2500 Hz off the 5 kHz grid and off every coarser one,
    // so the channel is among the refused sides, with its name.
    const QByteArray plan =
        RunCommand({"plan", "-", "--if", "21.4", "--format", "json"}, QStringLiteral("C.UTF-8"),
                   "name,tx,rx\n" + name.toUtf8() + ",,145.5025\n")
            .out.toUtf8();
    QVERIFY2(plan.contains("\"name\": \"A\\u0085b\\u009b2J \xc3\xa9\xc2\xa0\""), plan.constData());
    QVERIFY(!plan.contains("\xc2\x85") && !plan.contains("\xc2\x9b"));
}

QTEST_GUILESS_MAIN(HiddenMarksTest)
#include "test_hidden_marks.moc"
