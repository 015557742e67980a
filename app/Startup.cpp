// SPDX-License-Identifier: MIT
#include "Startup.h"

#include "Desktop.h"
#include "Gettext.h"

#include <QApplication>
#include <QIcon>

void SetUpApplication()
{
    // Where the window was left, and the lists opened last, are kept under
    // these names (~/.config/Vexlo/VexloCalculator.conf).
    QCoreApplication::setOrganizationName(QStringLiteral("Vexlo"));
    QCoreApplication::setApplicationName(QStringLiteral("VexloCalculator"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VEXLO_VERSION));
    // The desktop entry carries the display name "Vexlo link calculator";
    // Qt would append an application display name to every window title.
    QGuiApplication::setDesktopFileName(QStringLiteral(VEXLO_DESKTOP_ID));
    // The icon ships inside the program, as the PNG sizes window managers
    // take; a theme lookup would cost more start-up time than the rest of the
    // set-up together, and the SVG would bring in an SVG renderer.
    QIcon icon;
    for (const int size : {16, 32, 64, 128})
        icon.addFile(QStringLiteral(":/icons/%1x%1/" VEXLO_DESKTOP_ID ".png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    vexlo::LoadSystemFormatSettings();
    // Every word the program adds around the classic form, in the desktop's
    // language.
    namespace language = vexlo::language;
    language::SetProgramCatalogue(
        language::UsersCatalogue(language::CatalogueFolder(QCoreApplication::applicationDirPath().toStdString())));
}
