// SPDX-License-Identifier: MIT
//
// The sheet window's files and paper: saving as vexlo-links writes, saving
// the printed pages as PDF, printing and the print preview.
#include "SheetWindow.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QSaveFile>
#include <QSettings>

#include <optional>

namespace vexlo::sheetwindows {

namespace {

struct SaveChoice {
    std::optional<sheets::SheetFormat> format; // none: the printed pages
    const char* filter;
    const char* suffix;
    const char* name; // as the status line names what was saved
};
// The choices of the save dialog, the printed sheet first.
constexpr SaveChoice kSaveChoices[] = {
    {.format = std::nullopt, .filter = "PDF, the printed pages (*.pdf)", .suffix = "pdf", .name = "PDF"},
    {.format = sheets::SheetFormat::Html, .filter = "HTML sheet to print (*.html)", .suffix = "html", .name = "HTML"},
    {.format = sheets::SheetFormat::Csv, .filter = "CSV (*.csv)", .suffix = "csv", .name = "CSV"},
    {.format = sheets::SheetFormat::Json, .filter = "JSON (*.json)", .suffix = "json", .name = "JSON"},
    {.format = sheets::SheetFormat::Text, .filter = "Text (*.txt)", .suffix = "txt", .name = "text"},
};

// The folder saved to last: for this run, and remembered for the next.
constexpr const char* kSaveFolderKey = "sheets/saveFolder";
QString lastSaveFolder;

// What a typed ending names, whatever the filter; an ending the program
// does not write, or none, leaves the filter's choice.
const SaveChoice& ChoiceFor(const QString& file, const QString& filter)
{
    const QString suffix = QFileInfo(file).suffix();
    for (const SaveChoice& choice : kSaveChoices)
        if (suffix.compare(QLatin1String(choice.suffix), Qt::CaseInsensitive) == 0)
            return choice;
    for (const SaveChoice& choice : kSaveChoices)
        if (filter == QLatin1String(choice.filter))
            return choice;
    return kSaveChoices[0];
}

// A4, or US Letter where the user's measurements are American.
QPageSize LocalPageSize()
{
    return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                 : QPageSize::A4);
}

} // namespace

void SayPlainly(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool SheetWindow::Write(const QString& file, const std::function<bool(QSaveFile&)>& write, QString* error)
{
    if (!Data()) {
        // What the status line says: why there is no sheet.
        if (error)
            *error = status_->text();
        return false;
    }
    // The whole file or none of it: a reader never finds half a sheet.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        if (error)
            *error = out.errorString();
        return false;
    }
    const bool wrote = write(out);
    if (!wrote && out.error() == QFileDevice::NoError) {
        // Stopped by the user: nothing is left behind, and nothing failed.
        out.cancelWriting();
        if (error)
            error->clear();
        return false;
    }
    // On a full disk the bytes still held in the file's buffer find no
    // room, and commit() alone reports success all the same, leaving an
    // empty file under the sheet's name: they go out first, where a refusal
    // and its reason can still be read.
    if (wrote && out.error() == QFileDevice::NoError && out.flush() && out.commit())
        return true;
    // Without an error of its own, the reason is "Unknown error".
    QString why = out.error() == QFileDevice::NoError ? QStringLiteral("the disk did not take it all")
                                                      : out.errorString();
    out.cancelWriting();
    if (error)
        *error = why;
    return false;
}

bool SheetWindow::Save(const QString& file, sheets::SheetFormat format, QString* error)
{
    return Write(file, [&](QSaveFile& out) {
        const std::string bytes = sheets::SheetBytes(*list_, format);
        return out.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
    }, error);
}

bool SheetWindow::SavePdf(const QString& file, QString* error)
{
    return Write(file, [&](QSaveFile& out) {
        QPdfWriter pdf(&out);
        pdf.setPageSize(LocalPageSize());
        pdf.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
        pdf.setTitle(windowTitle());
        pdf.setCreator(QStringLiteral("Vexlo link calculator"));
        return PrintWithProgress(pdf, QStringLiteral("Saving the pages as PDF\u2026"));
    }, error);
}

bool SheetWindow::PrintTo(QPagedPaintDevice& device, const PageDone& done)
{
    if (!Data())
        return false;
    printing_ = true;
    const bool printed = PrintSheet(*list_, device, done);
    printing_ = false;
    if (std::exchange(refreshAfterPrinting_, false))
        Refresh();
    return printed;
}

bool SheetWindow::PrintWithProgress(QPagedPaintDevice& device, const QString& what)
{
    // Shown only where the pages take longer than half a second; between
    // pages the program answers, and Cancel stops before the next.
    QProgressDialog progress(what, QStringLiteral("Cancel"), 0, Data() ? SheetPageCount(*Data()) : 0, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    progress.setValue(0);
    return PrintTo(device, [&](int done, int) {
        progress.setValue(done);
        return !progress.wasCanceled();
    });
}

void SheetWindow::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(LocalPageSize());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted && !PrintWithProgress(printer, QStringLiteral("Printing\u2026")))
        printer.abort();
}

void SheetWindow::Preview()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(LocalPageSize());
    QPrintPreviewDialog preview(&printer, this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* p) { PrintWithProgress(*p, QStringLiteral("Laying out the preview\u2026")); });
    preview.exec();
}

QString SheetWindow::SaveFolder() const
{
    if (lastSaveFolder.isEmpty())
        lastSaveFolder = QSettings().value(QLatin1String(kSaveFolderKey)).toString();
    if (!lastSaveFolder.isEmpty() && QFileInfo(lastSaveFolder).isDir())
        return lastSaveFolder;
    return QFileInfo(file_).absolutePath();
}

void SheetWindow::SaveAs()
{
    QStringList filters;
    for (const SaveChoice& choice : kSaveChoices)
        filters << QString::fromUtf8(choice.filter);
    QString filter = filters.front();
    const QString base = QFileInfo(file_).completeBaseName() + QStringLiteral("-links.pdf");
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Save link sheet"),
                                                      QDir(SaveFolder()).filePath(base),
                                                      filters.join(QStringLiteral(";;")), &filter);
    if (!file.isEmpty())
        SaveChosen(file, filter);
}

bool SheetWindow::SaveChosen(QString file, const QString& filter)
{
    const SaveChoice& choice = ChoiceFor(file, filter);
    if (QFileInfo(file).suffix().isEmpty())
        file += u'.' + QString::fromLatin1(choice.suffix);
    const QFileInfo where(file);
    const QString path = QDir::toNativeSeparators(where.absoluteFilePath());
    QString error;
    if (choice.format ? Save(file, *choice.format, &error) : SavePdf(file, &error)) {
        lastSaveFolder = where.absolutePath();
        QSettings().setValue(QLatin1String(kSaveFolderKey), lastSaveFolder);
        status_->setText(QStringLiteral("Saved as %1: %2").arg(QLatin1String(choice.name), path));
        return true;
    }
    if (!error.isEmpty())
        SayPlainly(this, QStringLiteral("Save link sheet"),
                   QStringLiteral("%1 could not be written: %2.\nNothing was saved; a file of that name "
                                  "already there is as it was.").arg(path, error));
    return false;
}

} // namespace vexlo::sheetwindows
