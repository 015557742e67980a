// SPDX-License-Identifier: MIT
//
// A channel list's link sheet in a window of its own, following the form's
// spacing, IF, oscillator side and crystal: shown as text, printed through
// the system's print dialog, previewed, and saved as HTML, CSV, JSON or text
// exactly as vexlo-links writes them, or as PDF pages.
#pragma once

#include "LinkSheet.h"
#include "SheetFile.h"
#include "SheetHost.h"

#include <QMainWindow>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QPagedPaintDevice;
class QPushButton;
class QSaveFile;
class QTextBrowser;

namespace vexlo::sheetwindows {

class SheetWindow : public QMainWindow {
    Q_OBJECT

public:
    // The window for FILE, or none when FILE cannot be read or is no channel
    // list, which a message box over parent then says. A SheetOpener.
    static QWidget* Open(const QString& file, SheetHost& host, QWidget* parent);

    // Write the whole file or none of it; on failure say why. Save writes
    // the sheet as vexlo-links does, SavePdf the printed pages.
    bool Save(const QString& file, sheets::SheetFormat format, QString* error = nullptr) const;
    bool SavePdf(const QString& file, QString* error = nullptr) const;
    void PrintTo(QPagedPaintDevice& device) const;

    // The sheet as it stands; none while the IF is no number.
    const std::optional<sheets::SheetData>& Data() const { return data_; }

    void Print();
    void Preview();
    void SaveAs();

private:
    SheetWindow(QString file, QByteArray list, SheetHost& host, QWidget* parent);
    void Refresh();
    bool Write(const QString& file, const std::function<bool(QSaveFile&)>& write, QString* error) const;

    QString file_;
    QByteArray list_;
    SheetHost& host_;
    std::optional<sheets::SheetData> data_;
    QLabel* status_ = nullptr;
    QTextBrowser* pages_ = nullptr;
    std::vector<QAction*> needSheet_; // what has nothing to act on without a sheet
};

} // namespace vexlo::sheetwindows
