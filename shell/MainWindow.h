// SPDX-License-Identifier: MIT
//
// The calculator's one window: the classic form in the middle, exactly as
// it always was, with a menu bar above it and the explanation and board
// reading in a dock beside it. Channel lists open in sheet windows of
// their own that belong to this one. Where the window stood, the dock's
// place and the lists opened last are remembered between runs.
#pragma once

#include "SheetHost.h"

#include <QMainWindow>

#include <vector>

class QDockWidget;
class QMenu;
class TForm1;

namespace vexlo::shell {

class AnswerPane;
class FormView;
class ShellStyle;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // The form stays its caller's: the window shows it, and gives it back
    // when it goes. Sheets open through opener, or else through the sheet
    // module, loaded on the first list.
    explicit MainWindow(TForm1& form, sheetwindows::SheetOpener opener = nullptr);
    ~MainWindow() override;

    // Where it was left last time, or centred on the screen at the first
    // start; the keyboard in the TX box. The dock's frame and the menus'
    // titles are there at once; what they hold may come once the window is
    // on the screen (FillIn), so that the first frame waits for nothing it
    // does not show.
    void ShowAsLeft(bool fillInLater = false);
    void FillIn();

    // A channel list's sheet in a window of its own, or a message box that
    // says why the file is no list. A list opened at start is shown without
    // taking the keyboard from the form.
    bool OpenList(const QString& file, bool activate = true);
    void ChooseList();

    QDockWidget* Dock() const { return dock_; }
    const std::vector<QWidget*>& Sheets() const { return sheets_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void FillMenus();
    void BuildDock();
    void FillRecent();
    void Remember(const QString& file);
    void Forget(const QString& file);
    void ShowShortcuts();
    void ShowAbout();
    void AcceptDrops();

    TForm1& form_;
    FormView* view_ = nullptr;
    ShellStyle* style_ = nullptr;
    QDockWidget* dock_ = nullptr;
    AnswerPane* answers_ = nullptr;
    QMenu* recent_ = nullptr;
    sheetwindows::SheetOpener opener_ = nullptr;
    std::vector<QWidget*> sheets_;
};

} // namespace vexlo::shell
