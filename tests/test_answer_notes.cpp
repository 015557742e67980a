// SPDX-License-Identifier: MIT
//
// The notes beside an answer, against boards and entries worked by hand: a
// link is ON where its store entry is 0, and TX 147.35 MHz at 5 kHz is ratio
// 29470 = 64 x 460 + 30, N = 0111001100 and A = 011110 in binary, so the
// links ON are those of the zero bits, A5 A0 N9 N5 N4 N1 N0.
#include "AnswerNotes.h"
#include "Explanation.h"

#include <QTest>

using namespace vexlo;
using namespace vexlo::reports;

namespace {

// Names are split at spaces with empty parts skipped, so "" gives a store with no link ON, the
// bare board of the rows below. Each name must be one StoreFromNames accepts, because its result
// is dereferenced straight away.
LinkStore On(const QString& names)
{
    std::vector<std::string> list;
    for (const QString& name : names.split(u' ', Qt::SkipEmptyParts))
        list.push_back(name.toStdString());
    return *StoreFromNames(list);
}

// With the comma as decimal separator, "147,35" reads as a number; the entries in entriesChanged
// are written to suit it.
const TFormatSettings kComma{","};

} // namespace

class AnswerNotesTest : public QObject {
    Q_OBJECT

private slots:
    void changesFromABoard_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << "A5 A0 N9 N5 N4 N1 N0" << "A5 A0 N9 N5 N4 N1 N0"
                              << "The board as read already shows these links.";
        // The board has all of the target's links and A3 besides, so A3 is the single difference,
        // and the count is written "1 change", not "1 changes".
        QTest::newRow("one link off") << "A5 A3 A0 N9 N5 N4 N1 N0" << "A5 A0 N9 N5 N4 N1 N0"
                                      << "From the board as read: make A3 OFF (1 change).";
        QTest::newRow("from a bare board") << "" << "A5 A0 N9 N5 N4 N1 N0"
                                           << "From the board as read: make A5, A0, N9, N5, N4, N1 and N0 ON (7 changes).";
        // A5 is ON in both and goes unmentioned. A3 and N7 are missing and N2 is extra, which
        // makes 3 changes. ON comes before OFF, and A3 before N7 although the target names N7
        // first.
        QTest::newRow("both ways, board order") << "N2 A5" << "N7 A5 A3"
                                                << "From the board as read: make A3 and N7 ON; make N2 OFF (3 changes).";
        QTest::newRow("every link")
            << "A5 A4 A3 A2 A1 A0 N9 N8 N7 N6 N5 N4 N3 N2 N1 N0" << ""
            << "From the board as read: make A5, A4, A3, A2, A1, A0, N9, N8, N7, N6, N5, N4, N3, N2, N1 and N0 OFF "
               "(16 changes).";
    }
    // The board goes in first and the target second; swapped, ON and OFF would change places in
    // the text.
    void changesFromABoard()
    {
        QFETCH(QString, board);
        QFETCH(QString, target);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(FromBoardText(ChangesFrom(On(board), On(target)))), text);
    }

    // An empty note means the ticks still match the answer, whose links are A0 and A5 in each row.
    void ticksChangedByHand_data()
    {
        QTest::addColumn<QString>("ticks");
        QTest::addColumn<QString>("note");
        QTest::newRow("as drawn") << "A5 A0" << "";
        QTest::newRow("one ticked") << "A5 A3 A0" << "The ticks no longer show this answer: A3 ticked by hand.";
        QTest::newRow("one unticked") << "A5" << "The ticks no longer show this answer: A0 unticked by hand.";
        QTest::newRow("both") << "A5 A3 N7"
                              << "The ticks no longer show this answer: A3 and N7 ticked, A0 unticked by hand.";
    }
    // The answer is written "A0 A5" while the first row ticks "A5 A0", so that row also shows that
    // the order of names makes no difference.
    void ticksChangedByHand()
    {
        QFETCH(QString, ticks);
        QFETCH(QString, note);
        QCOMPARE(QString::fromStdString(TicksChangedNote(On("A0 A5"), On(ticks))), note);
    }

    // Each entry against each kind of answer: a TX answer depends on the TX
    // text and the spacing; an RX answer on the RX text, the IF, the side
    // and the spacing; neither on the crystal, which is no entry here.
    void entriesChanged_data()
    {
        QTest::addColumn<bool>("rx");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("changed");
        // Ten rows for each kind of answer, 20 in all. The expected result is worked out from rx:
        // !rx where a TX entry changes, rx where an RX entry does.
        for (const bool rx : {false, true}) {
            const char* side = rx ? "RX answer, " : "TX answer, ";
            const auto row = [&](const char* what, const char* entry, const char* value, bool changed) {
                QTest::newRow((std::string(side) + what).c_str()) << rx << entry << value << changed;
            };
            row("nothing", "tx", "147,35", false);
            row("TX text", "tx", "147,36", !rx);
            // 147,350 and 147,35 are one number, so the comparison has to be of values and not of
            // the text typed.
            row("TX text, same number", "tx", "147,350", false);
            // Text that is no number counts as a change too, though again just for the answer that
            // depends on it.
            row("TX text, no number", "tx", "abc", !rx);
            row("RX text", "rx", "147,96", rx);
            row("RX text, same number", "rx", "147,9500", false);
            row("IF", "if", "10,7", rx);
            row("IF, same number", "if", "21,40", false);
            row("below", "side", "1", rx);
            // Spacing matters to both kinds of answer, hence a plain true here.
            row("spacing", "spacing", "3", true);
        }
    }
    void entriesChanged()
    {
        QFETCH(bool, rx);
        QFETCH(QString, entry);
        QFETCH(QString, value);
        QFETCH(bool, changed);
        const Entries then{.tx = "147,35", .rx = "147,95", .ifText = "21,4", .side = OscillatorSide::Above,
                           .spacing = Spacing::kHz5};
        const Answered answer{.side = rx ? Side::Rx : Side::Tx, .entries = then};
        Entries now = then;
        const std::string text = value.toStdString();
        // One entry is replaced and the others stay as they were. The last branch takes any other
        // name as the spacing, so a misspelt entry in a row would end up there.
        if (entry == u"tx")
            now.tx = text;
        else if (entry == u"rx")
            now.rx = text;
        else if (entry == u"if")
            now.ifText = text;
        else if (entry == u"side")
            now.side = static_cast<OscillatorSide>(value.toInt());
        else
            now.spacing = static_cast<Spacing>(value.toInt());
        QCOMPARE(EntriesChanged(answer, now, kComma), changed);
        // Back to the answer's own entries, the answer fits them again.
        QVERIFY(!EntriesChanged(answer, then, kComma));
    }

    void workedOutFor()
    {
        const Entries entries{.tx = "147.35", .rx = "147.95", .ifText = "21.4", .side = OscillatorSide::Above,
                              .spacing = Spacing::kHz5};
        // The entries hold RX, IF and side as well, but a TX answer names none of them.
        QCOMPARE(WorkedOutFor({Side::Tx, entries}, FullStopFormat()), "Worked out for TX 147.35 MHz, 5 kHz spacing.");
        QCOMPARE(WorkedOutFor({Side::Rx, entries}, FullStopFormat()),
                 "Worked out for RX 147.95 MHz, IF 21.4 MHz, oscillator above, 5 kHz spacing.");
        // As the form writes numbers under a decimal comma, the spacing item
        // too.
        const Entries comma{.tx = "", .rx = "147,950", .ifText = "10,7", .side = OscillatorSide::Below,
                            .spacing = Spacing::kHz6_25};
        // 147,950 comes out as 147,95, so the number is written afresh and not copied from the
        // entry. The empty TX text does not matter to an RX answer.
        QCOMPARE(WorkedOutFor({Side::Rx, comma}, kComma),
                 "Worked out for RX 147,95 MHz, IF 10,7 MHz, oscillator below, 6,25 kHz spacing.");
    }

    void notesNameTheSide()
    {
        QCOMPARE(EntriesChangedNote(Side::Rx),
                 "The entries have changed since this answer: press Calculate RX to work it out again.");
        QCOMPARE(EntriesChangedNote(Side::Tx),
                 "The entries have changed since this answer: press Calculate TX to work it out again.");
        // The first side is the one the board was read for, the second the answer's. Where they
        // agree, as in the last check, the note is empty.
        QCOMPARE(BoardSideNote(Side::Tx, Side::Rx), "The board was read for TX; this answer is for RX.");
        QCOMPARE(BoardSideNote(Side::Rx, Side::Tx), "The board was read for RX; this answer is for TX.");
        QCOMPARE(BoardSideNote(Side::Rx, Side::Rx), "");
    }
};

// No application object is created; these tests work on plain values and need neither an event
// loop nor a window.
QTEST_APPLESS_MAIN(AnswerNotesTest)
#include "test_answer_notes.moc"
