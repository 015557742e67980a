// SPDX-License-Identifier: MIT
#include "Companion.h"

#include "FormView.h"
#include "NumberTexts.h"
#include "Vexlo.h"
#include "Why.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QDir>
#include <QLibrary>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace vexlo::shell {

namespace {

constexpr const char* kNothingToExplain = "Calculate TX or RX to see why a frequency can or cannot be set.";

// A label of answers. It has no accessible name of its own: a screen reader
// reads its text, and hears it change.
QLabel* TextLabel(QWidget* parent, bool fixedPitch = false)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(!fixedPitch);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    if (fixedPitch)
        label->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return label;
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
    const QString why = QStringLiteral("The link sheet windows could not be loaded: ") + tried.join(QStringLiteral("; "));
    std::fprintf(stderr, "VexloCalculator: %s\n", qPrintable(why));
    QMessageBox::warning(parent, QStringLiteral("Channel list"), why);
    return nullptr;
}

} // namespace

Companion::Companion(TForm1& form, sheetwindows::SheetOpener opener) : view_(new FormView(form)), opener_(opener)
{
    setWindowTitle(QStringLiteral("Vexlo by Ondrel \u2014 explanation and board"));
    BuildMenus();
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(BuildExplanation());
    layout->addWidget(BuildBoardReading());
    layout->addStretch();
    setCentralWidget(central);
    resize(460, 418);

    connect(view_, &FormView::CommandRan, this, [this] {
        // A command while a board is read draws the boxes anew.
        if (drawn_)
            drawn_ = view_->Board();
        ShowExplanation();
    });
    connect(view_, &FormView::ChoicesChanged, this, [this] {
        ShowExplanation();
        ReadBoard();
    });
    connect(view_, &FormView::BoardChanged, this, &Companion::ReadBoard);
    ShowExplanation();
    AcceptDrops(this);
    AcceptDrops(view_->Window());
}

Companion::~Companion()
{
    // The sheet windows go while the list of them still stands: each one's
    // going takes it off that list.
    const std::vector<QWidget*> sheets = sheets_;
    qDeleteAll(sheets);
}

void Companion::BuildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    auto* open = file->addAction(QStringLiteral("Open channel list\u2026"), this, &Companion::ChooseList);
    open->setShortcut(QKeySequence::Open);
    // The same shortcut in the form's own window, which has no menu.
    auto* openInForm = new QAction(open->text(), view_->Window());
    openInForm->setShortcut(QKeySequence::Open);
    connect(openInForm, &QAction::triggered, this, &Companion::ChooseList);
    view_->Window()->addAction(openInForm);
    // Closed, this window comes back from the form with Ctrl+E.
    auto* showAgain = new QAction(QStringLiteral("Explanation and board"), view_->Window());
    showAgain->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(showAgain, &QAction::triggered, this, [this] {
        show();
        raise();
        activateWindow();
    });
    view_->Window()->addAction(showAgain);
    file->addSeparator();
    auto* quit = file->addAction(QStringLiteral("&Quit"), qApp, &QApplication::closeAllWindows);
    quit->setShortcut(QKeySequence::Quit);
}

QWidget* Companion::BuildExplanation()
{
    explanation_ = new QGroupBox(QStringLiteral("Explanation"), this);
    explanation_->setAccessibleName(explanation_->title());
    auto* layout = new QVBoxLayout(explanation_);
    nothing_ = TextLabel(explanation_);
    nothing_->setText(QString::fromUtf8(kNothingToExplain));
    reason_ = TextLabel(explanation_);
    nearest_ = new QWidget(explanation_);
    new QHBoxLayout(nearest_);
    nearest_->layout()->setContentsMargins(0, 0, 0, 0);
    facts_ = TextLabel(explanation_);
    for (QWidget* w : {static_cast<QWidget*>(nothing_), static_cast<QWidget*>(reason_), nearest_,
                       static_cast<QWidget*>(facts_)})
        layout->addWidget(w);
    return explanation_;
}

QWidget* Companion::BuildBoardReading()
{
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    reading_ = new QCheckBox(QStringLiteral("Read a board"), box);
    reading_->setAccessibleName(reading_->text());
    reading_->setToolTip(QStringLiteral("Tick the links that are ON on a board, and read back what it is set for"));
    connect(reading_, &QCheckBox::toggled, this, &Companion::ReadingSwitched);
    boardReading_ = new QGroupBox(QStringLiteral("Board reading"), box);
    boardReading_->setAccessibleName(boardReading_->title());
    auto* readings = new QVBoxLayout(boardReading_);
    readTx_ = TextLabel(boardReading_, true);
    readRx_ = TextLabel(boardReading_, true);
    readings->addWidget(readTx_);
    readings->addWidget(readRx_);
    boardReading_->hide();
    layout->addWidget(reading_);
    layout->addWidget(boardReading_);
    return box;
}

void Companion::ShowBesideForm()
{
    const QRect form = view_->Window()->frameGeometry();
    const QScreen* screen = view_->Window()->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    QPoint at(form.right() + 8, form.top());
    if (!room.isEmpty() && at.x() + width() > room.right())
        at = QPoint(form.left(), form.bottom() + 8);
    move(at);
    show();
}

void Companion::ShowExplanation()
{
    const Explanation* shown = view_->ShownExplanation();
    nothing_->setVisible(!shown);
    reason_->setVisible(shown);
    nearest_->setVisible(shown);
    facts_->setVisible(shown);
    // The old buttons go at once, so that none is found or pressed twice. A
    // nearest button that had the keyboard (the one just pressed, most
    // often) hands it on to the new first one, or else to the reason.
    const bool keyboardWasHere = nearest_->isAncestorOf(QApplication::focusWidget());
    for (QPushButton* button : nearest_->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        button->hide();
        button->deleteLater();
    }
    QWidget* keyboardTo = shown ? static_cast<QWidget*>(reason_) : nothing_;
    if (!shown) {
        if (keyboardWasHere)
            keyboardTo->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Numbers as the form writes them, with the user's own separator.
    const reports::Why why = reports::WhyOf(*shown, FormatSettings);
    reason_->setText(QString::fromStdString(why.reason));
    for (const reports::NearestChannel& channel : why.nearest) {
        auto* button = new QPushButton(QString::fromStdString(channel.label), nearest_);
        button->setAccessibleName(button->text());
        if (keyboardTo == reason_)
            keyboardTo = button;
        nearest_->layout()->addWidget(button);
        button->show();
        connect(button, &QPushButton::clicked, this,
                [this, rx = why.rx, mhz = channel.mhz] { view_->UseChannel(rx, mhz); });
    }
    QStringList facts;
    for (const std::string& fact : why.facts)
        facts << QString::fromStdString(fact);
    facts_->setText(facts.join(u'\n'));
    if (keyboardWasHere)
        keyboardTo->setFocus(Qt::OtherFocusReason);
}

void Companion::ReadingSwitched(bool on)
{
    boardReading_->setVisible(on);
    if (on) {
        drawn_ = view_->Board();
        ReadBoard();
        return;
    }
    // What was ticked to read a board is not what the last command drew.
    if (drawn_)
        view_->SetBoard(*drawn_);
    drawn_.reset();
}

void Companion::ReadBoard()
{
    if (!reading_->isChecked())
        return;
    std::string ifError;
    const reports::BoardReading reading =
        reports::ReadBoard(view_->Board(), view_->Settings(&ifError), FormatSettings);
    readTx_->setText(QString::fromStdString(reading.tx).trimmed());
    readRx_->setText(ifError.empty() ? QString::fromStdString(reading.rx).trimmed()
                                     : QStringLiteral("The IF is not a number: ") + QString::fromStdString(ifError));
}

void Companion::ChooseList()
{
    const QString file = QFileDialog::getOpenFileName(
        this, QStringLiteral("Open channel list"), QString(),
        QStringLiteral("Channel lists (*.csv *.tsv *.txt);;All files (*)"));
    if (!file.isEmpty())
        OpenList(file);
}

void Companion::OpenList(const QString& file)
{
    if (!opener_)
        opener_ = LoadSheetModule(this);
    QWidget* sheet = opener_ ? opener_(file, *view_, this) : nullptr;
    if (!sheet)
        return;
    sheets_.push_back(sheet);
    connect(sheet, &QObject::destroyed, this, [this, sheet] { std::erase(sheets_, sheet); });
    sheet->show();
    sheet->raise();
}

void Companion::AcceptDrops(QWidget* window)
{
    // The form's entries would take a file's name as text; a dropped file
    // is a channel list wherever it lands.
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    for (QWidget* child : window->findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool Companion::eventFilter(QObject* watched, QEvent* event)
{
    // Closing the form ends the program, as it always did, whatever else is
    // open.
    if (watched == view_->Window() && event->type() == QEvent::Close) {
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QMainWindow::eventFilter(watched, event);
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
