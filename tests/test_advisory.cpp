// SPDX-License-Identifier: MIT
//
// The crystal/spacing advisory, read off the screen: the panel's caption and
// the colour it actually paints.
#include "WindowFixture.h"

#include <QStyle>
#include <QStyleFactory>

using namespace vexlo;

namespace {

const QColor kNavy(0, 0, 128);
const QColor kRed(255, 0, 0);

// A background pixel away from the caption and the bevel.
QColor PaintedColour(QWidget* panel)
{
    return panel->grab().toImage().pixelColor(4, 4);
}

} // namespace

class AdvisoryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyPair_data();
    void everyPair();
    void startsNavyWithoutRunning();
    void changeHidesVerdictButKeepsLinks();

private:
    WindowFixture w;
};

void AdvisoryTest::initTestCase()
{
    LoadSystemFormatSettings();
    // Fusion paints group and panel backgrounds its own way; the advisory
    // must show its colour all the same.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QCOMPARE(QApplication::style()->name(), "fusion");
}

void AdvisoryTest::init()
{
    w.Open();
}

void AdvisoryTest::cleanup()
{
    w.CloseExpectingNoBoxes();
}

void AdvisoryTest::everyPair_data()
{
    QTest::addColumn<int>("crystal");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<bool>("supported");

    const char* const crystals[] = {"5.12MHz", "7.68MHz", "12.8MHz"};
    const char* const spacings[] = {"5", "6.25", "10", "12.5", "15", "25", "30"};
    for (int c = 0; c < 3; ++c)
        for (int s = 0; s < 7; ++s)
            QTest::addRow("%s at %s", crystals[c], spacings[s]) << c << s << kSupportedByHand[c][s];
}

void AdvisoryTest::everyPair()
{
    QFETCH(int, crystal);
    QFETCH(int, spacing);
    QFETCH(bool, supported);

    // Reach the pair from both sides: crystal last, then spacing last.
    auto* panel = w.Find<TPanel>("Panel1");
    for (bool crystalLast : {true, false}) {
        w.Select("RadioGroup2", spacing == 0 ? 1 : 0);
        w.Select("RadioGroup3", crystal == 0 ? 1 : 0);
        if (crystalLast) {
            w.Select("RadioGroup2", spacing);
            w.Select("RadioGroup3", crystal);
        } else {
            w.Select("RadioGroup3", crystal);
            w.Select("RadioGroup2", spacing);
        }
        QCOMPARE(panel->Caption(), supported ? "Spacing OK" : "Spacing NOT supported");
        QCOMPARE(PaintedColour(panel), supported ? kNavy : kRed);
    }
}

void AdvisoryTest::startsNavyWithoutRunning()
{
    auto* panel = w.Find<TPanel>("Panel1");
    QCOMPARE(panel->Caption(), "Spacing OK");
    QCOMPARE(PaintedColour(panel), kNavy);
    // The caption is white on either colour.
    const QImage image = panel->grab().toImage();
    bool white = false;
    for (int x = 0; x < image.width() && !white; ++x)
        white = image.pixelColor(x, image.height() / 2) == QColor(255, 255, 255);
    QVERIFY(white);
    // 7.68 MHz at 5 kHz is not supported; at 30 kHz it is.
    w.Select("RadioGroup3", 1);
    QCOMPARE(panel->Caption(), "Spacing NOT supported");
    QCOMPARE(PaintedColour(panel), kRed);
    w.Select("RadioGroup2", 6);
    QCOMPARE(panel->Caption(), "Spacing OK");
    QCOMPARE(PaintedColour(panel), kNavy);
}

void AdvisoryTest::changeHidesVerdictButKeepsLinks()
{
    for (const char* group : {"RadioGroup2", "RadioGroup3"}) {
        w.Select("RadioGroup2", 0);
        w.Select("RadioGroup3", 0);
        w.Click("Button1");
        QCOMPARE(w.Verdict("Label8"), "TX approved");
        w.Click("Button2");
        QCOMPARE(w.Verdict("Label9"), "RX approved");
        const QString ticked = w.TickedLinks();
        const QString edit4 = w.Text("Edit4");
        w.Select(group, 2);
        QCOMPARE(w.Verdict("Label8"), "hidden");
        QCOMPARE(w.Verdict("Label9"), "hidden");
        QCOMPARE(w.TickedLinks(), ticked);
        QCOMPARE(w.Text("Edit4"), edit4);
        // The captions wait for the next command of their kind.
        QCOMPARE(w.Find<QLabel>("Label9")->text(), "RX approved");
    }
}

QTEST_MAIN(AdvisoryTest)
#include "test_advisory.moc"
