// SPDX-License-Identifier: MIT
//
// The error box's caption and text, and that a handler's error is shown and
// goes no further.
#include "ErrorBox.h"
#include "ModalCatcher.h"
#include "NumberTexts.h"

#include <QTest>

using namespace vexlo;

// Checks the pure text functions behind the error box with two tables, then sends real conversion
// errors through RunHandler. That last test needs its ModalCatcher in place before a handler runs,
// because the catcher collects the modal box that would otherwise wait for a click.
class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    void title_data();
    void title();
    void text_data();
    void text();
    void handlerErrorIsShownAndContained();
};

void ErrorBoxTest::title_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    // The caption is the file name up to its first full stop, with the first letter untouched and
    // the rest in lower case.
    QTest::newRow("the program") << "/usr/local/bin/VexloCalculator" << "Vexlocalculator";
    QTest::newRow("cut at the first full stop") << "/opt/Vexlo.Calc.exe" << "Vexlo";
    QTest::newRow("first letter kept as it is") << "vEXLO" << "vexlo";
    QTest::newRow("starts with a full stop") << "/tmp/.hidden" << "";
}

void ErrorBoxTest::title()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitle(path), title);
}

// A full stop is added only when the last character sorts after it: '-' is 0x2D and stays bare,
// '/' is 0x2F and gets one, and '.' itself is not doubled.
void ErrorBoxTest::text_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("letter last") << "'x' is not a valid floating point value"
                                 << "'x' is not a valid floating point value.";
    QTest::newRow("full stop last") << "Done." << "Done.";
    QTest::newRow("sorts before the full stop") << "Odd!" << "Odd!";
    QTest::newRow("minus sorts before") << "x-" << "x-";
    QTest::newRow("slash sorts after") << "a/" << "a/.";
    QTest::newRow("non-ASCII sorts after") << QString::fromUtf8("é") << QString::fromUtf8("é.");
    QTest::newRow("empty") << "" << "";
}

void ErrorBoxTest::text()
{
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(ErrorBoxText(message.toStdString()), text);
}

void ErrorBoxTest::handlerErrorIsShownAndContained()
{
    ModalCatcher catcher;
    bool after = false;
    RunHandler([&] {
        // The settings are passed in explicitly, so the comma is refused whatever separator the
        // system uses.
        StrToFloat("1,5", TFormatSettings{"."});
        after = true;
    });
    // The error leaves the handler at the failing call, and RunHandler returns normally instead of
    // passing it on.
    QVERIFY(!after);
    const QList<CaughtBox> boxes = catcher.Take();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, "'1,5' is not a valid floating point value.");
    QCOMPARE(boxes[0].title, ApplicationTitle(QCoreApplication::applicationFilePath()));
    QCOMPARE(boxes[0].title, "test_errorbox");
    QCOMPARE(boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

    // A pasted NUL does not cut the message short.
    RunHandler([] { StrToFloat(std::string("4\0" "2", 3)); });
    const QList<CaughtBox> nul = catcher.Take();
    QCOMPARE(nul.size(), 1);
    // The NUL is joined in as a QChar because a QString made from a plain literal would end at it.
    QCOMPARE(nul[0].text, QString("'4") + QChar(0) + "2' is not a valid floating point value.");
}

QTEST_MAIN(ErrorBoxTest)
#include "test_errorbox.moc"
