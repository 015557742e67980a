// SPDX-License-Identifier: MIT
#include "ErrorBox.h"

#include "NumberTexts.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

#include <stdexcept>

namespace vexlo {

QString ApplicationTitle(const QString& executablePath)
{
    const QString fileName = QFileInfo(executablePath).fileName();
    const QString title = fileName.left(fileName.indexOf(u'.'));
    if (title.isEmpty())
        return title;
    return title.left(1) + title.mid(1).toLower();
}

QString ErrorBoxText(std::string_view message)
{
    const std::string text = SentenceText(message);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void ShowErrorBox(std::string_view message)
{
    const QPointer<QWidget> owner = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(QCoreApplication::applicationFilePath()),
                    ErrorBoxText(message), QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.exec();
    // The user goes on where they were: in the window, in the same box.
    if (owner)
        owner->activateWindow();
}

void ShowException(const std::exception_ptr& error) noexcept
{
    try {
        try {
            std::rethrow_exception(error);
        } catch (const Exception& e) {
            ShowErrorBox(e.Message());
        } catch (const std::exception& e) {
            ShowErrorBox(e.what());
        } catch (...) {
            ShowErrorBox("Unexpected error");
        }
    } catch (...) {
        // Nothing sensible is left to do if even the box cannot be shown.
    }
}

} // namespace vexlo
