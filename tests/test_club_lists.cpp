// SPDX-License-Identifier: MIT
//
// The exports of the programming software clubs already use (RT Systems,
// AnyTone's and OpenGD77's CPS, KG-UV Commander, CHIRP with its Mode, and
// qdmr's YAML codeplug), each told apart by its header: the channels, RX
// and TX in file order, what is left out and the rows not read, worked out
// by hand from the files in tests/lists/clubs, through `vexlo-links sheet`
// in every format and `plan`; and damaged codeplugs.
#include "CommandRunner.h"

#include "ChannelList.h"

#include <string>

using namespace vexlo;

namespace {

QString Club(const char* file)
{
    return QStringLiteral(VEXLO_LISTS "/clubs/") + QString::fromUtf8(file);
}

// "line|name|RX|TX" for each channel of a sheet's JSON, "-" for no TX.
QStringList Channels(const QJsonObject& sheet)
{
    QStringList channels;
    for (const QJsonValue& c : sheet["channels"].toArray())
        channels << QStringLiteral("%1|%2|%3|%4")
                        .arg(c["line"].toInt())
                        .arg(c["name"].toString(), c["rx_mhz"].toString(),
                             c["tx_mhz"].isNull() ? QStringLiteral("-") : c["tx_mhz"].toString());
    return channels;
}

QStringList LeftOut(const QJsonObject& sheet)
{
    QStringList leftOut;
    for (const QJsonValue& c : sheet["left_out"].toArray())
        leftOut << QStringLiteral("%1|%2|%3").arg(c["line"].toInt()).arg(c["name"].toString(), c["why"].toString());
    return leftOut;
}

const QString kDigital = QStringLiteral("left out: a digital channel (DMR)");

} // namespace

class ClubListsTest : public QObject {
    Q_OBJECT

private slots:
    void readsEachExport_data();
    void readsEachExport();
    void refusesDamagedCodeplugs_data();
    void refusesDamagedCodeplugs();
    void reportsBadRows_data();
    void reportsBadRows();
    void readsFrequenciesToTheHertz_data();
    void readsFrequenciesToTheHertz();
    void namesAPlainTableNoExport();
    void passesOverTabs();
    void readsAHundredThousandChannelCodeplug();
};

void ClubListsTest::readsEachExport_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("note");       // the heading's, empty for none
    QTest::addColumn<QStringList>("channels");
    QTest::addColumn<QStringList>("leftOut");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<int>("sides");

    // RT Systems: TX given and agreeing (North), formed from an offset in
    // MHz (Link: 433 + 1.6; Far: 439.9 - 5), simplex with "0 Hz", a split,
    // and 145.7 - 600 kHz = 145.1, not the 145.2 written.
    QTest::newRow("RT Systems") << Club("rt-systems.csv") << "read as an RT Systems export"
                                << QStringList{"2|North|145.6|145", "3|Link|433|434.6", "4|Calling|145.5|145.5",
                                               "5|Cross|145.75|146.35", "7|Far|439.9|434.9"}
                                << QStringList{}
                                << QStringList{"6|Transmit Frequency|145.2 MHz disagrees with Offset Frequency "
                                               "'600 kHz' and Offset Direction 'Minus', which give 145.1 MHz"}
                                << 10;
    // AnyTone: every field quoted, CRLF, a comma within a quoted name, a
    // mixed channel of each kind, and PTT Prohibit On for receive only.
    QTest::newRow("AnyTone") << Club("anytone-channel.csv") << "read as an AnyTone CPS export; 2 digital channels left out"
                             << QStringList{"2|Club FM|145.6|145", "4|Mixed, A|439|439", "6|Marine 16|156.8|-"}
                             << QStringList{"3|DMR TG 9|" + kDigital, "5|Mixed D|" + kDigital} << QStringList{} << 5;
    // OpenGD77: frequencies after a tab, Rx Only Yes, a split.
    QTest::newRow("OpenGD77") << Club("opengd77-channels.csv") << "read as an OpenGD77 CPS export; 1 digital channel left out"
                              << QStringList{"2|Club FM|145.6|145", "4|Airband|118.1|-", "5|Split|145.75|146.35"}
                              << QStringList{"3|Hotspot|" + kDigital} << QStringList{} << 5;
    // KG-UV Commander: an empty TX Freq for receive only.
    QTest::newRow("KG-UV Commander") << Club("kg-uv-commander.csv") << "read as a KG-UV Commander export"
                                     << QStringList{"2|Relay|145.6|145", "3|Weather|162.55|-", "4|Simplex|146.5|146.5"}
                                     << QStringList{} << QStringList{} << 5;
    // CHIRP's Mode: DV is D-STAR, DN is C4FM; NFM and FM are analogue.
    QTest::newRow("CHIRP with Mode") << Club("chirp-modes.csv") << "2 digital channels left out"
                                     << QStringList{"2|Rep north|145.6|145", "5|Listen|145.5|-"}
                                     << QStringList{"3|D-STAR|left out: a digital channel (D-STAR)",
                                                    "4|Fusion|left out: a digital channel (C4FM)"}
                                     << QStringList{} << 3;
    // qdmr: 145.59999999999999 is 145.6 and 146.34999999999999 is 146.35
    // to the nearest hertz; 145 is a whole number of MHz; "156.8 MHz" a
    // string with its unit; rxOnly true has no TX side.
    QTest::newRow("qdmr") << Club("qdmr-codeplug.yaml") << "read as a qdmr codeplug; 1 digital channel left out"
                          << QStringList{"18|Club FM|145.6|145", "40|Marine 16|156.8|-", "47|Split|145.75|146.35"}
                          << QStringList{"29|DMR TG 9|" + kDigital} << QStringList{} << 5;
    // A frequency that is no number is reported on its own line; the
    // channels around it are read.
    QTest::newRow("qdmr, a frequency no number")
        << Club("damaged-qdmr-frequency.yaml") << "read as a qdmr codeplug"
        << QStringList{"3|Club FM|145.6|145", "13|Simplex|146.5|146.5"} << QStringList{}
        << QStringList{"11|rxFrequency|'one four five' is no frequency: a number in MHz, or one with its unit such as "
                       "145.6 MHz"}
        << 4;
}

void ClubListsTest::readsEachExport()
{
    QFETCH(QString, file);
    QFETCH(QString, note);
    QFETCH(QStringList, channels);
    QFETCH(QStringList, leftOut);
    QFETCH(QStringList, errors);
    QFETCH(int, sides);

    const CommandResult json = RunCommand({"sheet", file, "--format", "json"});
    QCOMPARE(Channels(json.Json()), channels);
    QCOMPARE(LeftOut(json.Json()), leftOut);
    QCOMPARE(Errors(json.Json()), errors);
    QCOMPARE(json.Json()["list_note"].toString(), note);
    QCOMPARE(json.status, errors.isEmpty() ? json.status : 2);
    // Written a part at a time, yet byte for byte what QJsonDocument writes
    // for the whole: format, left_out and list_note in its order of keys.
    QCOMPARE(json.out, QString::fromUtf8(QJsonDocument(json.Json()).toJson(QJsonDocument::Indented)));

    // The heading says it in every format that has one; the CSV, which has
    // none, on standard error, where every format says it.
    // Text and HTML follow LC_NUMERIC: these are the English full stops.
    const QString c = QStringLiteral("C.UTF-8");
    const CommandResult text = RunCommand({"sheet", file}, c);
    QVERIFY2(text.out.section(u'\n', 1, 1) == "Note: " + note, qPrintable(text.out));
    for (const QString& line : leftOut)
        QVERIFY2(text.out.contains("line " + line.section(u'|', 0, 0) + ", " + line.section(u'|', 1, 1) + ": " +
                                   line.section(u'|', 2)),
                 qPrintable(text.out));
    QVERIFY(RunCommand({"sheet", file, "--format", "html"}, c).out.contains("<p>Note: " + note + "</p>"));
    const CommandResult csv = RunCommand({"sheet", file, "--format", "csv"});
    QVERIFY2(csv.err.contains("vexlo-links: " + file + ": " + note + "\n"), qPrintable(csv.err));
    QCOMPARE(csv.out.count(u'\n'), 1 + sides);

    // The plan counts the sides of the channels read, and no digital one.
    const CommandResult plan = RunCommand({"plan", file}, c);
    QVERIFY2(plan.out.startsWith(QStringLiteral("Plan for %1: %2 channels, %3 sides, IF 21.4 MHz\nNote: %4\n")
                                     .arg(file)
                                     .arg(channels.size())
                                     .arg(sides)
                                     .arg(note)),
             qPrintable(plan.out));
    const QJsonObject planJson = RunCommand({"plan", file, "--format", "json"}).Json();
    QCOMPARE(planJson["sides"].toInt(), sides);
    QCOMPARE(LeftOut(planJson), leftOut);
    QCOMPARE(planJson["list_note"].toString(), note);
    // The export read, where it was one; a CHIRP export names none.
    const QString format = note.startsWith("read as ") ? note.section(u';', 0, 0).mid(8) : QString();
    QCOMPARE(json.Json()["format"].toString(), format);
    QCOMPARE(planJson["format"].toString(), format);
    QCOMPARE(RunCommand({"plan", file, "--format", "json"}).out,
             QString::fromUtf8(QJsonDocument(planJson).toJson(QJsonDocument::Indented)));
}

void ClubListsTest::refusesDamagedCodeplugs_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("said");
    // txFrequency at the indent of analog: is a key of the entry; rxOnly
    // under it, deeper, cannot follow the value 145.
    QTest::newRow("bad indent") << Club("damaged-qdmr-indent.yaml") << "line 8 is not YAML: illegal map value";
    QTest::newRow("no channels") << Club("damaged-qdmr-no-channels.yaml")
                                 << "the file is YAML, but no qdmr codeplug: it has no channels: list";
    QTest::newRow("not a codeplug") << Club("not-a-codeplug.yaml")
                                    << "the file is YAML, but no qdmr codeplug: it has no channels: list";
    QTest::newRow("a list at the top") << Club("not-a-codeplug-list.yaml")
                                       << "the file is YAML, but no qdmr codeplug: it has no channels: list";
}

void ClubListsTest::refusesDamagedCodeplugs()
{
    QFETCH(QString, file);
    QFETCH(QString, said);
    for (const char* command : {"sheet", "plan"}) {
        const CommandResult result = RunCommand({command, file});
        QCOMPARE(result.out, QString());
        QCOMPARE(result.err, "vexlo-links: " + file + ": not a channel list: " + said + "\n");
        QCOMPARE(result.status, 2);
    }
}

void ClubListsTest::reportsBadRows_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("error");
    const QByteArray rt = ",Receive Frequency,Transmit Frequency,Offset Frequency,Offset Direction,Name\n";
    QTest::newRow("RT Systems offset without its unit")
        << rt + "1,145.6,,600,Minus,A\n" << "2|Offset Frequency|'600' is no offset with its unit, such as 600 kHz";
    QTest::newRow("RT Systems split without TX")
        << rt + "1,145.6,,,Split,A\n"
        << "2|Transmit Frequency|a split channel gives its TX frequency here, and this row gives none";
    QTest::newRow("RT Systems simplex TX not RX")
        << rt + "1,145.6,145.5,0 Hz,Simplex,A\n"
        << "2|Transmit Frequency|145.5 MHz disagrees with Offset Frequency '0 Hz' and Offset Direction 'Simplex', "
           "which give 145.6 MHz";
    QTest::newRow("RT Systems unknown direction")
        << rt + "1,145.6,,600 kHz,Up,A\n"
        << "2|Offset Direction|unknown offset direction 'Up': an RT Systems export writes Plus, Minus, Simplex or Split";
    const QByteArray gd = "Channel Number,Channel Name,Channel Type,Rx Frequency,Tx Frequency,Rx Only\n";
    QTest::newRow("OpenGD77 unknown type") << gd + "1,A,FM,145.6,145.6,No\n"
                                           << "2|Channel Type|unknown channel type 'FM': Analogue or Digital was expected";
    QTest::newRow("OpenGD77 Rx Only neither") << gd + "1,A,Analogue,145.6,145.6,Maybe\n"
                                              << "2|Rx Only|'Maybe' is neither Yes nor No";
    QTest::newRow("qdmr rxOnly neither")
        << QByteArray("channels:\n  - analog: {name: A, rxFrequency: 145.6, txFrequency: 145, rxOnly: perhaps}\n")
        << "2|rxOnly|'perhaps' is neither true nor false";
    QTest::newRow("qdmr no txFrequency") << QByteArray("channels:\n  - analog:\n      name: A\n      rxFrequency: 145.6\n")
                                         << "2|txFrequency|the channel has no txFrequency";
    QTest::newRow("qdmr neither analog nor digital")
        << QByteArray("channels:\n  - m17: {name: A}\n")
        << "2|channels|'m17' is no channel this program reads: a qdmr codeplug's channel is an analog: or a digital: map";
}

void ClubListsTest::reportsBadRows()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, error);
    const lists::ChannelList read = lists::ReadChannelList(std::string_view(list.constData(), list.size()));
    QStringList errors;
    for (const lists::RowError& e : read.errors)
        errors << QStringLiteral("%1|%2|%3").arg(e.line).arg(QString::fromStdString(e.column),
                                                             QString::fromStdString(e.message));
    QCOMPARE(errors, QStringList{error});
    QVERIFY(read.channels.empty());
}

void ClubListsTest::readsFrequenciesToTheHertz_data()
{
    QTest::addColumn<QByteArray>("rx");
    // Each is 145.6 MHz to the nearest hertz: 0.1456 GHz is 145600000.00000003
    // Hz as a binary fraction, and 145.6000004 MHz is 0.4 Hz above it.
    QTest::newRow("binary fraction") << QByteArray("145.59999999999999");
    QTest::newRow("below a hertz") << QByteArray("145.6000004");
    QTest::newRow("MHz") << QByteArray("145.6 MHz");
    QTest::newRow("kHz") << QByteArray("145600 kHz");
    QTest::newRow("Hz") << QByteArray("145600000 Hz");
    QTest::newRow("GHz") << QByteArray("0.1456 GHz");
}

void ClubListsTest::readsFrequenciesToTheHertz()
{
    QFETCH(QByteArray, rx);
    const QByteArray codeplug = "channels:\n  - analog: {name: A, rxFrequency: " + rx + ", txFrequency: 145}\n";
    const lists::ChannelList list = lists::ReadChannelList(std::string_view(codeplug.constData(), codeplug.size()));
    QCOMPARE(list.channels.size(), std::size_t{1});
    QVERIFY2(list.channels[0].rxMHz == 145.6, qPrintable(QString::number(list.channels[0].rxMHz, 'g', 17))); // exactly 145.6's double
}

void ClubListsTest::namesAPlainTableNoExport()
{
    // KG-UV Commander writes RX Freq and TX Freq so; a table that writes
    // them otherwise is a plain table, as before, and its heading says so.
    const std::string table = "name,rx freq,tx freq,comment\nA,145.6,145,x\n";
    const lists::ChannelList list = lists::ReadChannelList(table);
    QCOMPARE(list.channels.size(), std::size_t{1});
    QCOMPARE(list.format, std::string());
    // RT Systems leaves the memory location's header empty; a table that
    // names it is none of its exports.
    const std::string named = "Location,Receive Frequency,Transmit Frequency,Offset Frequency,Offset Direction\n"
                              "1,145.6,145,600 kHz,Minus\n";
    QVERIFY_THROWS_EXCEPTION(lists::NotAChannelList, lists::ReadChannelList(named));
}

void ClubListsTest::passesOverTabs()
{
    // OpenGD77's CPS may write a tab before any value, not only a number:
    // libcsv passes over blanks around a field that is not quoted.
    const std::string list = "Channel Number,Channel Name,Channel Type,Rx Frequency,Tx Frequency,Rx Only\n"
                             "\t1,\tClub,\tAnalogue,\t145.6,\t145,\tYes\n";
    const lists::ChannelList read = lists::ReadChannelList(list);
    QCOMPARE(read.errors.size(), std::size_t{0});
    QCOMPARE(read.channels.size(), std::size_t{1});
    QCOMPARE(read.channels[0].name, std::string("Club"));
    QVERIFY(!read.channels[0].txMHz);
}

void ClubListsTest::readsAHundredThousandChannelCodeplug()
{
    // Block style, as qdmr writes it, with a field it does not read.
    std::string codeplug = "version: 0.12.0\nchannels:\n";
    const auto add = [&](std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            codeplug += "  - analog:\n      id: ch" + std::to_string(i) +
                        "\n      name: Repeater\n      rxFrequency: 145.6\n      txFrequency: 145\n"
                        "      rxOnly: false\n      bandwidth: Wide\n";
    };
    add(lists::kMaxChannels);
    QVERIFY(codeplug.size() < lists::kMaxListBytes);
    const lists::ChannelList list = lists::ReadChannelList(codeplug);
    QCOMPARE(list.channels.size(), lists::kMaxChannels);
    QCOMPARE(list.channels.back().line, 3 + 7 * static_cast<std::int64_t>(lists::kMaxChannels - 1));
    add(1);
    QVERIFY_THROWS_EXCEPTION(lists::NotAChannelList, lists::ReadChannelList(codeplug));
}

QTEST_GUILESS_MAIN(ClubListsTest)
#include "test_club_lists.moc"
