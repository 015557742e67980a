// SPDX-License-Identifier: MIT
//
// The main window around the form: the explanation of the verdict on show
// with its nearest-channel buttons and a board read back from the link
// boxes, in its dock; channel lists opened or dropped; its menus. Figures worked by hand: ratio = Hz /
// spacing Hz = 64 N + A, a link ON where its bit of N or A is 0.
#include "WindowFixture.h"

#include "MainWindow.h"
#include "SheetWindow.h"

#include <QAccessible>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

using namespace vexlo;

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void explainsARefusalAndCalculatesTheNearest();
    void putsANearestRxChannelIntoTheRxBox();
    void explainsOnlyTheVerdictOnShow();
    void readsABoard();
    void answersAreReadAsTheyAreShown();
    void opensAListAndADroppedOne();
    void openDialogShowsEveryListAndOpensACodeplug();
    void opensADroppedCodeplug();
    void saysWhyAFileIsNoList_data();
    void saysWhyAFileIsNoList();
    void menusAndTheirShortcuts();
    void remembersTheLastEightLists();
    void keyboardStartsInTheFormAndTabsOnIntoTheDock();
    void sheetsBelongToTheWindow();

private:
    QGroupBox* Pane(const char* name) const;
    QString PaneText(const char* name) const;
    QPushButton* Button(const QString& name) const;

    WindowFixture w;
    std::unique_ptr<shell::MainWindow> window;
};

void MainWindowTest::initTestCase()
{
    LoadSystemFormatSettings();
}

void MainWindowTest::init()
{
    w.Open();
    window = std::make_unique<shell::MainWindow>(*w.Form(), &sheetwindows::SheetWindow::Open);
    window->ShowAsLeft();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void MainWindowTest::cleanup()
{
    window.reset();
    w.CloseExpectingNoBoxes();
}

QGroupBox* MainWindowTest::Pane(const char* name) const
{
    for (auto* pane : window->findChildren<QGroupBox*>())
        if (pane->accessibleName() == QLatin1String(name))
            return pane;
    qFatal("no pane %s", name);
}

// The pane's visible text, label by label.
QString MainWindowTest::PaneText(const char* name) const
{
    QStringList texts;
    for (auto* label : Pane(name)->findChildren<QLabel*>())
        if (label->isVisible())
            texts << label->text();
    return texts.join(u'\n');
}

QPushButton* MainWindowTest::Button(const QString& name) const
{
    for (auto* button : window->findChildren<QPushButton*>())
        if (button->isVisible() && button->accessibleName() == name)
            return button;
    return nullptr;
}

void MainWindowTest::explainsARefusalAndCalculatesTheNearest()
{
    QVERIFY(PaneText("Explanation").contains("Calculate TX or RX to see why"));
    // 147 352 000 Hz is 2000 Hz above 29470 channels of 5000 Hz.
    w.Type("Edit1", "147.352");
    w.Click("Button1");
    const QString text = PaneText("Explanation");
    QVERIFY2(text.startsWith("TX not available: ") && text.contains("2000 Hz above the channel at 147.35 MHz"),
             qPrintable(text));
    QVERIFY(text.contains("Spacings that work: none"));
    QVERIFY(text.contains("Crystals for 5 kHz: 5.12MHz"));
    QVERIFY(Button("Nearest below: 147.35 MHz"));
    QVERIFY(Button("Nearest above: 147.355 MHz"));
    // 147 355 000 / 5000 = 29471 = 64 x 460 + 31: A = 011111, N = 0111001100.
    QTest::mouseClick(Button("Nearest above: 147.355 MHz"), Qt::LeftButton);
    QCOMPARE(w.Text("Edit1"), "147.355");
    QCOMPARE(w.Verdict("Label8"), "TX approved");
    QCOMPARE(w.TickedLinks(), "A5 N9 N5 N4 N1 N0");
    QVERIFY(PaneText("Explanation").contains("29471 = 64 \u00d7 460 + 31"));
    QVERIFY(!Button("Nearest above: 147.355 MHz"));
}

void MainWindowTest::putsANearestRxChannelIntoTheRxBox()
{
    w.Select("RadioGroup2", 3); // 12.5 kHz
    w.Type("Edit2", "147.9503");
    w.Click("Button2");
    QCOMPARE(w.Verdict("Label9"), "RX not available");
    // 169 350 300 Hz lies between 13548 and 13549 channels of 12 500 Hz.
    QVERIFY(PaneText("Explanation").contains("Oscillator below the RX frequency: does not work either"));
    QVERIFY(Button("Nearest above: 147.9625 MHz (oscillator 169.3625 MHz)"));
    QTest::mouseClick(Button("Nearest below: 147.95 MHz (oscillator 169.35 MHz)"), Qt::LeftButton);
    QCOMPARE(w.Text("Edit2"), "147.95");
    QCOMPARE(w.Text("Edit4"), "169.35 MHz");
    QCOMPARE(w.Verdict("Label9"), "RX approved");
    // 13548 = 64 x 211 + 44: A = 101100, N = 0011010011.
    QCOMPARE(w.TickedLinks(), "A4 A1 A0 N9 N8 N5 N3 N2");
}

void MainWindowTest::explainsOnlyTheVerdictOnShow()
{
    // Closed, the dock comes back with Ctrl+E in the form.
    window->Dock()->close();
    QTest::keyClick(w.Form(), Qt::Key_E, Qt::ControlModifier);
    QVERIFY(window->Dock()->isVisible());

    w.Click("Button1");
    w.Click("Button2");
    // 169 350 000 / 5000 = 33870 = 64 x 529 + 14.
    QVERIFY(PaneText("Explanation").startsWith("RX approved: divide ratio 33870 = 64 \u00d7 529 + 14"));
    QVERIFY(!Button("Nearest below: 147.35 MHz"));
    // A new spacing hides the form's verdict; its ticks stay, and so does
    // the explanation, under a note that it is old.
    w.Select("RadioGroup2", 5);
    QCOMPARE(w.Verdict("Label9"), "hidden");
    QVERIFY(PaneText("Explanation").startsWith("The entries have changed since this answer: press Calculate RX"));
    QVERIFY(PaneText("Explanation").contains("RX approved: divide ratio 33870 = 64 \u00d7 529 + 14"));
}

void MainWindowTest::readsABoard()
{
    w.Click("Button1"); // 147.35 MHz: A5 A0 N9 N5 N4 N1 N0
    auto* reading = window->Dock()->findChild<QCheckBox*>();
    QCOMPARE(reading->accessibleName(), "Read a board");
    QVERIFY(!Pane("Board reading")->isVisible());
    QTest::mouseClick(reading, Qt::LeftButton, {}, QPoint(6, reading->height() / 2));
    QVERIFY(Pane("Board reading")->isVisible());
    QVERIFY(PaneText("Board reading").contains("147.35 MHz (147350000 Hz)"));
    // Only A5, A0 and N9 ON: A = 011110 = 30, N = 0111111111 = 511, and
    // 64 x 511 + 30 = 32734 channels of 5 kHz: 163.67 MHz, RX 21.4 below.
    // Store entries: A0..A5 are 0..5, N0..N9 are 6..15.
    const auto tick = [&](std::initializer_list<int> on) {
        for (std::size_t entry = 0; entry < w.Form()->CheckBoxes.size(); ++entry)
            w.Form()->CheckBoxes[entry]->setChecked(std::find(on.begin(), on.end(), int(entry)) != on.end());
    };
    tick({5, 0, 15});
    QString text = PaneText("Board reading");
    QVERIFY2(text.contains("Links divide by 32734") && text.contains("163.67 MHz (163670000 Hz)"), qPrintable(text));
    QVERIFY(text.contains("142.27 MHz (IF 21.4 MHz, above)"));
    // N1..N9 ON and N0 OFF: N = 1; every A OFF: A = 63, more than N.
    tick({7, 8, 9, 10, 11, 12, 13, 14, 15});
    text = PaneText("Board reading");
    QVERIFY2(text.contains("These links cannot divide") && text.contains("1, 63"), qPrintable(text));
    // Turned off, the boxes are as the last command drew them.
    QTest::mouseClick(reading, Qt::LeftButton, {}, QPoint(6, reading->height() / 2));
    QVERIFY(!Pane("Board reading")->isVisible());
    QCOMPARE(w.TickedLinks(), "A5 A0 N9 N5 N4 N1 N0");
}

void MainWindowTest::answersAreReadAsTheyAreShown()
{
    // What a screen reader asks of each label: its name is what it shows.
    const auto heard = [&](const char* pane) {
        QStringList names;
        for (auto* label : Pane(pane)->findChildren<QLabel*>())
            if (label->isVisible())
                names << QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
        return names.join(u'\n');
    };
    w.Type("Edit1", "147.352");
    w.Click("Button1");
    QCOMPARE(heard("Explanation"), PaneText("Explanation"));
    QVERIFY(heard("Explanation").contains("2000 Hz above the channel at 147.35 MHz"));
    QVERIFY(heard("Explanation").contains("Spacings that work: none"));
    QLabel* reason = nullptr;
    for (auto* label : Pane("Explanation")->findChildren<QLabel*>())
        if (label->text().startsWith(QLatin1String("TX not available: ")))
            reason = label;
    QVERIFY(reason);

    // The button pressed from the keyboard goes; the keyboard lands on the
    // reason of the new verdict, which still stands.
    QPushButton* nearest = Button("Nearest above: 147.355 MHz");
    QVERIFY(nearest);
    nearest->setFocus();
    QTest::keyClick(nearest, Qt::Key_Space);
    QCOMPARE(w.Verdict("Label8"), "TX approved");
    QCOMPARE(QApplication::focusWidget(), reason);
    QVERIFY(reason->text().startsWith(QLatin1String("TX approved: ")));

    auto* reading = window->Dock()->findChild<QCheckBox*>();
    reading->setChecked(true);
    QVERIFY(heard("Board reading").contains("147.355 MHz (147355000 Hz)"));
    QVERIFY(heard("Board reading").contains("RX frequency"));
}

void MainWindowTest::opensAListAndADroppedOne()
{
    window->OpenList(QStringLiteral(VEXLO_LISTS "/excel-semicolon-windows-1252.csv"));
    QCOMPARE(window->Sheets().size(), std::size_t{1});
    QWidget* sheet = window->Sheets().front();
    QCOMPARE(sheet->windowTitle(), "Link sheet \u2014 excel-semicolon-windows-1252.csv");
    const QString text = qobject_cast<sheetwindows::SheetWindow*>(sheet)->Text();
    QVERIFY(text.contains("W\u00fcrzburg") && text.contains("K\u00f6ln") && text.contains("TX not available"));
    QVERIFY(text.contains("Line 5, TX (MHz): '145.600,5' has both a decimal point and a decimal comma"));
    QVERIFY(text.contains("the list is not UTF-8: read as Windows-1252 text"));

    // Dropped on the form, where the entries would otherwise take the name.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral(VEXLO_LISTS "/utf-16be.txt"))});
    QWidget* target = w.Find<QLineEdit>("Edit1");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QCOMPARE(w.Text("Edit1"), "147.350");
    QCOMPARE(window->Sheets().size(), std::size_t{2});
    QCOMPARE(window->Sheets().back()->windowTitle(), "Link sheet \u2014 utf-16be.txt");
    QVERIFY(qobject_cast<sheetwindows::SheetWindow*>(window->Sheets().back())->Text().contains("\U0001F4FB Funk"));
}

// The Open dialog shows every file the list reader takes, whatever the case
// of its ending (AnyTone's software writes Channel.CSV), and nothing else
// under its first filter; a qdmr codeplug chosen in it opens its sheet.
void MainWindowTest::openDialogShowsEveryListAndOpensACodeplug()
{
    QTemporaryDir dir;
    const QStringList lists{"Channel.CSV", "chirp.csv", "club.tsv", "unicode.txt", "codeplug.yml", "CODEPLUG.YAML"};
    for (const QString& name : lists + QStringList{"notes.dat", "codeplug.yaml.bak"}) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString codeplug = dir.filePath(QStringLiteral("qdmr-codeplug.yaml"));
    QVERIFY(QFile::copy(QStringLiteral(VEXLO_LISTS "/clubs/qdmr-codeplug.yaml"), codeplug));

    QStringList filters;
    QStringList shown;
    // The folder is read in the background: the dialog is answered once it
    // has been, the catcher asking again meanwhile (a wait in here would
    // let the catcher close the dialog).
    bool loaded = false;
    int asked = 0;
    std::function<void(QWidget*)> answer = [&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        auto* model = dialog ? dialog->findChild<QFileSystemModel*>() : nullptr;
        if (!model) {
            modal->close();
            return;
        }
        if (asked++ == 0) {
            filters = dialog->nameFilters();
            QObject::connect(model, &QFileSystemModel::directoryLoaded, dialog,
                             [&](const QString& path) { loaded = loaded || QDir(path) == QDir(dir.path()); });
            dialog->setDirectory(dir.path());
        }
        if (!loaded && asked < 10000) {
            w.catcher.AnswerNext(answer);
            return;
        }
        const QModelIndex folder = model->index(dir.path());
        for (int row = 0; row < model->rowCount(folder); ++row) {
            const QModelIndex file = model->index(row, 0, folder);
            if (model->flags(file) & Qt::ItemIsEnabled)
                shown << model->fileName(file);
        }
        // Typed into the name box, which has the keyboard, and Enter.
        QVERIFY(dialog->focusWidget());
        QTest::keyClicks(dialog->focusWidget(), QStringLiteral("qdmr-codeplug.yaml"));
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    };
    w.catcher.AnswerNext(answer);
    window->ChooseList();
    QCOMPARE(filters, QStringList({"Channel lists (*.csv *.tsv *.txt *.yaml *.yml)", "All files (*)"}));
    shown.sort();
    QStringList expected = lists + QStringList{"qdmr-codeplug.yaml"};
    expected.sort();
    QCOMPARE(shown, expected);
    QCOMPARE(window->Sheets().size(), std::size_t{1});
    QCOMPARE(window->Sheets().front()->windowTitle(), "Link sheet \u2014 qdmr-codeplug.yaml");
}

// Dropped on the form as a CSV file is: Club FM, Marine 16 and Split are
// analogue; DMR TG 9 is a digital channel, left out.
void MainWindowTest::opensADroppedCodeplug()
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral(VEXLO_LISTS "/clubs/qdmr-codeplug.yaml"))});
    QWidget* target = w.Find<QLineEdit>("Edit2");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QCOMPARE(w.Text("Edit2"), "147.950");
    QVERIFY(w.catcher.Take().isEmpty());
    QCOMPARE(window->Sheets().size(), std::size_t{1});
    QCOMPARE(window->Sheets().front()->windowTitle(), "Link sheet \u2014 qdmr-codeplug.yaml");
    const QString text = qobject_cast<sheetwindows::SheetWindow*>(window->Sheets().front())->Text();
    const QStringList lines = text.split(u'\n');
    QVERIFY2(lines.size() > 3 && lines[2].startsWith("3 channels"), qPrintable(text));
    QVERIFY2(text.contains("read as a qdmr codeplug"), qPrintable(text));
    for (const char* name : {"Club FM", "Marine 16", "Split"})
        QVERIFY2(text.contains(QLatin1String(name)), name);
}

void MainWindowTest::saysWhyAFileIsNoList_data()
{
    QTest::addColumn<QByteArray>("bytes"); // none: the file is missing
    QTest::addColumn<QString>("why");

    QTest::newRow("missing") << QByteArray() << "missing.csv: not a channel list: cannot be read: ";
    QTest::newRow("binary") << QByteArray("name,tx,rx\n\0\x01", 13)
                            << "binary.csv: not a channel list: the file holds binary data, not text";
    QTest::newRow("no header") << QByteArray("145.5,145.5\n")
                               << "no header.csv: not a channel list: the first row names neither";
    QByteArray tooLong = "name,tx,rx\n";
    for (int i = 0; i < 100001; ++i)
        tooLong += "A,,145.5\n";
    QTest::newRow("too long") << tooLong << "too long.csv: not a channel list: a list of more than 100000";
}

void MainWindowTest::saysWhyAFileIsNoList()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, why);
    QTemporaryDir dir;
    const QString file = dir.filePath(why.left(why.indexOf(u':')));
    if (!bytes.isEmpty()) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    window->OpenList(file);
    QVERIFY(window->Sheets().empty());
    const QList<CaughtBox> boxes = w.catcher.Take();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes[0].text.startsWith(why), qPrintable(boxes[0].text));
    // The form carries on.
    w.Click("Button1");
    QCOMPARE(w.Verdict("Label8"), "TX approved");
}

void MainWindowTest::menusAndTheirShortcuts()
{
    struct Item {
        const char* menu;
        const char* text;
        QKeySequence keys;
    };
    const Item items[] = {
        {"&File", "&Open channel list\u2026", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"&File", "Open &recent", {}},
        {"&File", "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"&View", "Explanation and board", QKeySequence(Qt::CTRL | Qt::Key_E)},
        {"&Help", "&Keyboard shortcuts", {}},
        {"&Help", "&About", {}},
    };
    for (const Item& item : items) {
        QAction* found = nullptr;
        for (QAction* menu : window->menuBar()->actions())
            if (menu->text() == QLatin1String(item.menu))
                for (QAction* action : menu->menu()->actions())
                    if (action->text() == QString::fromUtf8(item.text))
                        found = action;
        QVERIFY2(found, item.text);
        QCOMPARE(found->shortcut(), item.keys);
    }
    // Ctrl+E is the dock's even in an entry, which would otherwise move to
    // the end of its line; the window closes up around the form without it.
    const int wide = window->width();
    w.Find<QLineEdit>("Edit1")->setFocus();
    QTest::keyClick(w.Find<QLineEdit>("Edit1"), Qt::Key_E, Qt::ControlModifier);
    QVERIFY(!window->Dock()->isVisible());
    QTRY_COMPARE(window->width(), w.Form()->width());
    QTest::keyClick(w.Find<QLineEdit>("Edit1"), Qt::Key_E, Qt::ControlModifier);
    QVERIFY(window->Dock()->isVisible());
    QTRY_COMPARE(window->width(), wide);
    // F10 opens the first menu from anywhere.
    QTest::keyClick(w.Find<QLineEdit>("Edit2"), Qt::Key_F10);
    QTRY_VERIFY(window->menuBar()->activeAction());
    QCOMPARE(window->menuBar()->activeAction()->text(), "&File");
    window->menuBar()->activeAction()->menu()->close();
    // Alt alone takes the keyboard to the menus too, and Escape gives it
    // back.
    QTRY_VERIFY(!window->menuBar()->activeAction());
    QTest::keyClick(w.Find<QLineEdit>("Edit2"), Qt::Key_Alt);
    QTRY_VERIFY(window->menuBar()->activeAction());
    QCOMPARE(window->menuBar()->activeAction()->text(), "&File");
    QVERIFY(window->menuBar()->hasFocus());
    QTest::keyClick(window->menuBar(), Qt::Key_Escape);
    QTRY_VERIFY(!window->menuBar()->activeAction());
    // Quitting is closing the window.
    QTest::keyClick(w.Find<QLineEdit>("Edit1"), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!window->isVisible());
}

void MainWindowTest::remembersTheLastEightLists()
{
    QSettings().remove(QStringLiteral("lists/recent"));
    QTemporaryDir dir;
    const auto list = [&](int n) { return dir.filePath(QStringLiteral("list%1.csv").arg(n)); };
    for (int n = 1; n <= 9; ++n) {
        QFile file(list(n));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("name,tx,rx\nA,145.5,145.5\n");
    }
    for (int n = 1; n <= 9; ++n)
        QVERIFY(window->OpenList(list(n)));
    QVERIFY(window->OpenList(list(3))); // again: to the top
    QMenu* recent = nullptr;
    for (QMenu* menu : window->menuBar()->findChildren<QMenu*>())
        if (menu->title() == QLatin1String("Open &recent"))
            recent = menu;
    QVERIFY(recent);
    const auto shown = [&] {
        QStringList names;
        for (QAction* action : recent->actions())
            if (!action->isSeparator())
                names << action->text();
        return names;
    };
    QCOMPARE(shown(), QStringList({"&1 list3.csv", "&2 list9.csv", "&3 list8.csv", "&4 list7.csv", "&5 list6.csv",
                                   "&6 list5.csv", "&7 list4.csv", "&8 list2.csv", "&Clear the list"}));
    // Gone since: its box says so, and it leaves the list.
    QFile::remove(list(9));
    recent->actions().at(1)->trigger();
    QCOMPARE(w.catcher.Take().size(), 1);
    QCOMPARE(shown().size(), 8);
    QVERIFY(!shown().contains("&2 list9.csv"));
    // Remembered for the next run.
    QCOMPARE(QSettings().value("lists/recent").toStringList().first(), QFileInfo(list(3)).absoluteFilePath());
    recent->actions().last()->trigger();
    QVERIFY(!recent->isEnabled());
}

void MainWindowTest::keyboardStartsInTheFormAndTabsOnIntoTheDock()
{
    QCOMPARE(QApplication::focusWidget(), w.Find<QLineEdit>("Edit1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.Find<QLineEdit>("Edit2"));
    // From N0, the form's last control, on to the dock.
    w.Find<QCheckBox>("CheckBox7")->setFocus(); // N0: store entry 6
    QCOMPARE(qobject_cast<QCheckBox*>(QApplication::focusWidget())->text(), "N0");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(window->Dock()->isAncestorOf(QApplication::focusWidget()));
    auto* first = qobject_cast<QLabel*>(QApplication::focusWidget());
    QVERIFY(first);
    QCOMPARE(first->text(), "Calculate TX or RX to see why a frequency can or cannot be set.");
}

void MainWindowTest::sheetsBelongToTheWindow()
{
    QVERIFY(window->OpenList(QStringLiteral(VEXLO_LISTS "/utf-16be.txt")));
    QPointer<QWidget> sheet = window->Sheets().front();
    QCOMPARE(sheet->parentWidget(), window.get());
    QVERIFY(sheet->isWindow());
    window->close();
    QTRY_VERIFY(!sheet);
}

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
