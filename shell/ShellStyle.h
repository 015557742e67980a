// SPDX-License-Identifier: MIT
//
// The style of the window's own parts around the form, the menu bar and
// the dock: the program's style in every respect but two. Alt alone takes
// the keyboard to the menus, as it does on other desktops, whatever the
// style says. And the dock's float and close icons are drawn once: the dock
// asks for them at every layout of its title bar, and the style would draw
// them anew from its images each time.
#pragma once

#include <QIcon>
#include <QProxyStyle>

#include <map>

namespace vexlo::shell {

class ShellStyle : public QProxyStyle {
public:
    ShellStyle();

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;

private:
    mutable std::map<StandardPixmap, QIcon> titleBarIcons_;
};

} // namespace vexlo::shell
