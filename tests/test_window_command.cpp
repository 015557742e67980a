// SPDX-License-Identifier: MIT
//
// The window and vexlo-links answer alike for the same entries, and the
// window tells the reason behind a verdict on hover and to a screen reader.
#include "CommandRunner.h"
#include "WindowFixture.h"

#include <QJsonArray>

using namespace vexlo;

namespace {

// Position is the contract: the index that picks an entry of RadioGroup2 also picks the text given
// to --spacing, so index 3 must be 12.5 kHz in both. Reordering this list alone would make the two
// sides answer different questions.
const QStringList kSpacings{"5", "6.25", "10", "12.5", "15", "25", "30"};

} // namespace

// Drives the form as a user would, by selecting, typing and clicking, then reads the answer back
// from its labels. One test puts the same entries to the command and compares the two answers; the
// other checks the explanation attached to a verdict against fixed texts. Qt Test runs init and
// cleanup around each data row, so a row starts from a newly opened form and inherits no choices
// from the row before.
class WindowCommandTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowAndCommandAgree_data();
    void windowAndCommandAgree();
    void verdictTooltips_data();
    void verdictTooltips();

private:
    WindowFixture w;
};

void WindowCommandTest::initTestCase()
{
    LoadSystemFormatSettings();
}

void WindowCommandTest::init()
{
    w.Open();
}

void WindowCommandTest::cleanup()
{
    w.CloseExpectingNoBoxes();
}

// The rows hold no expected verdict, because the command's answer is what the window is measured
// against. ifMHz and side matter only to the rx rows.
void WindowCommandTest::windowAndCommandAgree_data()
{
    QTest::addColumn<bool>("rx");
    QTest::addColumn<QString>("mhz");
    QTest::addColumn<QString>("ifMHz");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("spacing");

    QTest::newRow("tx 147.350") << false << "147.350" << "" << 0 << 0;
    QTest::newRow("tx 147.352") << false << "147.352" << "" << 0 << 0;
    QTest::newRow("tx 147.350 at 15") << false << "147.350" << "" << 0 << 4;
    QTest::newRow("tx 147.3375 at 12.5") << false << "147.3375" << "" << 0 << 3;
    // 8.1375 MHz at 12.5 kHz is channel 651 = 64 × 10 + 11, so A = 11 exceeds N = 10.
    QTest::newRow("tx A above N") << false << "8.1375" << "" << 0 << 3;
    QTest::newRow("tx -0.7 Hz") << false << "-0.0000007" << "" << 0 << 0;
    QTest::newRow("tx 0.1 Hz") << false << "1e-7" << "" << 0 << 0;
    // 327.675 MHz at 5 kHz is 65535 = 64 × 1023 + 63, the largest N that ten binary digits hold.
    // The next row's 400 MHz gives 80000 = 64 × 1250, beyond it.
    QTest::newRow("tx top") << false << "327.675" << "" << 0 << 0;
    QTest::newRow("tx N past ten links") << false << "400" << "" << 0 << 0;
    QTest::newRow("tx 1 Hz above at 30") << false << "147.330001" << "" << 0 << 6;
    QTest::newRow("rx above") << true << "147.950" << "21.4" << 0 << 0;
    QTest::newRow("rx below") << true << "147.950" << "21.4" << 1 << 0;
    QTest::newRow("rx off grid") << true << "147.952" << "21.4" << 0 << 0;
    QTest::newRow("rx 10 kHz below") << true << "150" << "10" << 1 << 2;
    // With the oscillator below, 147.95 - 200 gives -52.05 MHz.
    QTest::newRow("rx negative oscillator") << true << "147.95" << "200" << 1 << 0;
    QTest::newRow("rx IF of many digits") << true << "145.7125" << "10.7" << 0 << 1;
}

void WindowCommandTest::windowAndCommandAgree()
{
    QFETCH(bool, rx);
    QFETCH(QString, mhz);
    QFETCH(QString, ifMHz);
    QFETCH(int, side);
    QFETCH(int, spacing);

    w.Select("RadioGroup2", spacing);
    QStringList arguments{rx ? "rx" : "tx", mhz, "--spacing", kSpacings[spacing], "--json"};
    if (rx) {
        w.Type("Edit2", mhz);
        w.Type("Edit3", ifMHz);
        w.Select("RadioGroup1", side);
        arguments << "--if" << ifMHz;
        if (side == 1)
            arguments << "--below";
    } else {
        w.Type("Edit1", mhz);
    }
    // The click comes after every entry is made, so the verdict read next belongs to the complete
    // question.
    w.Click(rx ? "Button2" : "Button1");
    const QString verdict = w.Verdict(rx ? "Label9" : "Label8");

    const CommandResult command = RunCommand(arguments, QStringLiteral("C.UTF-8"));
    const QJsonObject o = command.Json();
    QCOMPARE(o["approved"].toBool(), verdict.endsWith(" approved"));
    // A refusal must exit with exactly 1, so a command that fails with another status cannot pass
    // for one that refused.
    QCOMPARE(command.status, verdict.endsWith(" approved") ? 0 : 1);
    QCOMPARE(o["verdict"].toString(), verdict);
    QCOMPARE(o["links_on"].toVariant().toStringList().join(u' '), w.TickedLinks());
    // Only a receive question has an oscillator to compare; the JSON figure is bare, while the box
    // carries its unit.
    if (rx)
        QCOMPARE(o["local_oscillator_mhz"].toString() + " MHz", w.Text("Edit4"));
}

// No spacing, side or IF is set here, so the texts rest on the form's start-up choices: 5 kHz,
// oscillator above, 21.4 MHz. Changing those defaults changes these figures.
void WindowCommandTest::verdictTooltips_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("mhz");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("explanation");

    QTest::newRow("tx approved") << "Button1" << "147.350" << "Label8"
                                 << "divide ratio 29470 = 64 \u00d7 460 + 30: N = 460, A = 30";
    QTest::newRow("tx refused") << "Button1" << "147.352" << "Label8"
                                << "147.352 MHz is off the 5 kHz channel grid: 2000 Hz above the channel at 147.35 MHz,"
                                   " and only a channel or 1 Hz above one can be set\n"
                                   "Nearest working channels: 147.35 MHz below, 147.355 MHz above";
    // The oscillator 169.352 MHz: channels 169.35 and 169.355 MHz, RX 21.4 below them.
    QTest::newRow("rx refused") << "Button2" << "147.952" << "Label9"
                                << "the local oscillator at 169.352 MHz is off the 5 kHz channel grid: 2000 Hz above the"
                                   " channel at 169.35 MHz, and only a channel or 1 Hz above one can be set\n"
                                   "Nearest working RX frequencies: 147.95 MHz (oscillator 169.35 MHz) below,"
                                   " 147.955 MHz (oscillator 169.355 MHz) above";
    // 169 350 000 / 5000 = 33870 = 64 * 529 + 14.
    QTest::newRow("rx approved") << "Button2" << "147.950" << "Label9"
                                 << "divide ratio 33870 = 64 \u00d7 529 + 14: N = 529, A = 14";
}

void WindowCommandTest::verdictTooltips()
{
    QFETCH(QString, button);
    QFETCH(QString, mhz);
    QFETCH(QString, label);
    QFETCH(QString, explanation);
    w.Type(button == "Button1" ? "Edit1" : "Edit2", mhz);
    w.Click(qPrintable(button));
    auto* verdict = w.Find<QLabel>(qPrintable(label));
    QCOMPARE(verdict->toolTip(), explanation);
    // The accessible description must match the tooltip word for word, so a screen reader gives
    // the same reason as hovering.
    QCOMPARE(verdict->accessibleDescription(), explanation);
    // The caption is the verdict alone, as it always was.
    QVERIFY(verdict->text() == "TX approved" || verdict->text().endsWith(" not available") ||
            verdict->text() == "RX approved");
}

QTEST_MAIN(WindowCommandTest)
#include "test_window_command.moc"
