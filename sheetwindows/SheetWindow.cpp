// SPDX-License-Identifier: MIT
#include "SheetWindow.h"

#include "CardView.h"
#include "ListBytes.h"
#include "PlanBar.h"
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

ReadList ReadSheet(const QByteArray& bytes, const reports::Settings& settings)
{
    try {
        return {std::make_shared<sheets::SheetData>(sheets::BuildSheet(
                    std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), settings)),
                {}};
    } catch (const lists::NotAChannelList& e) {
        return {nullptr, QString::fromStdString(e.what())};
    }
}

void SayNoList(QWidget* parent, const QString& file, const QString& why)
{
    SayPlainly(parent, QStringLiteral("Channel list"),
               QStringLiteral("%1: not a channel list: %2").arg(QFileInfo(file).fileName(), why));
}

// A FIFO's or a device's list, read to its end and then as a list.
ReadList ReadSource(ListSource& source, const std::atomic<bool>& stop)
{
    const QByteArray bytes = source.ReadAll(stop);
    if (!source.Why().isEmpty())
        return {nullptr, source.Why()};
    if (stop)
        return {};
    return ReadSheet(bytes, {});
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
        window->ReadInBackground([bytes = std::move(bytes)](const std::atomic<bool>&) { return ReadSheet(bytes, {}); });
        return window;
    }
    ReadList read = ReadSheet(bytes, host.Settings());
    if (!read.sheet) {
        SayNoList(parent, file, read.why);
        return nullptr;
    }
    return new SheetWindow(file, std::move(read.sheet), host, parent);
}

SheetWindow::SheetWindow(QString file, std::shared_ptr<sheets::SheetData> list, SheetHost& host, QWidget* parent)
    // A document window of the main window's: above it, closed with it, and
    // with no taskbar entry of its own, where a window manager honours the
    // type; it can still be minimised and maximised.
    : QMainWindow(parent, parent ? Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint : Qt::Window),
      file_(std::move(file)), host_(host), list_(std::move(list))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Link sheet \u2014 ") + QFileInfo(file_).fileName());

    QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    auto* print = fileMenu->addAction(QStringLiteral("Print\u2026"), this, &SheetWindow::Print);
    print->setShortcut(QKeySequence::Print);
    auto* preview = fileMenu->addAction(QStringLiteral("Print preview\u2026"), this, &SheetWindow::Preview);
    auto* save = fileMenu->addAction(QStringLiteral("Save\u2026"), this, &SheetWindow::SaveAs);
    save->setShortcut(QKeySequence::Save);
    fileMenu->addSeparator();
    fileMenu->addAction(QStringLiteral("Close"), this, &QWidget::close)->setShortcut(QKeySequence::Close);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* bar = new QHBoxLayout;
    // No name of its own: a screen reader reads what it says.
    status_ = new QLabel(central);
    status_->setTextFormat(Qt::PlainText); // it names files    bar->addWidget(status_, 1);
    progress_ = new QProgressBar(central);
    progress_->setRange(0, 0);
    progress_->setMaximumWidth(160);
    progress_->hide();
    bar->addWidget(progress_);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), central);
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
    heading_ = new QLabel(central);
    heading_->setTextFormat(Qt::RichText);
    heading_->setWordWrap(true);
    layout->addWidget(heading_);
    plan_ = new PlanBar(host_, file_, central);
    connect(plan_, &PlanBar::Planned, this, &SheetWindow::Planned);
    layout->addWidget(plan_);
    model_ = new SheetModel(this);
    // A tree view of one level: it measures only the cards it shows, where
    // a list view would measure every card before showing the first. It
    // scrolls a card at a time.
    cards_ = new CardsView(central);
    cards_->setAccessibleName(QStringLiteral("Link sheet"));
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
    // A read waiting for a FIFO's writer ends with its window.
    if (stopReading_)
        *stopReading_ = true;
}

void SheetWindow::ReadInBackground(std::function<ReadList(const std::atomic<bool>& stop)> read)
{
    auto stop = stopReading_ = std::make_shared<std::atomic<bool>>(false);
    Working(QStringLiteral("Reading %1\u2026").arg(QFileInfo(file_).fileName()), [this, stop] {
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
        list_ = std::move(read.sheet);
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
    return shown_ ? list_.get() : nullptr;
}

void SheetWindow::Refresh()
{
    if (!list_)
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
    shown_ = ifError.empty();
    if (shown_)
        list_->settings = settings;
    model_->SetSheet(shown_ ? list_ : nullptr);
    for (QAction* action : needSheet_)
        action->setEnabled(shown_);
    if (!shown_) {
        plan_->Clear();
        if (stopWorkingOut_)
            *stopWorkingOut_ = true;
        DoneWorking();
        status_->setText(QStringLiteral("The IF is not a number: ") + QString::fromStdString(ifError));
        heading_->clear();
        return;
    }
    status_->setText(QString::fromStdString(sheets::SheetSummary(*list_)));
    ShowHeading(QString());
    WorkOut();
    plan_->PlanFor(list_, settings.ifMHz);
}


void SheetWindow::ShowHeading(const QString& count)
{
    count_ = count;
    QString heading = QStringLiteral("<h1 style=\"font-size:14pt\">Vexlo link sheet</h1><p>%1</p><p>%2 %3%4</p>")
                          .arg(ShownText(sheets::SettingsText(list_->settings)).toHtmlEscaped())
                          .arg(list_->channels.size())
                          .arg(list_->channels.size() == 1 ? QStringLiteral("channel") : QStringLiteral("channels"),
                               count.isEmpty() ? QString() : QStringLiteral(": ") + count);
    if (list_->encodingGuessed)
        heading += QStringLiteral("<p>Note: %1</p>").arg(ShownText(sheets::EncodingNote(*list_)).toHtmlEscaped());
    if (const std::string note = sheets::ListNote(*list_); !note.empty())
        heading += QStringLiteral("<p>Note: %1</p>").arg(ShownText(note).toHtmlEscaped());
    heading_->setText(heading);
}

namespace {

struct SideCount {
    std::size_t sides = 0;
    std::size_t refused = 0;
};

} // namespace

void SheetWindow::WorkOut()
{
    if (stopWorkingOut_)
        *stopWorkingOut_ = true;
    auto stop = stopWorkingOut_ = std::make_shared<std::atomic<bool>>(false);
    // Shared with the worker, which reads the channels (never changed once
    // read) and a copy of the settings.
    std::shared_ptr<const sheets::SheetData> list = list_;
    const reports::Settings settings = list_->settings;
    auto* watcher = new QFutureWatcher<SideCount>(this);
    connect(watcher, &QFutureWatcher<SideCount>::progressValueChanged, progress_, &QProgressBar::setValue);
    connect(watcher, &QFutureWatcher<SideCount>::finished, this, [this, watcher, stop] {
        watcher->deleteLater();
        if (*stop)
            return; // a newer start has taken over
        DoneWorking();
        status_->setText(QString::fromStdString(sheets::SheetSummary(*list_)));
        const SideCount count = watcher->result();
        ShowHeading(count.refused == 0 ? QStringLiteral("every side can be set")
                                       : QStringLiteral("%1 of %2 sides cannot be set").arg(count.refused).arg(count.sides));
        emit WorkedOut();
    });
    // Where it takes a while, it shows how far it is, and can be stopped.
    QTimer::singleShot(500, watcher, [this, watcher, stop] {
        if (watcher->isRunning() && !*stop) {
            Working(QStringLiteral("Working out %1 channels\u2026").arg(list_->channels.size()), [this, stop] {
                *stop = true;
                DoneWorking();
                status_->setText(QString::fromStdString(sheets::SheetSummary(*list_)));
            });
            progress_->setRange(0, 100);
            for (QAction* action : needSheet_)
                action->setEnabled(true);
        }
    });
    watcher->setFuture(QtConcurrent::run([list, settings, stop](QPromise<SideCount>& promise) {
        SideCount count;
        const std::size_t n = list->channels.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (i % 1024 == 0) {
                if (*stop)
                    return;
                promise.setProgressValue(static_cast<int>(i * 100 / n));
            }
            const sheets::Card card = sheets::CardOf(settings, list->channels[i]);
            count.sides += card.tx ? 2 : 1;
            count.refused += (card.rx.approved ? 0 : 1) + (card.tx && !card.tx->approved ? 1 : 0);
        }
        promise.addResult(count);
    }));
}

QString SheetWindow::Text() const
{
    if (!shown_)
        return {};
    QStringList lines{QStringLiteral("Vexlo link sheet"), ShownText(sheets::SettingsText(list_->settings)),
                      QStringLiteral("%1 %2%3").arg(list_->channels.size())
                          .arg(list_->channels.size() == 1 ? QStringLiteral("channel") : QStringLiteral("channels"),
                               count_.isEmpty() ? QString() : QStringLiteral(": ") + count_)};
    if (list_->encodingGuessed)
        lines << QStringLiteral("Note: ") + ShownText(sheets::EncodingNote(*list_));
    if (const std::string note = sheets::ListNote(*list_); !note.empty())
        lines << QStringLiteral("Note: ") + ShownText(note);
    for (int row = 0; row < model_->rowCount(); ++row)
        lines << model_->RowText(row);
    return lines.join(u'\n');
}

} // namespace vexlo::sheetwindows

// Compiled here, with the headers this file has read already.
#include "moc_SheetWindow.cpp"
