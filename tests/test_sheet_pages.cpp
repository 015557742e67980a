// SPDX-License-Identifier: MIT
//
// The sheet window's printed pages, read back with poppler: every page
// names the list's file, the setting it was made for and "page N of M",
// the first the plan's headline too; a card's link boxes are drawn filled
// for the links ON, read from the page's pixels; and the pages and the
// sheet are saved off the window's thread, where Cancel leaves no file and
// the form answers meanwhile.
#include "WindowFixture.h"

#include "MainWindow.h"
#include "SheetWindow.h"

#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPrinter>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

using namespace vexlo;

namespace {

const QString kChirp = QStringLiteral(VEXLO_WEB_LISTS "/chirp.csv");
// The setting of the form at start-up, as every page names it.
const QString kSetting = QStringLiteral("5 kHz spacing, IF 21.4 MHz, oscillator above, crystal 5.12MHz");

QByteArray Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        process.kill();
    return process.readAllStandardOutput();
}

int Pages(const QString& pdf)
{
    const QString info = QString::fromUtf8(Run(QStringLiteral("pdfinfo"), {pdf}));
    const qsizetype at = info.indexOf(QStringLiteral("Pages:"));
    return at < 0 ? -1 : info.mid(at + 6).section(u'\n', 0, 0).trimmed().toInt();
}

// The text of each page, one string to a page.
QStringList PageTexts(const QString& pdf)
{
    QStringList pages = QString::fromUtf8(Run(QStringLiteral("pdftotext"), {"-layout", pdf, "-"})).split(u'\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.pop_back();
    return pages;
}

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString file = dir.filePath(name);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return {};
    return file;
}

// Channel i on 144 MHz + 5 kHz x (i mod 800).
QByteArray LongList(int channels)
{
    QByteArray bytes = "name,tx,rx\n";
    for (int i = 0; i < channels; ++i) {
        const QByteArray mhz = QByteArray::number(144.0 + 0.005 * (i % 800), 'f', 3);
        bytes += "Ch" + QByteArray::number(i) + ',' + mhz + ',' + mhz + '\n';
    }
    return bytes;
}

// The link boxes' blue, #0b3d91.
bool Blue(QRgb p)
{
    return std::abs(qRed(p) - 0x0b) < 48 && std::abs(qGreen(p) - 0x3d) < 48 && std::abs(qBlue(p) - 0x91) < 48;
}

const char* const kBoardOrder[] = {"A5", "A4", "A3", "A2", "A1", "A0", "N9", "N8",
                                   "N7", "N6", "N5", "N4", "N3", "N2", "N1", "N0"};

// The link boxes of a page, row by row from the top, each row as its
// links ON in board order: a box is a blue square, ON where most of it is
// blue, OFF where it is a ring around its name.
QStringList LinkRows(const QImage& page)
{
    struct Box {
        QRect rect;
        bool on;
    };
    std::vector<Box> boxes;
    std::vector<char> seen(static_cast<std::size_t>(page.width() * page.height()), 0);
    const auto at = [&](QPoint p) { return static_cast<std::size_t>(p.y() * page.width() + p.x()); };
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (seen[at({x, y})] || !Blue(page.pixel(x, y)))
                continue;
            QRect bounds(x, y, 1, 1);
            std::vector<QPoint> todo{{x, y}};
            seen[at({x, y})] = 1;
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                bounds |= QRect(p, QSize(1, 1));
                for (const QPoint& n : {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)}) {
                    if (page.rect().contains(n) && !seen[at(n)] && Blue(page.pixel(n))) {
                        seen[at(n)] = 1;
                        todo.push_back(n);
                    }
                }
            }
            if (bounds.width() < 12 || bounds.width() > 30 || std::abs(bounds.width() - bounds.height()) > 3)
                continue;
            int blue = 0;
            for (int by = bounds.top(); by <= bounds.bottom(); ++by)
                for (int bx = bounds.left(); bx <= bounds.right(); ++bx)
                    blue += Blue(page.pixel(bx, by)) ? 1 : 0;
            boxes.push_back({bounds, blue * 10 > bounds.width() * bounds.height() * 6});
        }
    }
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
        return std::abs(a.rect.center().y() - b.rect.center().y()) > 6 ? a.rect.center().y() < b.rect.center().y()
                                                                          : a.rect.x() < b.rect.x();
    });
    QStringList rows;
    for (std::size_t first = 0; first < boxes.size(); first += 16) {
        QStringList on;
        for (std::size_t k = 0; k < 16 && first + k < boxes.size(); ++k)
            if (boxes[first + k].on)
                on << QLatin1String(kBoardOrder[k]);
        rows << (first + 16 <= boxes.size() ? on.join(u' ') : QStringLiteral("<an incomplete row>"));
    }
    return rows;
}

} // namespace

class SheetPagesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyPageNamesFileSettingAndNumber_data();
    void everyPageNamesFileSettingAndNumber();
    void rowsNotReadRunOnToPagesOfTheirOwn();
    void channelsLeftOutFollowTheRowsNotRead();
    void linkBoxesFilledForTheLinksOn();
    void pagesWriteTheUsersSeparator();
    void cancelledSaveLeavesNoFile_data();
    void cancelledSaveLeavesNoFile();
    void theFormAnswersWhileALongSaveRuns();
    void closingTheWindowStopsTheSave();
    void previewShowsThePages();

private:
    sheetwindows::SheetWindow* Open(const QString& file);

    WindowFixture w;
    std::unique_ptr<shell::MainWindow> window;
    QTemporaryDir dir;
};

void SheetPagesTest::initTestCase()
{
    LoadSystemFormatSettings();
}

void SheetPagesTest::init()
{
    w.Open();
    window = std::make_unique<shell::MainWindow>(*w.Form(), &sheetwindows::SheetWindow::Open);
}

void SheetPagesTest::cleanup()
{
    window.reset();
    w.CloseExpectingNoBoxes();
    FormatSettings = FullStopFormat();
}

sheetwindows::SheetWindow* SheetPagesTest::Open(const QString& file)
{
    if (!window->OpenList(file) || window->Sheets().empty())
        return nullptr;
    auto* sheet = qobject_cast<sheetwindows::SheetWindow*>(window->Sheets().back());
    if (sheet && sheet->Reading()) {
        QSignalSpy read(sheet, &sheetwindows::SheetWindow::Read);
        if (!read.wait(60000))
            return nullptr;
    }
    return sheet;
}

void SheetPagesTest::everyPageNamesFileSettingAndNumber_data()
{
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::newRow("A4") << QPageSize::A4;
    QTest::newRow("Letter") << QPageSize::Letter;
}

void SheetPagesTest::everyPageNamesFileSettingAndNumber()
{
    QFETCH(QPageSize::PageSizeId, paper);
    sheetwindows::SheetWindow* sheet = Open(kChirp);
    QVERIFY(sheet);
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(paper));
    QVERIFY(sheet->PrintTo(printer));
    // Nine channels, four to a page.
    QCOMPARE(Pages(pdf), 3);
    const QStringList pages = PageTexts(pdf);
    QCOMPARE(pages.size(), 3);
    // The plan's headline as vexlo-links words it, on the first page alone.
    QString best = QJsonDocument::fromJson(Run(QStringLiteral(VEXLO_LINKS),
                                               {"plan", kChirp, "--if", "21.4", "--format", "json"}))
                       .object()["headline"][0].toString();
    best.replace(QLatin1String(" Still refused:"), QString());
    QVERIFY2(best.startsWith("No setting sets every channel."), qPrintable(best));
    for (int n = 1; n <= 3; ++n) {
        const QString page = pages[n - 1].simplified();
        QVERIFY2(page.contains(QStringLiteral("chirp.csv")), qPrintable(page));
        QVERIFY2(page.contains(kSetting), qPrintable(page));
        QVERIFY2(page.contains(QStringLiteral("page %1 of 3").arg(n)), qPrintable(page));
        QCOMPARE(page.contains(best), n == 1);
    }
    // The cards in the list's order, four to a page.
    QVERIFY(pages[0].contains("Rep north") && pages[0].contains("Odd") && !pages[0].contains("Listen"));
    QVERIFY(pages[1].contains("Listen") && pages[1].contains("Two") && !pages[1].contains("Ten"));
    QVERIFY(pages[2].contains("Ten"));
    // A refused side's reason, and the receive-only channel's missing side.
    QVERIFY(pages[0].contains("RX not available") && pages[0].contains("the local oscillator at 169.352 MHz is off"));
    QVERIFY(pages[1].contains("TX: none, receive only"));
}

void SheetPagesTest::rowsNotReadRunOnToPagesOfTheirOwn()
{
    // One channel, then 150 rows that are no channel: more than a page holds.
    QByteArray list = "name,tx,rx\nOne,145.6,145.6\n";
    for (int i = 0; i < 150; ++i)
        list += "Bad" + QByteArray::number(i) + ",x,x\n";
    sheetwindows::SheetWindow* sheet = Open(WriteFile(dir, QStringLiteral("bad rows.csv"), list));
    QVERIFY(sheet);
    const QString pdf = dir.filePath(QStringLiteral("rows.pdf"));
    QVERIFY(sheet->SavePdf(pdf));
    const int count = Pages(pdf);
    QVERIFY2(count >= 2, qPrintable(QString::number(count)));
    const QStringList pages = PageTexts(pdf);
    QCOMPARE(pages.size(), count);
    // Every row not read once, lines 3 to 152, in order, and every page
    // numbered of them all.
    QString all;
    for (int n = 1; n <= count; ++n) {
        QVERIFY2(pages[n - 1].contains(QStringLiteral("page %1 of %2").arg(n).arg(count)), qPrintable(pages[n - 1]));
        QVERIFY(pages[n - 1].contains(QStringLiteral("bad rows.csv")));
        all += pages[n - 1];
    }
    qsizetype from = 0;
    for (int line = 3; line <= 152; ++line) {
        const QString row = QStringLiteral("Line %1,").arg(line);
        const qsizetype at = all.indexOf(row, from);
        QVERIFY2(at >= 0, qPrintable(row));
        QCOMPARE(all.indexOf(row, at + 1), -1);
        from = at;
    }
    QCOMPARE(all.count(QStringLiteral("Line ")), 150);
}

void SheetPagesTest::channelsLeftOutFollowTheRowsNotRead()
{
    // A CHIRP export: one FM channel on line 2, 40 rows whose frequency is
    // no number (lines 3 to 42), then 120 D-STAR channels (lines 43 to
    // 162), left out: more than the last card's page holds of both.
    QByteArray list = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,"
                      "TStep,Skip,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\n"
                      "1,Rep north,145.600000,-,0.600000,Tone,88.5,88.5,023,NN,FM,5.00,,,,,,\n";
    for (int i = 0; i < 40; ++i)
        list += QByteArray::number(i + 2) + ",Bad" + QByteArray::number(i) + ",x,,0,,88.5,88.5,023,NN,FM,5.00,,,,,,\n";
    for (int i = 0; i < 120; ++i)
        list += QByteArray::number(i + 42) + ",Dig" + QByteArray::number(i) +
                ",145.375000,-,0.600000,,88.5,88.5,023,NN,DV,5.00,,,CQCQCQ,,,\n";
    sheetwindows::SheetWindow* sheet = Open(WriteFile(dir, QStringLiteral("digital.csv"), list));
    QVERIFY(sheet);
    const QString pdf = dir.filePath(QStringLiteral("digital.pdf"));
    QVERIFY(sheet->SavePdf(pdf));
    const int count = Pages(pdf);
    QVERIFY2(count >= 2, qPrintable(QString::number(count)));
    const QStringList pages = PageTexts(pdf);
    QCOMPARE(pages.size(), count);
    QVERIFY2(pages[0].contains(QStringLiteral("Note: 120 digital channels left out")), qPrintable(pages[0]));
    QString all;
    for (int n = 1; n <= count; ++n) {
        QVERIFY2(pages[n - 1].contains(QStringLiteral("page %1 of %2").arg(n).arg(count)), qPrintable(pages[n - 1]));
        all += pages[n - 1];
    }
    // Lines 3 to 162 once each, in order: every row not read under its
    // title, then every channel left out under its own.
    QVERIFY(all.indexOf(QStringLiteral("Rows not read")) < all.indexOf(QStringLiteral("Line 3,")));
    QVERIFY(all.indexOf(QStringLiteral("Line 42,")) < all.indexOf(QStringLiteral("Channels left out")));
    QVERIFY(all.indexOf(QStringLiteral("Channels left out")) < all.indexOf(QStringLiteral("Line 43,")));
    qsizetype from = 0;
    for (int line = 3; line <= 162; ++line) {
        const QString row = QStringLiteral("Line %1,").arg(line);
        const qsizetype at = all.indexOf(row, from);
        QVERIFY2(at >= 0, qPrintable(row));
        QCOMPARE(all.indexOf(row, at + 1), -1);
        from = at;
    }
    QCOMPARE(all.count(QStringLiteral("Line ")), 160);
    QCOMPARE(all.count(QStringLiteral("Line 162, Dig119: left out: a digital channel (D-STAR)")), 1);
    QCOMPARE(all.count(QStringLiteral("left out: a digital channel (D-STAR)")), 120);
}

void SheetPagesTest::linkBoxesFilledForTheLinksOn()
{
    // At 5 kHz: TX 147.35 MHz is 29470 = 64 x 460 + 30, A 30 = 011110 and
    // N 460 = 0111001100, a link ON where its bit is 0; RX 145.6 MHz with
    // the LO 21.4 MHz above, 167 MHz, is 33400 = 64 x 521 + 56, A 56 =
    // 111000 and N 521 = 1000001001.
    sheetwindows::SheetWindow* sheet =
        Open(WriteFile(dir, QStringLiteral("two.csv"), "name,tx,rx\nSplit,147.35,145.6\n"));
    QVERIFY(sheet);
    const QString pdf = dir.filePath(QStringLiteral("links.pdf"));
    QVERIFY(sheet->SavePdf(pdf));
    const QString png = dir.filePath(QStringLiteral("links"));
    Run(QStringLiteral("pdftoppm"), {"-r", "100", "-png", "-singlefile", pdf, png});
    const QImage page(png + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    QCOMPARE(LinkRows(page), QStringList({"A2 A1 A0 N8 N7 N6 N5 N4 N2 N1", "A5 A0 N9 N5 N4 N1 N0"}));
}

void SheetPagesTest::pagesWriteTheUsersSeparator()
{
    // Under a comma, as the form beside them: the heading, the band on
    // every page and the cards. 147.352 MHz is 2000 Hz off the 5 kHz grid;
    // 145.6 MHz with the LO 21.4 MHz above is 167 MHz.
    window.reset();
    w.Close();
    FormatSettings = TFormatSettings{","};
    w.Open();
    window = std::make_unique<shell::MainWindow>(*w.Form(), &sheetwindows::SheetWindow::Open);
    sheetwindows::SheetWindow* sheet =
        Open(WriteFile(dir, QStringLiteral("comma.csv"), "name,tx,rx\nSplit,147.352,145.6\n"));
    QVERIFY(sheet);
    const QString pdf = dir.filePath(QStringLiteral("comma.pdf"));
    QVERIFY(sheet->SavePdf(pdf));
    const QString page = PageTexts(pdf).join(u'\n').simplified();
    for (const char* figure : {"IF 21,4 MHz", "RX 145,6 MHz", "TX 147,352 MHz", "167 MHz"})
        QVERIFY2(page.contains(QString::fromLatin1(figure)), qPrintable(figure + (u'\n' + page)));
    static const QRegularExpression fullStop(QStringLiteral("\\d\\.\\d"));
    QVERIFY2(!page.contains(fullStop), qPrintable(page));
}

void SheetPagesTest::cancelledSaveLeavesNoFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("PDF") << "cancelled.pdf";
    QTest::newRow("HTML") << "cancelled.html";
    QTest::newRow("JSON") << "cancelled.json";
}

void SheetPagesTest::cancelledSaveLeavesNoFile()
{
    QFETCH(QString, name);
    QTemporaryDir folder;
    sheetwindows::SheetWindow* sheet = Open(WriteFile(dir, QStringLiteral("long.csv"), LongList(2000)));
    QVERIFY(sheet);
    // Cancel in the progress box as soon as the save has begun.
    bool cancelled = false;
    QTimer::singleShot(0, sheet, [&] {
        for (QProgressDialog* box : sheet->findChildren<QProgressDialog*>()) {
            if (auto* button = box->findChild<QPushButton*>()) {
                button->click();
                cancelled = true;
            }
        }
    });
    const QString file = folder.filePath(name);
    QVERIFY(!sheet->SaveChosen(file, QString()));
    QVERIFY(cancelled);
    // Nothing under the name, nor left beside it, and no box: nothing failed.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(!sheet->findChild<QProgressDialog*>());
    // The next save writes the file whole.
    QVERIFY(sheet->SaveChosen(file, QString()));
    QVERIFY(QFileInfo(file).size() > 0);
}

void SheetPagesTest::theFormAnswersWhileALongSaveRuns()
{
    const QString list = WriteFile(dir, QStringLiteral("long.csv"), LongList(2000));
    sheetwindows::SheetWindow* sheet = Open(list);
    QVERIFY(sheet);
    const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
    // While the pages are drawn, before the file is there, the form works
    // out a channel typed into it: TX 147.35 MHz, 29470 = 64 x 460 + 30 at
    // 5 kHz, its links ON where A 30 = 011110 and N 460 = 0111001100 have
    // a 0.
    bool answered = false;
    bool secondRefused = false;
    QTimer::singleShot(0, sheet, [&] {
        if (QFileInfo::exists(pdf))
            return;
        w.Type("Edit1", "147.35");
        w.Click("Button1");
        answered = w.TickedLinks() == "A5 A0 N9 N5 N4 N1 N0";
        // A second save meanwhile is refused, and says why.
        QString why;
        secondRefused = !sheet->Save(dir.filePath(QStringLiteral("second.csv")), sheets::SheetFormat::Csv, &why) &&
                        why.contains(QLatin1String("already")) && !QFileInfo::exists(dir.filePath("second.csv"));
    });
    QVERIFY(sheet->SavePdf(pdf));
    QVERIFY(answered);
    QVERIFY(secondRefused);
    QCOMPARE(Pages(pdf), 500);
}

void SheetPagesTest::closingTheWindowStopsTheSave()
{
    QPointer<sheetwindows::SheetWindow> sheet = Open(WriteFile(dir, QStringLiteral("long.csv"), LongList(2000)));
    QVERIFY(sheet);
    // Closed while its pages are drawn: the save stops and leaves nothing,
    // and the window closes once it has.
    bool closing = false;
    QTimer::singleShot(0, sheet, [&] { closing = sheet->close(); });
    QTemporaryDir folder;
    QVERIFY(!sheet->SavePdf(folder.filePath(QStringLiteral("closed.pdf"))));
    QVERIFY(!closing);
    QVERIFY(sheet);
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QTRY_VERIFY(!sheet);
}

void SheetPagesTest::previewShowsThePages()
{
    sheetwindows::SheetWindow* sheet = Open(kChirp);
    QVERIFY(sheet);
    // The preview's pages are drawn beside the window as well: once they
    // are in, nine channels on three pages, the preview is closed.
    int shown = -1;
    std::function<void(QWidget*)> look = [&](QWidget* preview) {
        auto* pages = preview->findChild<QPrintPreviewWidget*>();
        if (!pages || pages->pageCount() == 0) {
            w.catcher.AnswerNext(look); // still being drawn: look again
            return;
        }
        shown = pages->pageCount();
        preview->close();
    };
    w.catcher.AnswerNext(look);
    sheet->Preview();
    QCOMPARE(shown, 3);
}

QTEST_MAIN(SheetPagesTest)
#include "test_sheet_pages.moc"
