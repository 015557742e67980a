// SPDX-License-Identifier: MIT
//
// The calculator under regional settings that write a comma as decimal
// separator: the built-in numbers are shown with a comma and every command
// works from start-up on.
#include "NumberTexts.h"
#include "WindowFixture.h"

using namespace vexlo;

// Drives the calculator window through one shared WindowFixture while the system's own number
// format uses a comma. That format is loaded once, before the first test opens the window, so that
// built-in and typed numbers go through it. Each test opens and closes the window itself and
// checks the caught message boxes in between.
class CommaLocaleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void startsWithoutAnErrorBox();
    void everySpacingCalculates();
    void periodIsNotTheSeparator();

private:
    WindowFixture w;
};

void CommaLocaleTest::initTestCase()
{
    LoadSystemFormatSettings();
    // The comma comes from the environment the test is started in. Under another separator this
    // fails, and Qt Test then skips the remaining tests.
    QCOMPARE(FormatSettings.DecimalSeparator, std::string(","));
}

void CommaLocaleTest::startsWithoutAnErrorBox()
{
    w.Open();
    QCOMPARE(w.catcher.Take().size(), 0);
    QCOMPARE(w.Text("Edit1"), "147,350");
    QCOMPARE(w.Text("Edit2"), "147,950");
    QCOMPARE(w.Text("Edit3"), "21,4");
    QCOMPARE(w.Text("Edit4"), "169,35 MHz");
    auto* spacing = w.Find<TRadioGroup>("RadioGroup2");
    QCOMPARE(spacing->Item(1), "6,25");
    QCOMPARE(spacing->Item(3), "12,5");
    w.Close();
}

void CommaLocaleTest::everySpacingCalculates()
{
    w.Open();
    // 147 350 000 Hz: on the grid of 5, 6.25, 10, 12.5 and 25 kHz only.
    const struct {
        int item;
        const char* verdict;
        // Ticked links stand for the 0 bits: at 6.25 kHz 147 350 000 / 6250 = 23576 = 64 * 368 +
        // 24, and A = 24 = 011000 leaves A5 A2 A1 A0. A nullptr skips the comparison, an empty
        // text demands no tick.
        const char* ticked;
    } rows[] = {
        {0, "TX approved", "A5 A0 N9 N5 N4 N1 N0"},
        {1, "TX approved", "A5 A2 A1 A0 N9 N7 N3 N2 N1 N0"},
        {2, "TX approved", nullptr},
        {3, "TX approved", nullptr},
        {4, "TX not available", ""},
        {5, "TX approved", nullptr},
        {6, "TX not available", ""},
    };
    for (const auto& row : rows) {
        w.Select("RadioGroup2", row.item);
        w.Click("Button1");
        QCOMPARE(w.Verdict("Label8"), row.verdict);
        if (row.ticked)
            QCOMPARE(w.TickedLinks(), row.ticked);
        w.Click("Button2");
        QVERIFY(w.Verdict("Label9") != "label");
    }
    QCOMPARE(w.catcher.Take().size(), 0);
    w.Close();
}

void CommaLocaleTest::periodIsNotTheSeparator()
{
    w.Open();
    w.Find<QLineEdit>("Edit1")->setText("147.350");
    w.Click("Button1");
    const QList<CaughtBox> boxes = w.catcher.Take();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, "'147.350' is not a valid floating point value.");
    w.Close();
}

QTEST_MAIN(CommaLocaleTest)
#include "test_comma_locale.moc"
