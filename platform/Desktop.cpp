// SPDX-License-Identifier: MIT
#include "Desktop.h"

#include "NumberTexts.h"

#include <QFile>
#include <QFontDatabase>
#include <QLocale>

namespace vexlo {

void LoadSystemFormatSettings()
{
    // The text is UTF-8, so a separator outside ASCII, such as U+066B, takes two bytes.
    FormatSettings.DecimalSeparator = QLocale::system().decimalPoint().toStdString();
}

void RegisterTahoma()
{
    // A local static's initialiser runs once, so later calls neither look for the files nor
    // register them again.
    static const bool registered = [] {
        for (const char* path : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
            if (QFile::exists(QString::fromLatin1(path)))
                QFontDatabase::addApplicationFont(QString::fromLatin1(path));
        }
        return true;
    }();
    (void)registered;
}

} // namespace vexlo
