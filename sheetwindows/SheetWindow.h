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
#include "SheetFile.h"
#include "SheetHost.h"
#include "SheetPages.h"

#include <QMainWindow>

#include <atomic>
#include <functional>
#include <memory>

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
    std::shared_ptr<sheets::SheetData> sheet;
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
    // number.
    const sheets::SheetData* Data() const;
    // Still being read.
    bool Reading() const { return !list_; }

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
    // Every card of the sheet is worked out for the settings on show.
    void WorkedOut();

private:
    SheetWindow(QString file, std::shared_ptr<sheets::SheetData> list, SheetHost& host, QWidget* parent);
    ~SheetWindow() override;
    // Reads the list away from the window, which answers meanwhile; Cancel,
    // or closing the window, stops the read.
    void ReadInBackground(std::function<ReadList(const std::atomic<bool>& stop)> read);
    void Refresh();
    // Every card worked out in the background for the settings on show, a
    // newer start stopping an older one; its count goes under the heading.
    void WorkOut();
    void ShowHeading(const QString& count);
    void Working(const QString& what, std::function<void()> cancel);
    void DoneWorking();
    // The file written off the window's thread, with a progress box.
    bool Write(const QString& file, const QString& what, const std::function<bool(QSaveFile&, Progress&)>& write,
               QString* error);
    // Printing: a progress box where it takes a while, and no new settings
    // until it is done, so that every page is for the same ones.
    bool PrintWithProgress(QPagedPaintDevice& device, const QString& what);

    QString file_;
    SheetHost& host_;
    std::shared_ptr<sheets::SheetData> list_; // as read; its settings the form's
    bool shown_ = false;                      // the cards are for the form's settings
    bool printing_ = false;
    bool refreshAfterPrinting_ = false;
    QLabel* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::function<void()> onCancel_;
    std::shared_ptr<std::atomic<bool>> stopWorkingOut_;
    std::shared_ptr<std::atomic<bool>> stopReading_;
    QString count_; // of the sides that cannot be set, once worked out
    PlanBar* plan_ = nullptr; // which setting sets every channel
    QLabel* heading_ = nullptr;
    QTreeView* cards_ = nullptr;
    SheetModel* model_ = nullptr;
    std::vector<QAction*> needSheet_; // what has nothing to act on without a sheet
};

// A warning box whose words are shown as written: a file's name, a path or
// a row's text that looks like markup stays text.
void SayPlainly(QWidget* parent, const QString& title, const QString& text);

} // namespace vexlo::sheetwindows
