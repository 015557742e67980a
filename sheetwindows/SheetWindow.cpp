// SPDX-License-Identifier: MIT
#include "SheetWindow.h"

#include "SheetCards.h"
#include "SheetPages.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace vexlo::sheetwindows {

namespace {

struct SaveChoice {
    std::optional<sheets::SheetFormat> format; // none: the printed pages
    const char* filter;
    const char* suffix;
};
// The choices of the save dialog, the printed sheet first.
constexpr SaveChoice kSaveChoices[] = {
    {.format = std::nullopt, .filter = "PDF, the printed pages (*.pdf)", .suffix = "pdf"},
    {.format = sheets::SheetFormat::Html, .filter = "HTML sheet to print (*.html)", .suffix = "html"},
    {.format = sheets::SheetFormat::Csv, .filter = "CSV (*.csv)", .suffix = "csv"},
    {.format = sheets::SheetFormat::Json, .filter = "JSON (*.json)", .suffix = "json"},
    {.format = sheets::SheetFormat::Text, .filter = "Text (*.txt)", .suffix = "txt"},
};

// A4, or US Letter where the user's measurements are American.
QPageSize LocalPageSize()
{
    return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                 : QPageSize::A4);
}

} // namespace

QWidget* SheetWindow::Open(const QString& file, SheetHost& host, QWidget* parent)
{
    const QString name = QFileInfo(file).fileName();
    QString why;
    QFile in(file);
    QByteArray list;
    if (!in.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("cannot be read: ") + in.errorString();
    } else {
        list = in.readAll();
        try {
            (void)sheets::BuildSheet(std::string_view(list.constData(), static_cast<std::size_t>(list.size())),
                                     host.Settings());
        } catch (const lists::NotAChannelList& e) {
            why = QString::fromStdString(e.what());
        }
    }
    if (!why.isEmpty()) {
        QMessageBox::warning(parent, QStringLiteral("Channel list"),
                             QStringLiteral("%1: not a channel list: %2").arg(name, why));
        return nullptr;
    }
    return new SheetWindow(file, std::move(list), host, parent);
}

SheetWindow::SheetWindow(QString file, QByteArray list, SheetHost& host, QWidget* parent)
    // A document window of the main window's: above it, closed with it, and
    // with no taskbar entry of its own, where a window manager honours the
    // type; it can still be minimised and maximised.
    : QMainWindow(parent, parent ? Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint : Qt::Window),
      file_(std::move(file)), list_(std::move(list)), host_(host)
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
    status_ = new QLabel(central);
    // No name of its own: a screen reader reads what it says.
    bar->addWidget(status_, 1);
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
    pages_ = new QTextBrowser(central);
    pages_->setAccessibleName(QStringLiteral("Link sheet"));
    pages_->setOpenLinks(false);
    layout->addWidget(pages_, 1);
    setCentralWidget(central);
    // Tall enough for a page of cards, where the screen has the room.
    QSize size(760, 720);
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(40, 60));
    resize(size);

    host_.WhenChoicesChange(this, [this] { Refresh(); });
    Refresh();
}

void SheetWindow::Refresh()
{
    std::string ifError;
    const reports::Settings settings = host_.Settings(&ifError);
    data_.reset();
    QString why = QStringLiteral("The IF is not a number: ") + QString::fromStdString(ifError);
    if (ifError.empty()) {
        // The list was read whole when the window opened; the same bytes
        // read the same way again.
        try {
            data_ = sheets::BuildSheet(std::string_view(list_.constData(), static_cast<std::size_t>(list_.size())),
                                       settings);
        } catch (const lists::NotAChannelList& e) {
            why = QStringLiteral("Not a channel list: ") + QString::fromStdString(e.what());
        }
    }
    for (QAction* action : needSheet_)
        action->setEnabled(data_.has_value());
    if (!data_) {
        status_->setText(why);
        pages_->clear();
        return;
    }
    status_->setText(QString::fromStdString(sheets::SheetSummary(*data_)));
    pages_->setHtml(SheetPagesHtml(*data_));
}

bool SheetWindow::Write(const QString& file, const std::function<bool(QSaveFile&)>& write, QString* error) const
{
    if (!data_) {
        // What the status line says: why there is no sheet.
        if (error)
            *error = status_->text();
        return false;
    }
    // The whole file or none of it: a reader never finds half a sheet.
    QSaveFile out(file);
    const bool written = out.open(QIODevice::WriteOnly) && write(out) && out.commit();
    if (!written && error)
        *error = out.errorString();
    return written;
}

bool SheetWindow::Save(const QString& file, sheets::SheetFormat format, QString* error) const
{
    return Write(file, [&](QSaveFile& out) {
        const std::string bytes = sheets::SheetBytes(*data_, format);
        return out.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
    }, error);
}

bool SheetWindow::SavePdf(const QString& file, QString* error) const
{
    return Write(file, [&](QSaveFile& out) {
        QPdfWriter pdf(&out);
        pdf.setPageSize(LocalPageSize());
        pdf.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
        pdf.setTitle(windowTitle());
        pdf.setCreator(QStringLiteral("Vexlo link calculator"));
        PrintTo(pdf);
        return true;
    }, error);
}

void SheetWindow::PrintTo(QPagedPaintDevice& device) const
{
    if (data_)
        PrintSheet(*data_, device);
}

void SheetWindow::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(LocalPageSize());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PrintTo(printer);
}

void SheetWindow::Preview()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(LocalPageSize());
    QPrintPreviewDialog preview(&printer, this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { PrintTo(*p); });
    preview.exec();
}

void SheetWindow::SaveAs()
{
    QStringList filters;
    for (const SaveChoice& choice : kSaveChoices)
        filters << QString::fromUtf8(choice.filter);
    QString filter = filters.front();
    const QString base = QFileInfo(file_).completeBaseName() + QStringLiteral("-links.pdf");
    QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Save link sheet"),
                                                QFileInfo(file_).dir().filePath(base), filters.join(QStringLiteral(";;")),
                                                &filter);
    if (file.isEmpty())
        return;
    const SaveChoice& choice = kSaveChoices[std::max<qsizetype>(0, filters.indexOf(filter))];
    if (QFileInfo(file).suffix().isEmpty())
        file += u'.' + QString::fromLatin1(choice.suffix);
    QString error;
    if (!(choice.format ? Save(file, *choice.format, &error) : SavePdf(file, &error)))
        QMessageBox::warning(this, QStringLiteral("Save link sheet"),
                             QStringLiteral("%1 was not saved: %2").arg(QFileInfo(file).fileName(), error));
}

} // namespace vexlo::sheetwindows
