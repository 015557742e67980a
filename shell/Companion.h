// SPDX-License-Identifier: MIT
//
// The window beside the classic form: a File menu to open channel lists,
// the explanation of the verdict on show with its nearest channels, and a
// board read back from the link boxes. The form keeps its own window,
// exactly as it always was; this one sits next to it.
#pragma once

#include "LinkArithmetic.h"
#include "SheetHost.h"

#include <QMainWindow>

#include <optional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QWidget;
class TForm1;

namespace vexlo::shell {

class FormView;

class Companion : public QMainWindow {
    Q_OBJECT

public:
    // Sheets open through opener, or else through the sheet module.
    explicit Companion(TForm1& form, sheetwindows::SheetOpener opener = nullptr);
    ~Companion() override;

    // Beside the form where the screen has room, else below it.
    void ShowBesideForm();

    // A channel list's sheet in a window of its own; a file that cannot be
    // read or is no channel list gets a message box instead.
    void OpenList(const QString& file);
    void ChooseList();

    const std::vector<QWidget*>& Sheets() const { return sheets_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    QWidget* BuildExplanation();
    QWidget* BuildBoardReading();
    void ShowExplanation();
    void ReadBoard();
    void ReadingSwitched(bool on);
    void AcceptDrops(QWidget* window);

    FormView* view_ = nullptr;
    QGroupBox* explanation_ = nullptr;
    QLabel* nothing_ = nullptr;
    QLabel* reason_ = nullptr;
    QWidget* nearest_ = nullptr;
    QLabel* facts_ = nullptr;
    QCheckBox* reading_ = nullptr;
    QGroupBox* boardReading_ = nullptr;
    QLabel* readTx_ = nullptr;
    QLabel* readRx_ = nullptr;
    // The boxes as the last command drew them, while a board is being read.
    std::optional<LinkStore> drawn_;
    sheetwindows::SheetOpener opener_ = nullptr;
    std::vector<QWidget*> sheets_;
};

} // namespace vexlo::shell
