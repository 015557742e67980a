// SPDX-License-Identifier: MIT
//
// One freshly opened calculator window per test, found by objectName, with
// every modal box caught rather than waited on.
#pragma once

#include "Controls.h"
#include "Desktop.h"
#include "ErrorBox.h"
#include "LinkArithmetic.h"
#include "ModalCatcher.h"
#include "NumberTexts.h"
#include "Vexlo.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

// Which crystal supports which spacing, by item index, worked out from the
// radio's documentation: 5.12 MHz for 5 and 10 kHz, 7.68 MHz for 30 kHz,
// 12.8 MHz for 12.5 and 25 kHz.
inline constexpr bool kSupportedByHand[3][7] = {
    {true, false, true, false, false, false, false},
    {false, false, false, false, false, false, true},
    {false, false, false, true, false, true, false},
};

class WindowFixture {
public:
    // Opens the window as start-up does, with the calculator state as new.
    void Open()
    {
        UseThrowawaySettings();
        vexlo::Calculator = {};
        form_ = std::make_unique<TForm1>();
        Form1 = form_.get();
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

    void Close()
    {
        Form1 = nullptr;
        form_.reset();
    }

    // Closes the window; any box the test did not take was not expected.
    void CloseExpectingNoBoxes()
    {
        const QList<CaughtBox> unexpected = catcher.Take();
        Close();
        for (const CaughtBox& box : unexpected)
            qWarning("unexpected box: %s", qPrintable(box.text));
        QVERIFY(unexpected.isEmpty());
    }

    TForm1* Form() const { return form_.get(); }

    template <typename Widget>
    Widget* Find(const char* name) const
    {
        auto* widget = form_->findChild<Widget*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no control named %s", name);
        return widget;
    }

    QString Text(const char* edit) const { return Find<QLineEdit>(edit)->text(); }

    // Replaces an entry's text the way a user selecting it all and typing
    // over it would; each keystroke is one text change.
    void Type(const char* edit, const QString& text) const
    {
        auto* box = Find<QLineEdit>(edit);
        box->setFocus();
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, text);
    }

    void Click(const char* button) const { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }

    void Select(const char* group, int item) const
    {
        QRadioButton* button = Find<vexlo::TRadioGroup>(group)->Button(item);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    // Captions of the ticked link boxes, left to right as on the window.
    QString TickedLinks() const
    {
        QList<QCheckBox*> boxes = form_->findChildren<QCheckBox*>();
        std::sort(boxes.begin(), boxes.end(), [](QCheckBox* a, QCheckBox* b) { return a->x() < b->x(); });
        QStringList ticked;
        for (QCheckBox* box : boxes)
            if (box->isChecked())
                ticked << box->text();
        return ticked.join(u' ');
    }

    // The verdict label's caption, or "hidden".
    QString Verdict(const char* label) const
    {
        auto* verdict = Find<QLabel>(label);
        return verdict->isVisible() ? verdict->text() : QStringLiteral("hidden");
    }

    ModalCatcher catcher;

private:
    // What the program remembers between runs goes to a folder of the
    // test's own, gone when it ends, never to the user's.
    static void UseThrowawaySettings()
    {
        static QTemporaryDir settings;
        QCoreApplication::setOrganizationName(QStringLiteral("Vexlo"));
        QCoreApplication::setApplicationName(QStringLiteral("VexloCalculator"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    }

    std::unique_ptr<TForm1> form_;
};
