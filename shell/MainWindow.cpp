// SPDX-License-Identifier: MIT
#include "MainWindow.h"

#include "AnswerPane.h"
#include "FormView.h"
#include "QtLanguage.h"
#include "ShellStyle.h"
#include "Vexlo.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QLibrary>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QStyle>
#include <QTimer>

#include <cstdio>
#include <vector>

namespace vexlo::shell {

namespace {

constexpr int kRecentLists = 8;
constexpr const char* kGeometryKey = "window/geometry";
constexpr const char* kStateKey = "window/state";
constexpr const char* kRecentKey = "lists/recent";
// The dock's width when it is first shown: an explanation's longest words
// and a nearest-channel button with its oscillator fit without wrapping
// every word, and the whole window still fits a 1366-pixel screen.
constexpr int kDockWidth = 380;

using language::QTr;
using language::QTrC;

// A key as the desktop names it: Qt's own words for the keys, in the
// user's language where Qt has them ("Strg+O").
QString KeyText(QKeyCombination keys)
{
    return QKeySequence(keys).toString(QKeySequence::NativeText);
}

// What Help > Keyboard shortcuts lists, in the order it lists them.
struct ShortcutHelp {
    QString keys;
    QString what;
};
std::vector<ShortcutHelp> Shortcuts()
{
    return {
        {KeyText(Qt::CTRL | Qt::Key_O), QTr("Open a channel list in a link sheet window")},
        {KeyText(Qt::CTRL | Qt::Key_E), QTr("Show or hide the explanation and board")},
        {KeyText(Qt::CTRL | Qt::Key_Q), QTr("Quit")},
        // TRANSLATORS: keys in Help > Keyboard shortcuts: %1 is Alt, %2 is F10.
        {QTrC("keys", "%1 or %2").arg(KeyText(Qt::Key_Alt), KeyText(Qt::Key_F10)), QTr("Go to the menus")},
        {KeyText(Qt::Key_Tab), QTr("Go through the form, then the explanation and board")},
        {KeyText(Qt::CTRL | Qt::Key_P), QTr("Print a link sheet (in its window)")},
        {KeyText(Qt::CTRL | Qt::Key_S), QTr("Save a link sheet (in its window)")},
        {KeyText(Qt::CTRL | Qt::Key_W), QTr("Close a link sheet window")},
    };
}

// The local files among dropped things.
QStringList DroppedFiles(const QMimeData* data)
{
    QStringList files;
    if (data)
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                files << url.toLocalFile();
    return files;
}

// The sheet module: installed under the library folder, or beside the
// program in its build tree. Says why in a message box when there is none.
sheetwindows::SheetOpener LoadSheetModule(QWidget* parent)
{
    const QDir programs(QCoreApplication::applicationDirPath());
    QStringList tried;
    for (const QString& path : {programs.filePath(QStringLiteral(VEXLO_SHEET_MODULE_INSTALLED)),
                                programs.filePath(QFileInfo(QStringLiteral(VEXLO_SHEET_MODULE_INSTALLED)).fileName())}) {
        QLibrary module(path);
        if (auto opener = reinterpret_cast<sheetwindows::SheetOpener>(module.resolve(VEXLO_SHEET_OPENER)))
            return opener;
        tried << module.errorString();
    }
    const QString paths = tried.join(QStringLiteral("; "));
    // The log line stays in English, for whoever reads the program's errors.
    std::fprintf(stderr, "VexloCalculator: The link sheet windows could not be loaded: %s\n", qPrintable(paths));
    // TRANSLATORS: %1 is the paths tried and why each failed, as the system says it.
    const QString why = QTr("The link sheet windows could not be loaded: %1").arg(paths);
    // The paths tried are shown as written, never as markup.
    QMessageBox box(QMessageBox::Warning, QTr("Channel list"), why, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return nullptr;
}

} // namespace

MainWindow::MainWindow(TForm1& form, sheetwindows::SheetOpener opener)
    : form_(form), view_(new FormView(form)), opener_(opener)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Vexlo by Ondrel"));
    // The form's controls stand where they always stood, so it keeps its
    // size: room the window gains goes to the dock.
    form.setFixedSize(form.size());
    // The menus and the dock read in the form's own face and size, so that
    // the one window reads as one. The sheet windows and the dialogs, which
    // are windows of their own, keep the desktop's font. Text in the form's
    // face also draws from glyphs the form has drawn already, which spares
    // the first frame drawing them again.
    setFont(form.font());
    setCentralWidget(&form);
    // Made before the menu bar and the dock, whose style it is.
    style_ = new ShellStyle;
    style_->setParent(this);
    BuildDock();
    BuildMenus();
}

MainWindow::~MainWindow()
{
    // The sheet windows go while the list of them still stands: each one's
    // going takes it off that list.
    const std::vector<QWidget*> sheets = sheets_;
    qDeleteAll(sheets);
    // The form is not the window's to delete.
    takeCentralWidget();
    form_.setParent(nullptr);
}

void MainWindow::BuildDock()
{
    // TRANSLATORS: the dock's title beside the form, and its item in the
    // View menu; the dock is 380 pixels wide.
    dock_ = new QDockWidget(QTr("Explanation and board"), this);
    dock_->setObjectName(QStringLiteral("ExplanationAndBoard"));
    dock_->setStyle(style_);
    dock_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
    // Its room, kept until FillIn fills it.
    auto* room = new QWidget(dock_);
    room->setMinimumWidth(kDockWidth);
    dock_->setWidget(room);
    addDockWidget(Qt::RightDockWidgetArea, dock_);
    // The form cannot use more room than it has: when the dock is closed or
    // floated, the window closes up around the form, and opens out again
    // for the dock's return, unless the user has made it fill the screen.
    const auto fit = [this] {
        if (!isMaximized() && !isFullScreen())
            QTimer::singleShot(0, this, &QWidget::adjustSize);
    };
    connect(dock_, &QDockWidget::visibilityChanged, this, fit);
    connect(dock_, &QDockWidget::topLevelChanged, this, fit);
}

void MainWindow::FillIn()
{
    if (answers_)
        return;
    FillMenus();
    // A long explanation scrolls within the dock rather than making the
    // window taller than the form.
    auto* scroll = new QScrollArea(dock_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumWidth(kDockWidth);
    answers_ = new AnswerPane(*view_, scroll);
    scroll->setWidget(answers_);
    QWidget* room = dock_->widget();
    dock_->setWidget(scroll);
    delete room;
    answers_->FollowInTabOrder(view_->LastInTabOrder());
    // Once everything the window holds is there, so that one pass takes in
    // the form, the dock's answers and the menus alike.
    AcceptDrops();
}

void MainWindow::BuildMenus()
{
    // The menus stay in the window on every desktop, where Alt and F10 reach
    // them; a desktop's global menu bar would take them out of it. Said
    // before the menu bar is made, this also spares the start-up a D-Bus
    // round trip asking the session bus whether there is a global menu.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    menuBar()->setStyle(style_);
    // Only the titles are in the first frame; what the menus hold comes with
    // the dock's answers (FillIn), before anyone can open one.
    // TRANSLATORS: the main window's menu titles: the letter after & is
    // reached with Alt and must differ between the three.
    for (const QString& title : {QTrC("menu", "&File"), QTrC("menu", "&View"), QTrC("menu", "&Help")})
        menuBar()->addAction(title);

    // F10 opens the menus from anywhere in the window, as on other desktops.
    auto* menus = new QAction(this);
    menus->setShortcut(QKeySequence(Qt::Key_F10));
    connect(menus, &QAction::triggered, this, [this] { menuBar()->setActiveAction(menuBar()->actions().constFirst()); });
    addAction(menus);
}

void MainWindow::FillMenus()
{
    const QList<QAction*> titles = menuBar()->actions();
    const auto menu = [this, &titles](qsizetype place) {
        auto* made = new QMenu(menuBar());
        titles[place]->setMenu(made);
        return made;
    };
    QMenu* file = menu(0);
    // TRANSLATORS: the File menu's items: the letter after & must differ
    // between Open channel list, Open recent and Quit.
    file->addAction(QTrC("menu", "&Open channel list\u2026"), QKeySequence::Open, this, &MainWindow::ChooseList);
    recent_ = file->addMenu(QTrC("menu", "Open &recent"));
    // The remembered lists are looked up when the menu opens, not at start.
    connect(file, &QMenu::aboutToShow, this, &MainWindow::FillRecent);
    file->addSeparator();
    file->addAction(QTrC("menu", "&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), this, &QWidget::close);

    QAction* toggle = dock_->toggleViewAction();
    toggle->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    menu(1)->addAction(toggle);

    QMenu* help = menu(2);
    // TRANSLATORS: the Help menu's items: the letter after & must differ
    // between the two.
    help->addAction(QTrC("menu", "&Keyboard shortcuts"), this, &MainWindow::ShowShortcuts);
    help->addAction(QTrC("menu", "&About"), this, &MainWindow::ShowAbout);
}

void MainWindow::ShowAsLeft(bool fillInLater)
{
    QSettings settings;
    if (!restoreGeometry(settings.value(kGeometryKey).toByteArray())) {
        adjustSize();
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
    }
    restoreState(settings.value(kStateKey).toByteArray());
    if (!fillInLater)
        FillIn();
    show();
    view_->FocusFirstEntry();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    QSettings settings;
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kStateKey, saveState());
    // The sheets are this window's: they close with it.
    for (QWidget* sheet : std::vector<QWidget*>(sheets_))
        sheet->close();
    QMainWindow::closeEvent(event);
}

void MainWindow::ChooseList()
{
    const QString file = QFileDialog::getOpenFileName(
        this, QTr("Open channel list"), QString(),
        // TRANSLATORS: file chooser filters: %1 is the file patterns, kept as they are.
        QTr("Channel lists (%1)").arg(QStringLiteral("*.csv *.tsv *.txt *.yaml *.yml")) + QStringLiteral(";;") +
            QTr("All files (%1)").arg(QStringLiteral("*")));
    if (!file.isEmpty())
        OpenList(file);
}

bool MainWindow::OpenList(const QString& file, bool activate)
{
    if (!opener_)
        opener_ = LoadSheetModule(this);
    QWidget* sheet = opener_ ? opener_(file, *view_, this) : nullptr;
    if (!sheet) {
        Forget(file);
        return false;
    }
    Remember(file);
    sheets_.push_back(sheet);
    connect(sheet, &QObject::destroyed, this, [this, sheet] { std::erase(sheets_, sheet); });
    sheet->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    sheet->show();
    sheet->raise();
    if (activate)
        sheet->activateWindow();
    return true;
}

void MainWindow::Remember(const QString& file)
{
    const QString path = QFileInfo(file).absoluteFilePath();
    QSettings settings;
    QStringList recent = settings.value(kRecentKey).toStringList();
    recent.removeAll(path);
    recent.prepend(path);
    settings.setValue(kRecentKey, recent.mid(0, kRecentLists));
    FillRecent();
}

void MainWindow::Forget(const QString& file)
{
    QSettings settings;
    QStringList recent = settings.value(kRecentKey).toStringList();
    if (recent.removeAll(QFileInfo(file).absoluteFilePath()) == 0)
        return;
    settings.setValue(kRecentKey, recent);
    FillRecent();
}

void MainWindow::FillRecent()
{
    // Before the menus are made there is nothing to fill: the File menu
    // reads the remembered lists afresh when it opens.
    if (!recent_)
        return;
    recent_->clear();
    const QStringList recent = QSettings().value(kRecentKey).toStringList();
    int number = 0;
    for (const QString& path : recent) {
        // Numbered as the keyboard reaches them; the full path on hover.
        QAction* open = recent_->addAction(QStringLiteral("&%1 %2").arg(++number).arg(QFileInfo(path).fileName()),
                                           this, [this, path] { OpenList(path); });
        open->setToolTip(QDir::toNativeSeparators(path));
        open->setStatusTip(open->toolTip());
    }
    recent_->setToolTipsVisible(true);
    recent_->setEnabled(!recent.isEmpty());
    if (recent.isEmpty())
        return;
    recent_->addSeparator();
    // TRANSLATORS: under the numbered lists of File > Open recent: its &
    // letter must not be a digit.
    recent_->addAction(QTrC("menu", "&Clear the list"), this, [this] {
        QSettings().remove(kRecentKey);
        FillRecent();
    });
}

void MainWindow::ShowShortcuts()
{
    QString rows;
    for (const ShortcutHelp& shortcut : Shortcuts())
        rows += QStringLiteral("<tr><td><b>%1</b>&nbsp;&nbsp;</td><td>%2</td></tr>")
                    .arg(shortcut.keys.toHtmlEscaped(), shortcut.what.toHtmlEscaped());
    QMessageBox box(QMessageBox::NoIcon, QTr("Keyboard shortcuts"), QStringLiteral("<table>%1</table>").arg(rows),
                    QMessageBox::Close, this);
    box.setTextFormat(Qt::RichText);
    box.exec();
}

void MainWindow::ShowAbout()
{
    QMessageBox::about(
        this, QTr("About Vexlo link calculator"),
        QStringLiteral("<p><b>%1</b></p><p>%2</p><p>%3</p>")
            .arg(
                // TRANSLATORS: About's heading: %1 is the version, as 1.2.3.
                QTr("Vexlo link calculator %1").arg(QCoreApplication::applicationVersion()).toHtmlEscaped(),
                // TRANSLATORS: the link names A5..A0, N9..N0 and ON stay as the form writes them.
                QTr("Works out the local-oscillator frequency of a Vexlo radio, whether a TX or RX "
                    "frequency can be set, which of the sixteen divider links A5\u2013A0 and N9\u2013N0 "
                    "must be ON, and whether the crystal supports the channel spacing.")
                    .toHtmlEscaped(),
                QTr("Free software under the MIT licence.").toHtmlEscaped()));
}

void MainWindow::AcceptDrops()
{
    // The form's entries would take a file's name as text; a dropped file
    // is a channel list wherever it lands in this window or its dock,
    // docked or floating. The sheet windows and the menus, windows of their
    // own, keep their own ways.
    setAcceptDrops(true);
    dock_->setAcceptDrops(true);
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        if (child->window() == this || child->window() == dock_)
            child->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // An entry would take Ctrl+E as "to the end of the line"; here it is the
    // dock's, wherever the keyboard is.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_E)) {
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto* drag = static_cast<QDropEvent*>(event);
        if (!DroppedFiles(drag->mimeData()).isEmpty()) {
            drag->acceptProposedAction();
            return true;
        }
    } else if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList files = DroppedFiles(drop->mimeData());
        if (!files.isEmpty()) {
            drop->acceptProposedAction();
            for (const QString& file : files)
                OpenList(file);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace vexlo::shell

// Compiled here, with the headers this file has read already.
#include "moc_MainWindow.cpp"
