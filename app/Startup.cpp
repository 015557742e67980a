// SPDX-License-Identifier: MIT
#include "Startup.h"

#include "Desktop.h"
#include "Gettext.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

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
    // Qt's own words (the standard buttons, the file and print dialogs) in
    // the same language, from Qt's catalogues where they are installed; in
    // English there is nothing to load.
    if (const std::string code = language::Current().Code(); code != "en") {
        auto* qt = new QTranslator(QCoreApplication::instance());
        if (qt->load(QStringLiteral("qtbase_") + QString::fromStdString(code),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qt);
        else
            delete qt;
    }
}
