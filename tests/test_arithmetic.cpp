// SPDX-License-Identifier: MIT
//
// The link arithmetic against figures worked by hand: the divide ratio is the
// frequency in hertz over the spacing in hertz, N = ratio div 64 and
// A = ratio mod 64, and a link is ON where its bit is 0.
#include "LinkArithmetic.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace vexlo;

namespace {

// The links that are ON, named as on the window, A5 first and N0 last.
QString LinksOn(const LinkStore& store)
{
    // The store keeps A0 to A5 at indexes 0 to 5 and N0 to N9 at 6 to 15. Both loops run downwards
    // to give the order in which the tests write the links.
    QStringList on;
    for (int bit = 5; bit >= 0; --bit)
        if (store[static_cast<std::size_t>(bit)] == 0)
            on << QStringLiteral("A%1").arg(bit);
    for (int bit = 9; bit >= 0; --bit)
        if (store[static_cast<std::size_t>(6 + bit)] == 0)
            on << QStringLiteral("N%1").arg(bit);
    return on.join(u' ');
}

// A megahertz figure as the program reads it: through extended precision
// into a double.
double Mhz(long double mhz)
{
    return static_cast<double>(mhz);
}

// After approval: the split into N and A, and the links it turns ON.
void ExpectLinks(CalculatorState& state, int n, int a, const QString& linksOn)
{
    // Needs a CheckIfPossible before it, which fills IntFreq and IntSpacing. The split is tested
    // for a value before it is read. A failure returns from this helper only, so callers make it
    // their last step.
    const auto split = SplitRatio(state.IntFreq, state.IntSpacing);
    QVERIFY(split);
    QCOMPARE(split->N, n);
    QCOMPARE(split->A, a);
    QVERIFY(state.SplitDivider());
    QCOMPARE(LinksOn(state.Storage), linksOn);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

} // namespace

// The tests need no window and no application object. Each builds its own CalculatorState, so none
// depends on the order they run in.
class ArithmeticTest : public QObject {
    Q_OBJECT

private slots:
    void transmitFrequencies_data();
    void transmitFrequencies();
    void localOscillator_data();
    void localOscillator();
    void halfHertzTiesGoToEven_data();
    void halfHertzTiesGoToEven();
    void spacingInWholeHertz();
    void refusalKeepsLastApprovedLinks();
    void storeUsesUpTheCounters();
};

// In refused rows n, a and linksOn are only fillers, since the test returns before it reads them.
// In an approved row an empty linksOn is a real expectation: no link is ON.
void ArithmeticTest::transmitFrequencies_data()
{
    QTest::addColumn<double>("mhz");
    QTest::addColumn<double>("spacingKHz");
    QTest::addColumn<bool>("approved");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("a");
    QTest::addColumn<QString>("linksOn");

    // 147 350 000 / 5000 = 29470 = 460 * 64 + 30
    QTest::newRow("147.350 at 5") << Mhz(147.350L) << 5.0 << true << 460 << 30 << "A5 A0 N9 N5 N4 N1 N0";
    // 147 350 000 / 6250 = 23576 = 368 * 64 + 24; 368 = 0b0101110000, 24 = 0b011000
    QTest::newRow("147.350 at 6.25") << Mhz(147.350L) << 6.25 << true << 368 << 24
                                     << "A5 A2 A1 A0 N9 N7 N3 N2 N1 N0";
    // 147 350 000 = 9823 * 15 000 + 5000, so the frequency lies between two channels.
    QTest::newRow("147.350 at 15: 5 kHz off") << Mhz(147.350L) << 15.0 << false << 0 << 0 << "";
    QTest::newRow("147.350 at 30: 20 kHz off") << Mhz(147.350L) << 30.0 << false << 0 << 0 << "";
    // A remainder of 1 Hz is still accepted and the ratio stays 29470. The next two rows mark the
    // limits: a remainder of 2 is refused, and so is 1 Hz below the channel, where the remainder
    // is 4999.
    QTest::newRow("1 Hz above a channel") << Mhz(147.350001L) << 5.0 << true << 460 << 30
                                          << "A5 A0 N9 N5 N4 N1 N0";
    QTest::newRow("2 Hz above a channel") << Mhz(147.350002L) << 5.0 << false << 0 << 0 << "";
    QTest::newRow("1 Hz below a channel") << Mhz(147.349999L) << 5.0 << false << 0 << 0 << "";
    QTest::newRow("zero: every link ON") << 0.0 << 5.0 << true << 0 << 0
                                         << "A5 A4 A3 A2 A1 A0 N9 N8 N7 N6 N5 N4 N3 N2 N1 N0";
    // The largest ratio the links hold: 65535 = 1023 * 64 + 63, every link OFF.
    QTest::newRow("327.675 at 5: largest ratio") << Mhz(327.675L) << 5.0 << true << 1023 << 63 << "";
    // 327 680 000 / 5000 = 65536 = 1024 * 64 + 0, one step past the largest ratio.
    QTest::newRow("327.680 at 5: N needs 11 bits") << Mhz(327.680L) << 5.0 << false << 0 << 0 << "";
    // 400 000 000 / 5000 = 80000 = 1250 * 64, a whole ratio, but N is above the 1023 that ten
    // links can hold.
    QTest::newRow("400 at 5: N = 1250") << 400.0 << 5.0 << false << 0 << 0 << "";
    // A 64/65 prescaler swallows at most N pulses: A must not exceed N.
    QTest::newRow("20.475 at 5: A = N = 63") << Mhz(20.475L) << 5.0 << true << 63 << 63 << "N9 N8 N7 N6";
    // 20 155 000 / 5000 = 4031 = 62 * 64 + 63. It divides evenly and is refused only because A is
    // one more than N.
    QTest::newRow("20.155 at 5: N = 62, A = 63") << Mhz(20.155L) << 5.0 << false << 0 << 0 << "";
    QTest::newRow("1 MHz at 5: N = 3, A = 8") << 1.0 << 5.0 << false << 0 << 0 << "";
    QTest::newRow("negative") << Mhz(-147.350L) << 5.0 << false << 0 << 0 << "";
    // -0.7 Hz rounds to -1 Hz, not to a zero that would turn every link ON.
    QTest::newRow("-0.7 Hz") << Mhz(-0.0000007L) << 5.0 << false << 0 << 0 << "";
    // 2147483648 is one more than the largest signed 32-bit integer, so the range has to be
    // checked before the figure becomes an int.
    QTest::newRow("2^31 Hz") << Mhz(2147.483648L) << 5.0 << false << 0 << 0 << "";
    QTest::newRow("far beyond 32 bits") << 1e12 << 5.0 << false << 0 << 0 << "";
    // NaN compares false with any limit, so a check that asks only whether the value is too large
    // or too small would let it through.
    QTest::newRow("not a number") << kNaN << 5.0 << false << 0 << 0 << "";
    QTest::newRow("infinite") << kInf << 5.0 << false << 0 << 0 << "";
}

void ArithmeticTest::transmitFrequencies()
{
    QFETCH(double, mhz);
    QFETCH(double, spacingKHz);
    QFETCH(bool, approved);
    QFETCH(int, n);
    QFETCH(int, a);
    QFETCH(QString, linksOn);

    CalculatorState state;
    // The state works in kilohertz, the unit of Spacing, while the rows are in megahertz: 147.350
    // becomes 147350.
    state.TXfreq = TimesThousand(mhz);
    state.Spacing = spacingKHz;
    state.FromTX = true;
    QCOMPARE(state.CheckIfPossible(), approved);
    if (!approved)
        return;
    ExpectLinks(state, n, a, linksOn);
}

// The ON links are the zero bits: 529 = 0b1000010001 and 14 = 0b001110 for the first row, 395 =
// 0b0110001011 and 30 = 0b011110 for the second.
void ArithmeticTest::localOscillator_data()
{
    QTest::addColumn<int>("oscillator");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("a");
    QTest::addColumn<QString>("linksOn");
    // 169 350 000 / 5000 = 33870 = 529 * 64 + 14
    QTest::newRow("above: 169.35") << 0 << 529 << 14 << "A5 A4 A0 N8 N7 N6 N5 N3 N2 N1";
    // 126 550 000 / 5000 = 25310 = 395 * 64 + 30
    QTest::newRow("below: 126.55") << 1 << 395 << 30 << "A5 A0 N9 N6 N5 N4 N2";
}

void ArithmeticTest::localOscillator()
{
    QFETCH(int, oscillator);
    QFETCH(int, n);
    QFETCH(int, a);
    QFETCH(QString, linksOn);

    CalculatorState state;
    state.ApplyLocalOscillatorRule(Mhz(147.950L), Mhz(21.4L), oscillator);
    // The rule leaves RXfreq in megahertz, 147.950 + 21.4 = 169.35 or 147.950 - 21.4 = 126.55. It
    // is converted in place before the check, which expects kilohertz.
    state.RXfreq = TimesThousand(state.RXfreq);
    state.Spacing = 5;
    state.FromTX = false;
    // 1 kHz is not a multiple of 5 kHz, so the check would refuse it if it read TXfreq despite
    // FromTX being false.
    state.TXfreq = 1; // must not be the one tested
    QVERIFY(state.CheckIfPossible());
    ExpectLinks(state, n, a, linksOn);
}

void ArithmeticTest::halfHertzTiesGoToEven_data()
{
    QTest::addColumn<double>("mhz");
    QTest::addColumn<int>("intFreq");
    QTest::addColumn<bool>("approved");
    // A tie goes to the even neighbour: ...000.5 goes down to ...000, while 147349999.5 in the
    // next row goes up to 147350000. Both land on a channel.
    QTest::newRow("147350000.5 -> ...000") << Mhz(147.3500005L) << 147350000 << true;
    QTest::newRow("147349999.5 -> ...000") << Mhz(147.3499995L) << 147350000 << true;
    QTest::newRow("147350002.5 -> ...002") << Mhz(147.3500025L) << 147350002 << false;
    QTest::newRow("0.5 Hz -> 0") << Mhz(0.0000005L) << 0 << true;
    // Rounding half up would make this 1 Hz and approve it.
    QTest::newRow("1.5 Hz -> 2") << Mhz(0.0000015L) << 2 << false;
    // Rounding half up would give 3 here. Either figure is off the channel, so it is the
    // comparison of IntFreq that tells them apart.
    QTest::newRow("2.5 Hz -> 2") << Mhz(0.0000025L) << 2 << false;
}

void ArithmeticTest::halfHertzTiesGoToEven()
{
    QFETCH(double, mhz);
    QFETCH(int, intFreq);
    QFETCH(bool, approved);
    CalculatorState state;
    state.TXfreq = TimesThousand(mhz);
    state.Spacing = 5;
    state.FromTX = true;
    QCOMPARE(state.CheckIfPossible(), approved);
    QCOMPARE(state.IntFreq, intFreq);
}

void ArithmeticTest::spacingInWholeHertz()
{
    const struct {
        double kHz;
        int hertz;
    } spacings[] = {{5, 5000}, {6.25, 6250}, {10, 10000}, {12.5, 12500}, {15, 15000}, {25, 25000}, {30, 30000}};
    for (const auto& spacing : spacings) {
        CalculatorState state;
        state.Spacing = spacing.kHz;
        state.FromTX = true;
        // The verdict is ignored on purpose: no frequency was set, and only the conversion of the
        // spacing to whole hertz matters here.
        state.CheckIfPossible();
        QCOMPARE(state.IntSpacing, spacing.hertz);
    }
}

void ArithmeticTest::refusalKeepsLastApprovedLinks()
{
    CalculatorState state;
    state.TXfreq = TimesThousand(147.350);
    state.Spacing = 5;
    state.FromTX = true;
    QVERIFY(state.CheckIfPossible());
    QVERIFY(state.SplitDivider());
    // A copy taken after the approved run, to compare with after each refusal. The loop goes on
    // with the same state, so a change made by one refusal would also show in the later rounds.
    const CalculatorState approved = state;

    // One value for each kind of refusal: N too large (1250), A above N (8 against 3), negative,
    // far out of range, and not a number.
    for (double refused : {400.0, 1.0, -147.35, 1e12, kNaN}) {
        state.TXfreq = TimesThousand(refused);
        QVERIFY(!state.CheckIfPossible());
        // Even asked directly, the split commits nothing it cannot hold.
        state.SplitDivider();
        QCOMPARE(state.N, approved.N);
        QCOMPARE(state.A, approved.A);
        QCOMPARE(state.Storage, approved.Storage);
    }
}

void ArithmeticTest::storeUsesUpTheCounters()
{
    CalculatorState state;
    state.N = 460;
    state.A = 30;
    // N and A are set by hand and the store is cleared first, so the result comes from the two
    // CalcAN calls alone, one for each counter.
    state.ClearStore();
    state.CalcAN(true);
    state.CalcAN(false);
    // Lowest bit first: 30 gives 0 1 1 1 1 0 in the six A places, then 460 gives 0 0 1 1 0 0 1 1 1
    // 0 in the ten N places.
    const LinkStore expected{0, 1, 1, 1, 1, 0, 0, 0, 1, 1, 0, 0, 1, 1, 1, 0};
    QCOMPARE(state.Storage, expected);
    // The counters are consumed while the bits are stored, so code that needs N or A afterwards
    // has to keep its own copy.
    QCOMPARE(state.N, 0);
    QCOMPARE(state.A, 0);
}

QTEST_APPLESS_MAIN(ArithmeticTest)
#include "test_arithmetic.moc"
