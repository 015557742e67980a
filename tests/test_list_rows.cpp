// SPDX-License-Identifier: MIT
//
// Rows that do not fit their header, marks and quotes that hide a row, and
// lists that hold no channel, through `vexlo-links sheet` and `plan` in
// every format: what each says and the exit status. The messages are the
// program's own words, written out here by hand.
#include "CommandRunner.h"

namespace {

// Where a list's own heading or headline stands: the formats that have one.
bool Headed(const QString& command, const QString& format)
{
    return format == u"text" || (command == u"sheet" ? format == u"html" : format == u"json");
}

const QString kNoChannels = QStringLiteral("The list holds no channels to plan.");

} // namespace

class ListRowsTest : public QObject {
    Q_OBJECT

private slots:
    void inEveryFormat_data();
    void inEveryFormat();
};

void ListRowsTest::inEveryFormat_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("sheetStatus");
    QTest::addColumn<int>("planStatus");
    QTest::addColumn<QStringList>("said");    // each on standard error, whatever the format
    QTest::addColumn<QString>("written");     // in standard output, whatever the format
    QTest::addColumn<QString>("heading");     // in standard output, where the format has a heading
    QTest::addColumn<QStringList>("unsaid");  // in neither

    struct Case {
        const char* name;
        QByteArray list;
        int sheetStatus;
        int planStatus;
        QStringList said;
        QString written;
        QString heading;
        QStringList unsaid;
    };
    // 145.502 MHz is 2 kHz off every spacing's grid, so that Bravo is named
    // in every plan's refusals as in every sheet.
    const QByteArray marks = "\xEF\xBB\xBF\xEF\xBB\xBF";
    const QByteArray longField(5'000'000, 'x');
    const std::vector<Case> cases{
        {"decimal commas in a comma-separated file", "name,tx,rx\nKoeln,145,600,145,000\nBravo,145.502,145.502\n", 2, 2,
         {"standard input:2: fields 4 to 5: the row has 5 fields where the header has 3; decimal commas in a "
          "comma-separated file? Quote them or use semicolons.\n"},
         "Bravo",
         {},
         {"Koeln"}},
        {"one field more than the header", "name,tx,rx\nA,145.5,145.5,note\nBravo,145.502,145.502\n", 2, 2,
         {"standard input:2: field 4: the row has 4 fields where the header has 3\n"}, "Bravo", {}, {"decimal"}},
        // Figures of digits after a whole number, but split by semicolons:
        // no decimal comma splits a field there.
        {"semicolons and extra whole numbers", "name;tx;rx\nA;145,5;145,5;1;2\nBravo;145,502;145,502\n", 2, 2,
         {"standard input:2: fields 4 to 5: the row has 5 fields where the header has 3\n"}, "Bravo", {}, {"decimal"}},
        {"a header's own empty fields leave room", "name,tx,rx,,\nBravo,145.502,145.502,a,b\n", 1, 1, {}, "Bravo", {},
         {"vexlo-links:"}},
        {"fields missing", "name,tx,rx\nA,145.5\nBravo,145.502,145.502\n", 2, 2,
         {"standard input:2: rx: the row ends before this column\n"}, "Bravo", {}, {}},
        // A lone CR ends a line as LF and CRLF do, blank lines counted.
        {"lines ending in lone CRs", "name,tx,rx\r\rA,145.5\r\nBravo,145.502,145.502\r", 2, 2,
         {"standard input:3: rx: the row ends before this column\n"}, "Bravo", {}, {}},
        {"trailing empty fields", "name,tx,rx\nBravo,145.502,145.502,,, ,\t\n", 1, 1, {}, "Bravo", {}, {"vexlo-links:"}},
        {"two byte-order marks", marks + "name,tx,rx\nBravo,145.502,145.502\n", 1, 1, {}, "Bravo", {},
         {"vexlo-links:"}},
        {"an open quote in line 3 of 5",
         "name,tx,rx\nA,145.5,145.5\n\"B,145.6,145.6\nC,145.7,145.7\nD,145.8,145.8\n", 2, 2,
         {"standard input: not a channel list: line 3 is not CSV: a quote mark (\") opens a field there and no "
          "closing quote mark ends it\n"},
         {}, {}, {"error parsing", "strict"}},
        {"a header alone", "name,tx,rx\n", 1, 1, {}, {}, kNoChannels, {"Every channel", "vexlo-links:"}},
        {"no row read", "name,tx,rx\nA,x,145.5\nB,145.5\n", 2, 2,
         {"standard input:2: tx: 'x' is not a valid floating point value.\n",
          "standard input:3: rx: the row ends before this column\n"},
         {}, kNoChannels, {"Every channel"}},
        // The message quotes 60 characters of the field and an ellipsis.
        {"a field of megabytes", "name,tx,rx\nA," + longField + ",145.5\n", 2, 2,
         {"standard input:2: tx: '" + QString(60, u'x') + "\u2026' is not a valid floating point value.\n"}, {},
         kNoChannels, {QString(61, u'x')}},
    };
    const std::vector<std::pair<QString, QStringList>> formats{
        {"sheet", {"text", "csv", "json", "html"}},
        {"plan", {"text", "csv", "json"}},
    };
    for (const auto& [command, names] : formats)
        for (const QString& format : names)
            for (const Case& c : cases)
                QTest::addRow("%s, %s %s", c.name, qPrintable(command), qPrintable(format))
                    << command << format << c.list << c.sheetStatus << c.planStatus << c.said << c.written
                    << c.heading << c.unsaid;
}

void ListRowsTest::inEveryFormat()
{
    QFETCH(QString, command);
    QFETCH(QString, format);
    QFETCH(QByteArray, list);
    QFETCH(QStringList, said);
    QFETCH(QString, written);
    QFETCH(QString, heading);
    QFETCH(QStringList, unsaid);
    const CommandResult r = RunCommand({command, "-", "--format", format}, QStringLiteral("C.UTF-8"), list);
    if (command == u"sheet")
        QTEST(r.status, "sheetStatus");
    else
        QTEST(r.status, "planStatus");
    for (const QString& words : said)
        QVERIFY2(r.err.contains(words), qPrintable(r.err.left(2000)));
    QVERIFY2(written.isEmpty() || r.out.contains(written), qPrintable(r.out.left(2000)));
    if (!heading.isEmpty() && Headed(command, format))
        QVERIFY2(r.out.contains(heading), qPrintable(r.out.left(2000)));
    for (const QString& words : unsaid)
        QVERIFY2(!r.out.contains(words) && !r.err.contains(words), qPrintable(words));
}

QTEST_GUILESS_MAIN(ListRowsTest)
#include "test_list_rows.moc"
