// SPDX-License-Identifier: MIT
//
// The window as the user meets it: every control with its caption, stored
// value, place, font and tab order.
#include "WindowFixture.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>

using namespace vexlo;

// Opens the calculator window afresh for every test function and data row, and compares what its
// widgets report with fixed expectations. The framework runs initTestCase once, then init, one
// test or row, and cleanup in turn, so a test sees the start-up state and leaves nothing behind
// for the next. Each _data function fills the table that its namesake fetches row by row. Controls
// are looked up by object name through the shared fixture, which makes those names part of what is
// tested.
class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void window();
    void placements_data();
    void placements();
    void storedTexts_data();
    void storedTexts();
    void notes();
    void tabOrder();
    void everyControlHasAnAccessibleName();
    void captionsAreNotClipped();

private:
    // Shared by all the tests: init opens its window and cleanup closes it, so a test may use
    // w.Form() and w.Find() without any setup of its own.
    WindowFixture w;
};

// Settles the number format before any window exists. The stored entries such as "147.350" are
// written with a full stop, so under another separator the run ends here: when initTestCase fails,
// Qt Test runs none of the test functions.
void LayoutTest::initTestCase()
{
    LoadSystemFormatSettings();
    QCOMPARE(FormatSettings.DecimalSeparator, std::string("."));
}

// Runs before each data row as well as each plain test, so every row of placements and storedTexts
// gets a new window.
void LayoutTest::init()
{
    w.Open();
    // Start-up under a full-stop locale raises no box.
    QCOMPARE(w.catcher.Take().size(), 0);
}

// The counterpart of the check in init: that one covers boxes raised while opening, this one those
// raised during the test or on closing.
void LayoutTest::cleanup()
{
    w.CloseExpectingNoBoxes();
}

// Covers the form itself and the start-up state that the tables below leave out: colours, font,
// the two hidden labels, the advisory panel and the link boxes.
void LayoutTest::window()
{
    TForm1* form = w.Form();
    QCOMPARE(form->objectName(), "Form1");
    QCOMPARE(form->windowTitle(), "Vexlo by Ondrel");
    QCOMPARE(form->size(), QSize(837, 418));
    // No owner window: it opens centred on the screen (the offscreen screen
    // is narrower than the window, so only the height tells here).
    const QRect screen = form->screen()->availableGeometry();
    // Both centres are whole pixels, so half a pixel can be lost: a 418-pixel-high window with its
    // top at 0 spans 0 to 417 and reports its centre as 208. A difference of one is therefore
    // accepted.
    QVERIFY(qAbs(form->geometry().center().y() - screen.center().y()) <= 1);
    QCOMPARE(form->palette().color(QPalette::Window), QColor(192, 192, 192));
    // QFontInfo reports the font actually matched, not the one requested. The size must hold
    // everywhere, while the family is compared only where the font file is installed.
    QCOMPARE(QFontInfo(form->font()).pixelSize(), 11);
    if (QFile::exists("/usr/share/wine/fonts/tahoma.ttf"))
        QCOMPARE(QFontInfo(form->font()).family(), "Tahoma");
    QCOMPARE(w.Verdict("Label8"), "hidden");
    QCOMPARE(w.Verdict("Label9"), "hidden");
    // The hidden labels still carry a stored caption, so text and visibility are checked
    // separately.
    QCOMPARE(w.Find<QLabel>("Label8")->text(), "label");
    QCOMPARE(w.Find<QLabel>("Label9")->text(), "label");
    auto* advisory = w.Find<TPanel>("Panel1");
    QCOMPARE(advisory->Caption(), "Spacing OK");
    QCOMPARE(advisory->Color(), QColor(0, 0, 128));
    // An empty list means that no link box is ticked at start-up.
    QCOMPARE(w.TickedLinks(), "");
}

void LayoutTest::placements_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");

    // Rectangles are relative to the parent named in the same row, so moving a panel changes its
    // own row and not those of its children.
    const struct {
        const char* name;
        const char* parent;
        QRect geometry;
    } controls[] = {
        {"Panel2", "Form1", {40, 24, 337, 64}},        {"Panel3", "Form1", {40, 94, 337, 218}},
        {"Panel4", "Form1", {383, 24, 411, 217}},      {"Panel5", "Form1", {384, 256, 409, 56}},
        {"Panel6", "Form1", {39, 326, 754, 81}},       {"Edit1", "Panel2", {16, 16, 121, 21}},
        {"Edit2", "Panel2", {200, 16, 121, 21}},       {"Memo1", "Panel3", {23, 39, 290, 170}},
        {"RadioGroup2", "Panel4", {10, 16, 119, 185}}, {"RadioGroup1", "Panel4", {147, 16, 113, 73}},
        {"RadioGroup3", "Panel4", {147, 95, 113, 106}}, {"Edit3", "Panel4", {266, 16, 135, 21}},
        {"Edit4", "Panel4", {266, 68, 135, 21}},       {"Panel1", "Panel4", {266, 176, 135, 25}},
        {"Button1", "Panel5", {32, 7, 75, 25}},        {"Button2", "Panel5", {262, 7, 75, 25}},
        {"CheckBox6", "Panel6", {24, 40, 37, 17}},     {"CheckBox1", "Panel6", {234, 40, 41, 17}},
        {"CheckBox16", "Panel6", {284, 40, 37, 17}},   {"CheckBox12", "Panel6", {464, 40, 33, 17}},
        {"CheckBox7", "Panel6", {682, 40, 41, 17}},
    };
    for (const auto& control : controls)
        QTest::newRow(control.name) << control.name << control.parent << control.geometry;

    // Labels size themselves; only their corner is stored.
    const struct {
        const char* name;
        const char* parent;
        QPoint corner;
    } labels[] = {
        {"Label5", "Form1", {40, 8}},   {"Label1", "Panel2", {16, 43}},  {"Label2", "Panel2", {200, 43}},
        {"Label4", "Panel3", {50, 14}}, {"Label6", "Panel4", {266, 43}}, {"Label7", "Panel4", {266, 95}},
        {"Label8", "Panel5", {32, 38}}, {"Label9", "Panel5", {267, 38}}, {"Label3", "Panel6", {24, 18}},
    };
    // QSize() is -1 by -1, which counts as empty. That marks the row as corner only: Label5 is
    // checked for position (40, 8) and for no width or height.
    for (const auto& label : labels)
        QTest::newRow(label.name) << label.name << label.parent << QRect(label.corner, QSize());
}

void LayoutTest::placements()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    auto* control = w.Find<QWidget>(qPrintable(name));
    QCOMPARE(control->parentWidget()->objectName(), parent);
    // An empty size marks a label row, where only the position is compared; every other row must
    // match in position and size.
    if (geometry.size().isEmpty())
        QCOMPARE(control->pos(), geometry.topLeft());
    else
        QCOMPARE(control->geometry(), geometry);
}

void LayoutTest::storedTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("Edit1") << "Edit1" << "147.350";
    QTest::newRow("Edit2") << "Edit2" << "147.950";
    QTest::newRow("Edit3") << "Edit3" << "21.4";
    QTest::newRow("Label1") << "Label1" << "TX frequency (MHz)";
    QTest::newRow("Label2") << "Label2" << "RX frequency (MHz)";
    QTest::newRow("Label3") << "Label3" << "Ticked = Link ON";
    QTest::newRow("Label4") << "Label4" << "Ondrel Vexlo link calculator";
    QTest::newRow("Label5") << "Label5" << "V1.02";
    QTest::newRow("Label6") << "Label6" << "IF freq (MHz)";
    QTest::newRow("Label7") << "Label7" << "LocalOsc freq";
    QTest::newRow("Button1") << "Button1" << "Calculate TX";
    QTest::newRow("Button2") << "Button2" << "Calculate RX";
    QTest::newRow("RadioGroup1") << "RadioGroup1" << "Local oscillator: Above* Below";
    QTest::newRow("RadioGroup2") << "RadioGroup2" << "Separation in kHz: 5* 6.25 10 12.5 15 25 30";
    QTest::newRow("RadioGroup3") << "RadioGroup3" << "Oscillator crystal: 5.12MHz* 7.68MHz 12.8MHz";
    QTest::newRow("links left to right") << "Panel6"
                                         << "A5 A4 A3 A2 A1 A0 N9 N8 N7 N6 N5 N4 N3 N2 N1 N0";
}

// Reduces each kind of control to one string so that a single table serves them all. Whatever
// matches none of the casts is treated as a container of check boxes, which is how the Panel6 row
// is read.
void LayoutTest::storedTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QWidget* control = w.Find<QWidget>(qPrintable(name));
    QString shown;
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        shown = edit->text();
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        shown = label->text();
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
        shown = button->text();
    } else if (auto* group = qobject_cast<TRadioGroup*>(control)) {
        // The chosen item gets an asterisk, so one string checks title, item order and default:
        // "Above* Below" means that item 0 is selected.
        QStringList items;
        for (int i = 0; i < group->ItemCount(); ++i)
            items << group->Item(i) + (group->ItemIndex() == i ? "*" : "");
        shown = group->title() + ": " + items.join(u' ');
    } else {
        QList<QCheckBox*> boxes = control->findChildren<QCheckBox*>();
        // findChildren follows the object tree, not the screen. Sorting by x gives the visual
        // order, in which CheckBox6 at x = 24 comes first and supplies "A5".
        std::sort(boxes.begin(), boxes.end(), [](QCheckBox* a, QCheckBox* b) { return a->x() < b->x(); });
        QStringList captions;
        for (QCheckBox* box : boxes)
            captions << box->text();
        shown = captions.join(u' ');
    }
    QCOMPARE(shown, text);
}

void LayoutTest::notes()
{
    // Empty lines are kept by the split and trailing spaces count, so the expected list has to
    // reproduce both exactly.
    const QStringList lines = w.Find<QPlainTextEdit>("Memo1")->toPlainText().split(u'\n');
    const QStringList expected{
        "Notes",
        "",
        "The permitted oscillators are:",
        "(1) 5.12 MHZ for 5kHz and 10kHz channel spacing",
        "(2) 7.68 MHz for 30kHz spacing",
        "(3) 12.8 MHz for 12.5 and 25kHz spacing",
        "",
        "Options do depend on settings of links on the receiver ",
        "or transmitter boards.",
        "See LK1,2,3,4,5,6 on the receiver (solder style links)",
        "and LP4 on the transmitter (pins 1-8). ",
        "See the manual's documentation for the above.",
        "",
        "I have allowed calculations of TX and RX frequencies ",
        "even if the channel spacings and crystal do not allow ",
        "it. Generally the advisory of \"Spacing OK\" should be ",
        "followed. ",
        "",
        "Note that even when spacing meets crystal criteria,",
        "some frequencies cannot be set as the programmable",
        "divider cannot find an integer solution.",
        "",
        "Quennick Ondrel",
        "8 April 2019",
    };
    QCOMPARE(lines, expected);
}

void LayoutTest::tabOrder()
{
    // Radio items count as their group; the panels only group the order.
    QStringList order;
    QWidget* start = w.Find<QLineEdit>("Edit1");
    // The focus chain is a ring through the window's widgets, so the walk ends when it comes back
    // to Edit1. The do loop lets Edit1 itself be recorded before that test is made.
    QWidget* widget = start;
    do {
        // The chain also holds widgets that Tab never stops at. Testing the TabFocus bit keeps
        // policies that include it, such as StrongFocus, and drops labels and hidden controls.
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible()) {
            QString name = widget->objectName();
            if (qobject_cast<QRadioButton*>(widget))
                name = widget->parentWidget()->objectName();
            // Only neighbouring repeats are merged: the seven buttons of RadioGroup2 give one
            // entry, but a group split by another control would appear twice and fail the
            // comparison.
            if (order.isEmpty() || order.last() != name)
                order << name;
        }
        widget = widget->nextInFocusChain();
    } while (widget != start);
    const QStringList expected{"Edit1",      "Edit2",      "Memo1",      "RadioGroup2", "RadioGroup1", "RadioGroup3",
                               "Edit3",      "Edit4",      "Button1",    "Button2",     "CheckBox6",   "CheckBox5",
                               "CheckBox4",  "CheckBox3",  "CheckBox2",  "CheckBox1",   "CheckBox16",  "CheckBox15",
                               "CheckBox14", "CheckBox13", "CheckBox12", "CheckBox11",  "CheckBox10",  "CheckBox9",
                               "CheckBox8",  "CheckBox7"};
    QCOMPARE(order, expected);
}

void LayoutTest::everyControlHasAnAccessibleName()
{
    // Named controls and the radio items inside the groups alike.
    QStringList controls;
    for (QWidget* control : w.Form()->findChildren<QWidget*>()) {
        const bool item = qobject_cast<QRadioButton*>(control) != nullptr;
        // Leaves out the unnamed helpers and "qt_" widgets that Qt creates inside its own
        // controls. Radio items are exempt from this filter, so they are counted whether or not
        // they have a name.
        if (!item && (control->objectName().isEmpty() || control->objectName().startsWith("qt_")))
            continue;
        QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        controls << control->objectName();
    }
    // 6 panels, 9 labels, 4 entries, the notes, 3 groups with 12 items,
    // 2 buttons and 16 link boxes.
    QCOMPARE(controls.size(), 53);
    QCOMPARE(w.Find<QLineEdit>("Edit1")->accessibleName(), "TX frequency (MHz)");
    // CheckBox16 is the seventh box from the left, captioned N9: the numbers in the object names
    // do not follow the captions.
    QCOMPARE(w.Find<QCheckBox>("CheckBox16")->accessibleName(), "Link N9");
    QCOMPARE(w.Find<TPanel>("Panel1")->accessibleName(), "Spacing OK");
}

void LayoutTest::captionsAreNotClipped()
{
    // The caption's own width against the room the style leaves for it.
    QStringList clipped;
    // QAbstractButton takes in push buttons, check boxes and radio items at once, each measured
    // with its own style rectangle.
    for (QAbstractButton* control : w.Form()->findChildren<QAbstractButton*>()) {
        QStyleOptionButton option;
        option.initFrom(control);
        option.text = control->text();
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        if (qobject_cast<QCheckBox*>(control))
            contents = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<QRadioButton*>(control))
            contents = QStyle::SE_RadioButtonContents;
        const QRect room = control->style()->subElementRect(contents, &option, control);
        const QRect needed = control->fontMetrics().boundingRect(control->text());
        // Width has to fit exactly, while the font height may exceed the room by two pixels.
        // Failures are collected so that one run reports every clipped caption.
        if (needed.width() > room.width() || control->fontMetrics().height() > room.height() + 2)
            clipped << QStringLiteral("%1 needs %2, has %3").arg(control->text()).arg(needed.width()).arg(room.width());
    }
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
}

// Widgets need a QApplication, which this macro creates before it constructs the test object and
// the fixture inside it.
QTEST_MAIN(LayoutTest)
#include "test_layout.moc"
