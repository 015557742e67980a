// SPDX-License-Identifier: MIT
//
// `vexlo-links sheet` run as a process: channel lists as people keep them,
// messy ones included, and the sheet in every format agreeing with `rx` and
// `tx` for the same numbers.
#include "CommandRunner.h"

#include <QJsonArray>
#include <QTemporaryDir>

namespace {

const QByteArray kChirpHeader = "Location,Name,Frequency,Duplex,Offset\n";

CommandResult Sheet(const QByteArray& list, const QStringList& options = {"--format", "json"})
{
    return RunCommand(QStringList{"sheet", "-"} + options, QStringLiteral("de_DE.UTF-8"), list);
}

// "line|name|rx|tx" for each channel read, tx "none" for receive only.
QStringList Channels(const QJsonObject& sheet)
{
    QStringList channels;
    for (const QJsonValue& c : sheet["channels"].toArray()) {
        const QString tx = c["tx_mhz"].isNull() ? QStringLiteral("none") : c["tx_mhz"].toString();
        channels << QStringLiteral("%1|%2|%3|%4").arg(c["line"].toInt()).arg(c["name"].toString(),
                                                                           c["rx_mhz"].toString(), tx);
    }
    return channels;
}

// "line|column|message" for each row not read.
QStringList Errors(const QJsonObject& sheet)
{
    QStringList errors;
    for (const QJsonValue& e : sheet["errors"].toArray())
        errors << QStringLiteral("%1|%2|%3").arg(e["line"].toInt()).arg(e["column"].toString(), e["message"].toString());
    return errors;
}

} // namespace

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
};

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
    QTest::newRow("reordered and extra columns") << QByteArray("Comment,Offset,Duplex,Frequency,Tone,Name,Location\n"
                                                               "hi,0.6,-,145.6,88.5,Rep,7\n")
                                                 << 0 << QStringList{"2|Rep|145.6|145"} << QStringList{};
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
    QTest::newRow("trailing columns") << QByteArray("name,tx,rx\nA,145.5,145.5,x,,y\n") << 0
                                      << QStringList{"2|A|145.5|145.5"} << QStringList{};
    QTest::newRow("receive only") << QByteArray("rx,name,tx\n145.5,A,\n") << 0 << QStringList{"2|A|145.5|none"}
                                  << QStringList{};
    QTest::newRow("bad frequency") << kChirpHeader + "0,A,145.5,,0\n1,B,14x.5,,0\n2,C,145.6,,0\n" << 2
                                   << QStringList{"2|A|145.5|145.5", "4|C|145.6|145.6"}
                                   << QStringList{"3|Frequency|'14x.5' is not a valid floating point value."};
    QTest::newRow("unknown duplex") << kChirpHeader + "0,A,145.5,dup,0\n1,B,145.6,,0\n" << 2
                                    << QStringList{"3|B|145.6|145.6"}
                                    << QStringList{"2|Duplex|unknown duplex 'dup': a CHIRP export writes nothing, +, -, "
                                                   "split or off"};
    QTest::newRow("bad offset") << kChirpHeader + "0,A,145.5,+,x\n" << 2 << QStringList{}
                                << QStringList{"2|Offset|'x' is not a valid floating point value."};
    QTest::newRow("offset beyond any number") << kChirpHeader + "0,A,1e308,+,1.7e308\n" << 2 << QStringList{}
                                              << QStringList{"2|Offset|the frequency and this offset give a TX "
                                                             "frequency beyond any number"};
    QTest::newRow("short row") << QByteArray("name,tx,rx\nA,145.5\nB,145.6,145.6\n") << 2
                               << QStringList{"3|B|145.6|145.6"}
                               << QStringList{"2|rx|the row ends before this column"};
    // 147.952 + 21.4 = 169.352 MHz is 2000 Hz off the grid.
    QTest::newRow("a refused side") << QByteArray("name,tx,rx\nA,145.5,147.952\n") << 1
                                    << QStringList{"2|A|147.952|145.5"} << QStringList{};
}

void SheetTest::readsChannelLists()
{
    QFETCH(QByteArray, list);
    const CommandResult r = Sheet(list);
    QTEST(r.status, "status");
    QTEST(Channels(r.Json()), "channels");
    QTEST(Errors(r.Json()), "errors");
}

void SheetTest::refusesWhatIsNoChannelList_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("why");

    QTest::newRow("binary") << QByteArray("name,tx,rx\n\0\x01\x02", 14) << "binary data";
    QTest::newRow("not UTF-8") << QByteArray("name,tx,rx\n\xff\xfe,1,1\n") << "not UTF-8";
    QTest::newRow("no header") << QByteArray("145.5,145.5\n") << "the first row names neither";
    QTest::newRow("columns short throughout") << kChirpHeader + "0,A\n1,B\n" << "no row has all the columns";
    QTest::newRow("unterminated quote") << QByteArray("name,tx,rx\n\"A,145.5,145.5\n") << "not CSV";
    QTest::newRow("empty") << QByteArray() << "empty";
    QByteArray tooLong = "name,tx,rx\n";
    for (int i = 0; i < 100001; ++i)
        tooLong += "A,145.5,145.5\n";
    QTest::newRow("100 001 channels") << tooLong << "more than 100000 channels";
}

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
        const QStringList rx{"rx", c["rx_mhz"].toString(), "--json"};
        QCOMPARE(c["rx"].toObject(), RunCommand(rx + settings).Json());
        if (c["tx_mhz"].isNull()) {
            QVERIFY(c["tx"].isNull());
            continue;
        }
        QStringList tx{"tx", c["tx_mhz"].toString(), "--json"};
        tx << settings.mid(0, 2) << settings.mid(5, 2);
        QCOMPARE(c["tx"].toObject(), RunCommand(tx).Json());
    }
}

void SheetTest::csvAndTextAgreeWithJson()
{
    const QByteArray list = "name,tx,rx\n\"Rep, north\",145,145.6\nOdd,145.5,147.952\nListen,,145.55\n";
    const QJsonArray channels = Sheet(list).Json()["channels"].toArray();
    const CommandResult csv = Sheet(list, {"--format", "csv"});
    QCOMPARE(csv.status, 1);
    const QList<QStringList> rows = ParseCsv(csv.out.toUtf8());
    QCOMPARE(rows.size(), 1 + 5); // a row per side: 2 + 2 + 1
    QCOMPARE(rows[0].mid(0, 6), (QStringList{"line", "name", "side", "frequency_mhz", "local_oscillator_mhz", "verdict"}));
    int row = 1;
    for (const QJsonValue& c : channels) {
        for (const char* side : {"rx", "tx"}) {
            const QJsonObject o = c[QLatin1String(side)].toObject();
            if (o.isEmpty())
                continue;
            const QStringList& fields = rows[row++];
            QCOMPARE(fields[1], c["name"].toString());
            QCOMPARE(fields[2], QString::fromLatin1(side).toUpper());
            QCOMPARE(fields[3], o["frequency_mhz"].toString());
            QCOMPARE(fields[5], o["verdict"].toString());
            QCOMPARE(fields[11], o["links_on"].toVariant().toStringList().join(u' '));
        }
    }

    const CommandResult text = Sheet(list, {});
    QCOMPARE(text.status, 1);
    const QStringList lines = text.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines[0], "Link sheet: 5 kHz spacing, IF 21.4 MHz, oscillator above");
    QCOMPARE(lines.size(), 2 + 5);
    QVERIFY(lines[2].startsWith("2 ") && lines[2].contains("Rep, north") && lines[2].contains("RX approved"));
    QVERIFY(lines[4].contains("RX not available") && lines[4].contains("nearest: 147.95 MHz"));
}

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

QTEST_GUILESS_MAIN(SheetTest)
#include "test_sheet.moc"
