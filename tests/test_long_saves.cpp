// SPDX-License-Identifier: MIT
//
// A long save from the sheet window: the progress box says how many of the
// list's channels are written, in its label for a screen reader, blocks
// nothing, keeps a second save from starting, and Cancel leaves no file and
// a file already there as it was.
#include "WindowFixture.h"

#include "MainWindow.h"
#include "SheetWindow.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

using namespace vexlo;

namespace {

constexpr int kChannels = 100000;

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

QByteArray Read(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(not written)");
}

// What a screen reader reads of the progress box's words.
QString Heard(QProgressDialog* box)
{
    for (QLabel* label : box->findChildren<QLabel*>())
        if (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(label))
            if (node->text(QAccessible::Name).contains(QLatin1String(" of ")))
                return node->text(QAccessible::Name);
    return {};
}

// The count the box says, or -1 for none: "12,000 of 100,000 channels".
int Count(const QString& heard)
{
    static const QRegularExpression count(QStringLiteral("\\n([\\d,]+) of 100,000 channels$"));
    const QRegularExpressionMatch match = count.match(heard);
    return match.hasMatch() ? match.captured(1).remove(u',').toInt() : -1;
}

QAction* SaveAction(sheetwindows::SheetWindow* sheet)
{
    for (QAction* action : sheet->findChildren<QAction*>())
        if (action->text() == QStringLiteral("Save\u2026"))
            return action;
    return nullptr;
}

} // namespace

class LongSavesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void countedAndCancelled_data();
    void countedAndCancelled();
    void theWindowAnswersWhileTheBoxShows();
    void settingsChangedMeanwhileComeAfter();
    // Last: it closes the program's window.
    void closingTheProgramStopsTheSave();

private:
    WindowFixture w;
    std::unique_ptr<shell::MainWindow> window;
    QTemporaryDir dir;
    sheetwindows::SheetWindow* sheet = nullptr;
};

void LongSavesTest::initTestCase()
{
    w.Open();
    window = std::make_unique<shell::MainWindow>(*w.Form(), &sheetwindows::SheetWindow::Open);
    const QString list = dir.filePath(QStringLiteral("long.csv"));
    QFile out(list);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(LongList(kChannels));
    out.close();
    QVERIFY(window->OpenList(list));
    sheet = qobject_cast<sheetwindows::SheetWindow*>(window->Sheets().back());
    QVERIFY(sheet);
    if (sheet->Reading()) {
        QSignalSpy read(sheet, &sheetwindows::SheetWindow::Read);
        QVERIFY(read.wait(60000));
    }
}

void LongSavesTest::cleanupTestCase()
{
    window.reset();
    w.CloseExpectingNoBoxes();
}

void LongSavesTest::countedAndCancelled_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("there");
    QTest::newRow("HTML") << "long.html" << false;
    QTest::newRow("CSV over a file") << "long.csv" << true;
    QTest::newRow("JSON") << "long.json" << false;
    QTest::newRow("text over a file") << "long.txt" << true;
}

// Cancelled at the first count past none: whatever the format, the box
// counts the channels written out, and Cancel stops the save there.
void LongSavesTest::countedAndCancelled()
{
    QFETCH(QString, name);
    QFETCH(bool, there);
    QTemporaryDir folder;
    const QString file = folder.filePath(name);
    if (there) {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the old file\n");
    }
    int seen = -1;
    bool saveOff = false;
    QTimer poll;
    poll.setInterval(1);
    connect(&poll, &QTimer::timeout, sheet, [&] {
        auto* box = sheet->findChild<QProgressDialog*>();
        const int count = box ? Count(box->labelText()) : -1;
        if (count <= 0)
            return;
        seen = count;
        // A second save cannot start meanwhile.
        saveOff = !SaveAction(sheet)->isEnabled();
        poll.stop();
        box->findChild<QPushButton*>()->click();
    });
    poll.start();
    QVERIFY(!sheet->SaveChosen(file, QString()));
    QVERIFY2(seen > 0 && seen < kChannels, qPrintable(QString::number(seen)));
    QVERIFY(saveOff);
    QVERIFY(SaveAction(sheet)->isEnabled());
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             there ? QStringList{name} : QStringList{});
    if (there)
        QCOMPARE(Read(file), QByteArray("the old file\n"));
    QVERIFY(!sheet->findChild<QProgressDialog*>());
}

// Once the box shows, the window still takes a key, its count goes on, and
// a screen reader reads it.
void LongSavesTest::theWindowAnswersWhileTheBoxShows()
{
    auto* cards = sheet->findChild<QAbstractItemView*>();
    QVERIFY(cards);
    sheet->activateWindow();
    cards->setFocus();
    cards->verticalScrollBar()->setValue(0);
    QList<int> counts;
    bool modalFree = false;
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, sheet, [&] {
        auto* box = sheet->findChild<QProgressDialog*>();
        if (!box || !box->isVisible())
            return;
        const int count = Count(Heard(box));
        if (count > 0 && (counts.isEmpty() || counts.back() != count))
            counts.append(count);
        if (counts.size() == 1 && cards->verticalScrollBar()->value() == 0) {
            // Through the window system, as a key from the keyboard comes,
            // which a modal box would keep from the window.
            modalFree = QApplication::activeModalWidget() == nullptr;
            QTest::keyClick(sheet->windowHandle(), Qt::Key_End);
        }
        if (counts.size() >= 3 && cards->verticalScrollBar()->value() > 0) {
            poll.stop();
            box->findChild<QPushButton*>()->click();
        }
    });
    poll.start();
    const QString file = dir.filePath(QStringLiteral("shown.json"));
    QVERIFY(!sheet->Save(file, sheets::SheetFormat::Json));
    QVERIFY2(counts.size() >= 3 && counts.back() < kChannels, qPrintable(QString::number(counts.size())));
    QVERIFY(std::is_sorted(counts.begin(), counts.end()));
    QVERIFY(modalFree);
    QCOMPARE(cards->verticalScrollBar()->value(), cards->verticalScrollBar()->maximum());
    QVERIFY(!QFileInfo::exists(file));
}

// The form's spacing changed while a save runs: the sheet stays for the
// settings the save began with, so that every byte is for them, and once
// the save ends it is for the new ones.
void LongSavesTest::settingsChangedMeanwhileComeAfter()
{
    w.Select("RadioGroup2", 0);
    QVERIFY(sheet->Data()->settings.spacing != Spacing::kHz12_5);
    bool kept = false;
    QTimer poll;
    poll.setInterval(1);
    connect(&poll, &QTimer::timeout, sheet, [&] {
        auto* box = sheet->findChild<QProgressDialog*>();
        if (!box || Count(box->labelText()) <= 0)
            return;
        poll.stop();
        w.Select("RadioGroup2", 3); // 12.5 kHz
        kept = sheet->Data()->settings.spacing != Spacing::kHz12_5;
        box->findChild<QPushButton*>()->click();
    });
    poll.start();
    QVERIFY(!sheet->Save(dir.filePath(QStringLiteral("meanwhile.json")), sheets::SheetFormat::Json));
    QVERIFY(kept);
    QVERIFY(sheet->Data()->settings.spacing == Spacing::kHz12_5);
    QVERIFY(SaveAction(sheet)->isEnabled());
}

// The main window, which the box no longer keeps from the user, closed
// while a sheet of its saves: the save stops and leaves nothing, and the
// sheet closes once it has.
void LongSavesTest::closingTheProgramStopsTheSave()
{
    QPointer<sheetwindows::SheetWindow> held = sheet;
    QTimer poll;
    poll.setInterval(1);
    connect(&poll, &QTimer::timeout, window.get(), [&] {
        auto* box = held ? held->findChild<QProgressDialog*>() : nullptr;
        if (!box || Count(box->labelText()) <= 0)
            return;
        poll.stop();
        window->close();
    });
    poll.start();
    const QString file = dir.filePath(QStringLiteral("closed.json"));
    QVERIFY(!sheet->Save(file, sheets::SheetFormat::Json));
    QVERIFY(!QFileInfo::exists(file));
    QTRY_VERIFY(!held);
    QVERIFY(window->Sheets().empty());
}

QTEST_MAIN(LongSavesTest)
#include "test_long_saves.moc"
