// SPDX-License-Identifier: MIT
#include "SheetWindow.h"

#include "CardView.h"
#include "ListBytes.h"
#include "PlanBar.h"
#include "QtLanguage.h"
#include "SheetCards.h"

#include <QAction>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtConcurrent/QtConcurrentRun>

namespace vexlo::sheetwindows {

namespace {

using language::QTr;
using language::QTrC;

// Cards scroll one at a time under the wheel, where three would jump a
// screen's worth at once.
// A card's height is measured at the view's width: a new width measures
// the cards on show anew.
class CardsView : public QTreeView {
public:
    using QTreeView::QTreeView;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QTreeView::resizeEvent(event);
        if (event->size().width() != event->oldSize().width())
            scheduleDelayedItemsLayout();
    }

    void wheelEvent(QWheelEvent* event) override
    {
        const int steps = event->angleDelta().y() / 120;
        if (steps == 0 || event->modifiers() != Qt::NoModifier) {
            QTreeView::wheelEvent(event);
            return;
        }
        verticalScrollBar()->setValue(verticalScrollBar()->value() - steps);
        event->accept();
    }
};

// A list longer than this is read in the background: about 40,000 channels,
// a tenth of a second's reading.
constexpr qsizetype kReadAtOnce = 1 << 20;

ReadList ReadSheet(const QByteArray& bytes)
{
    try {
        return {std::make_shared<const lists::ChannelList>(lists::ReadChannelList(
                    std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))),
                {}};
    } catch (const lists::NotAChannelList& e) {
        return {nullptr, QString::fromStdString(e.what())};
    }
}

void SayNoList(QWidget* parent, const QString& file, const QString& why)
{
    const QString title = QTr("Channel list");
    // TRANSLATORS: %1 is the file's name, %2 why it was not read.
    SayPlainly(parent, title, QTr("%1: not a channel list: %2").arg(QFileInfo(file).fileName(), why));
}

// A FIFO's or a device's list, read to its end and then as a list.
ReadList ReadSource(ListSource& source, const std::atomic<bool>& stop)
{
    const QByteArray bytes = source.ReadAll(stop);
    if (!source.Why().isEmpty())
        return {nullptr, source.Why()};
    if (stop)
        return {};
    return ReadSheet(bytes);
}

} // namespace

QWidget* SheetWindow::Open(const QString& file, SheetHost& host, QWidget* parent)
{
    auto source = std::make_shared<ListSource>(file);
    if (!source->Why().isEmpty()) {
        SayNoList(parent, file, source->Why());
        return nullptr;
    }
    if (source->Waits()) {
        // A FIFO may have no writer yet, and a device no end: the window
        // opens at once, and waits with its Cancel.
        auto* window = new SheetWindow(file, nullptr, host, parent);
        window->ReadInBackground([source](const std::atomic<bool>& stop) { return ReadSource(*source, stop); });
        return window;
    }
    const std::atomic<bool> goOn{false};
    QByteArray bytes = source->ReadAll(goOn);
    if (!source->Why().isEmpty()) {
        SayNoList(parent, file, source->Why());
        return nullptr;
    }
    if (bytes.size() > kReadAtOnce) {
        auto* window = new SheetWindow(file, nullptr, host, parent);
        window->ReadInBackground([bytes = std::move(bytes)](const std::atomic<bool>&) { return ReadSheet(bytes); });
        return window;
    }
    ReadList read = ReadSheet(bytes);
    if (!read.sheet) {
        SayNoList(parent, file, read.why);
        return nullptr;
    }
    return new SheetWindow(file, std::move(read.sheet), host, parent);
}

SheetWindow::SheetWindow(QString file, sheets::SharedList list, SheetHost& host, QWidget* parent)
    // A document window of the main window's: above it, closed with it, and
    // with no taskbar entry of its own, where a window manager honours the
    // type; it can still be minimised and maximised.
    : QMainWindow(parent, parent ? Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint : Qt::Window),
      file_(std::move(file)), host_(host), shared_(std::move(list))
{
    setAttribute(Qt::WA_DeleteOnClose);
    // TRANSLATORS: a sheet window's title: %1 is the list's file name.
    setWindowTitle(QTr("Link sheet \u2014 %1").arg(QFileInfo(file_).fileName()));

    // TRANSLATORS: the sheet window's menu title; the letter after & is reached with Alt.
    QMenu* fileMenu = menuBar()->addMenu(QTrC("menu", "&File"));
    // TRANSLATORS: the sheet window's File menu, and its buttons above the
    // cards: Print, Print preview and Save side by side with the status line
    // and Cancel, in a window 760 pixels wide.
    auto* print = fileMenu->addAction(QTrC("sheet menu", "Print\u2026"), this, &SheetWindow::Print);
    print->setShortcut(QKeySequence::Print);
    auto* preview = fileMenu->addAction(QTrC("sheet menu", "Print preview\u2026"), this, &SheetWindow::Preview);
    auto* save = fileMenu->addAction(QTrC("sheet menu", "Save\u2026"), this, &SheetWindow::SaveAs);
    save->setShortcut(QKeySequence::Save);
    fileMenu->addSeparator();
    fileMenu->addAction(QTrC("sheet menu", "Close"), this, &QWidget::close)->setShortcut(QKeySequence::Close);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* bar = new QHBoxLayout;
    // No name of its own: a screen reader reads what it says.
    status_ = new QLabel(central);
    status_->setTextFormat(Qt::PlainText); // it names files
    bar->addWidget(status_, 1);
    progress_ = new QProgressBar(central);
    progress_->setRange(0, 0);
    progress_->setMaximumWidth(160);
    progress_->hide();
    bar->addWidget(progress_);
    // TRANSLATORS: a button beside the status line, while a list is read or planned.
    cancel_ = new QPushButton(QTrC("button", "Cancel"), central);
    cancel_->setAccessibleName(cancel_->text());
    cancel_->hide();
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (auto cancel = std::exchange(onCancel_, nullptr))
            cancel();
    });
    bar->addWidget(cancel_);
    // The buttons are the menu's own actions: with no sheet to act on, menu,
    // button and shortcut are off alike, and the status line says why.
    for (QAction* action : {print, preview, save}) {
        auto* button = new QPushButton(action->text(), central);
        button->setAccessibleName(action->text());
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
        bar->addWidget(button);
        needSheet_.push_back(action);
    }
    layout->addLayout(bar);
    // The heading, a label a line: the title, the settings, the count and
    // the notes, each read once.
    for (int line = 0; line < 4; ++line) {
        auto* label = new QLabel(central);
        label->setTextFormat(Qt::PlainText); // the notes name what was read
        label->setWordWrap(true);
        layout->addWidget(label);
        heading_.push_back(label);
    }
    QFont title = heading_.front()->font();
    title.setPointSizeF(title.pointSizeF() * 14 / 9);
    title.setBold(true);
    heading_.front()->setFont(title);
    planBar_ = new PlanBar(host_, file_, central);
    layout->addWidget(planBar_);
    model_ = new SheetModel(this);
    // A tree view of one level: it measures only the cards it shows, where
    // a list view would measure every card before showing the first. It
    // scrolls a card at a time.
    cards_ = new CardsView(central);
    // TRANSLATORS: the cards' name, as a screen reader says it.
    cards_->setAccessibleName(QTr("Link sheet"));
    cards_->setModel(model_);
    cards_->setItemDelegate(new CardDelegate(cards_));
    cards_->setHeaderHidden(true);
    cards_->setRootIsDecorated(false);
    cards_->setItemsExpandable(false);
    cards_->setUniformRowHeights(false);
    cards_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    cards_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cards_->setSelectionMode(QAbstractItemView::NoSelection);
    cards_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cards_->setWordWrap(true);
    layout->addWidget(cards_, 1);
    setCentralWidget(central);
    // Tall enough for a page of cards, where the screen has the room.
    QSize size(760, 720);
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(40, 60));
    resize(size);

    host_.WhenChoicesChange(this, [this] { Refresh(); });
    Refresh();
}

SheetWindow::~SheetWindow()
{
    // A read waiting for a FIFO's writer ends with its window, and a plan
    // in hand is not shown.
    if (stopReading_)
        *stopReading_ = true;
    if (stopPlanning_)
        *stopPlanning_ = true;
}

void SheetWindow::ReadInBackground(std::function<ReadList(const std::atomic<bool>& stop)> read)
{
    auto stop = stopReading_ = std::make_shared<std::atomic<bool>>(false);
    // TRANSLATORS: the status line while a list is read: %1 is its file name.
    Working(QTr("Reading %1\u2026").arg(QFileInfo(file_).fileName()), [this, stop] {
        *stop = true;
        close();
    });
    progress_->setRange(0, 0);
    auto* watcher = new QFutureWatcher<ReadList>(this);
    connect(watcher, &QFutureWatcher<ReadList>::finished, this, [this, watcher, stop] {
        watcher->deleteLater();
        if (*stop)
            return; // cancelled: the window is closing
        ReadList read = watcher->result();
        DoneWorking();
        if (!read.sheet) {
            SayNoList(parentWidget(), file_, read.why);
            close();
            emit Read();
            return;
        }
        shared_ = std::move(read.sheet);
        Refresh();
        emit Read();
    });
    // The settings the list is read with are replaced before it is shown.
    watcher->setFuture(QtConcurrent::run([read = std::move(read), stop] { return read(*stop); }));
}

void SheetWindow::Working(const QString& what, std::function<void()> cancel)
{
    status_->setText(what);
    onCancel_ = std::move(cancel);
    progress_->show();
    cancel_->show();
    for (QAction* action : needSheet_)
        action->setEnabled(false);
}

void SheetWindow::DoneWorking()
{
    onCancel_ = nullptr;
    progress_->hide();
    cancel_->hide();
}

const sheets::SheetData* SheetWindow::Data() const
{
    if (!document_)
        return nullptr;
    if (!list_)
        list_ = std::make_shared<sheets::SheetData>(sheets::SheetData{
            .settings = document_->Setting(),
            .channels = shared_->channels,
            .errors = shared_->errors,
            .encoding = shared_->encoding,
            .encodingGuessed = shared_->encodingGuessed,
        });
    return list_.get();
}

void SheetWindow::Refresh()
{
    if (!shared_)
        return; // still being read
    if (printing_) {
        // Every page of a print is for the same settings.
        refreshAfterPrinting_ = true;
        return;
    }
    std::string ifError;
    const reports::Settings settings = host_.Settings(&ifError);
    // The cards are for one set of settings at a time: the old ones go
    // before the settings change under them.
    list_.reset();
    document_ = ifError.empty() ? std::make_shared<sheets::SheetDocument>(shared_, settings) : nullptr;
    model_->SetDocument(document_);
    for (QAction* action : needSheet_)
        action->setEnabled(document_ != nullptr);
    if (!document_) {
        CancelPlanning();
        plannedIf_.reset();
        plan_.reset();
        planBar_->Clear();
        DoneWorking();
        // TRANSLATORS: %1 is the IF as the form's entry holds it, and why it is not a number.
        status_->setText(QTr("The IF is not a number: %1").arg(QString::fromStdString(ifError)));
        for (QLabel* label : heading_)
            label->clear();
        return;
    }
    if (!stopPlanning_)
        status_->clear(); // the heading says what was read
    PlanFor(settings.ifMHz);
    ShowCount();
}

} // namespace vexlo::sheetwindows

// Compiled here, with the headers this file has read already.
#include "moc_SheetWindow.cpp"
