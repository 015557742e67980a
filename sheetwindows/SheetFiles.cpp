// SPDX-License-Identifier: MIT
//
// The sheet window's files and paper: saving as vexlo-links writes, saving
// the printed pages as PDF, printing and the print preview.
#include "SheetWindow.h"

#include "OffThread.h"
#include "QtLanguage.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSettings>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace vexlo::sheetwindows {

namespace {

using language::QTr;
using language::QTrC;

struct SaveChoice {
    std::optional<sheets::SheetFormat> format; // none: the printed pages
    QString (*filter)(); // in the user's words, with its pattern
    const char* suffix;
    QString (*name)(); // as the status line names what was saved
};
QString FormatName(const char* name)
{
    return QString::fromLatin1(name);
}
// The choices of the save dialog, the printed sheet first. The format
// names CSV, JSON, HTML and PDF are the same in every language.
constexpr SaveChoice kSaveChoices[] = {
    {.format = std::nullopt,
     // TRANSLATORS: a file type in the save dialog: %1 is its pattern, kept as it is.
     .filter = [] { return QTr("PDF, the printed pages (%1)").arg(QStringLiteral("*.pdf")); },
     .suffix = "pdf",
     .name = [] { return FormatName("PDF"); }},
    {.format = sheets::SheetFormat::Html,
     // TRANSLATORS: a file type in the save dialog: %1 is its pattern, kept as it is.
     .filter = [] { return QTr("HTML sheet to print (%1)").arg(QStringLiteral("*.html")); },
     .suffix = "html",
     .name = [] { return FormatName("HTML"); }},
    {.format = sheets::SheetFormat::Csv,
     .filter = [] { return QStringLiteral("CSV (*.csv)"); },
     .suffix = "csv",
     .name = [] { return FormatName("CSV"); }},
    {.format = sheets::SheetFormat::Json,
     .filter = [] { return QStringLiteral("JSON (*.json)"); },
     .suffix = "json",
     .name = [] { return FormatName("JSON"); }},
    {.format = sheets::SheetFormat::Text,
     // TRANSLATORS: a file type in the save dialog: %1 is its pattern, kept as it is.
     .filter = [] { return QTr("Text (%1)").arg(QStringLiteral("*.txt")); },
     .suffix = "txt",
     // TRANSLATORS: the status line's "Saved as text: <file>".
     .name = [] { return QTrC("saved as", "text"); }},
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
        if (filter == choice.filter())
            return choice;
    return kSaveChoices[0];
}

QPageSize LocalPageSize()
{
    return QPageSize(PaperFor(QLocale::system()));
}

// The list's file name as every page shows it.
QString ListName(const QString& file)
{
    return ShownText(QFileInfo(file).fileName().toStdString());
}

// The sheet on show as the pages draw it: a copy of the window's document,
// made on the window's thread, sharing its list, with the plan the window
// has worked out for its IF. Where that is not in yet, Pages works one out
// with the pages, off the window's thread, in the copy alone.
sheets::SheetDocument PrintedDocument(const sheets::SheetDocument& shown, std::shared_ptr<const sheets::Plan> plan)
{
    sheets::SheetDocument document = shown;
    if (plan)
        document.SetPlan(std::move(plan));
    return document;
}

bool Pages(const sheets::SheetDocument& document, const QString& name, QPagedPaintDevice& device,
           const PageDone& done)
{
    // The paper says which setting sets the list, as the saved sheet does.
    document.PlanResult();
    return PrintSheet(document, name, device, done);
}

// Each page drawn told to the progress box, which may stop the next.
PageDone Counted(Progress& progress)
{
    return [&progress](int done, int pages) {
        progress.Set(done, pages);
        return !progress.Stopped();
    };
}

} // namespace

// Print, Print preview and Save off while one of them runs, so that a
// second cannot start on top of it, the window answering meanwhile; and no
// new settings, so that every byte is for the same ones. At the end the
// actions come back as they were, then the settings changed meanwhile are
// taken, which sets the actions for the new sheet.
auto SheetWindow::Busy()
{
    printing_ = true;
    std::vector<std::pair<QPointer<QAction>, bool>> were;
    for (QAction* action : needSheet_) {
        were.emplace_back(action, action->isEnabled());
        action->setEnabled(false);
    }
    return qScopeGuard([this, were = std::move(were)] {
        for (const auto& [action, on] : were)
            if (action)
                action->setEnabled(on);
        printing_ = false;
        if (std::exchange(refreshAfterPrinting_, false))
            Refresh();
    });
}

void SayPlainly(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool SheetWindow::Write(const QString& file, const QString& what, const QString& unit,
                        const std::function<bool(QSaveFile&, Progress&)>& write, QString* error)
{
    if (!Document()) {
        // What the status line says: why there is no sheet.
        if (error)
            *error = status_->text();
        return false;
    }
    if (printing_) {
        if (error)
            // TRANSLATORS: why a sheet was not saved, after "<file> could not be written: ".
            *error = QTr("the sheet is being printed or saved already");
        return false;
    }
    const auto busy = Busy();
    QString why;
    // The whole file or none of it: a reader never finds half a sheet.
    const bool written = RunOffThread(this, what, unit, [&](Progress& progress) {
        QSaveFile out(file);
        if (!out.open(QIODevice::WriteOnly)) {
            why = out.errorString();
            return false;
        }
        const bool wrote = write(out, progress);
        if (!wrote && out.error() == QFileDevice::NoError) {
            // Stopped by the user: nothing is left behind, and nothing failed.
            out.cancelWriting();
            return false;
        }
        // On a full disk the bytes still held in the file's buffer find no
        // room, and commit() alone reports success all the same, leaving an
        // empty file under the sheet's name: they go out first, where a
        // refusal and its reason can still be read.
        if (wrote && out.error() == QFileDevice::NoError && out.flush() && out.commit())
            return true;
        // Without an error of its own, the reason is "Unknown error".
        // TRANSLATORS: why a sheet was not saved, after "<file> could not be written: ".
        why = out.error() == QFileDevice::NoError ? QTr("the disk did not take it all")
                                                  : out.errorString();
        out.cancelWriting();
        return false;
    });
    if (error)
        *error = written ? QString() : why;
    return written;
}

bool SheetWindow::Save(const QString& file, sheets::SheetFormat format, QString* error)
{
    // None where there is no sheet, which Write then says.
    std::optional<sheets::SheetDocument> document;
    if (Document())
        document = PrintedDocument(*Document(), CurrentPlan());
    const QString what = QTr("Saving the sheet\u2026");
    return Write(file, what, QStringLiteral("channels"), [&](QSaveFile& out, Progress& progress) {
        // The sheet as vexlo-links writes it, a piece at a time as it is
        // worked out, so that a long list is never held whole; Cancel, or
        // a file that takes no more, stops it at the next piece. The box
        // counts the channels written out.
        const int channels = static_cast<int>(document->Cards());
        progress.Set(0, channels);
        document->WhenChannelReached([&progress, channels](std::size_t reached) {
            progress.Set(static_cast<int>(reached), channels);
        });
        struct Stopped {};
        try {
            // Text and HTML in the user's numbers; CSV and JSON are data,
            // with the full stop whatever the options.
            sheets::WriteSheet(*document, format, [&](std::string_view bytes) {
                const auto size = static_cast<qint64>(bytes.size());
                if (progress.Stopped() || out.write(bytes.data(), size) != size)
                    throw Stopped{};
            }, sheets::HumanOptions{FormatSettings});
        } catch (const Stopped&) {
            return false;
        }
        return !progress.Stopped();
    }, error);
}

bool SheetWindow::SavePdf(const QString& file, QString* error)
{
    // None where there is no sheet, which Write then says.
    std::optional<sheets::SheetDocument> document;
    if (Document())
        document = PrintedDocument(*Document(), CurrentPlan());
    const QString title = windowTitle();
    const QString name = ListName(file_);
    return Write(file, QTr("Saving the pages as PDF\u2026"), QStringLiteral("pages"), [&](QSaveFile& out, Progress& progress) {
        QPdfWriter pdf(&out);
        pdf.setPageSize(LocalPageSize());
        pdf.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Vexlo link calculator"));
        return Pages(*document, name, pdf, Counted(progress));
    }, error);
}

bool SheetWindow::PrintTo(QPagedPaintDevice& device, const PageDone& done)
{
    if (!Document() || printing_)
        return false;
    printing_ = true;
    const bool printed = Pages(PrintedDocument(*Document(), CurrentPlan()), ListName(file_), device, done);
    printing_ = false;
    if (std::exchange(refreshAfterPrinting_, false))
        Refresh();
    return printed;
}

bool SheetWindow::PrintWithProgress(QPagedPaintDevice& device, const QString& what)
{
    if (!Document() || printing_)
        return false;
    const auto busy = Busy();
    const sheets::SheetDocument document = PrintedDocument(*Document(), CurrentPlan());
    const QString name = ListName(file_);
    // The pages are drawn off the window, which answers meanwhile; Cancel
    // stops before the next page.
    return RunOffThread(this, what, QStringLiteral("pages"), [&](Progress& progress) {
        return Pages(document, name, device, Counted(progress));
    });
}

void SheetWindow::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(LocalPageSize());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted && !PrintWithProgress(printer, QTr("Printing\u2026")))
        printer.abort();
}

void SheetWindow::Preview()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(LocalPageSize());
    QPrintPreviewDialog preview(&printer, this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* p) { PrintWithProgress(*p, QTr("Laying out the preview\u2026")); });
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
        filters << choice.filter();
    QString filter = filters.front();
    const QString base = QFileInfo(file_).completeBaseName() + QStringLiteral("-links.pdf");
    const QString file = QFileDialog::getSaveFileName(this, QTr("Save link sheet"),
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
        // TRANSLATORS: the sheet window's status line: %1 is what was saved
        // (PDF, HTML, CSV, JSON or text), %2 the file's path.
        status_->setText(QTr("Saved as %1: %2").arg(choice.name(), path));
        return true;
    }
    if (!error.isEmpty())
        SayPlainly(this, QTr("Save link sheet"),
                   // TRANSLATORS: %1 is the file's path, %2 why it could not be written.
                   QTr("%1 could not be written: %2.\nNothing was saved; a file of that name "
                       "already there is as it was.").arg(path, error));
    return false;
}

} // namespace vexlo::sheetwindows
