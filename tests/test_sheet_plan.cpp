// SPDX-License-Identifier: MIT
//
// The sheet window's heading, plan bar, Plan… table and cards as the
// desktop renders them from the sheet document and the list's one plan:
// the heading's count and note once, a receive-only channel one side; the
// plan bar's headline alone and the sides still refused under it; the
// table first, at most 20 refused sides a setting; an IF that goes bad and
// comes back planned again; the link boxes filled for the links ON; and a
// long working-out cancelled, with no count after it. Figures worked by
// hand: ratio = Hz / spacing, N = ratio div 64, A = ratio mod 64, and a
// link is ON where its bit is 0.
#include "WindowFixture.h"

#include "MainWindow.h"
#include "SheetWindow.h"

#include <QAccessible>
#include <QDialog>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTreeView>

using namespace vexlo;

namespace {

constexpr int kPatience = 240000;

// On 145.50625 MHz, TX and RX: a whole number of 6.25 kHz channels
// (23281), and so its oscillator 21.4 MHz above (166.90625 MHz, 26705) and
// below (124.10625 MHz, 19857). On no other grid: at 5 kHz 1250 Hz over.
const QByteArray kSixPointTwoFive = "G,145.50625,145.50625\n";

const QColor kLinkBlue(0x0b, 0x3d, 0x91);

QLabel* LabelStartingWith(QWidget* window, const QString& start)
{
    for (auto* label : window->findChildren<QLabel*>())
        if (label->text().startsWith(start))
            return label;
    return nullptr;
}

QPushButton* Button(QWidget* window, const QString& name)
{
    for (auto* button : window->findChildren<QPushButton*>())
        if (button->accessibleName() == name)
            return button;
    return nullptr;
}

QString Heard(QWidget* widget)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    return node ? node->text(QAccessible::Name) : QString();
}

// The link boxes of a rendered card, row by row (RX, then TX), each true
// where it is drawn filled: a row of sixteen boxes starts with a line of
// sixteen runs of the links' blue, their top edges, with nothing blue
// above them and their sides below; a box is filled where the blue goes on
// inside it, empty where only its outline is blue.
QList<QList<bool>> LinkBoxes(const QImage& card)
{
    const auto blue = [&](int x, int y) { return card.pixelColor(x, y) == kLinkBlue; };
    QList<QList<bool>> rows;
    for (int y = 1; y + 2 < card.height(); ++y) {
        QList<std::pair<int, int>> runs;
        for (int x = 0; x < card.width(); ++x) {
            if (!blue(x, y))
                continue;
            const int from = x;
            while (x < card.width() && blue(x, y))
                ++x;
            runs.append({from, x - from});
        }
        const bool top = runs.size() == 16 && std::all_of(runs.begin(), runs.end(), [&](auto run) {
            return run.second >= 8 && run.second == runs.front().second && !blue(run.first, y - 1) &&
                   blue(run.first, y + 1);
        });
        if (!top)
            continue;
        QList<bool> filled;
        for (const auto& run : runs)
            filled << blue(run.first + 1, y + 2);
        rows << filled;
    }
    return rows;
}

QList<bool> Pattern(const char* boxes)
{
    QList<bool> out;
    for (const char* c = boxes; *c; ++c)
        if (*c != ' ')
            out << (*c == '#');
    return out;
}

} // namespace

class SheetPlanTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void headingSaysCountAndNoteOnce();
    void planBarHoldsTheHeadlineAloneAndTheSidesStillRefused();
    void planTableComesFirstAndListsTwentyASetting();
    void ifThatGoesBadAndComesBackIsPlannedAgain();
    void linkBoxesAreFilledForTheLinksOn();
    void cancelStopsTheWorkingOut();

private:
    sheetwindows::SheetWindow* Open(const QByteArray& rows, const char* name = "plan.csv");
    bool WaitForPlan(sheetwindows::SheetWindow* sheet);

    WindowFixture w;
    std::unique_ptr<shell::MainWindow> window;
    QTemporaryDir dir;
};

void SheetPlanTest::initTestCase()
{
    LoadSystemFormatSettings();
}

void SheetPlanTest::init()
{
    w.Open();
    window = std::make_unique<shell::MainWindow>(*w.Form(), &sheetwindows::SheetWindow::Open);
}

void SheetPlanTest::cleanup()
{
    window.reset();
    w.CloseExpectingNoBoxes();
}

sheetwindows::SheetWindow* SheetPlanTest::Open(const QByteArray& rows, const char* name)
{
    const QString file = dir.filePath(QString::fromLatin1(name));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return nullptr;
    out.write("name,tx,rx\n" + rows);
    out.close();
    if (!window->OpenList(file))
        return nullptr;
    auto* sheet = qobject_cast<sheetwindows::SheetWindow*>(window->Sheets().back());
    if (sheet->Reading()) {
        QSignalSpy read(sheet, &sheetwindows::SheetWindow::Read);
        if (!read.wait(kPatience))
            return nullptr;
    }
    return sheet;
}

bool SheetPlanTest::WaitForPlan(sheetwindows::SheetWindow* sheet)
{
    if (sheet->CurrentPlan())
        return true;
    QSignalSpy planned(sheet, &sheetwindows::SheetWindow::Planned);
    return planned.wait(kPatience);
}

void SheetPlanTest::headingSaysCountAndNoteOnce()
{
    // Seven channels on TX 147.35 MHz (29470 channels of 5 kHz) and RX
    // 145.6 MHz (oscillator 167 MHz, 33400); one TX 147.352 MHz, 2000 Hz
    // off the grid; and one receive-only on 145.602 MHz, its oscillator
    // 167.002 MHz 2000 Hz off: 8 x 2 + 1 = 17 sides, 2 refused. A name in
    // Windows-1252 ("R\xe9p") makes the list no UTF-8.
    QByteArray rows;
    for (int i = 1; i <= 7; ++i)
        rows += "R\xe9p" + QByteArray::number(i) + ",147.35,145.6\n";
    rows += "Off,147.352,145.6\nListen,,145.602\n";
    sheetwindows::SheetWindow* sheet = Open(rows);
    QVERIFY(sheet);
    QVERIFY(WaitForPlan(sheet));
    const QString count = "9 channels: 2 of 17 sides cannot be set";
    QLabel* label = LabelStartingWith(sheet, "9 channels");
    QVERIFY(label);
    QCOMPARE(label->text(), count);
    QCOMPARE(Heard(label), count);
    const QString text = sheet->Text();
    QCOMPARE(text.count("9 channels"), 1);
    QCOMPARE(text.count("not UTF-8"), 1);
    QVERIFY2(text.contains("\nNote: the list is not UTF-8: read as Windows-1252 text\n"), qPrintable(text));
    // Nor again in the status line, nor another label.
    const auto saying = [&] {
        int labels = 0;
        for (auto* l : sheet->findChildren<QLabel*>())
            labels += l->text().contains("9 channels") + l->text().contains("not UTF-8");
        return labels;
    };
    QCOMPARE(saying(), 2);
    // 10 kHz: 147.35 MHz is 14735 channels, 167 MHz 16700, 147.352 MHz
    // 2000 Hz off, and 167.002 MHz 2000 Hz off: the same two.
    QSignalSpy worked(sheet, &sheetwindows::SheetWindow::WorkedOut);
    w.Select("RadioGroup2", 2);
    QVERIFY(worked.wait(kPatience));
    QCOMPARE(label->text(), count);
    // 30 kHz: 147.35 MHz is 4911.67 channels, off; 167 MHz is 5566.67,
    // off: every side refused, 17 of 17.
    w.Select("RadioGroup2", 6);
    QVERIFY(worked.wait(kPatience));
    QCOMPARE(label->text(), "9 channels: 17 of 17 sides cannot be set");
    QCOMPARE(saying(), 2);
}

void SheetPlanTest::planBarHoldsTheHeadlineAloneAndTheSidesStillRefused()
{
    sheetwindows::SheetWindow* sheet = Open(kSixPointTwoFive);
    QVERIFY(sheet);
    QVERIFY(WaitForPlan(sheet));
    // No crystal supports 6.25 kHz: the most a crystal's spacing sets is
    // none, the first such row in the table's order, 5 kHz above.
    const QString headline = "No setting sets every channel. The most is 0 of 2 sides, with 5 kHz, oscillator above, "
                             "crystal 5.12MHz.\nEvery channel could also be set at a spacing no crystal supports: "
                             "6.25 kHz, oscillator above; 6.25 kHz, oscillator below.";
    QLabel* label = LabelStartingWith(sheet, "No setting");
    QVERIFY(label);
    QCOMPARE(label->text(), headline);
    QCOMPARE(Heard(label), headline);
    // Its refused sides once, under it: 166.90625 MHz and 145.50625 MHz,
    // each 1250 Hz over a 5 kHz channel.
    const QString refused = "Still refused at 5 kHz, oscillator above, crystal 5.12MHz:\n"
                            "line 2, G, RX: oscillator off the 5 kHz grid by 1250 Hz\n"
                            "line 2, G, TX: off the 5 kHz grid by 1250 Hz";
    QLabel* still = LabelStartingWith(sheet, "Still refused");
    QVERIFY(still && still->isVisible());
    QCOMPARE(still->text(), refused);
    QCOMPARE(Heard(still), refused);
    int naming = 0;
    for (auto* l : sheet->findChildren<QLabel*>())
        naming += l->text().count("line 2, G, RX");
    QCOMPARE(naming, 1);
    QVERIFY(Button(sheet, "Use this setting")->isEnabled());
}

void SheetPlanTest::planTableComesFirstAndListsTwentyASetting()
{
    // 25 channels on 145.50625 MHz: 50 sides, refused at every setting but
    // 6.25 kHz; 20 of each setting's listed, and 30 more.
    QByteArray rows;
    for (int i = 0; i < 25; ++i)
        rows += kSixPointTwoFive;
    sheetwindows::SheetWindow* sheet = Open(rows);
    QVERIFY(sheet);
    QVERIFY(WaitForPlan(sheet));
    const QString more = "and 30 more; --format csv or json lists them all";
    QLabel* still = LabelStartingWith(sheet, "Still refused");
    QVERIFY(still);
    QStringList lines = still->text().split(u'\n');
    QCOMPARE(lines.size(), 1 + 20 + 1);
    QCOMPARE(lines.back(), more);
    QTest::mouseClick(Button(sheet, "Plan\u2026"), Qt::LeftButton);
    QPlainTextEdit* table = nullptr;
    QTRY_VERIFY((table = sheet->findChild<QPlainTextEdit*>()));
    lines = table->toPlainText().split(u'\n');
    const qsizetype header = lines.indexOf(QRegularExpression("^spacing +oscillator +sides set +crystals$"));
    QVERIFY2(header > 0, qPrintable(table->toPlainText()));
    // The table first: the rows in the form's order, above before below.
    QStringList set;
    for (qsizetype i = header + 1; i <= header + 14; ++i)
        set << lines[i].section(QRegularExpression(" {2,}"), 2, 2);
    QCOMPARE(set.join(u' '), QStringLiteral("0 of 50 0 of 50 50 of 50 50 of 50 ") +
                                 QStringLiteral("0 of 50 ").repeated(10).trimmed());
    QVERIFY(lines[header + 3].startsWith("6.25 kHz") && lines[header + 3].endsWith("none supports it"));
    QVERIFY(lines.indexOf("Refused at 5 kHz, oscillator above, crystal 5.12MHz:") > header + 14);
    // Twelve settings refuse every side: 20 lines and how many more, each.
    QCOMPARE(lines.count("  " + more), 12);
    // At 5 kHz the oscillator is 1250 Hz over a channel above (166.90625
    // MHz) and below (124.10625 MHz) alike.
    QCOMPARE(lines.count("  line 2, G, RX: oscillator off the 5 kHz grid by 1250 Hz"), 2);
    QCOMPARE(lines.filter(QRegularExpression("^  line \\d+, G, [RT]X: ")).size(), 12 * 20);
    table->window()->close();
}

void SheetPlanTest::ifThatGoesBadAndComesBackIsPlannedAgain()
{
    sheetwindows::SheetWindow* sheet = Open(kSixPointTwoFive);
    QVERIFY(sheet);
    QVERIFY(WaitForPlan(sheet));
    QLabel* label = LabelStartingWith(sheet, "No setting");
    QVERIFY(label);
    const QString headline = label->text();
    QPushButton* use = Button(sheet, "Use this setting");
    w.Type("Edit3", "abc");
    w.catcher.Take();
    QVERIFY(!sheet->CurrentPlan());
    QVERIFY(label->text().isEmpty());
    QVERIFY(!use->isEnabled());
    QSignalSpy planned(sheet, &sheetwindows::SheetWindow::Planned);
    w.Type("Edit3", "21.4");
    QVERIFY(planned.count() == 1 || planned.wait(kPatience));
    QCOMPARE(label->text(), headline);
    QVERIFY(use->isEnabled());
    QVERIFY(sheet->CurrentPlan());
}

void SheetPlanTest::linkBoxesAreFilledForTheLinksOn()
{
    // TX 147.35 MHz: 29470 = 64 x 460 + 30; A 30 = 011110, N 460 =
    // 0111001100, ON where 0: A5 A0 N9 N5 N4 N1 N0. RX 145.6 MHz, its
    // oscillator 167 MHz: 33400 = 64 x 521 + 56; A 56 = 111000, N 521 =
    // 1000001001: A2 A1 A0 N8 N7 N6 N5 N4 N2 N1.
    sheetwindows::SheetWindow* sheet = Open("Both,147.35,145.6\n");
    QVERIFY(sheet);
    sheet->show();
    QVERIFY(QTest::qWaitForWindowExposed(sheet));
    QTreeView* cards = sheet->Cards();
    const QModelIndex card = cards->model()->index(0, 0);
    QTRY_VERIFY(cards->visualRect(card).height() > 0);
    const QImage drawn = cards->viewport()->grab(cards->visualRect(card)).toImage();
    const QList<QList<bool>> boxes = LinkBoxes(drawn);
    QCOMPARE(boxes.size(), 2);
    //                      A5..A0  N9........N0
    QCOMPARE(boxes[0], Pattern("...### .#####.##."));
    QCOMPARE(boxes[1], Pattern("#....# #...##..##"));
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(cards);
    QAccessibleInterface* cell = view->tableInterface()->cellAt(0, 0);
    QVERIFY(cell);
    const QStringList heard = cell->text(QAccessible::Name).split(u'\n');
    QCOMPARE(heard.filter("Links ON").join(u'|'), "Links ON: A2 A1 A0 N8 N7 N6 N5 N4 N2 N1|"
                                                 "Links ON: A5 A0 N9 N5 N4 N1 N0");
}

void SheetPlanTest::cancelStopsTheWorkingOut()
{
    // 100,000 channels, each 145.6 MHz: planned with Cancel shown at once.
    QByteArray rows;
    for (int i = 0; i < 100000; ++i)
        rows += "C" + QByteArray::number(i) + ",145.6,145.6\n";
    sheetwindows::SheetWindow* sheet = Open(rows, "long.csv");
    QVERIFY(sheet);
    QPushButton* cancel = Button(sheet, "Cancel");
    QVERIFY(cancel && cancel->isVisible());
    const QStringList actions{"Print\u2026", "Print preview\u2026", "Save\u2026"};
    const auto enabled = [&] {
        for (const QString& name : actions)
            if (!Button(sheet, name)->isEnabled())
                return false;
        return true;
    };
    QVERIFY(enabled());
    QSignalSpy worked(sheet, &sheetwindows::SheetWindow::WorkedOut);
    QSignalSpy planned(sheet, &sheetwindows::SheetWindow::Planned);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(!cancel->isVisible());
    // The plan in hand, had it gone on, is in long before this.
    QTest::qWait(3000);
    QCOMPARE(worked.count(), 0);
    QCOMPARE(planned.count(), 0);
    QVERIFY(!sheet->CurrentPlan());
    QVERIFY(sheet->Text().startsWith("Vexlo link sheet\n5 kHz spacing"));
    QVERIFY(sheet->Text().contains("\n100000 channels\n"));
    QVERIFY(LabelStartingWith(sheet, "Not planned"));
    QVERIFY(enabled());
    // Another spacing works it out again, to the end: 145.6 MHz is 11648
    // channels of 12.5 kHz, its oscillator 167 MHz 13360.
    w.Select("RadioGroup2", 3);
    QVERIFY(cancel->isVisible());
    QVERIFY(enabled());
    QVERIFY(worked.wait(kPatience));
    QVERIFY(!cancel->isVisible());
    QVERIFY(enabled());
    QVERIFY(sheet->Text().contains("\n100000 channels: every side can be set\n"));
}

QTEST_MAIN(SheetPlanTest)
#include "test_sheet_plan.moc"
