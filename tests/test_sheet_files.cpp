// SPDX-License-Identifier: MIT
//
// A sheet window's files: saving on a full disk says so and leaves every
// file as it was, a typed ending chooses the format, the save dialog starts
// where the last save went; a list read from a FIFO or a device is read in
// the background, up to the most a list can be; and a file's name that
// looks like markup is shown as written.
#include "WindowFixture.h"

#include "ChannelList.h"
#include "MainWindow.h"
#include "SheetWindow.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

using namespace vexlo;

namespace {

const QString kChirp = QStringLiteral(VEXLO_WEB_LISTS "/chirp.csv");
const QString kPdfFilter = QStringLiteral("PDF, the printed pages (*.pdf)");
const QString kCsvFilter = QStringLiteral("CSV (*.csv)");
const QString kJsonFilter = QStringLiteral("JSON (*.json)");
// As a file manager would let anyone name a file.
const QString kMarkupName = QStringLiteral("<b>BOLD<font color=red size=7>BIG.csv");

// A small disk of its own needs a mount, which only root may make; made in
// a mount namespace of the test's own, taken before any thread starts, so
// that nothing outside sees it and it goes with the test.
const bool kPrivateMounts = [] {
    return ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}();

QByteArray Read(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(not written)");
}

void Write(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(bytes), bytes.size());
}

QString Status(const sheetwindows::SheetWindow* sheet)
{
    return sheet->findChild<QLabel*>()->text(); // the first label: the status line
}

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

class SheetFilesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dialogStartsWhereTheLastRunSaved();
    void fullDiskSavesNothing_data();
    void fullDiskSavesNothing();
    void typedEndingChoosesTheFormat_data();
    void typedEndingChoosesTheFormat();
    void dialogStartsWhereTheLastSaveWent();
    void fifoWithNoWriterWaitsWithCancel();
    void fifoWithAWriterOpensItsSheet();
    void sourceOverTheLimitIsRefused_data();
    void sourceOverTheLimitIsRefused();
    void markupNamesShownAsWritten();

private:
    sheetwindows::SheetWindow* Open(const QString& file);

    WindowFixture w;
    std::unique_ptr<shell::MainWindow> window;
    std::unique_ptr<QTemporaryDir> dir;
};

void SheetFilesTest::init()
{
    w.Open();
    window = std::make_unique<shell::MainWindow>(*w.Form(), &sheetwindows::SheetWindow::Open);
    dir = std::make_unique<QTemporaryDir>();
}

void SheetFilesTest::cleanup()
{
    window.reset();
    dir.reset();
    w.CloseExpectingNoBoxes();
}

sheetwindows::SheetWindow* SheetFilesTest::Open(const QString& file)
{
    window->OpenList(file);
    return window->Sheets().empty() ? nullptr : qobject_cast<sheetwindows::SheetWindow*>(window->Sheets().back());
}

void SheetFilesTest::dialogStartsWhereTheLastRunSaved()
{
    // First of all, before this run has saved anything: the folder
    // remembered from the last run.
    QSettings().setValue(QStringLiteral("sheets/saveFolder"), dir->path());
    sheetwindows::SheetWindow* sheet = Open(kChirp);
    QVERIFY(sheet);
    QCOMPARE(sheet->SaveFolder(), dir->path());
}

void SheetFilesTest::fullDiskSavesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("saved");
    // Each format, and the PDF pages, which go out a page at a time.
    QTest::newRow("PDF") << "club.pdf" << kPdfFilter << "PDF";
    QTest::newRow("HTML") << "club.html" << kPdfFilter << "HTML";
    QTest::newRow("CSV") << "club.csv" << kCsvFilter << "CSV";
    QTest::newRow("JSON") << "club.json" << kJsonFilter << "JSON";
    QTest::newRow("text") << "club.txt" << kPdfFilter << "text";
}

void SheetFilesTest::fullDiskSavesNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, filter);
    QFETCH(QString, saved);
    if (!kPrivateMounts)
        QSKIP("a full disk of the test's own needs root and a mount namespace (unshare) to make it");
    const QString disk = dir->filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(disk));
    QVERIFY2(::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=64k") == 0,
             "a 64 KiB tmpfs");
    const auto unmount = qScopeGuard([&] { ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH); });
    sheetwindows::SheetWindow* sheet = Open(kChirp);
    QVERIFY(sheet);
    const QString existing = disk + QStringLiteral("/") + name;
    Write(existing, "the sheet saved before");
    // The rest of the disk taken, to its last byte.
    QFile filler(disk + QStringLiteral("/filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray page(4096, 'x');
    while (filler.write(page) == page.size()) {
    }
    filler.close();
    const QStringList before = QDir(disk).entryList(QDir::Files);

    // Saved over the existing file, and as a new one: neither is written.
    for (const QString& file : {existing, disk + QStringLiteral("/new-") + name}) {
        QVERIFY(!sheet->SaveChosen(file, filter));
        const QList<CaughtBox> boxes = w.catcher.Take();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("%1 could not be written: No space left on device.\nNothing was saved; "
                                               "a file of that name already there is as it was.").arg(Native(file)));
        QCOMPARE(boxes[0].icon, QMessageBox::Warning);
    }
    QCOMPARE(Read(existing), "the sheet saved before");
    QCOMPARE(QDir(disk).entryList(QDir::Files), before);
    QVERIFY(Status(sheet) != QStringLiteral("Saved"));

    // With room again, it is saved, and the status line says what and where.
    QVERIFY(QFile::remove(filler.fileName()));
    QVERIFY(sheet->SaveChosen(existing, filter));
    QCOMPARE(Status(sheet), QStringLiteral("Saved as %1: %2").arg(saved, Native(existing)));
    QVERIFY(Read(existing) != "the sheet saved before");
}

void SheetFilesTest::typedEndingChoosesTheFormat_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("format"); // "PDF", or the sheet format saved alike
    QTest::newRow("club.html under PDF") << "club.html" << kPdfFilter << "club.html" << "HTML";
    QTest::newRow("club.csv under PDF") << "club.csv" << kPdfFilter << "club.csv" << "CSV";
    QTest::newRow("club.PDF under CSV") << "club.PDF" << kCsvFilter << "club.PDF" << "PDF";
    QTest::newRow("club.Json under PDF") << "club.Json" << kPdfFilter << "club.Json" << "JSON";
    QTest::newRow("club.txt under JSON") << "club.txt" << kJsonFilter << "club.txt" << "text";
    // An ending the program does not write keeps the filter's choice.
    QTest::newRow("club.bak under CSV") << "club.bak" << kCsvFilter << "club.bak" << "CSV";
    QTest::newRow("club under JSON") << "club" << kJsonFilter << "club.json" << "JSON";
    QTest::newRow("club under PDF") << "club" << kPdfFilter << "club.pdf" << "PDF";
}

void SheetFilesTest::typedEndingChoosesTheFormat()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, written);
    QFETCH(QString, format);
    sheetwindows::SheetWindow* sheet = Open(kChirp);
    QVERIFY(sheet);
    QVERIFY(sheet->SaveChosen(dir->filePath(typed), filter));
    const QByteArray bytes = Read(dir->filePath(written));
    QCOMPARE(Status(sheet), QStringLiteral("Saved as %1: %2").arg(format, Native(dir->filePath(written))));
    if (format == QStringLiteral("PDF")) {
        QVERIFY2(bytes.startsWith("%PDF-"), bytes.left(16).constData());
        return;
    }
    using F = sheets::SheetFormat;
    const F as = format == QStringLiteral("HTML") ? F::Html
               : format == QStringLiteral("CSV")  ? F::Csv
               : format == QStringLiteral("JSON") ? F::Json
                                                  : F::Text;
    const QString alike = dir->filePath(QStringLiteral("alike"));
    QVERIFY(sheet->Save(alike, as));
    QCOMPARE(bytes, Read(alike));
}

void SheetFilesTest::dialogStartsWhereTheLastSaveWent()
{
    // The list is in the lists' folder; the first save starts there.
    sheetwindows::SheetWindow* sheet = Open(kChirp);
    QVERIFY(sheet);
    const QString lists = QFileInfo(kChirp).absolutePath();
    QString started;
    const auto saveThroughTheDialog = [&](const QString& typed) {
        w.catcher.AnswerNext([&, typed](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY2(dialog, qPrintable(modal->metaObject()->className()));
            started = dialog->directory().absolutePath();
            if (typed.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(typed);
            static_cast<QDialog*>(dialog)->accept(); // public in QDialog
        });
        sheet->SaveAs();
    };
    saveThroughTheDialog(QString());
    QCOMPARE(started, lists);

    // Typed under the dialog's first filter, PDF: the ending is what counts.
    const QString folder = dir->filePath(QStringLiteral("bench"));
    QVERIFY(QDir().mkpath(folder));
    saveThroughTheDialog(folder + QStringLiteral("/club.html"));
    QCOMPARE(Status(sheet), QStringLiteral("Saved as HTML: ") + Native(folder + QStringLiteral("/club.html")));
    QVERIFY(Read(folder + QStringLiteral("/club.html")).startsWith("<!DOCTYPE html>"));
    saveThroughTheDialog(QString());
    QCOMPARE(started, folder);
    QCOMPARE(QSettings().value(QStringLiteral("sheets/saveFolder")).toString(), folder);

    // Another list's window starts there too; a folder since gone, at its list.
    sheetwindows::SheetWindow* other = Open(QStringLiteral(VEXLO_LISTS "/excel-semicolon-windows-1252.csv"));
    QVERIFY(other);
    QCOMPARE(other->SaveFolder(), folder);
    QVERIFY(QDir(folder).removeRecursively());
    QCOMPARE(other->SaveFolder(), QFileInfo(QStringLiteral(VEXLO_LISTS "/x")).absolutePath());
}

void SheetFilesTest::fifoWithNoWriterWaitsWithCancel()
{
    const QString fifo = dir->filePath(QStringLiteral("radio.csv"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Open comes back at once, with the window waiting for the list.
    QPointer<sheetwindows::SheetWindow> sheet = Open(fifo);
    QVERIFY(sheet);
    QVERIFY(sheet->Reading());
    QCOMPARE(Status(sheet), QStringLiteral("Reading radio.csv\u2026"));
    // The program answers meanwhile: the form calculates, and another
    // list's cards are worked out, even with one thread to work with.
    w.Type("Edit2", "147.95");
    QCOMPARE(w.Text("Edit4"), "169.35 MHz");
    const int threads = QThreadPool::globalInstance()->maxThreadCount();
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    const auto restore = qScopeGuard([&] { QThreadPool::globalInstance()->setMaxThreadCount(threads); });
    sheetwindows::SheetWindow* other = Open(kChirp);
    QVERIFY(other);
    QSignalSpy workedOut(other, &sheetwindows::SheetWindow::WorkedOut);
    QVERIFY(workedOut.wait(10000));
    QVERIFY(sheet->Reading());
    other->close();
    QPushButton* cancel = nullptr;
    for (QPushButton* button : sheet->findChildren<QPushButton*>())
        if (button->accessibleName() == QStringLiteral("Cancel"))
            cancel = button;
    QVERIFY(cancel && cancel->isVisible());
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_VERIFY(sheet.isNull());
    QTRY_VERIFY(window->Sheets().empty());
    // The read waiting in the background has ended with its window.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
}

void SheetFilesTest::fifoWithAWriterOpensItsSheet()
{
    const QString fifo = dir->filePath(QStringLiteral("radio.csv"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QByteArray list = Read(kChirp);
    sheetwindows::SheetWindow* sheet = Open(fifo);
    QVERIFY(sheet);
    QSignalSpy read(sheet, &sheetwindows::SheetWindow::Read);
    // A writer that comes after the window opened, writing in two parts.
    std::thread writer([&] {
        const int out = ::open(QFile::encodeName(fifo).constData(), O_WRONLY);
        if (out < 0)
            return;
        const qsizetype half = list.size() / 2;
        (void)!::write(out, list.constData(), static_cast<std::size_t>(half));
        (void)!::write(out, list.constData() + half, static_cast<std::size_t>(list.size() - half));
        ::close(out);
    });
    const bool done = read.wait(20000);
    writer.join();
    QVERIFY(done);
    QVERIFY(!sheet->Reading());
    QVERIFY(sheet->Data());
    QCOMPARE(sheet->Data()->channels.size(), std::size_t{9});
    QCOMPARE(sheet->windowTitle(), "Link sheet \u2014 radio.csv");
}

void SheetFilesTest::sourceOverTheLimitIsRefused_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<qint64>("bytes"); // of a file made for the test; 0: the source as it is
    QTest::addColumn<bool>("refusedForLength");
    // 64 MiB = 64 x 1024 x 1024 bytes = 67,108,864.
    QTest::newRow("/dev/zero, without end") << "/dev/zero" << qint64{0} << true;
    QTest::newRow("a file one byte over") << "over.csv" << qint64{67108865} << true;
    QTest::newRow("a file of the most") << "most.csv" << qint64{67108864} << false;
}

void SheetFilesTest::sourceOverTheLimitIsRefused()
{
    QFETCH(QString, source);
    QFETCH(qint64, bytes);
    QFETCH(bool, refusedForLength);
    QCOMPARE(lists::kMaxListBytes, std::size_t{67108864});
    QString file = source;
    if (bytes > 0) {
        // Zeros, as a sparse file holds them without the disk.
        file = dir->filePath(source);
        QFile made(file);
        QVERIFY(made.open(QIODevice::WriteOnly));
        QVERIFY(made.resize(bytes));
    }
    QPointer<sheetwindows::SheetWindow> sheet = Open(file);
    if (sheet) {
        QSignalSpy read(sheet, &sheetwindows::SheetWindow::Read);
        QVERIFY(read.wait(60000));
    }
    QTRY_VERIFY(sheet.isNull());
    const QList<CaughtBox> boxes = w.catcher.Take();
    QCOMPARE(boxes.size(), 1);
    const QString why = QStringLiteral("%1: not a channel list: a list of more than 64 MiB (67108864 bytes) is more than this program takes")
                            .arg(QFileInfo(file).fileName());
    if (refusedForLength)
        QCOMPARE(boxes[0].text, why);
    else
        QVERIFY2(boxes[0].text != why && boxes[0].text.contains("not a channel list"), qPrintable(boxes[0].text));
}

void SheetFilesTest::markupNamesShownAsWritten()
{
    // No list: the box names the file as written, never as markup.
    const QString file = dir->filePath(kMarkupName);
    Write(file, "not,a,list\n");
    QVERIFY(!Open(file));
    QList<CaughtBox> boxes = w.catcher.Take();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes[0].text.startsWith(kMarkupName + QStringLiteral(": not a channel list: ")),
             qPrintable(boxes[0].text));
    QCOMPARE(boxes[0].format, Qt::PlainText);

    // While a FIFO is read, the status line names it as written.
    const QString fifo = dir->filePath(QStringLiteral("<i>") + kMarkupName);
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QPointer<sheetwindows::SheetWindow> sheet = Open(fifo);
    QVERIFY(sheet);
    auto* status = sheet->findChild<QLabel*>();
    QCOMPARE(status->text(), QStringLiteral("Reading <i>%1\u2026").arg(kMarkupName));
    QCOMPARE(status->textFormat(), Qt::PlainText);
    // Closed rather than cancelled, its read ends all the same.
    sheet->close();
    QTRY_VERIFY(sheet.isNull());
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));

    // A save that fails names its path as written.
    sheetwindows::SheetWindow* list = Open(kChirp);
    QVERIFY(list);
    const QString gone = dir->filePath(QStringLiteral("gone/") + kMarkupName);
    QVERIFY(!list->SaveChosen(gone, kCsvFilter));
    boxes = w.catcher.Take();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes[0].text.startsWith(Native(gone) + QStringLiteral(" could not be written: ")), qPrintable(boxes[0].text));
    QCOMPARE(boxes[0].format, Qt::PlainText);
}

QTEST_MAIN(SheetFilesTest)
#include "test_sheet_files.moc"
