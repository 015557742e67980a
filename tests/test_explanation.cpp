// SPDX-License-Identifier: MIT
//
// Reasons, nearest channels, other choices and links read back, against
// figures worked by hand from the link rules: a channel is a whole multiple
// of the spacing in hertz, its ratio k splits into N = k div 64 and
// A = k mod 64, and the links hold it when N <= 1023 and A <= N. Below
// N = 63 only the ratios 64 N .. 65 N are reachable.
#include "Explanation.h"
#include "NumberTexts.h"

#include <QTest>

using namespace vexlo;

namespace {

constexpr int k5 = 0, k625 = 1, k10 = 2, k125 = 3, k15 = 4, k25 = 5, k30 = 6;
constexpr int kAbove = 0, kBelow = 1;

LinkQuestion Tx(double mhz, int spacing)
{
    return {false, mhz, spacing, 0, kAbove, std::nullopt};
}

LinkQuestion Rx(double mhz, double ifMHz, int side, int spacing)
{
    return {true, mhz, spacing, ifMHz, side, std::nullopt};
}

QString Text(const std::optional<ChannelSuggestion>& s, bool oscillator = false)
{
    return s ? QString::fromStdString(MHzText(oscillator ? s->oscillatorMHz : s->mhz)) : QStringLiteral("none");
}

QString Join(const std::vector<const char*>& names)
{
    QStringList list;
    for (const char* name : names)
        list << QString::fromLatin1(name);
    return list.join(u' ');
}

} // namespace

Q_DECLARE_METATYPE(LinkQuestion)

class ExplanationTest : public QObject {
    Q_OBJECT

private slots:
    void reasonsAndNearestChannels_data();
    void reasonsAndNearestChannels();
    void receiveSideNearestAreRxFrequencies_data();
    void receiveSideNearestAreRxFrequencies();
    void otherChoices();
    void decodingGivesTheChannelBack_data();
    void decodingGivesTheChannelBack();
    void decodingABoard();
    void suggestionsTypedBackAreApproved();
};

void ExplanationTest::reasonsAndNearestChannels_data()
{
    QTest::addColumn<LinkQuestion>("question");
    QTest::addColumn<bool>("approved");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("below");
    QTest::addColumn<QString>("above");

    // 147 352 000 = 29470 * 5000 + 2000; 29470 and 29471 are gapless.
    QTest::newRow("off grid") << Tx(147.352, k5) << false
                              << "147.352 MHz is off the 5 kHz channel grid: 2000 Hz above the channel at 147.35 MHz,"
                                 " and only a channel or 1 Hz above one can be set"
                              << "147.35" << "147.355";
    // 400 000 000 / 5000 = 80000 = 64 * 1250; the top is 65535 * 5000.
    QTest::newRow("N past ten links") << Tx(400, k5) << false
                                      << "the divide ratio 80000 needs N = 1250, and the ten N links hold at most 1023"
                                      << "327.675" << "none";
    // 1 150 000 / 5000 = 230 = 64 * 3 + 38: below is 65 * 3 = 195, above 64 * 4 = 256.
    QTest::newRow("A above N") << Tx(1.15, k5) << false
                               << "A = 38 exceeds N = 3: a 64/65 divider cannot swallow more pulses than N" << "0.975"
                               << "1.28";
    QTest::newRow("negative") << Tx(-5, k5) << false
                              << "-5 MHz is not a frequency the links can reach: it is negative" << "none" << "0";
    // -0.7 Hz rounds to -1 Hz, not to a zero that every link ON would set.
    QTest::newRow("-0.7 Hz") << Tx(-0.0000007, k5) << false
                             << "-7E-7 MHz is not a frequency the links can reach: it is negative" << "none" << "0";
    QTest::newRow("2^31 Hz and more") << Tx(2200, k5) << false
                                      << "2200 MHz is not a frequency the links can reach: it is 2^31 Hz or more"
                                      << "327.675" << "none";
    // 100 Hz: channel 0 below; ratio 1 has A = 1 > N = 0, so 64 is next.
    QTest::newRow("bottom of the range") << Tx(0.0001, k5) << false
                                         << "0.0001 MHz is off the 5 kHz channel grid: 100 Hz above the channel at 0 MHz,"
                                            " and only a channel or 1 Hz above one can be set"
                                         << "0" << "0.32";
    // 409 600 000 / 6250 = 65536 = 64 * 1024; 65535 * 6250 = 409 593 750.
    QTest::newRow("top of the range at 6.25") << Tx(409.6, k625) << false
                                              << "the divide ratio 65536 needs N = 1024, and the ten N links hold at most 1023"
                                              << "409.59375" << "none";
    // 8 250 000 / 12500 = 660 = 64 * 10 + 20: 650 * 12500 below, 704 * 12500 above.
    QTest::newRow("across the gap at 12.5") << Tx(8.25, k125) << false
                                            << "A = 20 exceeds N = 10: a 64/65 divider cannot swallow more pulses than N"
                                            << "8.125" << "8.8";
    // 20 155 000 / 5000 = 4031 = 64 * 62 + 63, A > N: below N = 63 only
    // 64 N .. 65 N hold, so 4030 = 65 * 62 below and 4032 = 64 * 63 above.
    QTest::newRow("where only 64 N .. 65 N hold") << Tx(20.1556, k5) << false
                                                   << "20.1556 MHz is off the 5 kHz channel grid: 600 Hz above the channel"
                                                      " at 20.155 MHz, and only a channel or 1 Hz above one can be set"
                                                   << "20.15" << "20.16";
    // 327 672 500 / 5000 = 65534.5; 65535 = 64 * 1023 + 63 is the last
    // ratio the links hold.
    QTest::newRow("the highest channel above") << Tx(327.6725, k5) << false
                                               << "327.6725 MHz is off the 5 kHz channel grid: 2500 Hz above the channel"
                                                  " at 327.67 MHz, and only a channel or 1 Hz above one can be set"
                                               << "327.67" << "327.675";
    // 147 350 000 / 5000 = 29470 = 64 * 460 + 30.
    QTest::newRow("approved") << Tx(147.35, k5) << true << "divide ratio 29470 = 64 \u00d7 460 + 30: N = 460, A = 30"
                              << "none" << "none";
    QTest::newRow("1 Hz above") << Tx(147.350001, k5) << true
                                << "divide ratio 29470 = 64 \u00d7 460 + 30: N = 460, A = 30" << "none" << "none";
}

void ExplanationTest::reasonsAndNearestChannels()
{
    QFETCH(LinkQuestion, question);
    const Explanation e = Explain(question);
    QFETCH(bool, approved);
    QCOMPARE(e.Approved(), approved);
    QTEST(QString::fromStdString(Reason(e)), "reason");
    QTEST(Text(e.nearestBelow), "below");
    QTEST(Text(e.nearestAbove), "above");
}

void ExplanationTest::receiveSideNearestAreRxFrequencies_data()
{
    QTest::addColumn<LinkQuestion>("question");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("below");
    QTest::addColumn<QString>("belowOscillator");
    QTest::addColumn<QString>("above");
    QTest::addColumn<QString>("aboveOscillator");

    // Above: the oscillator is 169.352, 2000 Hz above 169.35; RX = LO - IF.
    QTest::newRow("above") << Rx(147.952, 21.4, kAbove, k5)
                           << "the local oscillator at 169.352 MHz is off the 5 kHz channel grid: 2000 Hz above the"
                              " channel at 169.35 MHz, and only a channel or 1 Hz above one can be set"
                           << "147.95" << "169.35" << "147.955" << "169.355";
    // Below: the oscillator is 126.552; RX = LO + IF.
    QTest::newRow("below") << Rx(147.952, 21.4, kBelow, k5)
                           << "the local oscillator at 126.552 MHz is off the 5 kHz channel grid: 2000 Hz above the"
                              " channel at 126.55 MHz, and only a channel or 1 Hz above one can be set"
                           << "147.95" << "126.55" << "147.955" << "126.555";
    // Above with an oscillator at 1.15 MHz (ratio 230, A = 38 > N = 3):
    // the oscillator channels 0.975 and 1.28 MHz, RX = LO - 0.5.
    QTest::newRow("above across the gap") << Rx(0.65, 0.5, kAbove, k5)
                                          << "A = 38 exceeds N = 3: a 64/65 divider cannot swallow more pulses than N"
                                          << "0.475" << "0.975" << "0.78" << "1.28";
    // The oscillator 145.0001 MHz + 1E18 MHz is far beyond the links. The
    // highest channel, 327.675 MHz, would be RX -1E18 MHz, which typed back
    // gives an oscillator of 0 MHz, not that channel: nothing is offered.
    QTest::newRow("an absurd IF") << Rx(145.0001, 1e18, kAbove, k5)
                                  << "the local oscillator at 1E18 MHz is not a frequency the links can reach: it is 2^31"
                                     " Hz or more"
                                  << "none" << "none" << "none" << "none";
}

void ExplanationTest::receiveSideNearestAreRxFrequencies()
{
    QFETCH(LinkQuestion, question);
    const Explanation e = Explain(question);
    QVERIFY(!e.Approved());
    QTEST(QString::fromStdString(Reason(e)), "reason");
    QTEST(Text(e.nearestBelow), "below");
    QTEST(Text(e.nearestBelow, true), "belowOscillator");
    QTEST(Text(e.nearestAbove), "above");
    QTEST(Text(e.nearestAbove, true), "aboveOscillator");
}

void ExplanationTest::otherChoices()
{
    // 147 350 000 Hz divides by 5, 6.25, 10, 12.5 and 25 kHz; at 15 and 30
    // kHz it leaves 5 and 20 kHz over.
    QCOMPARE(Explain(Tx(147.35, k15)).workingSpacings, (std::vector<int>{k5, k625, k10, k125, k25}));
    QCOMPARE(Explain(Tx(147.352, k5)).workingSpacings, std::vector<int>{});
    // 147.33 MHz: 29466 * 5, 14733 * 10, 9822 * 15 and 4911 * 30 kHz; 6.25,
    // 12.5 and 25 kHz leave 5000 Hz over.
    QCOMPARE(Explain(Tx(147.33, k5)).workingSpacings, (std::vector<int>{k5, k10, k15, k30}));

    // RX 147.949 with IF 0.001: above gives 147.95 (a channel), below
    // 147.948 (3000 Hz off).
    QCOMPARE(Explain(Rx(147.949, 0.001, kAbove, k5)).otherSideWorks, std::optional<bool>(false));
    QCOMPARE(Explain(Rx(147.949, 0.001, kBelow, k5)).otherSideWorks, std::optional<bool>(true));
    QCOMPARE(Explain(Tx(147.35, k5)).otherSideWorks, std::nullopt);

    // 12.5 kHz wants the 12.8 MHz crystal; nothing supports 6.25 kHz.
    LinkQuestion q = Tx(147.35, k125);
    q.crystalIndex = 0;
    Explanation e = Explain(q);
    QCOMPARE(e.spacingSupported, std::optional<bool>(false));
    QCOMPARE(e.supportingCrystals, std::vector<int>{2});
    q.spacingIndex = k625;
    QCOMPARE(Explain(q).supportingCrystals, std::vector<int>{});
    q.spacingIndex = k5;
    QCOMPARE(Explain(q).spacingSupported, std::optional<bool>(true));
    QCOMPARE(Explain(Tx(147.35, k5)).spacingSupported, std::nullopt);
}

void ExplanationTest::decodingGivesTheChannelBack_data()
{
    QTest::addColumn<double>("mhz");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<qint64>("channelHz");

    QTest::newRow("147.35 at 5") << 147.35 << k5 << Q_INT64_C(147350000);
    QTest::newRow("147.35 at 6.25") << 147.35 << k625 << Q_INT64_C(147350000);
    QTest::newRow("147.35 at 10") << 147.35 << k10 << Q_INT64_C(147350000);
    QTest::newRow("147.35 at 12.5") << 147.35 << k125 << Q_INT64_C(147350000);
    QTest::newRow("147.33 at 15") << 147.33 << k15 << Q_INT64_C(147330000);
    QTest::newRow("147.35 at 25") << 147.35 << k25 << Q_INT64_C(147350000);
    QTest::newRow("147.33 at 30") << 147.33 << k30 << Q_INT64_C(147330000);
    QTest::newRow("1 Hz above a channel") << 147.350001 << k5 << Q_INT64_C(147350000);
    QTest::newRow("zero") << 0.0 << k5 << Q_INT64_C(0);
    QTest::newRow("top at 5") << 327.675 << k5 << Q_INT64_C(327675000);
    QTest::newRow("top at 30") << 1966.05 << k30 << Q_INT64_C(1966050000);
    QTest::newRow("first of a gap at 12.5") << 8.125 << k125 << Q_INT64_C(8125000);
    QTest::newRow("4032: first gapless ratio") << 20.16 << k5 << Q_INT64_C(20160000);
}

void ExplanationTest::decodingGivesTheChannelBack()
{
    QFETCH(double, mhz);
    QFETCH(int, spacing);
    QFETCH(qint64, channelHz);
    const Explanation e = Explain(Tx(mhz, spacing));
    QVERIFY(e.Approved());
    const DecodedLinks d = DecodeLinks(e.links, spacing);
    QVERIFY(d.divides);
    QCOMPARE(d.hertz, channelHz);
}

void ExplanationTest::decodingABoard()
{
    // A5 A0 N9 N5 N4 N1 N0 ON: A = 011110 = 30, N = 0111001100 = 460.
    const auto store = StoreFromNames({"A5", "a0", "N9", "N5", "N4", "N1", "N0"});
    QVERIFY(store);
    QCOMPARE(QString::fromStdString(LinkPicture(*store)), QStringLiteral("A5 -- -- -- -- A0 | N9 -- -- -- N5 N4 -- -- N1 N0"));
    QCOMPARE(Join(LinksOn(*store)), QStringLiteral("A5 A0 N9 N5 N4 N1 N0"));
    DecodedLinks d = DecodeLinks(*store, k5);
    QCOMPARE(d.split.N, 460);
    QCOMPARE(d.split.A, 30);
    QCOMPARE(d.ratio, Q_INT64_C(29470));
    QCOMPARE(QString::fromStdString(MHzText(d.mhz)), QStringLiteral("147.35"));

    // As a receiver's oscillator: 147.35 - 21.4 above, 147.35 + 21.4 below.
    d = DecodeLinks(*store, k5, true, 21.4, kAbove);
    QCOMPARE(QString::fromStdString(MHzText(d.receiveMHz)), QStringLiteral("125.95"));
    d = DecodeLinks(*store, k5, true, 21.4, kBelow);
    QCOMPARE(QString::fromStdString(MHzText(d.receiveMHz)), QStringLiteral("168.75"));

    // No link ON: every counter bit set, N = 1023 and A = 63.
    d = DecodeLinks(*StoreFromNames({}), k5);
    QCOMPARE(d.ratio, Q_INT64_C(65535));
    QVERIFY(d.divides);

    // All ON but A0: A = 1, N = 0, which no 64/65 divider can do.
    d = DecodeLinks(*StoreFromNames({"A5", "A4", "A3", "A2", "A1", "N9", "N8", "N7", "N6", "N5", "N4", "N3", "N2",
                                     "N1", "N0"}),
                    k5);
    QVERIFY(!d.divides);
    QCOMPARE(QString::fromStdString(d.reason),
             QStringLiteral("A = 1 exceeds N = 0: a 64/65 divider cannot swallow more pulses than N"));

    QVERIFY(!StoreFromNames({"A6"}));
    QVERIFY(!StoreFromNames({"N10"}));
    QVERIFY(!StoreFromNames({"B1"}));
}

void ExplanationTest::suggestionsTypedBackAreApproved()
{
    // Every suggestion, written as the window writes it and read back, is
    // approved on the channel it names; RX with an IF of many digits too.
    const TFormatSettings comma{","};
    for (const TFormatSettings& settings : {TFormatSettings{}, comma}) {
        FormatSettings = settings;
        for (int spacing = 0; spacing < 7; ++spacing) {
            for (double mhz : {0.0123, 1.15, 8.25, 147.352, 400.0, 2000.0}) {
                for (const LinkQuestion& q : {Tx(mhz, spacing), Rx(mhz, 21.412345678, kAbove, spacing),
                                              Rx(mhz, 0.4550001, kBelow, spacing)}) {
                    const Explanation e = Explain(q);
                    for (const auto& s : {e.nearestBelow, e.nearestAbove}) {
                        if (!s)
                            continue;
                        LinkQuestion typed = q;
                        typed.mhz = static_cast<double>(StrToFloat(MHzText(s->mhz)));
                        QVERIFY2(Explain(typed).Approved(), qPrintable(QString::fromStdString(MHzText(s->mhz))));
                    }
                    QVERIFY(e.Approved() || e.nearestBelow || e.nearestAbove);
                }
            }
        }
    }
    FormatSettings = {};
}

QTEST_APPLESS_MAIN(ExplanationTest)
#include "test_explanation.moc"
