// SPDX-License-Identifier: MIT
//
// Extended precision, whichever type holds it: decimal texts that lie exactly
// halfway between two neighbouring values, and values that lie exactly
// halfway between two 15-digit texts. The figures are worked by hand from the
// format (64-bit significand, ties to even).
#include "Extended.h"
#include "NumberTexts.h"

#include <QTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

using namespace vexlo;

Q_DECLARE_METATYPE(std::string)

class ExtendedTest : public QObject {
    Q_OBJECT

private slots:
    void readDecimal_data();
    void readDecimal();
    void written_data();
    void written();
    void rounding_data();
    void rounding();
    void digits_data();
    void digits();
    void fromDouble_data();
    void fromDouble();
    void fromEveryKindOfDouble();
    void toDouble_data();
    void toDouble();
    void toDoubleOfEveryKind();
};

void ExtendedTest::readDecimal_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<quint16>("signAndExponent");
    QTest::addColumn<quint64>("significand");

    // 0.5 is 2^-1: exponent 16382 biased, leading bit alone. Its neighbour
    // above is 0.5 + 2^-64; 2^-65 = 2.710505431213761085018632002174854278564453125e-20.
    QTest::newRow("one half") << std::string("0.5") << quint16(0x3ffe) << quint64(0x8000000000000000u);
    QTest::newRow("halfway above one half, to the even one") << std::string(
        "0.50000000000000000002710505431213761085018632002174854278564453125")
                                                              << quint16(0x3ffe) << quint64(0x8000000000000000u);
    QTest::newRow("a hair above that halfway point") << std::string(
        "0.500000000000000000027105054312137610850186320021748542785644531250001")
                                                      << quint16(0x3ffe) << quint64(0x8000000000000001u);
    QTest::newRow("a hair below the next halfway point") << std::string(
        "0.500000000000000000081315162936412832550558960065245628356933593749999")
                                                          << quint16(0x3ffe) << quint64(0x8000000000000001u);
    // 0.5 + 3 x 2^-65 lies between ...01 and ...02: the even one is ...02.
    QTest::newRow("halfway, rounding up to the even one") << std::string(
        "0.50000000000000000008131516293641283255055896006524562835693359375")
                                                           << quint16(0x3ffe) << quint64(0x8000000000000002u);
    // 2^64 (exponent 64, biased 0x403f) + 1 lies halfway between 2^64 and 2^64 + 2: down to the even 2^64.
    QTest::newRow("whole number halfway") << std::string("18446744073709551617") << quint16(0x403f)
                                          << quint64(0x8000000000000000u);
    QTest::newRow("whole number halfway, odd below") << std::string("18446744073709551619") << quint16(0x403f)
                                                     << quint64(0x8000000000000002u);
    QTest::newRow("negative keeps its sign") << std::string("-0.5") << quint16(0xbffe) << quint64(0x8000000000000000u);
    QTest::newRow("negative zero") << std::string("-0") << quint16(0x8000) << quint64(0);
    QTest::newRow("below the smallest normal value") << std::string("1e-4940") << quint16(0) << quint64(0);
    QTest::newRow("beyond the largest value") << std::string("2e4932") << quint16(0x7fff)
                                              << quint64(0x8000000000000000u);
    // The edges of the range, as the processor's own 80-bit format holds them.
    QTest::newRow("just above the smallest normal value") << std::string("3.4e-4932") << quint16(0x0001)
                                                          << quint64(0x81715a78058e9164u);
    QTest::newRow("the smallest normal value") << std::string("3.36210314311209350626e-4932") << quint16(0x0001)
                                               << quint64(0x8000000000000000u);
    QTest::newRow("near the largest value") << std::string("1e4932") << quint16(0x7ffe)
                                            << quint64(0xd72cb2a95c7ef6cdu);
    // Rounds up past every significand bit into the next power of two: 1,
    // exponent 16383 biased, and never 0.5.
    QTest::newRow("a carry into the next power of two") << std::string("0.99999999999999999999999")
                                                        << quint16(0x3fff) << quint64(0x8000000000000000u);
    QTest::newRow("below the smallest normal value, negative") << std::string("-1e-4940") << quint16(0x8000)
                                                               << quint64(0);
}

void ExtendedTest::readDecimal()
{
    QFETCH(std::string, text);
    QFETCH(quint16, signAndExponent);
    QFETCH(quint64, significand);
    const ExtendedBits bits = BitsOf(ReadDecimal(text));
    QCOMPARE(bits.signAndExponent, signAndExponent);
    QCOMPARE(bits.significand, significand);
}

void ExtendedTest::written_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("written");

    // Values no double holds (more than 53 significant bits), so that the
    // extended digits are the ones written.
    // 10000000000000050000 = 2^4 x 625000000000003125: ties at 15 digits
    // between ...000 and ...001, to the even ...000.
    QTest::newRow("tie, down to even") << std::string("10000000000000050000") << std::string("1E19");
    // 10000000000000150000 = 2^4 x 625000000000009375: between ...001 and ...002.
    QTest::newRow("tie, up to even") << std::string("10000000000000150000") << std::string("1.00000000000002E19");
    QTest::newRow("2^64 - 1") << std::string("18446744073709551615") << std::string("1.84467440737096E19");
    QTest::newRow("a third") << std::string("0.333333333333333333333") << std::string("0.333333333333333");
    // 9.9999999999999999992E19 rounds up at the 15th digit into the next
    // decade: the exponent steps to 20.
    QTest::newRow("rounding into the next decade") << std::string("99999999999999999992") << std::string("1E20");
}

void ExtendedTest::written()
{
    QFETCH(std::string, text);
    QFETCH(std::string, written);
    QCOMPARE(FloatToStr(ReadDecimal(text), TFormatSettings{"."}), written);
}

void ExtendedTest::rounding_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<double>("rounded");
    QTest::addColumn<double>("truncated");

    QTest::newRow("half to even zero") << std::string("0.5") << 0.0 << 0.0;
    QTest::newRow("one and a half up") << std::string("1.5") << 2.0 << 1.0;
    QTest::newRow("two and a half down") << std::string("2.5") << 2.0 << 2.0;
    QTest::newRow("negative half") << std::string("-2.5") << -2.0 << -2.0;
    QTest::newRow("just above a half") << std::string("147350000.50000001") << 147350001.0 << 147350000.0;
    // Rounded to zero, a negative value keeps its sign: -0.
    QTest::newRow("negative, to zero") << std::string("-0.4") << -0.0 << -0.0;
    QTest::newRow("whole beyond 2^63") << std::string("18446744073709551616") << 18446744073709551616.0
                                       << 18446744073709551616.0;
}

void ExtendedTest::rounding()
{
    QFETCH(std::string, text);
    QFETCH(double, rounded);
    QFETCH(double, truncated);
    const Extended value = ReadDecimal(text);
    QCOMPARE(ToDouble(RoundHalfEven(value)), rounded);
    QCOMPARE(ToDouble(Trunc(value)), truncated);
    // -0.0 == 0.0 as doubles: the sign is compared on its own.
    QCOMPARE(std::signbit(ToDouble(RoundHalfEven(value))), std::signbit(rounded));
    QCOMPARE(std::signbit(ToDouble(Trunc(value))), std::signbit(truncated));
}

void ExtendedTest::digits_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<int>("significant");
    QTest::addColumn<std::string>("digits");
    QTest::addColumn<int>("exponent");

    // Neither value is a double, so the extended digits are worked out.
    // The nearest to 2/3 is 12297829382473034411 / 2^64
    // = 0.666666666666666666684736...: twenty digits pass 2^64.
    QTest::newRow("2/3, twenty digits") << std::string("0.666666666666666666666") << 20
                                        << std::string("66666666666666666668") << -1;
    QTest::newRow("2/3, ten digits") << std::string("0.666666666666666666666") << 10 << std::string("6666666667") << -1;
    // 1 + 2^-63 = 1.000000000000000000108420...: zeros inside the digits.
    QTest::newRow("1 + 2^-63, twenty digits") << std::string("1.000000000000000000108420217") << 20
                                              << std::string("10000000000000000001") << 0;
    QTest::newRow("1 + 2^-63, one digit") << std::string("1.000000000000000000108420217") << 1 << std::string("1") << 0;
}

void ExtendedTest::digits()
{
    QFETCH(std::string, text);
    QFETCH(int, significant);
    QFETCH(std::string, digits);
    QFETCH(int, exponent);
    char written[32] = {};
    QCOMPARE(DecimalDigits(ReadDecimal(text), significant, written), exponent);
    QCOMPARE(std::string(written), digits);
}

// A double's value in the x87 layout, worked by hand from the two formats:
// the double's 52 stored bits follow the leading 1 at the top of the 64, and
// its exponent, rebased from 1023 to 16383, is the same power of two.
void ExtendedTest::fromDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<quint64>("significand");
    QTest::addColumn<quint16>("signAndExponent");

    QTest::newRow("one") << 1.0 << Q_UINT64_C(0x8000000000000000) << quint16(0x3fff);
    // 0x3FB999999999999A: 1.6 x 2^-4, its last stored bits ...1010.
    QTest::newRow("a tenth") << 0.1 << Q_UINT64_C(0xCCCCCCCCCCCCD000) << quint16(0x3ffb);
    // 145.6 = 1.1375 x 2^7; 0x40623333 33333333.
    QTest::newRow("145.6 MHz") << -145.6 << Q_UINT64_C(0x9199999999999800) << quint16(0x8000 | 0x4006);
    QTest::newRow("2^63") << 9223372036854775808.0 << Q_UINT64_C(0x8000000000000000) << quint16(0x3fff + 63);
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << Q_UINT64_C(0xFFFFFFFFFFFFF800)
                                    << quint16(0x3fff + 1023);
    QTest::newRow("smallest normal double") << std::numeric_limits<double>::min() << Q_UINT64_C(0x8000000000000000)
                                            << quint16(0x3fff - 1022);
    // Subnormal doubles are normal here: 2^-1074, and 3 x 2^-1074.
    QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << Q_UINT64_C(0x8000000000000000)
                                        << quint16(0x3fff - 1074);
    QTest::newRow("three subnormal steps") << 3 * std::numeric_limits<double>::denorm_min()
                                           << Q_UINT64_C(0xC000000000000000) << quint16(0x3fff - 1073);
    QTest::newRow("largest subnormal") << std::numeric_limits<double>::min() - std::numeric_limits<double>::denorm_min()
                                       << Q_UINT64_C(0xFFFFFFFFFFFFF000) << quint16(0x3fff - 1023);
    QTest::newRow("zero") << 0.0 << Q_UINT64_C(0) << quint16(0);
    QTest::newRow("negative zero") << -0.0 << Q_UINT64_C(0) << quint16(0x8000);
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << Q_UINT64_C(0x8000000000000000)
                                    << quint16(0xffff);
}

void ExtendedTest::fromDouble()
{
    QFETCH(double, value);
    QFETCH(quint64, significand);
    QFETCH(quint16, signAndExponent);
    const ExtendedBits bits = BitsOf(FromDouble(value));
    QCOMPARE(bits.significand, significand);
    QCOMPARE(bits.signAndExponent, signAndExponent);
    QCOMPARE(std::bit_cast<quint64>(ToDouble(FromDouble(value))), std::bit_cast<quint64>(value));
}

// Doubles of every exponent, subnormal ones among them, each the same value
// as the type's own conversion makes: equal, and alike bit for bit.
void ExtendedTest::fromEveryKindOfDouble()
{
    std::mt19937_64 next(20261218);
    QVERIFY(IsNaN(FromDouble(std::numeric_limits<double>::quiet_NaN())));
    for (int k = 0; k < 20000; ++k) {
        const double value = std::bit_cast<double>(next());
        if (std::isnan(value))
            continue;
        const Extended converted(value);
        if (!(FromDouble(value) == converted && BitsOf(FromDouble(value)) == BitsOf(converted)))
            QFAIL(qPrintable(QStringLiteral("%1 (bits %2)").arg(value, 0, 'g', 17).arg(std::bit_cast<quint64>(value), 16, 16)));
        // The same below the normal doubles.
        const double subnormal = std::bit_cast<double>(next() & 0x800FFFFFFFFFFFFFu);
        if (!(BitsOf(FromDouble(subnormal)) == BitsOf(Extended(subnormal))))
            QFAIL(qPrintable(QStringLiteral("subnormal %1").arg(std::bit_cast<quint64>(subnormal), 16, 16)));
    }
}

// Sums held exactly in 64 bits and rounded to a double's 53, worked by hand:
// an ulp of 1 is 2^-52, so 2^-53 is half of one.
void ExtendedTest::toDouble_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("nearest");

    QTest::newRow("half an ulp: to even, down") << 1.0 << 0x1p-53 << 1.0;
    QTest::newRow("one and a half: to even, up") << 1.0 << 0x3p-53 << 1.0 + 0x1p-51;
    QTest::newRow("just over half: up") << 1.0 << 0x1p-53 + 0x1p-63 << 1.0 + 0x1p-52;
    QTest::newRow("just under half: down") << 1.0 << 0x1p-53 - 0x1p-63 << 1.0;
    QTest::newRow("negative tie, to even") << -1.0 << -0x3p-53 << -1.0 - 0x1p-51;
    // 2 - 2^-53: every kept bit is 1, and the tie carries into 2.
    QTest::newRow("a carry into the exponent") << 2.0 << -0x1p-53 << 2.0;
    // Two doubles never sum to a tie at the smallest normal (its half ulp,
    // 2^-1075, is no double); an exponent above it, half an ulp is 2^-1074.
    QTest::newRow("next to the smallest normal: tie, down") << 0x1p-1021 << 0x1p-1074 << 0x1p-1021;
    QTest::newRow("next to the smallest normal: tie, up")
        << 0x1.0000000000001p-1021 << 0x1p-1074 << 0x1.0000000000002p-1021;
    QTest::newRow("to a subnormal") << 0x1p-1030 << -0x1p-1031 << 0x1p-1031;
    QTest::newRow("past the largest") << std::numeric_limits<double>::max() << 0x1p970
                                      << std::numeric_limits<double>::infinity();
    QTest::newRow("zero") << 1.0 << -1.0 << 0.0;
}

void ExtendedTest::toDouble()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, nearest);
    // Bit for bit: QCOMPARE would take two doubles an ulp apart as equal.
    QCOMPARE(std::bit_cast<quint64>(ToDouble(FromDouble(a) + FromDouble(b))), std::bit_cast<quint64>(nearest));
}

// Products of two doubles, up to 106 bits rounded to 64, of every exponent a
// double has and a few past either end: the nearest double is the one the
// type's own conversion gives.
void ExtendedTest::toDoubleOfEveryKind()
{
    std::mt19937_64 next(18122026);
    std::uniform_int_distribution<int> exponents(-1100, 1100);
    for (int k = 0; k < 20000; ++k) {
        const double a = std::ldexp(1.0 + static_cast<double>(next() >> 12) * 0x1p-52, exponents(next) / 2);
        const double b = std::ldexp((k % 2 ? -1.0 : 1.0) - static_cast<double>(next() >> 12) * 0x1p-53,
                                    exponents(next) / 2);
        const Extended product = FromDouble(a) * FromDouble(b);
#if VEXLO_EXTENDED_IN_SOFTWARE
        const double expected = product.convert_to<double>();
#else
        const double expected = static_cast<double>(product);
#endif
        const double rounded = ToDouble(product);
        if (std::bit_cast<quint64>(rounded) != std::bit_cast<quint64>(expected))
            QFAIL(qPrintable(QStringLiteral("%1 x %2: %3, not %4")
                                 .arg(a, 0, 'g', 17).arg(b, 0, 'g', 17).arg(rounded, 0, 'g', 17).arg(expected, 0, 'g', 17)));
    }
}

QTEST_APPLESS_MAIN(ExtendedTest)
#include "test_extended.moc"
