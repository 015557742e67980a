// SPDX-License-Identifier: MIT
//
// The sheet document in process: one list, its heading, row errors and
// plan as data, and each format rendered from it. Every figure is worked
// by hand. A channel is set at a spacing when it is a whole number of
// channels in hertz; its ratio k splits into N = k div 64 and A = k mod 64,
// and the links hold it when N <= 1023 and A <= N. An RX side's oscillator
// is RX plus the IF above, or minus it below. 5.12 MHz supports 5 and
// 10 kHz, 7.68 MHz 30 kHz, 12.8 MHz 12.5 and 25 kHz; none 6.25 or 15 kHz.
#include "JsonReport.h"
#include "Sheet.h"
#include "SheetDocument.h"
#include "SheetFile.h"
#include "Writers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace vexlo;
using namespace vexlo::sheets;

namespace {

// Nine channels at 5 kHz, IF 21.4 MHz above. Six on the grid, TX as RX:
// TX 145.5 MHz is 29100 = 64 x 454 + 44, its oscillator 166.9 MHz 33380 =
// 64 x 521 + 36, and so on up the band, all set. X transmits at 145.5025
// MHz, 2500 Hz off the grid; H at 420 MHz, 84000 = 64 x 1312 + 32, past
// the ten N links; R receives only, at 145.55 MHz (166.95 MHz, 33390 =
// 64 x 521 + 46). 8 x 2 + 1 = 17 sides, 2 refused. The row "Bad" is not
// read.
constexpr std::string_view kNine = "name,tx,rx\n"
                                   "A1,145.5,145.5\n"
                                   "A2,145.505,145.505\n"
                                   "A3,145.51,145.51\n"
                                   "A4,145.515,145.515\n"
                                   "A5,145.52,145.52\n"
                                   "A6,145.525,145.525\n"
                                   "X,145.5025,145.6\n"
                                   "H,420,145.505\n"
                                   "R,,145.55\n"
                                   "Bad,abc,145.5\n";

// On the 6.25 kHz grid alone: 145 506 250 Hz is 23281 channels of 6.25
// kHz; its oscillator 166.90625 MHz above is 26705 of them, 124.10625 MHz
// below 19857. At 5 kHz every side is 1250 Hz off.
constexpr std::string_view kG = "name,tx,rx\nG,145.50625,145.50625\n";

// IF 21.4025 MHz. TX 145.502 MHz is 2000 Hz off every grid (145.5 MHz is
// on all of them). RX 145.515 MHz: the oscillator below, 124.1125 MHz, is
// 19858 channels of 6.25 kHz and 9929 of 12.5 kHz; above, 166.9175 MHz is
// 5000 Hz off both; every other spacing leaves some over either side.
constexpr std::string_view kB = "name,tx,rx\nB,145.502,145.515\n";
constexpr double kBIf = 21.4025;

const Settings kFive{.spacing = Spacing::kHz5, .ifMHz = 21.4, .side = OscillatorSide::Above};

std::string Sheet(const SheetDocument& document, SheetFormat format)
{
    std::string out;
    WriteSheet(document, format, [&out](std::string_view piece) { out += piece; });
    return out;
}

std::string PlanIn(const Plan& plan, PlanFormat format)
{
    std::string out;
    WritePlan(plan, format, "list.csv", [&out](std::string_view piece) { out += piece; });
    return out;
}

QJsonObject Json(const std::string& bytes)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(bytes)).object();
}

std::vector<std::size_t> SidesSet(const PlanSummary& summary)
{
    std::vector<std::size_t> set;
    for (const PlanSetting& setting : summary.settings)
        set.push_back(setting.sidesSet);
    return set;
}

// The lines under "Refused at NAME:" in a plan's text, up to the blank
// line after them.
QStringList RefusedLines(const std::string& text, const std::string& name)
{
    const QStringList lines = QString::fromStdString(text).split(u'\n');
    const qsizetype at = lines.indexOf(QString::fromStdString("Refused at " + name + ":"));
    QStringList refused;
    for (qsizetype i = at + 1; at >= 0 && i < lines.size() && !lines[i].isEmpty(); ++i)
        refused << lines[i];
    return refused;
}

} // namespace

class DocumentTest : public QObject {
    Q_OBJECT

private slots:
    void headingAndRowErrorsAreData();
    void everyFormatRendersTheDocument();
    void unfittableSettingsNeverCompete();
    void aRefusedTxSideIsRefusedOnBothRows();
    void aRefusalCarriesItsFigure();
    void partsCoverEveryChannelOnce_data();
    void partsCoverEveryChannelOnce();
    void planJsonAgreesWithItsText();
    void theTextListsAtMostTwentyASetting_data();
    void theTextListsAtMostTwentyASetting();
    void everyFrontListsRefusedSidesInOneWording();
    void countsAreGrouped();
    void jsonIsWhatQtWritesForTheWhole_data();
    void jsonIsWhatQtWritesForTheWhole();
    void headerUnitsAndNames_data();
    void headerUnitsAndNames();

private:
    QTemporaryDir dir;
};

void DocumentTest::headingAndRowErrorsAreData()
{
    const SheetDocument document = DocumentOf(kNine, kFive);
    SheetHeading heading = document.Heading();
    QCOMPARE(heading.title, "Vexlo link sheet");
    QCOMPARE(heading.settings, "5 kHz spacing, IF 21.4 MHz, oscillator above");
    QCOMPARE(heading.channels, 9u);
    QCOMPARE(heading.rowsNotRead, 1u);
    QVERIFY(heading.notes.empty());
    QVERIFY(heading.plan.empty()); // not planned yet
    QCOMPARE(CountLine(heading), "9 channels");
    QCOMPARE(SummaryLine(heading), "9 channels, 1 row not read.");

    // A receive-only channel is one side.
    QCOMPARE(document.Count().sides, 17u);
    QCOMPARE(document.Count().refused, 2u);
    QCOMPARE(CountLine(document.Heading()), "9 channels: 2 of 17 sides cannot be set");

    QCOMPARE(document.Errors().size(), 1u);
    QCOMPARE(document.Errors()[0].line, 11);
    QCOMPARE(document.Errors()[0].column, "tx");
    QCOMPARE(RowErrorText(document.Errors()[0]), "line 11, tx: 'abc' is not a valid floating point value.");

    // A list not UTF-8 says so in a note of its own; the status line too.
    const SheetDocument guessed = DocumentOf("name,tx,rx\nCaf\xe9,145.5,145.5\n", kFive);
    heading = guessed.Heading();
    QCOMPARE(heading.notes, std::vector<std::string>{"the list is not UTF-8: read as Windows-1252 text"});
    QCOMPARE(SummaryLine(heading), "1 channel; the list is not UTF-8: read as Windows-1252 text.");
    QCOMPARE(guessed.Count().refused, 0u);
    QCOMPARE(CountLine(guessed.Heading()), "1 channel: every side can be set");

    // The cards, on demand: R has no TX side, X's is refused.
    QCOMPARE(document.Cards(), 9u);
    QVERIFY(!document.CardAt(8).tx);
    QVERIFY(!document.CardAt(6).tx->approved);
    QCOMPARE(document.CardAt(0).rx.divider, "N 521, A 36");

    // The plan's summary as data, and the heading once planned. The first
    // six and R are set at 5 kHz above; X and H only on their RX sides.
    const PlanSummary plan = SummaryOf(*document.PlanResult());
    QCOMPARE(plan.channels, 9u);
    QCOMPARE(plan.sides, 17u);
    QVERIFY(!plan.everySide);
    QCOMPARE(plan.settings[0].sidesSet, 15u);
    QCOMPARE(plan.settings[0].name, "5 kHz, oscillator above, crystal 5.12MHz");
    QCOMPARE(plan.settings[0].refused, 2u);
    QCOMPARE(document.Heading().plan, plan.headline);
}

void DocumentTest::everyFormatRendersTheDocument()
{
    const SheetDocument document = DocumentOf(kNine, kFive);
    const std::string text = Sheet(document, SheetFormat::Text);
    QVERIFY(text.starts_with("Link sheet: 5 kHz spacing, IF 21.4 MHz, oscillator above\n\n"));
    QVERIFY(text.ends_with("\nline 11, tx: 'abc' is not a valid floating point value.\n"));
    const std::string csv = Sheet(document, SheetFormat::Csv);
    // A header and 17 sides, each a CRLF row.
    QCOMPARE(std::count(csv.begin(), csv.end(), '\n'), 18);
    QVERIFY(csv.find("\r\n9,H,TX,420,") != std::string::npos);
    const std::string html = Sheet(document, SheetFormat::Html);
    QVERIFY(html.find("<p class=\"plan\">No setting sets every channel. The most is 15 of 17 sides, with 5 kHz, "
                      "oscillator above, crystal 5.12MHz.</p><p>5 kHz spacing, IF 21.4 MHz, oscillator above</p>"
                      "<p>9 channels</p></header>") != std::string::npos);
    QVERIFY(html.find("<li>Line 11, <bdi>tx</bdi>: 'abc' is not a valid floating point value.</li>") !=
            std::string::npos);
    QCOMPARE(std::count(html.begin(), html.end(), '\n') > 9, true);
    const QJsonObject json = Json(Sheet(document, SheetFormat::Json));
    QCOMPARE(json["channels"].toArray().size(), 9);
    QVERIFY(json["channels"][8]["tx"].isNull());
    QVERIFY(json["channels"][7]["tx"]["n"].isNull());
    QVERIFY(json["channels"][7]["tx"]["reason"].toString().contains(u"needs N = 1312"));
    QCOMPARE(json["errors"][0]["line"].toInt(), 11);
    QCOMPARE(json["settings"]["spacing_hz"].toInt(), 5000);
}

void DocumentTest::unfittableSettingsNeverCompete()
{
    const Plan plan = PlanOf(DocumentOf(kG, kFive).List(), 21.4);
    const PlanSummary summary = SummaryOf(plan);
    QCOMPARE(SidesSet(summary), (std::vector<std::size_t>{0, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    QVERIFY(!summary.everySide);
    QCOMPARE(summary.headline,
             (std::vector<std::string>{"No setting sets every channel. The most is 0 of 2 sides, with 5 kHz, "
                                       "oscillator above, crystal 5.12MHz.",
                                       "Every channel could also be set at a spacing no crystal supports: 6.25 kHz, "
                                       "oscillator above; 6.25 kHz, oscillator below."}));
    QCOMPARE(RefusedLines(PlanIn(plan, PlanFormat::Text), summary.settings[0].name),
             (QStringList{"  line 2, G, RX: oscillator off the 5 kHz grid by 1250 Hz",
                          "  line 2, G, TX: off the 5 kHz grid by 1250 Hz"}));
    // Exit 1: no setting a crystal supports sets every side.
    const QString file = dir.filePath(QStringLiteral("g.csv"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(kG.data(), static_cast<qint64>(kG.size()));
    out.close();
    const std::string written = dir.filePath(QStringLiteral("g.json")).toStdString();
    QCOMPARE(cli::PlanList(file.toStdString(), 21.4, PlanFormat::Json, written), 1);
    QFile json(QString::fromStdString(written));
    QVERIFY(json.open(QIODevice::ReadOnly));
    QCOMPARE(QJsonDocument::fromJson(json.readAll())["every_side"].toBool(), false);
}

void DocumentTest::aRefusedTxSideIsRefusedOnBothRows()
{
    const Plan plan = PlanOf(DocumentOf(kB, kFive).List(), kBIf);
    const PlanSummary summary = SummaryOf(plan);
    QCOMPARE(SidesSet(summary), (std::vector<std::size_t>{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(summary.best, std::vector<std::size_t>{7});
    QCOMPARE(summary.headline[0], "No setting sets every channel. The most is 1 of 2 sides, with 12.5 kHz, oscillator "
                                  "below, crystal 12.8MHz.");
    for (std::size_t row = 0; row < plan.rows.size(); ++row) {
        const std::string spacing = summary.settings[row].spacing;
        bool txRefused = false;
        for (std::size_t k = 0; k < plan.rows[row].refused.size(); ++k) {
            const RefusedWords side = RefusedAt(plan, row, k);
            if (!side.rx) {
                txRefused = true;
                QCOMPARE(side.reason, "off the " + spacing + " kHz grid by 2000 Hz");
            }
        }
        QVERIFY2(txRefused, summary.settings[row].name.c_str());
    }
    QCOMPARE(RefusedLines(PlanIn(plan, PlanFormat::Text), summary.settings[7].name),
             QStringList{"  line 2, B, TX: off the 12.5 kHz grid by 2000 Hz"});
    // The best as a typed setting, and the other side of it.
    const Setting best = summary.settings[7].setting;
    QVERIFY(best.spacing == Spacing::kHz12_5);
    QVERIFY(best.side == OscillatorSide::Below);
    QVERIFY(best.crystal == Crystal::MHz12_8);
    QVERIFY(Other(best.side) == OscillatorSide::Above);
    QVERIFY(Other(OscillatorSide::Above) == OscillatorSide::Below);
    QVERIFY(!summary.settings[3].setting.crystal); // 6.25 kHz: none supports it
    QVERIFY(summary.settings[12].setting.crystal == Crystal::MHz7_68);
}

void DocumentTest::aRefusalCarriesItsFigure()
{
    // 420 MHz at 5 kHz: 84000 = 64 x 1312 + 32.
    const SheetDocument document = DocumentOf("name,tx,rx\nH,420,145.505\n", kFive);
    const Plan& plan = *document.PlanResult();
    QCOMPARE(RefusedAt(plan, 0, 0).reason, "needs N = 1312, past the ten N links");
    QVERIFY(!RefusedAt(plan, 0, 0).rx);
    QCOMPARE(document.CardAt(0).tx->reason.substr(0, 56), "the divide ratio 84000 needs N = 1312, and the ten N lin");
}

void DocumentTest::partsCoverEveryChannelOnce_data()
{
    QTest::addColumn<int>("step");
    QTest::newRow("one at a time") << 1;
    QTest::newRow("a thousand at a time") << 1000;
}

void DocumentTest::partsCoverEveryChannelOnce()
{
    QFETCH(int, step);
    // 2500 channels, every fifth TX 2500 Hz off the 5 kHz grid, every
    // seventh receive only.
    std::string list = "name,tx,rx\n";
    for (int i = 0; i < 2500; ++i) {
        const double mhz = 145.0 + 0.005 * (i % 400) + (i % 5 == 0 ? 0.0025 : 0);
        list += "C" + std::to_string(i) + "," + (i % 7 == 0 ? std::string() : QString::number(mhz, 'f', 4).toStdString()) +
                "," + QString::number(145.0 + 0.005 * (i % 400), 'f', 4).toStdString() + "\n";
    }
    const SheetDocument document = DocumentOf(list, kFive);
    const Plan whole = PlanOf(document.List(), 21.4);
    PlanMaker maker(document.List(), 21.4);
    const auto size = static_cast<std::size_t>(step);
    // The count of what is done after every part: whole spacings of 2500,
    // and a part of the spacing in hand.
    std::size_t spacing = 0;
    std::size_t inHand = 0;
    bool more = true;
    while (more) {
        more = maker.Step(size);
        inHand += std::min(size, 2500 - inHand);
        if (inHand == 2500) {
            ++spacing;
            inHand = 0;
        }
        QCOMPARE(maker.Done(), spacing * 2500 + inHand);
    }
    QCOMPARE(spacing, 7u);
    QCOMPARE(maker.Total(), 7u * 2500);
    const Plan& stepped = maker.Result();
    QCOMPARE(stepped.rows.size(), whole.rows.size());
    for (std::size_t row = 0; row < whole.rows.size(); ++row) {
        QCOMPARE(stepped.rows[row].approved, whole.rows[row].approved);
        QCOMPARE(stepped.rows[row].refused.size(), whole.rows[row].refused.size());
    }
    QCOMPARE(PlanIn(stepped, PlanFormat::Json), PlanIn(whole, PlanFormat::Json));
    // 2500 - 358 receive-only = 2142 transmit; 4642 sides. At 5 kHz above
    // the 500 fifths minus the 72 that are also sevenths are refused.
    QCOMPARE(whole.sides, 4642u);
    QCOMPARE(whole.rows[0].approved, 4642u - 428u);
}

void DocumentTest::planJsonAgreesWithItsText()
{
    for (const auto& [list, ifMHz] : {std::pair{kB, kBIf}, std::pair{kG, 21.4}}) {
        const Plan plan = PlanOf(DocumentOf(list, kFive).List(), ifMHz);
        const std::string text = PlanIn(plan, PlanFormat::Text);
        const QJsonObject json = Json(PlanIn(plan, PlanFormat::Json));
        const PlanSummary summary = SummaryOf(plan);
        QCOMPARE(json["every_side"].toBool(), text.find("Every channel can be set with:") != std::string::npos);
        const QJsonArray settings = json["settings"].toArray();
        QCOMPARE(settings.size(), 14);
        for (qsizetype row = 0; row < settings.size(); ++row) {
            const QString spacing = settings[row]["spacing_khz"].toString();
            QCOMPARE(settings[row]["fittable"].toBool(), spacing != u"6.25" && spacing != u"15");
            QStringList said;
            for (const QJsonValue& side : settings[row]["refused"].toArray())
                said << QStringLiteral("  line %1, %2, %3: %4")
                            .arg(side["line"].toInt())
                            .arg(side["name"].toString(), side["side"].toString(), side["reason"].toString());
            QCOMPARE(said, RefusedLines(text, summary.settings[static_cast<std::size_t>(row)].name));
        }
    }
    // A list that settings set whole: TX and RX 145.5 MHz is on every grid
    // but 15 and 30 kHz, where its oscillator (166.9 MHz above, 124.1 MHz
    // below) is off the grid either side.
    const Plan every = PlanOf(DocumentOf("name,tx,rx\nA,145.5,145.5\n", kFive).List(), 21.4);
    QCOMPARE(Json(PlanIn(every, PlanFormat::Json))["every_side"].toBool(), true);
    QVERIFY(PlanIn(every, PlanFormat::Text).find("Every channel can be set with: 5 kHz, oscillator above") !=
            std::string::npos);
}

void DocumentTest::theTextListsAtMostTwentyASetting_data()
{
    QTest::addColumn<int>("channels");  // TX and RX 100 Hz off every grid: two sides refused
    QTest::addColumn<bool>("receiving"); // and one receive-only channel off it too: one more
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("last");
    QTest::newRow("twenty") << 10 << false << 20 << "  line 11, N9, TX: off the 5 kHz grid by 100 Hz";
    QTest::newRow("twenty-one") << 10 << true << 21 << "  and 1 more; --format csv or json lists them all";
    QTest::newRow("fifty") << 25 << false << 21 << "  and 30 more; --format csv or json lists them all";
}

void DocumentTest::theTextListsAtMostTwentyASetting()
{
    QFETCH(int, channels);
    QFETCH(bool, receiving);
    QFETCH(int, lines);
    std::string list = "name,tx,rx\n";
    for (int i = 0; i < channels; ++i)
        list += "N" + std::to_string(i) + ",145.0001,145.0001\n";
    if (receiving)
        list += "R,,145.0001\n";
    const Plan plan = PlanOf(DocumentOf(list, kFive).List(), 21.4);
    const std::string text = PlanIn(plan, PlanFormat::Text);
    const QStringList refused = RefusedLines(text, SettingName(plan.rows[0]));
    QCOMPARE(refused.size(), lines);
    QTEST(refused.last(), "last");
    QVERIFY(text.find("spacing    oscillator") < text.find("Refused at"));
    QCOMPARE(Json(PlanIn(plan, PlanFormat::Json))["settings"][0]["refused"].toArray().size(),
             2 * channels + (receiving ? 1 : 0));
}

void DocumentTest::everyFrontListsRefusedSidesInOneWording()
{
    // 25 channels 100 Hz off every grid, TX and RX: 50 sides refused at
    // 5 kHz above, each channel's RX side before its TX side. The plan bar
    // and the page take this listing; the text writes the same lines.
    std::string list = "name,tx,rx\n";
    for (int i = 0; i < 25; ++i)
        list += "N" + std::to_string(i) + ",145.0001,145.0001\n";
    const Plan plan = PlanOf(DocumentOf(list, kFive).List(), 21.4);
    const RefusedListing still = RefusedListingOf(plan, 0, true);
    QCOMPARE(still.heading, "Still refused at 5 kHz, oscillator above, crystal 5.12MHz:");
    QCOMPARE(RefusedListingOf(plan, 0).heading, "Refused at 5 kHz, oscillator above, crystal 5.12MHz:");
    QCOMPARE(still.sides.size(), std::size_t{20});
    QCOMPARE(still.sides.front(), "line 2, N0, RX: oscillator off the 5 kHz grid by 100 Hz");
    QCOMPARE(still.sides.back(), "line 11, N9, TX: off the 5 kHz grid by 100 Hz");
    QCOMPARE(still.more, "and 30 more; --format csv or json lists them all");
    QStringList said;
    for (const std::string& side : still.sides)
        said << QString::fromStdString("  " + side);
    said << QString::fromStdString("  " + still.more);
    QCOMPARE(RefusedLines(PlanIn(plan, PlanFormat::Text), SettingName(plan.rows[0])), said);
    // Twenty refused sides are listed whole, with nothing after them.
    const Plan twenty = PlanOf(DocumentOf(list.substr(0, list.find("N10,")), kFive).List(), 21.4);
    QCOMPARE(RefusedListingOf(twenty, 0).sides.size(), std::size_t{20});
    QCOMPARE(RefusedListingOf(twenty, 0).more, "");
}

void DocumentTest::countsAreGrouped()
{
    QCOMPARE(Grouped(0), "0");
    QCOMPARE(Grouped(999), "999");
    QCOMPARE(Grouped(1000), "1,000");
    QCOMPARE(Grouped(99980), "99,980");
    QCOMPARE(Grouped(1234567), "1,234,567");
}

void DocumentTest::jsonIsWhatQtWritesForTheWhole_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::newRow("nine") << QByteArray(kNine.data(), static_cast<qsizetype>(kNine.size()));
    QTest::newRow("names to escape")
        << QByteArray("name,tx,rx\n\"T\tab \\ \"\"q\"\" \xc2\x9b \xe2\x80\xae\",145.5,145.5\n,145.5025,145.5\nx,,\n");
    QTest::newRow("no channels") << QByteArray("name,tx,rx\n");
    QTest::newRow("errors only") << QByteArray("name,tx,rx\na,b,c\nd,e,f\n");
}

void DocumentTest::jsonIsWhatQtWritesForTheWhole()
{
    // Written a part at a time, the JSON is byte for byte QJsonDocument's
    // indented form of the whole, with the C1 controls escaped.
    QFETCH(QByteArray, list);
    const SheetDocument document = DocumentOf(list.toStdString(), kFive);
    for (const std::string& json : {Sheet(document, SheetFormat::Json), PlanIn(*document.PlanResult(), PlanFormat::Json)}) {
        const QJsonObject whole = Json(json);
        QVERIFY(!whole.isEmpty());
        QCOMPARE(json, reports::JsonText(whole));
    }
}

void DocumentTest::headerUnitsAndNames_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::newRow("units in brackets") << QByteArray("Name,TX[MHz],RX[MHz]");
    QTest::newRow("a blank before one") << QByteArray("Name,TX [MHz],RX[MHz]");
    QTest::newRow("a quoted tab") << QByteArray("name,tx,\"RX\t\"");
}

void DocumentTest::headerUnitsAndNames()
{
    QFETCH(QByteArray, header);
    const SheetDocument document = DocumentOf((header + "\nA,145.5,145.6\n").toStdString(), kFive);
    QCOMPARE(document.Cards(), 1u);
    QVERIFY(document.Errors().empty());
    QCOMPARE(document.CardAt(0).rx.heading, "RX 145.6 MHz");
    QCOMPARE(document.CardAt(0).tx->heading, "TX 145.5 MHz");
}

QTEST_MAIN(DocumentTest)
#include "test_document.moc"
