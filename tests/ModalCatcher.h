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

#include <functional>

struct CaughtBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::TextFormat format = Qt::AutoText;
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

    // The next modal window that is no message box, a file dialog say, goes
    // to answer rather than being closed.
    void AnswerNext(std::function<void(QWidget*)> answer) { answer_ = std::move(answer); }

private:
    void CloseModal()
    {
        QWidget* modal = QApplication::activeModalWidget();
        // A progress box asks nothing: it runs its course.
        if (!modal || qobject_cast<QProgressDialog*>(modal))
            return;
        if (answer_ && !qobject_cast<QMessageBox*>(modal)) {
            std::exchange(answer_, nullptr)(modal);
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes_.append({box->windowTitle(), box->text(), box->icon(), box->standardButtons(), box->textFormat()});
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
    std::function<void(QWidget*)> answer_;
};
