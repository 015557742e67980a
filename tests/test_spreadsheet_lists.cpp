// SPDX-License-Identifier: MIT
//
// Channel lists as spreadsheets export them, through `vexlo-links sheet`:
// semicolons and tabs between fields, decimal commas, Windows-1252 and
// UTF-16 text. The fixtures in lists/ are one of each export; every figure
// below is worked by hand at 5 kHz, IF 21.4 MHz, oscillator above:
//   TX 145.5 = 29100 channels = 64 x 454 + 44, TX 145.6 = 64 x 455 + 0;
//   RX 145 -> LO 166.4 = 64 x 520 + 0, RX 145.5 -> LO 166.9 = 64 x 521 + 36,
//   RX 145.6 -> LO 167 = 64 x 521 + 56, all approved;
//   TX 145.602 is 2000 Hz off the grid, and 145.6125 (TX, or RX with LO
//   167.0125) 2500 Hz: refused.
#include "CommandRunner.h"

#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>

namespace {

const QString kNote = QStringLiteral("the list is not UTF-8: read as Windows-1252 text");

QByteArray Fixture(const QString& name)
{
    QFile file(QStringLiteral(VEXLO_LISTS "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no fixture %s", qPrintable(name));
    return file.readAll();
}

CommandResult Sheet(const QByteArray& list, const QString& format)
{
    return RunCommand({"sheet", "-", "--format", format}, QStringLiteral("de_DE.UTF-8"), list);
}

// "line|name|rx MHz|rx verdict|tx MHz|tx verdict" for each channel.
QStringList Channels(const QJsonObject& sheet)
{
    QStringList channels;
    for (const QJsonValue& c : sheet["channels"].toArray()) {
        const bool tx = !c["tx"].isNull();
        channels << QStringList{QString::number(c["line"].toInt()), c["name"].toString(), c["rx_mhz"].toString(),
                                c["rx"]["verdict"].toString(), tx ? c["tx_mhz"].toString() : QStringLiteral("none"),
                                tx ? c["tx"]["verdict"].toString() : QStringLiteral("none")}
                        .join(u'|');
    }
    return channels;
}

QByteArray Utf16LE(const QByteArray& utf8)
{
    const QString text = QString::fromUtf8(utf8);
    QByteArray bytes("\xFF\xFE");
    for (const QChar c : text) {
        bytes += static_cast<char>(c.unicode() & 0xff);
        bytes += static_cast<char>(c.unicode() >> 8);
    }
    return bytes;
}

} // namespace

class SpreadsheetListsTest : public QObject {
    Q_OBJECT

private slots:
    void readsEveryExport_data();
    void readsEveryExport();
    void notesTheGuessOnceInEveryFormat_data();
    void notesTheGuessOnceInEveryFormat();
    void refusesWhatCannotBeRead_data();
    void refusesWhatCannotBeRead();
    void hostileNamesStayInert_data();
    void hostileNamesStayInert();
};

void SpreadsheetListsTest::readsEveryExport_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QStringList>("channels");
    QTest::addColumn<QStringList>("errors");

    // ; decimal commas, CRLF, and the table starting on the sheet's second row.
    QTest::newRow("Excel CSV, German settings")
        << "excel-semicolon-windows-1252.csv" << 2 << "Windows-1252"
        << QStringList{"3|W\u00fcrzburg|145|RX approved|145.6|TX approved",
                       "4|K\u00f6ln|145.6|RX approved|145.602|TX not available"}
        << QStringList{"5|TX (MHz)|'145.600,5' has both a decimal point and a decimal comma"};
    QTest::newRow("Excel CSV, US settings") // , full stops, CRLF, a receive-only channel
        << "excel-comma-windows-1252.csv" << 1 << "Windows-1252"
        << QStringList{"2|Caf\u00e9|145.5|RX approved|145.5|TX approved",
                       "3|W\u00fcrzburg|145.6125|RX not available|none|none"}
        << QStringList{};
    QTest::newRow("quoted decimal commas in a comma list") // and quoted headers with spaces
        << "quoted-decimal-comma.csv" << 1 << "UTF-8"
        << QStringList{"2|Z\u00fcrich \"Nord\"|145|RX approved|145.6|TX approved",
                       "3|\u00d8resund|145.5|RX approved|145.6125|TX not available"}
        << QStringList{};
    QTest::newRow("Excel Unicode Text") // UTF-16LE, tabs, CRLF, decimal commas
        << "excel-unicode-text.txt" << 2 << "UTF-16LE"
        << QStringList{"2|T\u014dky\u014d|145.6125|RX not available|145.5|TX approved"}
        << QStringList{"3|RX freq|'x' is not a valid floating point value."};
    QTest::newRow("TSV from an online spreadsheet")
        << "online-spreadsheet.tsv" << 1 << "UTF-8"
        << QStringList{"2|Gen\u00e8ve|145|RX approved|145.6|TX approved",
                       "3|\u00c5lesund|145.6|RX approved|145.602|TX not available"}
        << QStringList{};
    // 145.5 MHz: 29100 channels of 5 kHz, its oscillator 166.9 MHz 33380;
    // 145.6 MHz: 29120, and 167 MHz 33400. All within the links.
    QTest::newRow("a unit in square brackets")
        << "unit-in-brackets.csv" << 0 << "UTF-8"
        << QStringList{"2|Alpha|145.5|RX approved|145.5|TX approved", "3|Beta|145.6|RX approved|none|none"}
        << QStringList{};
    QTest::newRow("a header with a trailing blank")
        << "header-trailing-space.csv" << 0 << "UTF-8"
        << QStringList{"2|Gamma|145.5|RX approved|145.6|TX approved"}
        << QStringList{};
    QTest::newRow("UTF-16BE, a character beyond 16 bits")
        << "utf-16be.txt" << 1 << "UTF-16BE"
        << QStringList{"2|\U0001F4FB Funk|145.5|RX approved|145.5|TX approved",
                       "3|Stra\u00dfe|145.6125|RX not available|145.6125|TX not available"}
        << QStringList{};
}

void SpreadsheetListsTest::readsEveryExport()
{
    QFETCH(QString, file);
    const CommandResult r = Sheet(Fixture(file), QStringLiteral("json"));
    QTEST(r.status, "status");
    const QJsonObject sheet = r.Json();
    QTEST(sheet["encoding"].toString(), "encoding");
    QTEST(Channels(sheet), "channels");
    QTEST(Errors(sheet), "errors");
}

void SpreadsheetListsTest::notesTheGuessOnceInEveryFormat_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("guessed");

    QTest::newRow("Windows-1252") << "excel-semicolon-windows-1252.csv" << true;
    QTest::newRow("UTF-16LE") << "excel-unicode-text.txt" << false;
    QTest::newRow("UTF-8") << "online-spreadsheet.tsv" << false;
}

void SpreadsheetListsTest::notesTheGuessOnceInEveryFormat()
{
    QFETCH(QString, file);
    QFETCH(bool, guessed);
    const QByteArray list = Fixture(file);
    for (const char* format : {"text", "csv", "json", "html"}) {
        const CommandResult r = Sheet(list, QLatin1String(format));
        // The CSV sheet is rows alone; its note is on standard error.
        const bool inSheet = guessed && format != std::string_view("csv");
        QVERIFY2(r.out.count(kNote) == (inSheet ? 1 : 0), format);
        QVERIFY2(r.err.count(kNote) == (guessed ? 1 : 0), format);
    }
    QCOMPARE(Sheet(list, QStringLiteral("json")).Json()["encoding_note"].toString(), guessed ? kNote : QString());
}

void SpreadsheetListsTest::refusesWhatCannotBeRead_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("why");

    QTest::newRow("two TX columns") << QByteArray("Name;TX;TX (MHz);RX\nA;145,5;145,5;145,5\n")
                                    << "names tx twice, as 'TX' and 'TX (MHz)'";
    QTest::newRow("a unit no list uses") << QByteArray("name\ttx kHz\trx\nA\t1\t1\n") << "the first row names neither";
    QTest::newRow("UTF-16 cut in half a character") << QByteArray("\xFF\xFEn\0a\0m\0e", 9) << "half a character";
    QTest::newRow("UTF-16 with a lone surrogate") << QByteArray("\xFF\xFEn\0\x00\xd8", 6) << "a lone surrogate at byte 4";
    QTest::newRow("UTF-16 holding a NUL") << QByteArray("\xFF\xFEn\0\0\0", 6) << "binary data";
    // The channel limit counts channels, not bytes: UTF-16's two bytes a
    // character do not let more through.
    QByteArray tooLong = "name\ttx\trx\n";
    for (int i = 0; i < 100001; ++i)
        tooLong += "A\t145,5\t145,5\n";
    QTest::newRow("100 001 channels in UTF-16") << Utf16LE(tooLong) << "more than 100000 channels";
}

void SpreadsheetListsTest::refusesWhatCannotBeRead()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, why);
    const CommandResult r = Sheet(list, QStringLiteral("text"));
    QCOMPARE(r.status, 2);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.startsWith(QStringLiteral("vexlo-links: standard input: not a channel list: ")), qPrintable(r.err));
    QVERIFY2(r.err.contains(why), qPrintable(r.err));
}

void SpreadsheetListsTest::hostileNamesStayInert_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("name"); // the last channel's, as JSON keeps it

    // Formula starts, markup and terminal controls. In Windows-1252 the
    // undefined byte 0x81 stands for the C1 control U+0081; 0xE9 is é and
    // 0x9F is Ÿ, no control.
    const QByteArray rows = "\"=HYPERLINK(\"\"http://x.example/\"\")\";145,5;145,5\n"
                            "@SUM(1+1);145,5;145,5\n"
                            "<script>alert(1)</script>;145,5;145,5\n";
    QTest::newRow("Windows-1252") << "Name;TX;RX\n" + rows + "\"a\x1b[2J\x81\xe9\x9f\";145,5;145,5\n"
                                  << "a\x1b[2J\u0081\u00e9\u0178";
    QTest::newRow("UTF-16LE") << Utf16LE("Name;TX;RX\n" + rows + "\"a\x1b[2J\xc2\x9b" "2J\";145,5;145,5\n")
                              << "a\x1b[2J\u009b2J";
}

void SpreadsheetListsTest::hostileNamesStayInert()
{
    QFETCH(QByteArray, list);
    static const QRegularExpression control(QStringLiteral("[\\x00-\\x08\\x0b-\\x1f\\x7f-\\x9f]"));
    for (const char* format : {"text", "csv", "json", "html"}) {
        const CommandResult r = Sheet(list, QLatin1String(format));
        QCOMPARE(r.status, 0);
        QVERIFY2(!r.err.contains(control), qPrintable(r.err));
        if (format == std::string_view("text"))
            QVERIFY2(!r.out.contains(control), qPrintable(r.out));
        if (format == std::string_view("csv")) {
            const QList<QStringList> parsed = ParseCsv(r.out.toUtf8());
            QCOMPARE(parsed.size(), 1 + 2 * 4);
            for (const QStringList& row : parsed.mid(1))
                QVERIFY2(!QStringLiteral("=+-@\t\r").contains(row[1].front()), qPrintable(row[1]));
        }
        if (format == std::string_view("html"))
            QVERIFY(!r.out.contains("<script") && r.out.contains("&lt;script&gt;"));
        if (format == std::string_view("json")) {
            const QJsonArray channels = r.Json()["channels"].toArray();
            QCOMPARE(channels[2]["name"].toString(), "<script>alert(1)</script>");
            QTEST(channels[3]["name"].toString(), "name");
        }
    }
}

QTEST_GUILESS_MAIN(SpreadsheetListsTest)
#include "test_spreadsheet_lists.moc"
