// SPDX-License-Identifier: MIT
//
// A channel list's link sheet in a window of its own, following the form's
// spacing, IF, oscillator side and crystal: shown as a list of cards,
// printed through the system's print dialog, previewed, and saved as HTML,
// CSV, JSON or text exactly as vexlo-links writes them, or as PDF pages. A
// long list is read in the background, and printed page by page, with its
// progress in the status line or a progress box, and a way to cancel.
#pragma once

#include "LinkSheet.h"
#include "SheetDocument.h"
#include "SheetFile.h"
#include "SheetHost.h"
#include "SheetPages.h"

#include <QMainWindow>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QTreeView;
class QPagedPaintDevice;
class QProgressBar;
class QPushButton;
class QSaveFile;

namespace vexlo::sheetwindows {

class PlanBar;
class Progress;
class SheetModel;

// A list read, or why it is no list (nothing, where the read was stopped).
struct ReadList {
    sheets::SharedList sheet;
    QString why;
};

class SheetWindow : public QMainWindow {
    Q_OBJECT

public:
    // The window for FILE, or none when FILE cannot be read or is no channel
    // list, which a message box over parent then says. A list too long to
    // read at once opens its window at once and is read in the background;
    // should it prove no list, the box says so then, and the window closes.
    // A SheetOpener.
    static QWidget* Open(const QString& file, SheetHost& host, QWidget* parent);

    // Write the whole file or none of it; on failure say why. Save writes
    // the sheet as vexlo-links does, SavePdf the printed pages.
    bool Save(const QString& file, sheets::SheetFormat format, QString* error = nullptr);
    bool SavePdf(const QString& file, QString* error = nullptr);
    // The pages; false where done stopped them.
    bool PrintTo(QPagedPaintDevice& device, const PageDone& done = {});

    // The sheet as it stands; none while the list is read or the IF is no
    // number. The document shares the list and, once it is in, holds the
    // plan (CurrentPlan) and the count; it is never changed once given
    // out, so a worker may read it. Data() is the same sheet as printing
    // and saving took it, made from the list when first asked for.
    std::shared_ptr<const sheets::SheetDocument> Document() const { return document_; }
    const sheets::SheetData* Data() const;
    // The list's plan for the IF on show, the one the plan bar shows and
    // printing and saving take: worked out once per list and IF, off the
    // window's thread. None while it is worked out, after its Cancel, or
    // while the IF is no number; Planned() says when it is in.
    std::shared_ptr<const sheets::Plan> CurrentPlan() const;
    // Still being read.
    bool Reading() const { return !shared_; }

    // Everything the window shows of the sheet, heading and cards and rows
    // not read, line by line as a screen reader reads them.
    QString Text() const;
    QTreeView* Cards() const { return cards_; }

    void Print();
    void Preview();
    // The save dialog, starting in the folder saved to last, then SaveChosen.
    void SaveAs();
    // Saves FILE as the dialog's FILTER asks, or as the format its typed
    // ending names (club.html is HTML under any filter); says in the status
    // line what was written where, or in a box why nothing was.
    bool SaveChosen(QString file, const QString& filter);
    // Where the save dialog starts: the folder saved to last, or the list's.
    QString SaveFolder() const;

signals:
    // The list is read and its cards are shown, or it proved no list.
    void Read();
    // The list's plan for the form's IF is shown.
    void Planned();
    // The count of the sides the settings on show cannot set is shown.
    void WorkedOut();

private:
    SheetWindow(QString file, sheets::SharedList list, SheetHost& host, QWidget* parent);
    ~SheetWindow() override;
    // Reads the list away from the window, which answers meanwhile; Cancel,
    // or closing the window, stops the read.
    void ReadInBackground(std::function<ReadList(const std::atomic<bool>& stop)> read);
    void Refresh();
    // The list's plan for ifMHz worked out in the background, a newer IF
    // stopping an older one; with it the count under the heading, for the
    // settings on show, is known.
    void PlanFor(double ifMHz);
    void CancelPlanning();
    void ShowPlan(std::shared_ptr<const sheets::Plan> plan);
    // The count for the settings on show, from the plan, once it is in.
    void ShowCount();
    // The heading, line by line: the title, the settings, the count and the
    // notes on what was read, each once.
    QStringList HeadingLines() const;
    void ShowHeading();
    void Working(const QString& what, std::function<void()> cancel);
    void DoneWorking();
    // The file written off the window's thread, with a progress box.
    bool Write(const QString& file, const QString& what, const QString& unit,
               const std::function<bool(QSaveFile&, Progress&)>& write,
               QString* error);
    // Printing: a progress box where it takes a while, and no new settings
    // until it is done, so that every page is for the same ones.
    bool PrintWithProgress(QPagedPaintDevice& device, const QString& what);
    // While what it gives lives, the window is printing or saving.
    auto Busy();

    QString file_;
    SheetHost& host_;
    sheets::SharedList shared_; // as read, shared with every document, plan and worker
    // The sheet on show, for the form's settings, with the plan and count
    // once they are in; none while the IF is no number. Never changed once
    // made: a new plan or settings make a new one.
    std::shared_ptr<const sheets::SheetDocument> document_;
    // The same sheet for printing and saving, which take a SheetData: made
    // from the list when first asked for, let go when the settings change.
    mutable std::shared_ptr<sheets::SheetData> list_;
    bool printing_ = false;
    bool refreshAfterPrinting_ = false;
    QLabel* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::function<void()> onCancel_;
    std::shared_ptr<std::atomic<bool>> stopPlanning_; // the plan in hand, while it is worked out
    std::shared_ptr<std::atomic<bool>> stopReading_;
    std::shared_ptr<const sheets::Plan> plan_; // for plannedIf_, once in
    std::optional<double> plannedIf_;
    int counted_ = 0; // the latest count shown, so that a burst of changes says so once
    PlanBar* planBar_ = nullptr; // which setting sets every channel
    std::vector<QLabel*> heading_; // title, settings, count, notes
    QTreeView* cards_ = nullptr;
    SheetModel* model_ = nullptr;
    std::vector<QAction*> needSheet_; // what has nothing to act on without a sheet
};

// A warning box whose words are shown as written: a file's name, a path or
// a row's text that looks like markup stays text.
void SayPlainly(QWidget* parent, const QString& title, const QString& text);

} // namespace vexlo::sheetwindows
