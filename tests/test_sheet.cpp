// SPDX-License-Identifier: MIT
//
// `vexlo-links sheet` run as a process: channel lists as people keep them,
// messy ones included, and the sheet in every format agreeing with `rx` and
// `tx` for the same numbers.
#include "CommandRunner.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

const QByteArray kChirpHeader = "Location,Name,Frequency,Duplex,Offset\n";

// Feeds the list to `sheet -` on standard input under a locale whose decimal mark is a comma, so
// the full stops the tests expect in JSON and CSV also show that data does not follow the locale.
// Passing empty options gives the text format.
CommandResult Sheet(const QByteArray& list, const QStringList& options = {"--format", "json"})
{
    return RunCommand(QStringList{"sheet", "-"} + options, QStringLiteral("de_DE.UTF-8"), list);
}

// "line|name|rx|tx" for each channel read, tx "none" for receive only.
QStringList Channels(const QJsonObject& sheet)
{
    // Frequencies are compared as strings: toString() on a JSON number gives an empty string, so a
    // tx_mhz or rx_mhz written as a number would fail the comparison.
    QStringList channels;
    for (const QJsonValue& c : sheet["channels"].toArray()) {
        // Only an explicit null becomes "none". A missing key is undefined, not null, and would
        // come out as an empty string.
        const QString tx = c["tx_mhz"].isNull() ? QStringLiteral("none") : c["tx_mhz"].toString();
        // The three strings go into one arg() call, which replaces them in a single pass, so a
        // name that itself holds a marker such as %3 is left as it is.
        channels << QStringLiteral("%1|%2|%3|%4").arg(c["line"].toInt()).arg(c["name"].toString(),
                                                                           c["rx_mhz"].toString(), tx);
    }
    return channels;
}

} // namespace

// Runs the program anew for each list and keeps no fields, so the tests do not depend on their
// order. A slot ending in _data fills the table for the slot of the same name, which Qt Test then
// calls once per row.
class SheetTest : public QObject {
    Q_OBJECT

private slots:
    void readsChannelLists_data();
    void readsChannelLists();
    void refusesWhatIsNoChannelList_data();
    void refusesWhatIsNoChannelList();
    void sidesAreWhatRxAndTxSay();
    void csvAndTextAgreeWithJson();
    void writesToAFile();
    void readsUpToTheChannelLimit();
    void csvNamesAreNeverFormulas_data();
    void csvNamesAreNeverFormulas();
    void terminalSeesNoControls_data();
    void terminalSeesNoControls();
    void htmlShowsMarkupAsText();
    void longNamesKeepTheColumns();
    void aHostileListInEveryFormat();
};

// Status 0 means all sides are approved, 1 that a side is refused, and 2 that a row could not be
// read, even if the others could. Channels are written as Channels() joins them, and errors as
// line, column and message. Line numbers count the lines of the list, header included.
void SheetTest::readsChannelLists_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("channels");
    QTest::addColumn<QStringList>("errors");

    // 145.6 + 0.6 = 146.2 and 145.6 - 0.6 = 145; every side is a channel.
    QTest::newRow("every duplex") << kChirpHeader + "0,Simplex,145.500000,,0.000000\n"
                                                    "1,Up,145.600000,+,0.600000\n"
                                                    "2,Down,145.600000,-,0.600000\n"
                                                    "3,Split,145.550000,split,145.950000\n"
                                                    "4,Listen,147.950000,off,0.000000\n"
                                  << 0
                                  << QStringList{"2|Simplex|145.5|145.5", "3|Up|145.6|146.2", "4|Down|145.6|145",
                                                 "5|Split|145.55|145.95", "6|Listen|147.95|none"}
                                  << QStringList{};
    // Columns are found by their header names, not their places, and unknown ones such as Tone are
    // passed over: 145.6 - 0.6 gives TX 145.
    QTest::newRow("reordered and extra columns") << QByteArray("Comment,Offset,Duplex,Frequency,Tone,Name,Location\n"
                                                               "hi,0.6,-,145.6,88.5,Rep,7\n")
                                                 << 0 << QStringList{"2|Rep|145.6|145"} << QStringList{};
    // The mark must not stick to the first column's name, nor the CR to the last one's, or `name`
    // and `rx` would not be recognised.
    QTest::newRow("byte-order mark and CRLF") << QByteArray("\xEF\xBB\xBFname,tx,rx\r\nA,145.5,145.5\r\nB,145.6,145.6\r\n")
                                              << 0 << QStringList{"2|A|145.5|145.5", "3|B|145.6|145.6"}
                                              << QStringList{};
    QTest::newRow("quoted comma and quotes") << QByteArray("name,tx,rx\n\"North, \"\"big\"\" one\",145.5,145.5\n") << 0
                                             << QStringList{"2|North, \"big\" one|145.5|145.5"} << QStringList{};
    QTest::newRow("lines ending in CR alone") << QByteArray("name,tx,rx\rA,145.5,145.5\r\rB,145.6,145.6\r") << 0
                                              << QStringList{"2|A|145.5|145.5", "4|B|145.6|145.6"} << QStringList{};
    QTest::newRow("blank lines") << QByteArray("name,tx,rx\n\nA,145.5,145.5\n\n\nB,145.6,145.6\n") << 0
                                 << QStringList{"3|A|145.5|145.5", "6|B|145.6|145.6"} << QStringList{};
    QTest::newRow("a quoted newline") << QByteArray("name,tx,rx\n\"two\nlines\",145.5,145.5\nB,145.6,145.6\n") << 0
                                      << QStringList{"2|two\nlines|145.5|145.5", "4|B|145.6|145.6"} << QStringList{};
    // Fields past the header's last column do not spoil the row when they are empty or blank.
    QTest::newRow("trailing empty fields") << QByteArray("name,tx,rx\nA,145.5,145.5,,, \n") << 0
                                      << QStringList{"2|A|145.5|145.5"} << QStringList{};
    // An empty tx field makes the channel receive only; a list without the tx column at all is
    // refused as a whole.
    QTest::newRow("receive only") << QByteArray("rx,name,tx\n145.5,A,\n") << 0 << QStringList{"2|A|145.5|none"}
                                  << QStringList{};
    // An unreadable row is left out and reported while the rows around it are kept. The error
    // names the column as the header spells it.
    QTest::newRow("bad frequency") << kChirpHeader + "0,A,145.5,,0\n1,B,14x.5,,0\n2,C,145.6,,0\n" << 2
                                   << QStringList{"2|A|145.5|145.5", "4|C|145.6|145.6"}
                                   << QStringList{"3|Frequency|'14x.5' is not a valid floating point value."};
    QTest::newRow("unknown duplex") << kChirpHeader + "0,A,145.5,dup,0\n1,B,145.6,,0\n" << 2
                                    << QStringList{"3|B|145.6|145.6"}
                                    << QStringList{"2|Duplex|unknown duplex 'dup': a CHIRP export writes nothing, +, -, "
                                                   "split or off"};
    // With no channel left, the sheet is still written with its error, unlike a list that is
    // refused outright.
    QTest::newRow("bad offset") << kChirpHeader + "0,A,145.5,+,x\n" << 2 << QStringList{}
                                << QStringList{"2|Offset|'x' is not a valid floating point value."};
    // Both numbers can be read alone, but their sum, 2.7e308, is past the largest double, about
    // 1.8e308, so the check has to be on the result.
    QTest::newRow("offset beyond any number") << kChirpHeader + "0,A,1e308,+,1.7e308\n" << 2 << QStringList{}
                                              << QStringList{"2|Offset|the frequency and this offset give a TX "
                                                             "frequency beyond any number"};
    // The row has two of its three fields, so the error names rx, the first column it does not
    // reach.
    QTest::newRow("short row") << QByteArray("name,tx,rx\nA,145.5\nB,145.6,145.6\n") << 2
                               << QStringList{"3|B|145.6|145.6"}
                               << QStringList{"2|rx|the row ends before this column"};
    // RX 145.5: oscillator 166.9 MHz, approved; TX 145.502 is 2000 Hz off.
    QTest::newRow("only a TX side refused") << QByteArray("name,tx,rx\nA,145.502,145.5\n") << 1
                                            << QStringList{"2|A|145.5|145.502"} << QStringList{};
    // 147.952 + 21.4 = 169.352 MHz is 2000 Hz off the grid.
    QTest::newRow("a refused side") << QByteArray("name,tx,rx\nA,145.5,147.952\n") << 1
                                    << QStringList{"2|A|147.952|145.5"} << QStringList{};
}

// Parses standard output even for status 2, so a sheet with unreadable rows must still be whole
// JSON with its channels and errors side by side.
void SheetTest::readsChannelLists()
{
    QFETCH(QByteArray, list);
    const CommandResult r = Sheet(list);
    QTEST(r.status, "status");
    QTEST(Channels(r.Json()), "channels");
    QTEST(Errors(r.Json()), "errors");
}

// These lists are refused as a whole, with no sheet at all. The second column is a piece of the
// reason, enough to tell one refusal from another.
void SheetTest::refusesWhatIsNoChannelList_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("why");

    // The length is given because the list holds a zero byte, at which a plain string would end:
    // 11 bytes of header and 3 after it.
    QTest::newRow("binary") << QByteArray("name,tx,rx\n\0\x01\x02", 14) << "binary data";
    // Without its mark such a file is read as Windows-1252; with it, it is damaged.
    QTest::newRow("not UTF-8") << QByteArray("\xEF\xBB\xBFname,tx,rx\n\xff\xfe,1,1\n") << "not UTF-8";
    // The first row is always taken as the header, so a list that starts with its numbers has no
    // column names to go by.
    QTest::newRow("no header") << QByteArray("145.5,145.5\n") << "the first row names neither";
    // One of the pair is not enough: a name,tx,rx list must name both columns, even though a tx
    // field may be empty.
    QTest::newRow("tx without rx") << QByteArray("name,tx\nA,145.5\n") << "the first row names neither";
    QTest::newRow("rx without tx") << QByteArray("name,rx\nA,145.5\n") << "the first row names neither";
    // When no row reaches the needed columns the whole list is refused; one short row among whole
    // ones is an error of that row alone.
    QTest::newRow("columns short throughout") << kChirpHeader + "0,A\n1,B\n" << "no row has all the columns";
    // The quote is never closed, so the field runs on to the end of the input.
    QTest::newRow("unterminated quote") << QByteArray("name,tx,rx\n\"A,145.5,145.5\n") << "not CSV";
    QTest::newRow("empty") << QByteArray() << "empty";
    // One channel more than the limit; readsUpToTheChannelLimit() covers the last count that is
    // accepted.
    QByteArray tooLong = "name,tx,rx\n";
    for (int i = 0; i < 100001; ++i)
        tooLong += "A,145.5,145.5\n";
    QTest::newRow("100 001 channels") << tooLong << "more than 100000 channels";
}

// Status 2 alone would not tell a refused list from one with unreadable rows. The empty standard
// output does, as does the message, which names the input instead of a row.
void SheetTest::refusesWhatIsNoChannelList()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, why);
    const CommandResult r = Sheet(list);
    QCOMPARE(r.status, 2);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.startsWith("vexlo-links: standard input: not a channel list: "), qPrintable(r.err));
    QVERIFY2(r.err.contains(why), qPrintable(r.err));
}

void SheetTest::sidesAreWhatRxAndTxSay()
{
    // Each side's object is exactly what `rx` or `tx` prints for the same
    // numbers and settings, refusals and receive-only channels included.
    const QByteArray list = kChirpHeader + "0,Rep,145.600000,-,0.600000\n1,Odd,147.952000,+,0.6\n"
                                           "2,Listen,8.1375,off,0\n3,Far,400,split,1.15\n";
    // The order matters: the TX call below picks its options out of this list by index. With the
    // oscillator below, 147.952 - 10.7 = 137.252 MHz is 10 980.16 steps of 12.5 kHz, so Odd's RX
    // is refused and the status is 1.
    const QStringList settings{"--spacing", "12.5", "--if", "10.7", "--below", "--crystal", "12.8"};
    const CommandResult r = Sheet(list, QStringList{"--format", "json"} + settings);
    QCOMPARE(r.status, 1);
    const QJsonObject sheet = r.Json();
    QCOMPARE(sheet["settings"]["spacing_khz"], "12.5");
    QCOMPARE(sheet["settings"]["if_mhz"], "10.7");
    QCOMPARE(sheet["settings"]["oscillator"], "below");
    QCOMPARE(sheet["settings"]["advisory"], "Spacing OK");
    const QJsonArray channels = sheet["channels"].toArray();
    QCOMPARE(channels.size(), 4);
    for (const QJsonValue& c : channels) {
        // The sheet's own figure is handed back as the argument, so the text it writes for a
        // frequency must also be one that `rx` reads.
        const QStringList rx{"rx", c["rx_mhz"].toString(), "--json"};
        QCOMPARE(c["rx"].toObject(), RunCommand(rx + settings).Json());
        // A receive-only channel must carry an explicit null for its TX side, not an empty object
        // or a missing key.
        if (c["tx_mhz"].isNull()) {
            QVERIFY(c["tx"].isNull());
            continue;
        }
        QStringList tx{"tx", c["tx_mhz"].toString(), "--json"};
        // Takes --spacing 12.5 (indexes 0 and 1) and --crystal 12.8 (5 and 6). The IF and --below
        // are left out, as they place the receive oscillator and have no part in a TX side.
        tx << settings.mid(0, 2) << settings.mid(5, 2);
        QCOMPARE(c["tx"].toObject(), RunCommand(tx).Json());
    }
}

// Uses the JSON sheet as the reference and walks the CSV rows alongside it, then checks the text's
// layout. Odd's RX is refused, hence status 1 throughout.
void SheetTest::csvAndTextAgreeWithJson()
{
    const QByteArray list = "name,tx,rx\n\"Rep, north\",145,145.6\nOdd,145.5,147.952\nListen,,145.55\n";
    const QJsonArray channels = Sheet(list).Json()["channels"].toArray();
    const CommandResult csv = Sheet(list, {"--format", "csv"});
    QCOMPARE(csv.status, 1);
    const QList<QStringList> rows = ParseCsv(csv.out.toUtf8());
    // This count also keeps the walk below within the rows, and shows that the CSV has no row the
    // JSON lacks.
    QCOMPARE(rows.size(), 1 + 5); // a row per side: 2 + 2 + 1
    QCOMPARE(rows[0].mid(0, 6), (QStringList{"line", "name", "side", "frequency_mhz", "local_oscillator_mhz", "verdict"}));
    int row = 1;
    for (const QJsonValue& c : channels) {
        // RX comes before TX within a channel, the order in which the CSV writes its rows.
        for (const char* side : {"rx", "tx"}) {
            const QJsonObject o = c[QLatin1String(side)].toObject();
            // A receive-only channel's tx is null, which toObject() turns into an empty object. It
            // has no CSV row, so the row counter must not move.
            if (o.isEmpty())
                continue;
            const QStringList& fields = rows[row++];
            QCOMPARE(fields[1], c["name"].toString());
            QCOMPARE(fields[2], QString::fromLatin1(side).toUpper());
            QCOMPARE(fields[3], o["frequency_mhz"].toString());
            QCOMPARE(fields[5], o["verdict"].toString());
            // The links that are ON are an array in JSON and one field in CSV, parted by spaces.
            QCOMPARE(fields[11], o["links_on"].toVariant().toStringList().join(u' '));
        }
    }

    // The text follows LC_NUMERIC: the English text's full stops under C (a
    // comma locale's: test_command_language).
    const CommandResult text = RunCommand({"sheet", "-"}, QStringLiteral("C.UTF-8"), list);
    QCOMPARE(text.status, 1);
    const QStringList lines = text.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines[0], "Link sheet: 5 kHz spacing, IF 21.4 MHz, oscillator above");
    QCOMPARE(lines.size(), 2 + 5);
    QVERIFY(lines[2].startsWith("2 ") && lines[2].contains("Rep, north") && lines[2].contains("RX approved"));
    // Odd's oscillator, 147.952 + 21.4 = 169.352 MHz, is nearest the channel at 169.35, which is
    // 147.95 MHz once the IF is taken off.
    QVERIFY(lines[4].contains("RX not available") && lines[4].contains("nearest: 147.95 MHz"));
}

// With -o the sheet goes to the file and standard output stays empty.
void SheetTest::writesToAFile()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("sheet.html"));
    const CommandResult r = Sheet("name,tx,rx\nA,145.5,145.5\n", {"--format", "html", "-o", out});
    QCOMPARE(r.status, 0);
    QVERIFY(r.out.isEmpty());
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("<!DOCTYPE html>"));
    // A list that is none leaves no file behind.
    const QString none = dir.filePath(QStringLiteral("none.html"));
    QCOMPARE(Sheet("no list\n", {"--format", "html", "-o", none}).status, 2);
    QVERIFY(!QFile::exists(none));
}

// The rows are receive only, so there is one CSV row a channel, and 145.5 + 21.4 = 166.9 MHz is
// approved, which makes the status 0.
void SheetTest::readsUpToTheChannelLimit()
{
    // Exactly 100 000 channels are read; one more is refused (above).
    QByteArray list = "name,tx,rx\n";
    for (int i = 0; i < 100000; ++i)
        list += "A,,145.5\n";
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("sheet.csv"));
    const CommandResult r = Sheet(list, {"--format", "csv", "-o", out});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.err, QString());
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // CSV rows end in CR LF, and neither the header nor the name A holds one, so counting the
    // pairs counts the rows.
    QCOMPARE(file.readAll().count("\r\n"), 1 + 100000); // the header, and one RX side a channel
}

// A spreadsheet may take a field that starts with =, +, -, @, tab or CR as a formula. Such a name
// gets an apostrophe in front, and the ordinary CSV quoting is applied after that.
void SheetTest::csvNamesAreNeverFormulas_data()
{
    QTest::addColumn<QByteArray>("name");    // as the list writes it
    QTest::addColumn<QString>("field");      // the name field, parsed back from the sheet
    QTest::addColumn<QByteArray>("written"); // how the sheet's row begins

    // The quotes are undone on reading and doubled again on writing, with the apostrophe inside
    // the outer quotes, as part of the field.
    QTest::newRow("=") << QByteArray("\"=HYPERLINK(\"\"http://x.example/\"\",\"\"click\"\")\"")
                       << "'=HYPERLINK(\"http://x.example/\",\"click\")"
                       << QByteArray("2,\"'=HYPERLINK(\"\"http://x.example/\"\",\"\"click\"\")\",RX,");
    QTest::newRow("@") << QByteArray("@SUM(1+1)") << "'@SUM(1+1)" << QByteArray("2,'@SUM(1+1),RX,");
    // Neither the bar nor the single quotes call for CSV quoting, so the sheet writes the field
    // bare although the list had it quoted.
    QTest::newRow("+") << QByteArray("\"+cmd|' /C calc'!A0\"") << "'+cmd|' /C calc'!A0"
                       << QByteArray("2,'+cmd|' /C calc'!A0,RX,");
    QTest::newRow("-") << QByteArray("-2+3") << "'-2+3" << QByteArray("2,'-2+3,RX,");
    QTest::newRow("tab") << QByteArray("\"\tTab\"") << "'\tTab" << QByteArray("2,'\tTab,RX,");
    // The apostrophe does not do away with the need for quotes: a bare CR could be read as the end
    // of the row.
    QTest::newRow("carriage return") << QByteArray("\"\rCR\"") << "'\rCR" << QByteArray("2,\"'\rCR\",RX,");
    QTest::newRow("double quote") << QByteArray("\"Say \"\"hi\"\"\"") << "Say \"hi\""
                                  << QByteArray("2,\"Say \"\"hi\"\"\",RX,");
    // Only the first character counts, so a sign further in leaves the name as it is.
    QTest::newRow("a formula sign inside") << QByteArray("Rep=1") << "Rep=1" << QByteArray("2,Rep=1,RX,");
}

void SheetTest::csvNamesAreNeverFormulas()
{
    QFETCH(QByteArray, name);
    // A negative RX is worked out, and its figure stays as the program writes it.
    const CommandResult csv = Sheet("name,tx,rx\n" + name + ",,-145.5\n", {"--format", "csv"});
    QCOMPARE(csv.status, 1);
    const QList<QStringList> rows = ParseCsv(csv.out.toUtf8());
    QCOMPARE(rows.size(), 2);
    QTEST(rows[1][1], "field");
    // The figure starts with a minus too but gets no apostrophe: the guard is for names, and a
    // number has to stay a number.
    QCOMPARE(rows[1][3], "-145.5");
    QFETCH(QByteArray, written);
    // Compares the raw bytes, since parsing would hide whether the field was quoted. No name here
    // holds a newline, so piece 1 is the whole row.
    QVERIFY2(csv.out.toUtf8().split('\n')[1].startsWith(written), qPrintable(csv.out));
    // JSON keeps the name exactly.
    const QString json = Sheet("name,tx,rx\n" + name + ",,-145.5\n").Json()["channels"][0]["name"].toString();
    QFETCH(QString, field);
    // No name in the table starts with an apostrophe of its own, so one at the start of the field
    // was added by the CSV writer, and dropping it gives back the original.
    QCOMPARE(json, field.startsWith(u'\'') ? field.mid(1) : field);
}

void SheetTest::terminalSeesNoControls_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("shown"); // in standard output or error, escaped

    const QStringList sheet{"sheet", "-"};
    QTest::newRow("a row error in the report") << sheet << kChirpHeader + "0,A,145.5,\x1b[2J,0\n" << 2
                                               << "unknown duplex '\\x1b[2J'";
    QTest::newRow("a C1 control in a row error") << sheet << kChirpHeader + "0,A,145.5,\xc2\x9b" "2J,0\n" << 2
                                                 << "unknown duplex '\\u009b2J'";
    QTest::newRow("DEL in a frequency") << sheet << kChirpHeader + "0,A,14\x7f" "5,,0\n" << 2
                                        << "'14\\x7f5' is not a valid floating point value.";
    // This row can be read, so the name reaches the table itself instead of an error message, and
    // the status is 0.
    QTest::newRow("a name with the 8-bit CSI") << sheet << QByteArray("name,tx,rx\na\xc2\x9b" "2Jb,145.5,145.5\n")
                                               << 0 << "a\\u009b2Jb";
    QTest::newRow("a number argument") << QStringList{"tx", "1\x1b[2J45"} << QByteArray() << 2
                                       << "'1\\x1b[2J45' is not a number in MHz";
    QTest::newRow("a C1 control in an argument") << QStringList{"tx", "1\u009b" "2J"} << QByteArray() << 2
                                                 << "'1\\u009b2J' is not";
    QTest::newRow("a command") << QStringList{"frob\x1b]0;title\x07"} << QByteArray() << 2
                               << "unknown command 'frob\\x1b]0;title\\x07'";
    // The name of the file, not its contents, carries the control, and the message has to repeat
    // it.
    QTest::newRow("a file name") << QStringList{"sheet", "no\x1b[2Jsuch.csv"} << QByteArray() << 2
                                 << "no\\x1b[2Jsuch.csv: not a channel list";
}

void SheetTest::terminalSeesNoControls()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, list);
    const CommandResult r = RunCommand(arguments, QStringLiteral("de_DE.UTF-8"), list);
    QTEST(r.status, "status");
    // C0 but tab and newline (which end the report's own lines), DEL, C1.
    static const QRegularExpression control(QStringLiteral("[\\x00-\\x08\\x0b-\\x1f\\x7f-\\x9f]"));
    QVERIFY2(!r.out.contains(control), qPrintable(r.out));
    QVERIFY2(!r.err.contains(control), qPrintable(r.err));
    QFETCH(QString, shown);
    // Which stream carries the text depends on the row: a name is in the report, while a bad
    // argument is said on standard error.
    QVERIFY2(r.out.contains(shown) || r.err.contains(shown), qPrintable(r.out + r.err));
}

// The markup stands in a Duplex field, so it reaches the page through the row's error message. The
// one row cannot be read, yet the page is still written.
void SheetTest::htmlShowsMarkupAsText()
{
    const CommandResult r = Sheet(kChirpHeader + "0,A,145.5,<img src=x onerror=alert(1)>,0\n", {"--format", "html"});
    QCOMPARE(r.status, 2);
    QVERIFY(!r.out.contains("<img"));
    QVERIFY(r.out.contains("unknown duplex '&lt;img src=x onerror=alert(1)&gt;'"));
}

void SheetTest::longNamesKeepTheColumns()
{
    // 30, 40 and 5 characters; the column is 32 wide, and a longer name is
    // cut to 31 characters and an ellipsis.
    const QString script = QStringLiteral("<script>alert(1)</script> & co");
    // 40 characters but 41 bytes in UTF-8, as Ä takes two, so a width counted in bytes would put
    // the cut and the columns in the wrong place.
    const QString forty = QStringLiteral("Ä%1").arg(QString(39, u'x'));
    const QByteArray list = "name,tx,rx\n\"" + script.toUtf8() + "\",145.5,145.5\n" + forty.toUtf8() +
                            ",,145.5\nShort,145.5,145.5\n";
    const CommandResult text = Sheet(list, {});
    QCOMPARE(text.status, 0);
    const QStringList lines = text.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2 + 5);
    const qsizetype side = lines[1].indexOf(QStringLiteral("side"));
    // 6 characters for the line number, 32 for the name and a space: column 39.
    QCOMPARE(side, 6 + 32 + 1);
    for (const QString& line : lines.mid(2))
        QVERIFY2(line.mid(side, 3) == u"RX " || line.mid(side, 3) == u"TX ", qPrintable(line));
    QVERIFY(lines[2].startsWith(QStringLiteral("2     ") + script + u' '));
    // 31 characters and the ellipsis fill the 32, so a single space comes before the side.
    QVERIFY(lines[4].startsWith(QStringLiteral("3     ") + forty.left(31) + QStringLiteral("\u2026 RX")));
    // Whole in every other format.
    const QJsonArray channels = Sheet(list).Json()["channels"].toArray();
    QCOMPARE(channels[1]["name"].toString(), forty);
    // Row 0 is the header and rows 1 and 2 are the first channel's two sides, which makes row 3
    // the long name's RX.
    QCOMPARE(ParseCsv(Sheet(list, {"--format", "csv"}).out.toUtf8())[3][1], forty);
}

// Puts one list through all four formats, as each has its own rule: text escapes controls, CSV
// guards formula starts, HTML escapes markup and JSON keeps names as they are. The last row has an
// unknown duplex, so the status is 2 throughout.
void SheetTest::aHostileListInEveryFormat()
{
    // Formula starts, markup and terminal controls in names and in a row
    // that cannot be read.
    const QByteArray list = kChirpHeader + "0,\"=HYPERLINK(\"\"http://x.example/\"\",\"\"click\"\")\",145.5,,0\n"
                                           "1,@SUM(1+1),145.5,,0\n"
                                           "2,\"+cmd|' /C calc'!A0\",145.5,,0\n"
                                           "3,-2+3,145.5,,0\n"
                                           "4,\"\tTab\",145.5,,0\n"
                                           "5,<script>alert(1)</script> & co,145.5,,0\n"
                                           "6,a\x1b[2J\xc2\x9b" "2Jb\x7f,145.5,,0\n"
                                           "7,X,145.5,<img src=x onerror=alert(1)>\x1b]0;t\x07,0\n";
    static const QRegularExpression control(QStringLiteral("[\\x00-\\x08\\x0b-\\x1f\\x7f-\\x9f]"));
    for (const char* format : {"text", "csv", "json", "html"}) {
        const CommandResult r = Sheet(list, {"--format", format});
        QCOMPARE(r.status, 2);
        QVERIFY2(!r.err.contains(control), qPrintable(r.err));
        // The string_view makes this compare contents; two plain C strings would be compared by
        // address. Standard output is checked for controls in the text format alone, since CSV's
        // own line ends hold a CR that the pattern would match.
        if (format == std::string_view("text"))
            QVERIFY2(!r.out.contains(control), qPrintable(r.out));
        if (format == std::string_view("csv")) {
            const QList<QStringList> rows = ParseCsv(r.out.toUtf8());
            // Seven channels can be read, each with an RX and a TX row, besides the header.
            QCOMPARE(rows.size(), 1 + 2 * 7);
            for (const QStringList& row : rows.mid(1))
                QVERIFY2(!QStringLiteral("=+-@\t\r").contains(row[1].front()), qPrintable(row[1]));
        }
        if (format == std::string_view("html"))
            QVERIFY(!r.out.contains("<script") && !r.out.contains("<img") && r.out.contains("&lt;script&gt;"));
        // Channel 5 counts from 0, the row with Location 5: JSON hands on the markup untouched.
        if (format == std::string_view("json"))
            QCOMPARE(r.Json()["channels"][5]["name"].toString(), "<script>alert(1)</script> & co");
    }
}

// Starts the tests with a QCoreApplication and no GUI, so they run without a display.
QTEST_GUILESS_MAIN(SheetTest)
#include "test_sheet.moc"
