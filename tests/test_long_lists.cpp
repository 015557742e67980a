// SPDX-License-Identifier: MIT
//
// A list at the reader's limit in the desktop's sheet window: 100,000
// channels are read in the background, their first and last cards are
// reached by scrolling and read as a screen reader reads them, a change of
// settings while they are worked out gives the new settings' cards only,
// and a cancel leaves the program as it was. 2,000 channels print to 500
// pages. Figures worked by hand: a channel is approved on the 5 kHz grid
// when its frequency, and its RX side's oscillator 21.4 MHz above, are
// whole multiples of 5 kHz.
#include "WindowFixture.h"

#include "MainWindow.h"
#include "SheetWindow.h"

#include <QAccessible>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>

using namespace vexlo;

namespace {

// Generous, for the sanitizers' build and a build run under emulation.
constexpr int kPatience = 240000;

// The long list, and the channels printed: 2,000 to 500 pages. Under
// emulation, where a page takes a second and the long list minutes, 50,000
// channels (still more than a mebibyte, so read in the background) and 400
// channels to 100 pages. Channel 49,999 and channel 99,999 are both the
// tenth of their ten, 2 kHz off the grid.
#ifdef VEXLO_EMULATED
constexpr int kLong = 50000;
constexpr int kPrinted = 400;
// Ch49999: 144 MHz + 5 kHz x 399 + 2 kHz; its oscillator 21.4 MHz above.
constexpr const char* kLastCard = "Ch49999 line 50001\nRX 145.997 MHz\nRX not available";
constexpr const char* kLastNearest = "2000 Hz above the channel at 167.395 MHz";
constexpr const char* kLongCount = "50000 channels: 10000 of 100000 sides cannot be set";
#else
constexpr int kLong = 100000;
constexpr int kPrinted = 2000;
// Ch99999: 144 MHz + 5 kHz x 799 + 2 kHz; its oscillator 21.4 MHz above.
constexpr const char* kLastCard = "Ch99999 line 100001\nRX 147.997 MHz\nRX not available";
constexpr const char* kLastNearest = "2000 Hz above the channel at 169.395 MHz";
constexpr const char* kLongCount = "100000 channels: 20000 of 200000 sides cannot be set";
#endif

// Channel i on 144 MHz + 5 kHz x (i mod 800); every tenth 2 kHz above
// that, off the grid.
QString WriteList(const QTemporaryDir& dir, int channels)
{
    const QString file = dir.filePath(QStringLiteral("list%1.csv").arg(channels));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    QByteArray bytes = "name,tx,rx\n";
    for (int i = 0; i < channels; ++i) {
        const double mhz = 144.0 + 0.005 * (i % 800) + (i % 10 == 9 ? 0.002 : 0.0);
        const QByteArray text = QByteArray::number(mhz, 'f', 3);
        bytes += "Ch" + QByteArray::number(i) + ',' + text + ',' + text + '\n';
    }
    out.write(bytes);
    return file;
}

QByteArray Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        process.kill();
    return process.readAllStandardOutput();
}

} // namespace

class LongListTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aHundredThousandChannelsReadAndScrolled();
    void cancelledReadingLeavesTheProgramAsItWas();
    void aLongListPrintsFourCardsToAPage();

private:
    sheetwindows::SheetWindow* OpenAndRead(const QString& file);
    QString Heard(sheetwindows::SheetWindow* sheet, int row) const;

    WindowFixture w;
    std::unique_ptr<shell::MainWindow> window;
    QTemporaryDir dir;
};

void LongListTest::init()
{
    w.Open();
    window = std::make_unique<shell::MainWindow>(*w.Form(), &sheetwindows::SheetWindow::Open);
    window->ShowAsLeft();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void LongListTest::cleanup()
{
    window.reset();
    w.CloseExpectingNoBoxes();
}

sheetwindows::SheetWindow* LongListTest::OpenAndRead(const QString& file)
{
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

// A card's row as the accessibility bus gives it to a screen reader.
QString LongListTest::Heard(sheetwindows::SheetWindow* sheet, int row) const
{
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(sheet->Cards());
    QAccessibleTableInterface* table = view ? view->tableInterface() : nullptr;
    QAccessibleInterface* cell = table ? table->cellAt(row, 0) : nullptr;
    return cell ? cell->text(QAccessible::Name) : QStringLiteral("(no cell)");
}

void LongListTest::aHundredThousandChannelsReadAndScrolled()
{
    const QString file = WriteList(dir, kLong);
    // Too long to read at once: its window opens while it is read.
    QVERIFY(window->OpenList(file));
    auto* sheet = qobject_cast<sheetwindows::SheetWindow*>(window->Sheets().back());
    QVERIFY(sheet->Reading());
    QVERIFY(!sheet->Data());
    QSignalSpy read(sheet, &sheetwindows::SheetWindow::Read);
    QSignalSpy worked(sheet, &sheetwindows::SheetWindow::WorkedOut);
    QVERIFY(read.wait(kPatience));
    QCOMPARE(sheet->Data()->channels.size(), static_cast<std::size_t>(kLong));
    QCOMPARE(sheet->Cards()->model()->rowCount(), kLong);
    // 144 MHz: 28800 channels of 5 kHz, the oscillator at 165.4 MHz 33080.
    // (The view lays its rows out once the events of the reading are done.)
    QTRY_VERIFY(!Heard(sheet, 0).startsWith(QLatin1String("(no cell)")));
    QString first = Heard(sheet, 0);
    QVERIFY2(first.startsWith("Ch0 line 2\nRX 144 MHz\nRX approved\nLO 165.4 MHz"), qPrintable(first));
    QVERIFY(first.contains("TX 144 MHz\nTX approved"));
    // The last, 2 kHz off the grid.
    sheet->Cards()->scrollToBottom();
    const QModelIndex last = sheet->Cards()->model()->index(kLong - 1, 0);
    QTRY_VERIFY(sheet->Cards()->viewport()->rect().intersects(sheet->Cards()->visualRect(last)));
    const QString heard = Heard(sheet, kLong - 1);
    QVERIFY2(heard.startsWith(kLastCard), qPrintable(heard));
    QVERIFY(heard.contains(kLastNearest));
    // Every card worked out: every tenth channel off the grid, both sides.
    QVERIFY(worked.count() == 1 || worked.wait(kPatience));
    QVERIFY(sheet->Text().left(400).contains(kLongCount));

    // 12.5 kHz, then at once 10 kHz: only the second is worked out to the
    // end, and every card is for it.
    worked.clear();
    w.Select("RadioGroup2", 3);
    w.Select("RadioGroup2", 2);
    QVERIFY(worked.wait(kPatience));
    QTest::qWait(200);
    QCOMPARE(worked.count(), 1);
    QVERIFY(sheet->Data()->settings.spacing == Spacing::kHz10);
    // Ch1, 144.005 MHz: 5000 Hz above the 10 kHz channel at 144 MHz, and
    // its oscillator, 165.405 MHz, 5000 Hz above 165.4 MHz.
    const QString second = Heard(sheet, 1);
    QVERIFY2(second.contains("off the 10 kHz channel grid: 5000 Hz above") && !second.contains("12.5 kHz"),
             qPrintable(second));
    QVERIFY(sheet->Text().contains("10 kHz spacing"));
}

void LongListTest::cancelledReadingLeavesTheProgramAsItWas()
{
    QVERIFY(window->OpenList(WriteList(dir, kLong)));
    QPointer<QWidget> sheet = window->Sheets().back();
    QPushButton* cancel = nullptr;
    for (auto* button : sheet->findChildren<QPushButton*>())
        if (button->text() == QLatin1String("Cancel"))
            cancel = button;
    QVERIFY(cancel && cancel->isVisible());
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_VERIFY(!sheet);
    QVERIFY(window->Sheets().empty());
    // The form answers as ever, and the next list opens.
    w.Click("Button1");
    QCOMPARE(w.Verdict("Label8"), "TX approved");
    QVERIFY(OpenAndRead(WriteList(dir, 10)));
}

void LongListTest::aLongListPrintsFourCardsToAPage()
{
    auto* sheet = OpenAndRead(WriteList(dir, kPrinted));
    QVERIFY(sheet);
    const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
    QVERIFY(sheet->SavePdf(pdf));
    const QString info = QString::fromUtf8(Run(QStringLiteral("pdfinfo"), {pdf}));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(kPrinted / 4))), qPrintable(info));
    const auto page = [&](int n) {
        return QString::fromUtf8(Run(QStringLiteral("pdftotext"),
                                     {"-f", QString::number(n), "-l", QString::number(n), "-layout", pdf, "-"}));
    };
    const QString one = page(1);
    QVERIFY2(one.contains("Vexlo link sheet") && one.contains(QStringLiteral("%1 channels").arg(kPrinted)) &&
                 one.contains("Ch0") &&
                 one.contains("Ch3") && !one.contains("Ch4 "),
             qPrintable(one));
    const QString last = page(kPrinted / 4);
    const auto ch = [](int i) { return QStringLiteral("Ch%1").arg(i); };
    QVERIFY2(last.contains(ch(kPrinted - 4)) && last.contains(ch(kPrinted - 1)) && !last.contains(ch(kPrinted - 5)),
             qPrintable(last));
    // The last channel, 1999 (or 399): 144 MHz + 5 kHz x 399 + 2 kHz =
    // 145.997 MHz, off the grid.
    QVERIFY(last.contains("TX 145.997 MHz"));
}

QTEST_MAIN(LongListTest)
#include "test_long_lists.moc"
