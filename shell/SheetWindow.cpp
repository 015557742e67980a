// SPDX-License-Identifier: MIT
#include "SheetWindow.h"

#include "JsonReport.h"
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
#include <QTextBrowser>
#include <QVBoxLayout>

namespace vexlo::shell {

namespace {

// Turns a channel list file into a link sheet that can be read on screen, saved in five formats or
// printed. Opening reads the file once and proves it with a trial calculation; from then on the
// window works from the kept bytes and the host's current settings. Every change of settings on
// the form works the sheet out again, and the result in data_ is what the text browser, the save
// formats and the printed pages all draw on. While data_ is empty there is no sheet, and the
// status line says why.
struct SaveChoice {
    SheetWindow::Format format;
    const char* filter;
    const char* suffix;
};
// The choices of the save dialog, the printed sheet first.
constexpr SaveChoice kSaveChoices[] = {
    {SheetWindow::Format::Pdf, "PDF, the printed pages (*.pdf)", "pdf"},
    {SheetWindow::Format::Html, "HTML sheet to print (*.html)", "html"},
    {SheetWindow::Format::Csv, "CSV (*.csv)", "csv"},
    {SheetWindow::Format::Json, "JSON (*.json)", "json"},
    {SheetWindow::Format::Text, "Text (*.txt)", "txt"},
};

// A4, or US Letter where the user's measurements are American.
QPageSize LocalPageSize()
{
    return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                 : QPageSize::A4);
}

} // namespace

// Returns null, after a message box, for a file that can't be opened or isn't a channel list; the
// main window then takes it off its recent lists. A failure is carried in why, so an empty why
// means the list passed.
QWidget* SheetWindow::Open(const QString& file, SheetHost& host, QWidget* parent)
{
    const QString name = QFileInfo(file).fileName();
    QString why;
    QFile in(file);
    QByteArray list;
    if (!in.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("cannot be read: ") + in.errorString();
    } else {
        // The window keeps these bytes, so later edits to the file on disk don't show until it is
        // opened again.
        list = in.readAll();
        // Only the exception matters here: the sheet is dropped, and the constructor works it out
        // again through Refresh. An IF that isn't a number is not reported at this point, as
        // Settings() is given nowhere to put the error.
        try {
            (void)cli::BuildSheet(std::string_view(list.constData(), static_cast<std::size_t>(list.size())),
                                  host.Settings());
        } catch (const cli::NotAChannelList& e) {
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

// The host is kept by reference and must outlive the window.
SheetWindow::SheetWindow(QString file, QByteArray list, SheetHost& host, QWidget* parent)
    : QMainWindow(parent, Qt::Window), file_(std::move(file)), list_(std::move(list)), host_(host)
{
    // Closing deletes the window, so it has to be made with new. The main window relies on the
    // resulting destroyed signal to take it off its list of sheets.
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
    status_->setAccessibleName(QStringLiteral("Sheet status"));
    bar->addWidget(status_, 1);
    for (QAction* action : {print, preview, save}) {
        auto* button = new QPushButton(action->text(), central);
        button->setAccessibleName(action->text());
        // The button triggers the menu's action, so both ways in run the same slot.
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        bar->addWidget(button);
        needSheet_.push_back(button);
    }
    layout->addLayout(bar);
    pages_ = new QTextBrowser(central);
    pages_->setAccessibleName(QStringLiteral("Link sheet"));
    // A clicked link must not replace the sheet with another page.
    pages_->setOpenLinks(false);
    layout->addWidget(pages_, 1);
    setCentralWidget(central);
    resize(760, 720);

    // Comes after the widgets are made, because Refresh writes to status_, pages_ and the buttons.
    host_.WhenChoicesChange(this, [this] { Refresh(); });
    Refresh();
}

void SheetWindow::Refresh()
{
    std::string ifError;
    const cli::Settings settings = host_.Settings(&ifError);
    // Dropped first, so that a failure below can't leave a sheet of the old settings to be saved
    // or printed.
    data_.reset();
    // Shown only if data_ stays empty; the catch below replaces it when the IF was good but the
    // list was not.
    QString why = QStringLiteral("The IF is not a number: ") + QString::fromStdString(ifError);
    if (ifError.empty()) {
        // The list was read whole when the window opened; the same bytes
        // read the same way again.
        try {
            data_ = cli::BuildSheet(std::string_view(list_.constData(), static_cast<std::size_t>(list_.size())),
                                    settings);
        } catch (const cli::NotAChannelList& e) {
            why = QStringLiteral("Not a channel list: ") + QString::fromStdString(e.what());
        }
    }
    for (QWidget* w : needSheet_)
        w->setEnabled(data_.has_value());
    if (!data_) {
        status_->setText(why);
        pages_->clear();
        return;
    }
    status_->setText(QString::fromStdString(cli::SheetSummary(*data_)));
    pages_->setHtml(SheetPagesHtml(*data_));
}

// With no sheet this returns false before any file is touched.
bool SheetWindow::Save(const QString& file, Format format, QString* error) const
{
    if (!data_)
        return false;
    // The whole file or none of it: a reader never finds half a sheet.
    QSaveFile out(file);
    bool written = out.open(QIODevice::WriteOnly);
    if (written && format == Format::Pdf) {
        // The writer is gone by the end of this block, before commit(). A write that fails on the
        // way makes commit() fail too, so the PDF needs no byte count of its own.
        QPdfWriter pdf(&out);
        pdf.setPageSize(LocalPageSize());
        pdf.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
        pdf.setTitle(windowTitle());
        pdf.setCreator(QStringLiteral("Vexlo link calculator"));
        PrintTo(pdf);
    } else if (written) {
        // Named so that it lives until the end of the branch, past the writer's call.
        const cli::FullStopNumbers fullStop;
        using Writer = std::string (*)(const cli::SheetData&);
        // Format's values index this table, so Html, Csv, Json and Text must stay 0 to 3 in this
        // order: Json is 2 and picks SheetJson. Pdf has no entry, having been dealt with above.
        constexpr Writer kWriters[] = {cli::SheetHtml, cli::SheetCsv, cli::SheetJson, cli::SheetText}; // by Format
        const std::string bytes = kWriters[static_cast<int>(format)](*data_);
        written = out.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
    }
    // After a short write commit() is skipped, and QSaveFile leaves a file already under that name
    // as it was.
    written = written && out.commit();
    if (!written && error)
        *error = out.errorString();
    return written;
}

// The PDF, the printer and the preview all draw through here, so their pages come from the same
// code.
void SheetWindow::PrintTo(QPagedPaintDevice& device) const
{
    if (data_)
        PrintSheet(*data_, device);
}

void SheetWindow::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, as a starting point the user can still change there.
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
    // The preview asks again whenever its page setup changes, so the pages are drawn anew for the
    // printer it passes.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { PrintTo(*p); });
    preview.exec();
}

void SheetWindow::SaveAs()
{
    QStringList filters;
    for (const SaveChoice& choice : kSaveChoices)
        filters << QString::fromUtf8(choice.filter);
    QString filter = filters.front();
    // Only the last suffix goes: "north.site.csv" suggests "north.site-links.pdf".
    const QString base = QFileInfo(file_).completeBaseName() + QStringLiteral("-links.pdf");
    QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Save link sheet"),
                                                QFileInfo(file_).dir().filePath(base), filters.join(QStringLiteral(";;")),
                                                &filter);
    if (file.isEmpty())
        return;
    // The chosen filter decides the format. A filter not found in the list gives -1, which max
    // turns into 0, the PDF.
    const SaveChoice& choice = kSaveChoices[std::max<qsizetype>(0, filters.indexOf(filter))];
    // "north" saved under the CSV filter becomes "north.csv"; a name that has a suffix keeps it.
    if (QFileInfo(file).suffix().isEmpty())
        file += u'.' + QString::fromLatin1(choice.suffix);
    QString error;
    if (!Save(file, choice.format, &error))
        QMessageBox::warning(this, QStringLiteral("Save link sheet"),
                             QStringLiteral("%1 was not saved: %2").arg(QFileInfo(file).fileName(), error));
}

} // namespace vexlo::shell
