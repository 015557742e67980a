// SPDX-License-Identifier: MIT
//
// The local-oscillator box follows every keystroke in the RX and IF boxes and
// every change between "Above" and "Below".
#include "WindowFixture.h"

#include <QContextMenuEvent>
#include <QFocusEvent>

using namespace vexlo;

// Drives the window's entry boxes through real widgets and checks the text in Edit4, which is
// Edit2 plus Edit3, or Edit2 minus Edit3 when RadioGroup1 is on index 1. Unreadable text leaves
// Edit4 as it was and raises an error box, which the fixture's catcher holds until Take() empties
// it. The fixture is shared, but init() opens the window and cleanup() closes it around each test
// and data row, so one case cannot pass entries on to the next. Each test has to take the boxes it
// provokes before counting later ones.
class LiveDisplayTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void shows_data();
    void shows();
    void belowThenAboveRestores();
    void followsEveryKeystroke_data();
    void followsEveryKeystroke();
    void clearingTheRxBox();
    void leavingABadRxBoxReportsItOnce();
    void errorBoxDoesNotReportTwice();
    void contextMenuIsNotLeavingTheRxBox();
    void entriesLeaveVerdictAndLinksAlone();

private:
    WindowFixture w;
};

void LiveDisplayTest::initTestCase()
{
    LoadSystemFormatSettings();
}

void LiveDisplayTest::init()
{
    w.Open();
    QCOMPARE(w.catcher.Take().size(), 0);
    // Later figures rest on this start: 147.95 + 21.4 = 169.35, with the oscillator above.
    QCOMPARE(w.Text("Edit4"), "169.35 MHz");
}

void LiveDisplayTest::cleanup()
{
    w.CloseExpectingNoBoxes();
}

void LiveDisplayTest::shows_data()
{
    QTest::addColumn<QString>("rx");
    QTest::addColumn<QString>("ifFreq");
    QTest::addColumn<int>("oscillator");
    QTest::addColumn<QString>("shown");

    // Index 1 subtracts: 147.95 - 21.4 = 126.55. Index 0 adds, as in the next row.
    QTest::newRow("start-up entries, below") << "147.950" << "21.4" << 1 << "126.55 MHz";
    QTest::newRow("whole result") << "150" << "10" << 0 << "160 MHz";
    QTest::newRow("IF 0 shows RX in general format") << "147.950" << "0" << 0 << "147.95 MHz";
    QTest::newRow("below a larger IF") << "147.950" << "200" << 1 << "-52.05 MHz";
    QTest::newRow("exponent notation") << "1e20" << "0" << 0 << "1E20 MHz";
    QTest::newRow("tiny result") << "0.0000015" << "0" << 1 << "1.5E-6 MHz";
    // Blanks around the number and a leading plus are accepted, and subtracting a negative IF adds
    // it: 150 - (-10) = 160.
    QTest::newRow("blanks and signs") << " +150 " << "-10" << 1 << "160 MHz";
}

void LiveDisplayTest::shows()
{
    QFETCH(QString, rx);
    QFETCH(QString, ifFreq);
    QFETCH(int, oscillator);
    QFETCH(QString, shown);
    w.Select("RadioGroup1", oscillator);
    w.Find<QLineEdit>("Edit2")->setText(rx);
    w.Find<QLineEdit>("Edit3")->setText(ifFreq);
    QCOMPARE(w.Text("Edit4"), shown);
}

void LiveDisplayTest::belowThenAboveRestores()
{
    w.Select("RadioGroup1", 1);
    QCOMPARE(w.Text("Edit4"), "126.55 MHz");
    w.Select("RadioGroup1", 0);
    QCOMPARE(w.Text("Edit4"), "169.35 MHz");
}

void LiveDisplayTest::followsEveryKeystroke_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    // After each keystroke: the local-oscillator text, or the error box's
    // text marked with "box: " while the box keeps its earlier text.
    QTest::addColumn<QStringList>("after");

    // The IF stays at 21.4 and is added: 1, 15 and 150 give 22.4, 36.4 and 171.4.
    QTest::newRow("RX 150") << "Edit2" << "150" << QStringList{"22.4 MHz", "36.4 MHz", "171.4 MHz"};
    // A half-typed exponent is not an error: "1e" still counts as 1, so the text stays at 22.4
    // until "1e2" makes 100 + 21.4.
    QTest::newRow("RX with an exponent") << "Edit2" << "1e2"
                                         << QStringList{"22.4 MHz", "22.4 MHz", "121.4 MHz"};
    QTest::newRow("RX negative")
        << "Edit2" << "-5"
        << QStringList{"box: '-' is not a valid floating point value.", "16.4 MHz"};
    QTest::newRow("IF with a stray letter")
        << "Edit3" << "1x0"
        << QStringList{"148.95 MHz", "box: '1x' is not a valid floating point value.",
                       "box: '1x0' is not a valid floating point value."};
    // A lone decimal point counts as 0, so RX shows unchanged at 147.95 before .5 is added.
    QTest::newRow("IF decimal") << "Edit3" << ".5" << QStringList{"147.95 MHz", "148.45 MHz"};
}

void LiveDisplayTest::followsEveryKeystroke()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QStringList, after);

    auto* box = w.Find<QLineEdit>(qPrintable(edit));
    box->setFocus();
    box->clear();
    w.catcher.Take(); // the empty text's own box
    // An error box takes the focus while open, so wait for its return; otherwise the first key
    // could be sent to an edit that is not focused.
    QTRY_VERIFY(box->hasFocus());
    // The last good result, which a refused keystroke must leave standing. It moves on only when a
    // keystroke is accepted.
    QString shown = w.Text("Edit4");
    for (qsizetype i = 0; i < typed.size(); ++i) {
        QTest::keyClick(box, typed[i].toLatin1());
        const QList<CaughtBox> boxes = w.catcher.Take();
        if (after[i].startsWith("box: ")) {
            QCOMPARE(boxes.size(), 1);
            // Drops the five characters of the "box: " mark.
            QCOMPARE(boxes[0].text, after[i].mid(5));
            QCOMPARE(w.Text("Edit4"), shown);
        } else {
            QCOMPARE(boxes.size(), 0);
            QCOMPARE(w.Text("Edit4"), after[i]);
            shown = after[i];
        }
        // A refused character stays in the edit; nothing is rolled back.
        QCOMPARE(box->text(), typed.left(i + 1));
        QTRY_VERIFY(box->hasFocus());
    }
}

void LiveDisplayTest::clearingTheRxBox()
{
    w.Type("Edit2", "");
    const QList<CaughtBox> boxes = w.catcher.Take();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, "'' is not a valid floating point value.");
    QCOMPARE(boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(w.Text("Edit4"), "169.35 MHz");
    QCOMPARE(w.Text("Edit2"), "");
    // One good character is enough to recover: 1 + 21.4 = 22.4, with no box left over from the
    // empty text.
    QTest::keyClicks(w.Find<QLineEdit>("Edit2"), "1");
    QCOMPARE(w.catcher.Take().size(), 0);
    QCOMPARE(w.Text("Edit4"), "22.4 MHz");
}

void LiveDisplayTest::leavingABadRxBoxReportsItOnce()
{
    w.Type("Edit2", "x");
    QCOMPARE(w.catcher.Take().size(), 1);
    auto* rx = w.Find<QLineEdit>("Edit2");
    QTRY_VERIFY(rx->hasFocus());
    // The keystroke's own box has already been taken, so the one counted below comes from leaving
    // the edit.
    QTest::keyClick(rx, Qt::Key_Tab);
    const QList<CaughtBox> boxes = w.catcher.Take();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, "'x' is not a valid floating point value.");
    QCOMPARE(rx->text(), "x");
    // Leaving a good RX box refreshes quietly.
    rx->setText("150");
    // Tab moves the focus on only from the edit that has it, so put it back here first.
    rx->setFocus();
    QTest::keyClick(rx, Qt::Key_Tab);
    QCOMPARE(w.catcher.Take().size(), 0);
    QCOMPARE(w.Text("Edit4"), "171.4 MHz");
}

void LiveDisplayTest::errorBoxDoesNotReportTwice()
{
    // The box takes the focus from the RX box while it is open; that is not
    // the user leaving the box and must not raise a second box.
    auto* rx = w.Find<QLineEdit>("Edit2");
    rx->setFocus();
    QVERIFY(rx->hasFocus());
    // The texts differ from one another, so each setText is a change and is reported. The last
    // leaves the edit empty, still a bad text for the focus events below.
    for (const char* text : {"-", "abc", ""}) {
        rx->setText(QString::fromLatin1(text));
        QCOMPARE(w.catcher.Take().size(), 1);
    }
    // The reason decides: losing the focus because the whole window went inactive is silent, while
    // losing it to a mouse click elsewhere reports the bad text.
    QFocusEvent windowLeft(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(rx, &windowLeft);
    QCOMPARE(w.catcher.Take().size(), 0);
    QFocusEvent mouseLeft(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(rx, &mouseLeft);
    QCOMPARE(w.catcher.Take().size(), 1);
}

void LiveDisplayTest::contextMenuIsNotLeavingTheRxBox()
{
    // A right click opens the RX box's own menu, which takes the focus; the
    // user has not left the box, so a bad text is not reported again.
    auto* rx = w.Find<QLineEdit>("Edit2");
    rx->setFocus();
    QVERIFY(rx->hasFocus());
    rx->setText("abc");
    QCOMPARE(w.catcher.Take().size(), 1);
    QTRY_VERIFY(rx->hasFocus());
    const QPoint inside(5, 5);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, inside, rx->mapToGlobal(inside));
    QApplication::sendEvent(rx, &rightClick);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QApplication::activePopupWidget()->close();
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // Lets events queued by the closing menu run, so a late box would be counted below.
    QTest::qWait(10);
    QCOMPARE(w.catcher.Take().size(), 0);
    QCOMPARE(rx->text(), "abc");
}

void LiveDisplayTest::entriesLeaveVerdictAndLinksAlone()
{
    w.Click("Button1");
    // Taken after the click and before the edits, so any change the typing made to the ticks would
    // show.
    const QString ticked = w.TickedLinks();
    w.Type("Edit2", "150");
    w.Type("Edit3", "10");
    w.Select("RadioGroup1", 1);
    w.Type("Edit1", "100");
    QCOMPARE(w.Verdict("Label8"), "TX approved");
    QCOMPARE(w.Verdict("Label9"), "hidden");
    QCOMPARE(w.TickedLinks(), ticked);
    // The oscillator text did follow the entries, 150 - 10 = 140, so the unchanged verdicts are
    // not due to edits that never arrived.
    QCOMPARE(w.Text("Edit4"), "140 MHz");
}

// These tests need widgets, focus and popups, hence the main that creates a QApplication.
QTEST_MAIN(LiveDisplayTest)
#include "test_live_display.moc"
