// SPDX-License-Identifier: MIT
//
// The dock's notes beside an answer whose entries or ticks have changed
// since it was worked out, and the links to change from a board as read.
// The form itself keeps its verdict and ticks; only the dock says so.
// Figures worked by hand: ratio = Hz / spacing Hz = 64 N + A, a link ON
// where its bit of N or A is 0. TX 147.35 MHz at 5 kHz: 29470 = 64 x 460 +
// 30, N = 0111001100, A = 011110: A5 A0 N9 N5 N4 N1 N0 ON. RX 147.95 MHz,
// oscillator 21.4 MHz above at 169.35 MHz: 33870 = 64 x 529 + 14,
// N = 1000010001, A = 001110: A5 A4 A0 N8 N7 N6 N5 N3 N2 N1 ON.
#include "WindowFixture.h"

#include "MainWindow.h"
#include "SheetWindow.h"

#include <QAccessible>
#include <QDir>
#include <QDockWidget>
#include <QFontMetrics>
#include <QGroupBox>
#include <QRegularExpression>
#include <QScrollArea>

#include <functional>

using namespace vexlo;

namespace {

constexpr const char* kTxLinks = "A5 A0 N9 N5 N4 N1 N0";
constexpr const char* kEntriesNote = "The entries have changed since this answer: press Calculate ";

} // namespace

class DockNotesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void saysWhenAnEntryTheAnswerDependsOnChanges();
    void saysWhatItWasWorkedOutForInTheUsersNumbers();
    void saysWhenALinkIsTickedByHand();
    void givesTheChangesFromABoardAsRead_data();
    void givesTheChangesFromABoardAsRead();
    void notesAreReadAndAnnounced();
    void fitsTheDocksFirstWidthUnderReadABoard();

private:
    // The dock's visible labels' texts, one a line.
    QString DockText() const;
    QLabel* DockLabel(const QString& startsWith) const;
    QPushButton* DockButton(const QString& name) const;
    QCheckBox* Reading() const { return window->Dock()->findChild<QCheckBox*>(); }
    void Tick(const QString& names) const;
    void ReadBoard(const QString& names) const;

    WindowFixture w;
    std::unique_ptr<shell::MainWindow> window;
};

void DockNotesTest::initTestCase()
{
    LoadSystemFormatSettings();
}

void DockNotesTest::init()
{
    w.Open();
    window = std::make_unique<shell::MainWindow>(*w.Form(), &sheetwindows::SheetWindow::Open);
    window->ShowAsLeft();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void DockNotesTest::cleanup()
{
    window.reset();
    w.CloseExpectingNoBoxes();
}

QString DockNotesTest::DockText() const
{
    QStringList texts;
    for (auto* label : window->Dock()->findChildren<QLabel*>())
        if (label->isVisible())
            texts << label->text();
    return texts.join(u'\n');
}

QLabel* DockNotesTest::DockLabel(const QString& startsWith) const
{
    for (auto* label : window->Dock()->findChildren<QLabel*>())
        if (label->isVisible() && label->text().startsWith(startsWith))
            return label;
    return nullptr;
}

QPushButton* DockNotesTest::DockButton(const QString& name) const
{
    for (auto* button : window->Dock()->findChildren<QPushButton*>())
        if (button->isVisible() && button->accessibleName() == name)
            return button;
    return nullptr;
}

// Ticks exactly the links named, as a user clicking the boxes would.
void DockNotesTest::Tick(const QString& names) const
{
    const QStringList on = names.split(u' ', Qt::SkipEmptyParts);
    for (QCheckBox* box : w.Form()->CheckBoxes)
        if (box->isChecked() != on.contains(box->text()))
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Read a board on, the board's links ticked, and off again.
void DockNotesTest::ReadBoard(const QString& names) const
{
    Reading()->setChecked(true);
    Tick(names);
    Reading()->setChecked(false);
}

void DockNotesTest::saysWhenAnEntryTheAnswerDependsOnChanges()
{
    // What the user does to one entry, and what undoes it.
    struct Case {
        QString name;
        const char* calculate; // the answer's button
        std::function<void(WindowFixture&)> change;
        std::function<void(WindowFixture&)> back;
        bool depends;
    };
    const auto type = [](const char* edit, const char* text) {
        return [=](WindowFixture& f) { f.Type(edit, QString::fromLatin1(text)); };
    };
    const auto select = [](const char* group, int item) {
        return [=](WindowFixture& f) { f.Select(group, item); };
    };
    std::vector<Case> cases = {
        {"RX text", "Button2", type("Edit2", "147.955"), type("Edit2", "147.950"), true},
        {"RX text, the same number", "Button2", type("Edit2", "147.95"), type("Edit2", "147.950"), false},
        {"IF", "Button2", type("Edit3", "10.7"), type("Edit3", "21.4"), true},
        {"Below", "Button2", select("RadioGroup1", 1), select("RadioGroup1", 0), true},
        {"crystal, RX", "Button2", select("RadioGroup3", 2), select("RadioGroup3", 0), false},
        {"TX text, RX", "Button2", type("Edit1", "145"), type("Edit1", "147.350"), false},
        {"TX text", "Button1", type("Edit1", "147.355"), type("Edit1", "147.350"), true},
        {"crystal, TX", "Button1", select("RadioGroup3", 1), select("RadioGroup3", 0), false},
        {"RX text, TX", "Button1", type("Edit2", "145"), type("Edit2", "147.950"), false},
        {"IF, TX", "Button1", type("Edit3", "10.7"), type("Edit3", "21.4"), false},
        {"Below, TX", "Button1", select("RadioGroup1", 1), select("RadioGroup1", 0), false},
    };
    for (int spacing = 1; spacing < 7; ++spacing)
        for (const char* button : {"Button1", "Button2"})
            cases.push_back({QStringLiteral("spacing item %1").arg(spacing), button, select("RadioGroup2", spacing),
                             select("RadioGroup2", 0), true});

    for (const Case& c : cases) {
        const QString name = c.name + u' ' + QLatin1String(c.calculate);
        w.Click(c.calculate);
        const bool tx = c.calculate == QLatin1String("Button1");
        const QString reason = DockLabel(w.Verdict(tx ? "Label8" : "Label9"))->text();
        const QString note = QLatin1String(kEntriesNote) + (tx ? "TX" : "RX") + " to work it out again.";
        QVERIFY2(!DockLabel(kEntriesNote), qPrintable(name));
        // At once, with the keyboard still in the box.
        c.change(w);
        QVERIFY2(bool(DockLabel(note)) == c.depends, qPrintable(name + ": " + DockText()));
        // The old answer stays on show, under its note.
        QVERIFY2(DockLabel(reason), qPrintable(name));
        c.back(w);
        QVERIFY2(!DockLabel(kEntriesNote), qPrintable(name + ": back: " + DockText()));
        c.change(w);
        w.Click(c.calculate);
        QVERIFY2(!DockLabel(kEntriesNote), qPrintable(name + ": calculated again: " + DockText()));
        c.back(w);
        w.catcher.Take(); // an RX refused for no number is no part of this
    }
}

void DockNotesTest::saysWhatItWasWorkedOutForInTheUsersNumbers()
{
    w.Click("Button2");
    QVERIFY(DockLabel("Worked out for RX 147.95 MHz, IF 21.4 MHz, oscillator above, 5 kHz spacing."));
    w.Click("Button1");
    QVERIFY(DockLabel("Worked out for TX 147.35 MHz, 5 kHz spacing."));
    QVERIFY(!DockLabel("Worked out for RX"));

    // Under a decimal comma, as the form reads and writes its numbers: the
    // form takes the separator as it is made.
    struct Restore {
        TFormatSettings kept = FormatSettings;
        ~Restore() { FormatSettings = kept; }
    } restore;
    window.reset();
    w.Close();
    FormatSettings = TFormatSettings{std::string(1, u8',')};
    init();
    w.Type("Edit2", "147,95");
    w.Type("Edit3", "21,4");
    w.Select("RadioGroup1", 1);
    w.Select("RadioGroup2", 1);
    w.Click("Button2");
    const QString line = "Worked out for RX 147,95 MHz, IF 21,4 MHz, oscillator below, 6,25 kHz spacing.";
    QVERIFY2(DockLabel(line), qPrintable(DockText()));
    // A text the error box stops leaves the answer as it was, and old.
    w.Type("Edit2", "147.95");
    w.Click("Button2");
    QVERIFY(!w.catcher.Take().isEmpty());
    QVERIFY2(DockLabel(line) && DockLabel(kEntriesNote), qPrintable(DockText()));
    QVERIFY(!DockLabel("The ticks no longer show"));
}

void DockNotesTest::saysWhenALinkIsTickedByHand()
{
    w.Click("Button1");
    QCOMPARE(w.TickedLinks(), kTxLinks);
    QVERIFY(!DockButton("Read these ticks as a board"));
    // A3 is store entry 3.
    QTest::mouseClick(w.Form()->CheckBoxes[3], Qt::LeftButton, {}, QPoint(6, 5));
    QVERIFY2(DockLabel("The ticks no longer show this answer: A3 ticked by hand."), qPrintable(DockText()));
    QVERIFY(DockButton("Read these ticks as a board"));
    QVERIFY(DockLabel("TX approved: "));
    QTest::mouseClick(w.Form()->CheckBoxes[3], Qt::LeftButton, {}, QPoint(6, 5));
    QVERIFY(!DockLabel("The ticks no longer show"));
    QVERIFY(!DockButton("Read these ticks as a board"));
    // Calculated again, the form draws the answer's ticks once more.
    Tick("A5 A3 A0 N5 N4 N1 N0");
    QVERIFY2(DockLabel("The ticks no longer show this answer: A3 ticked, N9 unticked by hand."),
             qPrintable(DockText()));
    w.Click("Button1");
    QVERIFY(!DockLabel("The ticks no longer show"));

    // Read as a board: the ticks as they are, the changes back to the answer.
    Tick("A5 A3 A0 N5 N4 N1 N0");
    QTest::mouseClick(DockButton("Read these ticks as a board"), Qt::LeftButton);
    QVERIFY(Reading()->isChecked());
    QCOMPARE(w.TickedLinks(), "A5 A3 A0 N5 N4 N1 N0");
    QVERIFY(!DockLabel("The ticks no longer show"));
    QVERIFY2(DockText().contains(QRegularExpression("links ON +A5 A3 A0 N5 N4 N1 N0\n")), qPrintable(DockText()));
    QVERIFY2(DockLabel("From the board as read: make N9 ON; make A3 OFF (2 changes)."), qPrintable(DockText()));
    QVERIFY(!DockLabel("The board was read for"));
    // Ticks changed while a board is read are the board's, not the answer's.
    Tick("A5");
    QVERIFY(!DockLabel("The ticks no longer show"));
    // Read a board off: the ticks the command drew.
    Reading()->setChecked(false);
    QCOMPARE(w.TickedLinks(), kTxLinks);
    QVERIFY(!DockLabel("The ticks no longer show"));
    QVERIFY2(DockLabel("From the board as read: make A0, N9, N5, N4, N1 and N0 ON (6 changes)."),
             qPrintable(DockText()));
}

void DockNotesTest::givesTheChangesFromABoardAsRead_data()
{
    QTest::addColumn<bool>("answerWhenRead"); // a TX answer on show while the board is read
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("tx"); // the channel worked out after, or none for RX 147.95
    QTest::addColumn<QString>("fromBoard");
    QTest::addColumn<QString>("sideNote");

    QTest::newRow("none") << true << kTxLinks << "147.350" << "The board as read already shows these links." << "";
    // 147.355 MHz: 29471 = 64 x 460 + 31, A = 011111: A0 goes OFF.
    QTest::newRow("one link") << true << kTxLinks << "147.355" << "From the board as read: make A0 OFF (1 change)."
                              << "";
    QTest::newRow("every link") << true << "A4 A3 A2 A1 N8 N7 N6 N3 N2" << "147.350"
                                << "From the board as read: make A5, A0, N9, N5, N4, N1 and N0 ON; "
                                   "make A4, A3, A2, A1, N8, N7, N6, N3 and N2 OFF (16 changes)."
                                << "";
    QTest::newRow("wrong side") << true << kTxLinks << ""
                                << "From the board as read: make A4, N8, N7, N6, N3 and N2 ON; "
                                   "make N9, N4 and N0 OFF (9 changes)."
                                << "The board was read for TX; this answer is for RX.";
    QTest::newRow("no answer when read") << false << kTxLinks << ""
                                         << "From the board as read: make A4, N8, N7, N6, N3 and N2 ON; "
                                            "make N9, N4 and N0 OFF (9 changes)."
                                         << "";
}

void DockNotesTest::givesTheChangesFromABoardAsRead()
{
    QFETCH(bool, answerWhenRead);
    QFETCH(QString, board);
    QFETCH(QString, tx);
    QFETCH(QString, fromBoard);
    QFETCH(QString, sideNote);
    if (answerWhenRead)
        w.Click("Button1");
    ReadBoard(board);
    QVERIFY(!DockLabel("From the board as read") || answerWhenRead);
    if (tx.isEmpty()) {
        w.Click("Button2");
    } else {
        w.Type("Edit1", tx);
        w.Click("Button1");
    }
    QVERIFY2(DockLabel(fromBoard), qPrintable(DockText()));
    QCOMPARE(bool(DockLabel("The board was read for")), !sideNote.isEmpty());
    if (!sideNote.isEmpty())
        QVERIFY(DockLabel(sideNote));
    // A refusal has no links to make.
    w.Type("Edit1", "147.352");
    w.Click("Button1");
    QVERIFY(!DockLabel("From the board as read") && !DockLabel("The board as read"));
}

void DockNotesTest::notesAreReadAndAnnounced()
{
    // What a screen reader hears of a label is its text; that a new one is
    // announced, the real window's test hears on the bus.
    w.Click("Button2");
    w.Select("RadioGroup1", 1);
    QTest::mouseClick(w.Form()->CheckBoxes[3], Qt::LeftButton, {}, QPoint(6, 5));
    for (const char* said : {"Worked out for RX 147.95 MHz, IF 21.4 MHz, oscillator above, 5 kHz spacing.",
                             "The entries have changed since this answer: press Calculate RX to work it out again.",
                             "The ticks no longer show this answer: A3 ticked by hand."}) {
        QLabel* label = DockLabel(QString::fromUtf8(said));
        QVERIFY2(label, said);
        QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), QString::fromUtf8(said));
        // Reached with Tab, as the reason is.
        QCOMPARE(label->focusPolicy(), Qt::StrongFocus);
    }
}

void DockNotesTest::fitsTheDocksFirstWidthUnderReadABoard()
{
    // The longest lines: a refused RX's nearest channels with their
    // oscillators, and a board read for RX with the oscillator below.
    w.Select("RadioGroup1", 1);
    w.Type("Edit2", "147.9503");
    w.Click("Button2");
    Reading()->setChecked(true);
    Tick(kTxLinks);
    QVERIFY(DockText().contains("168.75 MHz (IF 21.4 MHz, below)"));
    auto* scroll = qobject_cast<QScrollArea*>(window->Dock()->widget());
    QVERIFY(scroll);
    // Every line of the reading is there, the dock scrolling rather than
    // squeezing, once the layouts have settled, a level an event at a time.
    const auto whole = [&] {
        const QList<QLabel*> labels = scroll->widget()->findChildren<QLabel*>();
        return std::all_of(labels.begin(), labels.end(), [](const QLabel* label) {
            return label->isHidden() || label->wordWrap() || label->height() >= label->sizeHint().height();
        });
    };
    QTRY_VERIFY(whole());
    const int room = scroll->viewport()->width();
    QVERIFY2(room <= 400, qPrintable(QString::number(room)));
    QVERIFY2(scroll->widget()->width() <= room,
             qPrintable(QStringLiteral("%1 > %2").arg(scroll->widget()->width()).arg(room)));
    int labels = 0;
    for (QWidget* shown : scroll->widget()->findChildren<QWidget*>()) {
        if (!shown->isVisible() || !(qobject_cast<QLabel*>(shown) || qobject_cast<QPushButton*>(shown)))
            continue;
        const QRect inDock(shown->mapTo(scroll->viewport(), QPoint(0, 0)), shown->size());
        QVERIFY2(inDock.right() < room, qPrintable(shown->accessibleName() + u' ' + QString::number(inDock.right())));
        if (auto* label = qobject_cast<QLabel*>(shown); label && QFontInfo(label->font()).fixedPitch()) {
            // Every line of a board reading is measured: in English none
            // needs breaking (a long language's may be).
            ++labels;
            const QFontMetrics metrics(label->font());
            for (const QString& line : label->text().split(u'\n'))
                QVERIFY2(metrics.horizontalAdvance(line) <= label->contentsRect().width(), qPrintable(line));
        } else if (auto* button = qobject_cast<QPushButton*>(shown)) {
            QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->text()));
        }
    }
    QCOMPARE(labels, 3); // the shared lines, TX and RX
    QDir().mkpath(QStringLiteral(VEXLO_SHOTS));
    QVERIFY(window->Dock()->grab().save(QStringLiteral(VEXLO_SHOTS "/dock-board-offscreen.png")));
}

QTEST_MAIN(DockNotesTest)
#include "test_dock_notes.moc"
