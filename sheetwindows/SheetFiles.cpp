// SPDX-License-Identifier: MIT
//
// The sheet window's files and paper: saving as vexlo-links writes, saving
// the printed pages as PDF, printing and the print preview.
#include "SheetWindow.h"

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

#include <algorithm>
#include <optional>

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
    const bool opened = out.open(QIODevice::WriteOnly);
    const bool wrote = opened && write(out);
    if (opened && !wrote && out.error() == QFileDevice::NoError) {
        // Stopped by the user: nothing is left behind, and nothing failed.
        out.cancelWriting();
        if (error)
            error->clear();
        return false;
    }
    const bool written = wrote && out.commit();
    if (!written && error)
        *error = out.errorString();
    return written;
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
    if (!(choice.format ? Save(file, *choice.format, &error) : SavePdf(file, &error)) && !error.isEmpty())
        QMessageBox::warning(this, QStringLiteral("Save link sheet"),
                             QStringLiteral("%1 was not saved: %2").arg(QFileInfo(file).fileName(), error));
}

} // namespace vexlo::sheetwindows
