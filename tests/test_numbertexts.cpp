// SPDX-License-Identifier: MIT
//
// Number texts as the user reads and types them.
#include "NumberTexts.h"

#include <QTest>

#include <cfloat>
#include <cmath>

using namespace vexlo;

namespace {

// The texts name only the decimal separator, which is all these tests vary. A text written under
// one setting is refused under the other once it holds a separator.
const TFormatSettings kFullStop{"."};
const TFormatSettings kComma{","};

// Lets a table row carry its separator as plain text, turned into settings just before the call.
TFormatSettings Separator(const QString& separator)
{
    return TFormatSettings{separator.toStdString()};
}

} // namespace

// Qt Test runs a slot once for each row of the table filled by the slot of the same name ending in
// _data. QFETCH finds a column by its name and type, so a renamed or retyped column must change in
// both. The tables cover reading, refusal and writing; roundTrip then joins writing to reading.
class NumberTextsTest : public QObject {
    Q_OBJECT

private slots:
    void accepted_data();
    void accepted();
    void rejected_data();
    void rejected();
    void generalFormat_data();
    void generalFormat();
    void roundTrip_data();
    void roundTrip();
    void globalSettingsAreUsed();
};

void NumberTextsTest::accepted_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<double>("value");

    QTest::newRow("plain") << "147.350" << "." << 147.35;
    QTest::newRow("blanks around") << "  21.4  " << "." << 21.4;
    QTest::newRow("plus sign") << "+5" << "." << 5.0;
    QTest::newRow("minus sign") << "-6.25" << "." << -6.25;
    QTest::newRow("separator last") << "12." << "." << 12.0;
    QTest::newRow("separator first") << ".5" << "." << 0.5;
    // A separator counts as a number even with no digit on either side, while a sign alone is
    // refused in rejected_data.
    QTest::newRow("lone separator reads as zero") << "." << "." << 0.0;
    QTest::newRow("signed lone separator") << "-." << "." << 0.0;
    QTest::newRow("leading zeros") << "007" << "." << 7.0;
    QTest::newRow("exponent") << "1.5E3" << "." << 1500.0;
    QTest::newRow("small e, signed exponent") << "25e-3" << "." << 0.025;
    QTest::newRow("plus exponent") << "1e+2" << "." << 100.0;
    // An exponent mark with no digits after it adds nothing: "7e" and "7E-" are both 7. The mark
    // still needs a number before it, so "e5" is refused, though ".e5" passes as zero.
    QTest::newRow("exponent without digits") << "7e" << "." << 7.0;
    QTest::newRow("exponent sign without digits") << "7E-" << "." << 7.0;
    QTest::newRow("separator and exponent") << ".e5" << "." << 0.0;
    // Too small for a double reads as zero; too large, as in "1e400", is an error instead.
    QTest::newRow("underflow to zero") << "1e-400" << "." << 0.0;
    QTest::newRow("largest double") << "1.7976931348623157e308" << "." << DBL_MAX;
    QTest::newRow("comma") << "147,350" << "," << 147.35;
    QTest::newRow("comma lone") << "," << "," << 0.0;
    QTest::newRow("comma exponent") << "6,25E0" << "," << 6.25;
}

void NumberTextsTest::accepted()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(double, value);
    // QCOMPARE wants both sides of one type, hence the cast. It compares doubles with a small
    // relative tolerance, which shrinks to nothing at 0.0, so the zero rows must match exactly.
    QCOMPARE(static_cast<double>(StrToFloat(text.toStdString(), Separator(separator))), value);
}

void NumberTextsTest::rejected_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");

    QTest::newRow("empty") << "" << ".";
    QTest::newRow("blanks only") << "   " << ".";
    QTest::newRow("lone plus") << "+" << ".";
    QTest::newRow("lone minus") << "-" << ".";
    QTest::newRow("two signs") << "--1" << ".";
    QTest::newRow("letters") << "abc" << ".";
    QTest::newRow("trailing letter") << "147.35x" << ".";
    QTest::newRow("two separators") << "1.2.3" << ".";
    QTest::newRow("blank inside") << "1 2" << ".";
    QTest::newRow("exponent alone") << "e5" << ".";
    QTest::newRow("exponent then junk") << "1e5e" << ".";
    // Only blanks are skipped around a number; a tab or a newline makes the text invalid.
    QTest::newRow("tab before") << "\t1" << ".";
    QTest::newRow("newline after") << "1\n" << ".";
    // The literal is split because "\02" would be one octal escape. The length of 3 keeps the text
    // from ending at the NUL, so the message must quote all three characters.
    QTest::newRow("NUL inside, quoted whole") << QString::fromUtf8("1\0" "2", 3) << ".";
    QTest::newRow("hexadecimal") << "0x10" << ".";
    QTest::newRow("infinity word") << "inf" << ".";
    QTest::newRow("nan word") << "nan" << ".";
    // 1e400 would fit an 80-bit extended but not a double, so the limit is the double's.
    QTest::newRow("beyond a double") << "1e400" << ".";
    QTest::newRow("beyond a double, negative") << "-2e308" << ".";
    QTest::newRow("beyond extended") << "1e99999" << ".";
    // The largest double written at 15 digits rounds up past it.
    QTest::newRow("largest double at 15 digits") << "1.79769313486232E308" << ".";
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("١٢٣") << ".";
    QTest::newRow("full-width digits") << QString::fromUtf8("１２３") << ".";
    QTest::newRow("comma under full stop") << "147,350" << ".";
    QTest::newRow("full stop under comma") << "147.350" << ",";
}

void NumberTextsTest::rejected()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    const std::string utf8 = text.toStdString();
    try {
        StrToFloat(utf8, Separator(separator));
        // Reached only when nothing was thrown; QFAIL records the failure and returns.
        QFAIL("accepted a text that is not a number");
    } catch (const EConvertError& error) {
        // The message quotes the text as given, blanks included: three blanks appear as three
        // blanks between the quotes.
        QCOMPARE(QString::fromStdString(error.Message()), "'" + text + "' is not a valid floating point value");
    }
}

void NumberTextsTest::generalFormat_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0.0 << "." << "0";
    QTest::newRow("negative zero") << -0.0 << "." << "0";
    QTest::newRow("whole") << 160.0 << "." << "160";
    QTest::newRow("trailing zero dropped") << 147.95 << "." << "147.95";
    QTest::newRow("negative") << -5.5 << "." << "-5.5";
    QTest::newRow("sum with a binary tail") << 147.95 + 21.4 << "." << "169.35";
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << "." << "0.3";
    QTest::newRow("one third") << 1.0 / 3 << "." << "0.333333333333333";
    QTest::newRow("two thirds rounds up") << 2.0 / 3 << "." << "0.666666666666667";
    // Nine digits before the separator leave six after it: .1234567 becomes .123457.
    QTest::newRow("15 digits of 16") << 123456789.1234567 << "." << "123456789.123457";
    QTest::newRow("0.0001 plain") << 0.0001 << "." << "0.0001";
    QTest::newRow("0.00012345 plain") << 0.00012345 << "." << "0.00012345";
    // Plain form reaches down to 0.0001; a decimal exponent of -5 switches to the exponent form,
    // with no plus sign or padding zeros.
    QTest::newRow("0.00001 exponent") << 0.00001 << "." << "1E-5";
    QTest::newRow("15 nines plain") << 999999999999999.0 << "." << "999999999999999";
    QTest::newRow("1E15 exponent") << 1e15 << "." << "1E15";
    // Doubles of this size are 2 apart, so the literal is held as 9999999999999996. Rounded to 15
    // digits it carries over to 1E16, so the form has to suit the rounded value.
    QTest::newRow("rounds over into exponent") << 9999999999999995.0 << "." << "1E16";
    QTest::newRow("1E20") << 1e20 << "." << "1E20";
    QTest::newRow("1.5E-7") << 1.5e-7 << "." << "1.5E-7";
    QTest::newRow("long exponent form") << 1.234567890123456e-10 << "." << "1.23456789012346E-10";
    QTest::newRow("negative tiny") << -1e-300 << "." << "-1E-300";
    // Rounded up past DBL_MAX, this is a text StrToFloat refuses, as rejected_data shows: not
    // every written value can be read back.
    QTest::newRow("largest double") << DBL_MAX << "." << "1.79769313486232E308";
    // A subnormal holds fewer bits: its shortest text (7.37130303354E-311)
    // is not its 15 digits. Exactly 7.3713030335399493142...E-311.
    QTest::newRow("subnormal") << 7.3713030335399493142e-311 << "." << "7.37130303353995E-311";
    QTest::newRow("comma plain") << 169.35 << "," << "169,35";
    QTest::newRow("comma exponent") << 1.5e-7 << "," << "1,5E-7";
}

void NumberTextsTest::generalFormat()
{
    QFETCH(double, value);
    QFETCH(QString, separator);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(FloatToStr(value, Separator(separator))), text);
}

void NumberTextsTest::roundTrip_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("shown"); // the value at 15 significant digits
    QTest::newRow("147.35") << 147.35 << 147.35;
    QTest::newRow("6.25") << 6.25 << 6.25;
    QTest::newRow("-126.55") << -126.55 << -126.55;
    QTest::newRow("1e-300") << 1e-300 << 1e-300;
    QTest::newRow("1.5e20") << 1.5e20 << 1.5e20;
    QTest::newRow("pi") << 3.141592653589793 << 3.14159265358979;
    QTest::newRow("one third") << 1.0 / 3 << 0.333333333333333;
}

// Reading back gives the value as written, not the original: one third returns as
// 0.333333333333333.
void NumberTextsTest::roundTrip()
{
    QFETCH(double, value);
    QFETCH(double, shown);
    for (const TFormatSettings& settings : {kFullStop, kComma}) {
        const std::string text = FloatToStr(value, settings);
        QCOMPARE(static_cast<double>(StrToFloat(text, settings)), shown);
    }
}

// Called without settings, both functions follow the global FormatSettings at the time of the
// call. The other tests pass their own, so they do not depend on it.
void NumberTextsTest::globalSettingsAreUsed()
{
    const TFormatSettings saved = FormatSettings;
    FormatSettings = kComma;
    QCOMPARE(static_cast<double>(StrToFloat("12,5")), 12.5);
    QCOMPARE(FloatToStr(12.5), std::string("12,5"));
    // With a comma set, the full stop is no fallback.
    QVERIFY_THROWS_EXCEPTION(EConvertError, StrToFloat("12.5"));
    FormatSettings = saved;
}

// No application object is created; the tests need only strings and numbers.
QTEST_APPLESS_MAIN(NumberTextsTest)
#include "test_numbertexts.moc"
