// SPDX-License-Identifier: MIT
//
// "Calculate TX" and "Calculate RX" driven through real clicks: verdicts,
// link patterns, and what a text that is not a number leaves behind.
#include "WindowFixture.h"

using namespace vexlo;

// Each test works on a new window and a reset Calculator, both provided by Open. A test that
// expects a box has to take it from the catcher itself, because cleanup fails on any that is left.
class CalculateTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void calculate_data();
    void calculate();
    void refusalClearsTheBoxes();
    void eachCommandHidesTheOther();
    void sameCommandTwiceGivesTheSame();
    void badEntry_data();
    void badEntry();

private:
    WindowFixture w;
};

void CalculateTest::initTestCase()
{
    LoadSystemFormatSettings();
    // The rows are written with a full stop, and one bad entry relies on the comma being refused.
    // Under another separator they would mean something else, so the run stops here instead of
    // failing row by row.
    QCOMPARE(FormatSettings.DecimalSeparator, std::string("."));
}

void CalculateTest::init()
{
    w.Open();
    // Start-up under a full-stop locale raises no box.
    QCOMPARE(w.catcher.Take().size(), 0);
}

void CalculateTest::cleanup()
{
    w.CloseExpectingNoBoxes();
}

// Spacing and oscillator are item indexes, not values: spacing 0, 1, 4 and 6 stand for 5, 6.25, 15
// and 30 kHz, and oscillator 0 is above, 1 below. Edit4 shows the receive side, so it stays at
// 169.35 MHz in the TX rows whatever is typed into Edit1.
void CalculateTest::calculate_data()
{
    QTest::addColumn<QString>("tx");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("oscillator");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("label8");
    QTest::addColumn<QString>("label9");
    QTest::addColumn<QString>("ticked");
    QTest::addColumn<QString>("edit4");

    QTest::newRow("TX at start-up") << "147.350" << 0 << 0 << "Button1" << "TX approved"
                                    << "hidden" << "A5 A0 N9 N5 N4 N1 N0" << "169.35 MHz";
    // 169 350 000 / 5000 = 33870 = 529 * 64 + 14; the ticked links are the zero bits of 529 and
    // 14.
    QTest::newRow("RX at start-up") << "147.350" << 0 << 0 << "Button2" << "hidden" << "RX approved"
                                    << "A5 A4 A0 N8 N7 N6 N5 N3 N2 N1" << "169.35 MHz";
    QTest::newRow("RX below") << "147.350" << 0 << 1 << "Button2" << "hidden" << "RX approved"
                              << "A5 A0 N9 N6 N5 N4 N2" << "126.55 MHz";
    QTest::newRow("TX at 6.25") << "147.350" << 1 << 0 << "Button1" << "TX approved" << "hidden"
                                << "A5 A2 A1 A0 N9 N7 N3 N2 N1 N0" << "169.35 MHz";
    // 147.350 MHz is 5 kHz off the 15 kHz raster and, in the next row, 20 kHz off the 30 kHz one.
    // A refusal is a verdict with no link ticked, not an error box.
    QTest::newRow("TX at 15") << "147.350" << 4 << 0 << "Button1" << "TX not available" << "hidden" << ""
                              << "169.35 MHz";
    QTest::newRow("TX at 30") << "147.350" << 6 << 0 << "Button1" << "TX not available" << "hidden" << ""
                              << "169.35 MHz";
    QTest::newRow("TX zero: all links ON") << "0" << 0 << 0 << "Button1" << "TX approved" << "hidden"
                                           << "A5 A4 A3 A2 A1 A0 N9 N8 N7 N6 N5 N4 N3 N2 N1 N0" << "169.35 MHz";
    QTest::newRow("TX 400: beyond ten N links") << "400" << 0 << 0 << "Button1" << "TX not available" << "hidden"
                                               << "" << "169.35 MHz";
    QTest::newRow("TX 1: A above N") << "1" << 0 << 0 << "Button1" << "TX not available" << "hidden" << ""
                                     << "169.35 MHz";
    QTest::newRow("TX negative") << "-147.35" << 0 << 0 << "Button1" << "TX not available" << "hidden" << ""
                                 << "169.35 MHz";
    // 1e300 still fits a double, so it is read as a number and refused by the arithmetic. The text
    // 1e400 in badEntry_data does not fit and raises a box instead.
    QTest::newRow("TX beyond 32 bits of hertz") << "1e300" << 0 << 0 << "Button1" << "TX not available"
                                                << "hidden" << "" << "169.35 MHz";
}

void CalculateTest::calculate()
{
    QFETCH(QString, tx);
    QFETCH(int, spacing);
    QFETCH(int, oscillator);
    QFETCH(QString, button);
    QFETCH(QString, label8);
    QFETCH(QString, label9);
    QFETCH(QString, ticked);
    QFETCH(QString, edit4);

    // Typing passes through texts such as "-" and "1e" that are not numbers yet. No box may come
    // of them, or cleanup fails the row.
    w.Type("Edit1", tx);
    // The choices come before the click because a change of spacing hides the verdicts again.
    w.Select("RadioGroup2", spacing);
    w.Select("RadioGroup1", oscillator);
    w.Click(qPrintable(button));
    QCOMPARE(w.Verdict("Label8"), label8);
    QCOMPARE(w.Verdict("Label9"), label9);
    QCOMPARE(w.TickedLinks(), ticked);
    QCOMPARE(w.Text("Edit4"), edit4);
    // Exactly one label is visible in each row, and its accessible name must follow the caption,
    // so that a screen reader announces the same verdict.
    const char* shown = label8 == "hidden" ? "Label9" : "Label8";
    QCOMPARE(w.Find<QLabel>(shown)->accessibleName(), w.Verdict(shown));
}

void CalculateTest::refusalClearsTheBoxes()
{
    w.Click("Button1");
    QCOMPARE(w.TickedLinks(), "A5 A0 N9 N5 N4 N1 N0");
    // 147 351 000 leaves a remainder of 1000 Hz at 5 kHz spacing, so this is refused after an
    // approved run has ticked the boxes.
    w.Type("Edit1", "147.351");
    w.Click("Button1");
    QCOMPARE(w.Verdict("Label8"), "TX not available");
    QCOMPARE(w.TickedLinks(), "");
    // The arithmetic keeps the last approved pattern all the same.
    QCOMPARE(Calculator.Storage, (LinkStore{0, 1, 1, 1, 1, 0, 0, 0, 1, 1, 0, 0, 1, 1, 1, 0}));
}

void CalculateTest::eachCommandHidesTheOther()
{
    w.Click("Button1");
    QCOMPARE(w.Verdict("Label8"), "TX approved");
    QCOMPARE(w.Verdict("Label9"), "hidden");
    w.Click("Button2");
    QCOMPARE(w.Verdict("Label8"), "hidden");
    QCOMPARE(w.Verdict("Label9"), "RX approved");
    // Back to the first command, so that hiding is checked in both directions and a label hidden
    // once is seen to come back.
    w.Click("Button1");
    QCOMPARE(w.Verdict("Label8"), "TX approved");
    QCOMPARE(w.Verdict("Label9"), "hidden");
}

void CalculateTest::sameCommandTwiceGivesTheSame()
{
    // The second run starts from what the first one left in Calculator and on the window;
    // leftovers of either kind would change the links or the verdicts.
    for (const char* button : {"Button1", "Button2"}) {
        w.Click(button);
        const QString first = w.TickedLinks();
        const QString verdicts = w.Verdict("Label8") + w.Verdict("Label9");
        w.Click(button);
        QCOMPARE(w.TickedLinks(), first);
        QCOMPARE(w.Verdict("Label8") + w.Verdict("Label9"), verdicts);
    }
}

// The label columns give what stays on screen after the failed command. For the TX rows that is
// the verdict of the good run before it. In the RX row no RX command has run yet, so Label9
// appears with its first caption, "label".
void CalculateTest::badEntry_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("label8");
    QTest::addColumn<QString>("label9");
    QTest::addColumn<QString>("message");

    QTest::newRow("TX letters") << "Edit1" << "abc" << "Button1" << "TX approved" << "hidden"
                                << "'abc' is not a valid floating point value.";
    QTest::newRow("TX comma") << "Edit1" << "147,35" << "Button1" << "TX approved" << "hidden"
                              << "'147,35' is not a valid floating point value.";
    // The largest double is about 1.8e308, so this well-formed number is answered like a text that
    // is none.
    QTest::newRow("TX beyond a double") << "Edit1" << "1e400" << "Button1" << "TX approved" << "hidden"
                                        << "'1e400' is not a valid floating point value.";
    QTest::newRow("IF empty, RX command") << "Edit3" << "" << "Button2" << "hidden" << "label"
                                          << "'' is not a valid floating point value.";
}

void CalculateTest::badEntry()
{
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(QString, button);
    QFETCH(QString, label8);
    QFETCH(QString, label9);
    QFETCH(QString, message);

    // A first good TX calculation, so that there is something to keep.
    w.Click("Button1");
    const QString ticked = w.TickedLinks();
    // Kept to show that a failed command does not store a new frequency; the exact comparison
    // below is right because the value must be untouched, not recalculated.
    const double txBefore = Calculator.TXfreq;
    // Set in one go, so the entry changes once. Typing would send each partial text through the
    // live display as well.
    w.Find<QLineEdit>(qPrintable(edit))->setText(text);
    w.catcher.Take(); // a box for the entry itself belongs to the live display
    // Read after the bad text is in place, since the entry itself may change the display. From
    // here on only the click could alter it.
    const QString edit4 = w.Text("Edit4");

    w.Click(qPrintable(button));
    const QList<CaughtBox> boxes = w.catcher.Take();
    // The first box ends the command, so a second one would mean that it had carried on after the
    // failure.
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, message);
    // The box takes its title from the path of the running program, so the expected title is
    // worked out from this test's own path.
    QCOMPARE(boxes[0].title, ApplicationTitle(QCoreApplication::applicationFilePath()));
    QCOMPARE(boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The command stopped where the text failed: its label already switched,
    // showing the caption it had, and nothing else changed.
    QCOMPARE(w.Verdict("Label8"), label8);
    QCOMPARE(w.Verdict("Label9"), label9);
    QCOMPARE(w.TickedLinks(), ticked);
    QCOMPARE(w.Text("Edit4"), edit4);
    QCOMPARE(Calculator.TXfreq, txBefore);
    QCOMPARE(w.Text(qPrintable(edit)), text);
    // And the window carries on.
    w.Find<QLineEdit>(qPrintable(edit))->setText(edit == "Edit3" ? "21.4" : "147.350");
    // Anything raised while the good value went back in is dropped, so that cleanup sees only
    // boxes from the last click.
    w.catcher.Take();
    w.Click(qPrintable(button));
    // With the good value back, TX gives its first pattern again, and RX gives the one for 169.35
    // MHz, N = 529 and A = 14.
    QCOMPARE(w.TickedLinks(), button == "Button1" ? ticked : QString("A5 A4 A0 N8 N7 N6 N5 N3 N2 N1"));
}

QTEST_MAIN(CalculateTest)
#include "test_calculate.moc"
