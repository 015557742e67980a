// SPDX-License-Identifier: MIT
//
// Catches every modal box a test raises, records it and closes it with OK,
// so a test can check the box instead of hanging on it.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>

struct CaughtBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

class ModalCatcher {
public:
    ModalCatcher()
    {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { CloseModal(); });
        timer_.start();
    }

    QList<CaughtBox> Take() { return std::exchange(boxes_, {}); }

private:
    void CloseModal()
    {
        QWidget* modal = QApplication::activeModalWidget();
        // A progress box asks nothing: it runs its course.
        if (!modal || qobject_cast<QProgressDialog*>(modal))
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes_.append({box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
            if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                ok->click();
                return;
            }
        }
        boxes_.append({modal->windowTitle(), QStringLiteral("<not a message box>"), QMessageBox::NoIcon, {}});
        modal->close();
    }

    QTimer timer_;
    QList<CaughtBox> boxes_;
};
