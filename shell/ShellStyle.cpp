// SPDX-License-Identifier: MIT
#include "ShellStyle.h"

#include <QApplication>

namespace vexlo::shell {

ShellStyle::ShellStyle() : QProxyStyle(QApplication::style()->name()) {}

int ShellStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returned) const
{
    if (hint == SH_MenuBar_AltKeyNavigation)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returned);
}

QIcon ShellStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    // A title bar's buttons look the same whatever the dock's state: the
    // icon holds every size and mode of them.
    switch (icon) {
    case SP_TitleBarCloseButton:
    case SP_TitleBarNormalButton:
    case SP_DockWidgetCloseButton: {
        auto [kept, added] = titleBarIcons_.try_emplace(icon);
        if (added)
            kept->second = QProxyStyle::standardIcon(icon, option, widget);
        return kept->second;
    }
    default:
        return QProxyStyle::standardIcon(icon, option, widget);
    }
}

} // namespace vexlo::shell
