// SPDX-License-Identifier: MIT
//
// Hostile input at the window: whatever is typed or clicked, the program
// stays alive and answers with the error box or a verdict, never anything
// else.
#include "WindowFixture.h"

#include <QKeyEvent>
#include <QRandomGenerator>
#include <QRegularExpression>

using namespace vexlo;

namespace {

// The random alphabet holds a newline, and the message quotes the text, so the dot has to match
// line breaks too; otherwise a correct box would count as a wrong one.
const QRegularExpression kConversionError(
    QStringLiteral("^'.*' is not a valid floating point value\\.$"),
    QRegularExpression::DotMatchesEverythingOption);

// Verdict() returns "hidden" for a label that is not shown. That word is left out here, so
// CheckAnswers fails if a command ran without a box and left its label hidden.
const QStringList kVerdicts{"TX approved", "TX not available", "RX approved", "RX not available"};

// The upper bound is exclusive, so a text has 0 to 23 characters and the empty entry gets its turn
// as well.
QString RandomText(QRandomGenerator& random)
{
    static const QString alphabet = QString::fromUtf8("0123456789.,eE+- xX\t\n\x01\x7f"
                                                      "١٢٣٤٥٦٧٨٩٠１２３４５６７８９０٫é€∞");
    const int length = random.bounded(0, 24);
    QString text;
    for (int i = 0; i < length; ++i)
        text += alphabet[random.bounded(static_cast<int>(alphabet.size()))];
    return text;
}

} // namespace

// One fixture serves all the tests, and init and cleanup give each of them a fresh window. The
// tests feed the window and then call CheckAnswers, which empties the catcher, so each check
// covers only the boxes raised since the one before.
class AbuseTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void randomTexts();
    void randomKeystrokes();
    void hugeTexts();
    void foreignDigitsAndControlCharacters_data();
    void foreignDigitsAndControlCharacters();
    void randomChoices();

private:
    // Every box raised so far is a conversion error, and the window lives.
    void CheckAnswers(const char* verdictLabel = nullptr);

    WindowFixture w;
};

void AbuseTest::initTestCase()
{
    LoadSystemFormatSettings();
}

void AbuseTest::init()
{
    w.Open();
}

// Error boxes are a normal answer here, so leftovers are dropped rather than reported as
// CloseExpectingNoBoxes would do. Taking them also keeps them out of the next test, because the
// catcher outlives the window.
void AbuseTest::cleanup()
{
    w.catcher.Take();
    w.Close();
}

// A failing QVERIFY returns from this helper only: the failure is recorded, but the calling test
// runs on.
void AbuseTest::CheckAnswers(const char* verdictLabel)
{
    const QList<CaughtBox> boxes = w.catcher.Take();
    for (const CaughtBox& box : boxes)
        QVERIFY2(kConversionError.match(box.text).hasMatch(), qPrintable(box.text));
    QVERIFY(w.Form()->isVisible());
    // A command stopped by a bad text may leave whatever caption its label had, so the verdict is
    // checked only when no box came up.
    if (verdictLabel && boxes.isEmpty())
        QVERIFY(kVerdicts.contains(w.Verdict(verdictLabel)));
}

void AbuseTest::randomTexts()
{
    // The fixed seed gives the same texts in each run, so a failing round can be repeated.
    QRandomGenerator random(20261215);
    for (int round = 0; round < 300; ++round) {
        for (const char* edit : {"Edit1", "Edit2", "Edit3"})
            w.Find<QLineEdit>(edit)->setText(RandomText(random));
        // Boxes raised by the entries themselves are taken before the click. Left in the catcher,
        // they would make the next check skip the verdict.
        CheckAnswers();
        w.Click("Button1");
        CheckAnswers("Label8");
        w.Click("Button2");
        CheckAnswers("Label9");
        QVERIFY(w.Text("Edit4").endsWith(" MHz"));
    }
}

void AbuseTest::randomKeystrokes()
{
    QRandomGenerator random(4711);
    for (int round = 0; round < 30; ++round) {
        for (const char* edit : {"Edit1", "Edit2", "Edit3"}) {
            auto* box = w.Find<QLineEdit>(edit);
            box->clear();
            // Key events carrying their text, as a keyboard layout or an
            // input method delivers characters beyond Latin-1.
            for (const QChar c : RandomText(random)) {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(box, &press);
            }
            CheckAnswers();
        }
        // Round 0 presses Button2 and round 1 Button1, so each command gets half of the rounds.
        // The label passed below must belong to the same button.
        w.Click(round % 2 ? "Button1" : "Button2");
        CheckAnswers(round % 2 ? "Label8" : "Label9");
    }
}

void AbuseTest::hugeTexts()
{
    const QString digits(100000, u'7');
    const QString junk = QString(99999, u'1') + u'x';
    // The zero text has to stay last, and Button2 has to be the last click: the comparisons after
    // the loop read what this final pass leaves in Label9 and Edit4.
    for (const QString& text : {digits, junk, "0." + QString(99998, u'0')}) {
        for (const char* edit : {"Edit1", "Edit2", "Edit3"})
            w.Find<QLineEdit>(edit)->setText(text);
        CheckAnswers();
        w.Click("Button1");
        CheckAnswers("Label8");
        w.Click("Button2");
        CheckAnswers("Label9");
    }
    // A hundred thousand sevens are beyond a double; a hundred thousand
    // zeros after the point are a valid zero.
    QCOMPARE(w.Verdict("Label9"), "RX approved");
    QCOMPARE(w.Text("Edit4"), "0 MHz");
    // A text that made the reading blow up would run into the test's
    // time-out; a wall-clock limit here only measured the machine, and failed
    // under emulation on a slow one.
}

void AbuseTest::foreignDigitsAndControlCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("١٤٧٫٣٥");
    QTest::newRow("Extended Arabic-Indic") << QString::fromUtf8("۱۴۷");
    QTest::newRow("full-width digits") << QString::fromUtf8("１４７．３５");
    QTest::newRow("Devanagari digits") << QString::fromUtf8("१४७");
    QTest::newRow("superscript digits") << QString::fromUtf8("¹⁴⁷");
    QTest::newRow("non-breaking space") << QString::fromUtf8("147.35\u00a0");
    QTest::newRow("tab") << "147.35\t";
    QTest::newRow("escape") << "\x1b[2J147";
    QTest::newRow("bell") << "\a";
    // The NUL is built from a QChar because a C string literal would end at it, and the row would
    // lose its text.
    QTest::newRow("NUL") << QString(QChar(0)) + "147";
    QTest::newRow("right-to-left mark") << QString::fromUtf8("\u200f147.35");
}

void AbuseTest::foreignDigitsAndControlCharacters()
{
    QFETCH(QString, text);
    // Only one entry is bad at a time, so the box can be tied to it. Button1 is pressed for Edit1,
    // Button2 for the other two.
    for (const char* edit : {"Edit1", "Edit2", "Edit3"}) {
        w.Find<QLineEdit>(edit)->setText(text);
        w.Click(edit == QLatin1String("Edit1") ? "Button1" : "Button2");
        const QList<CaughtBox> boxes = w.catcher.Take();
        QVERIFY(!boxes.isEmpty());
        // The change of text may raise a box of its own before the click does, so the last one is
        // compared. It must quote the text unchanged, control characters included.
        QCOMPARE(boxes.last().text, "'" + text + "' is not a valid floating point value.");
        // A good number goes back in before the next entry is tried; otherwise the next command
        // could stop at this one instead.
        w.Find<QLineEdit>(edit)->setText(edit == QLatin1String("Edit3") ? "21.4" : "147.950");
        w.catcher.Take();
    }
}

void AbuseTest::randomChoices()
{
    QRandomGenerator random(1200);
    const char* const groups[] = {"RadioGroup1", "RadioGroup2", "RadioGroup3"};
    // Item counts in the order of the groups above; Select needs an index below the count of its
    // group.
    const int items[] = {2, 7, 3};
    auto* panel = w.Find<TPanel>("Panel1");
    for (int click = 0; click < 300; ++click) {
        const int group = random.bounded(3);
        w.Select(groups[group], random.bounded(items[group]));
        // Clicks 0, 50, 100 and so on press Button2, and clicks 25, 75, 125 and so on press
        // Button1.
        if (click % 25 == 0)
            w.Click(click % 50 ? "Button1" : "Button2");
        CheckAnswers();
        // The pair is read back from the window because a click on RadioGroup1 leaves it as it
        // was, and the panel must still match it.
        const int crystal = w.Find<TRadioGroup>("RadioGroup3")->ItemIndex();
        const int spacing = w.Find<TRadioGroup>("RadioGroup2")->ItemIndex();
        const bool ok = kSupportedByHand[crystal][spacing];
        QCOMPARE(panel->Caption(), ok ? "Spacing OK" : "Spacing NOT supported");
        QCOMPARE(panel->Color(), ok ? QColor(0, 0, 128) : QColor(255, 0, 0));
    }
}

QTEST_MAIN(AbuseTest)
#include "test_abuse.moc"
