// SPDX-License-Identifier: MIT
//
// The window's stored layout: every control with its caption, stored value,
// place and tab order. Sizes are pixels at 96 dots per inch.
#include "Vexlo.h"

#include "Controls.h"
#include "Desktop.h"
#include "NumberTexts.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>

#include <vector>

using namespace vexlo;

namespace {

using PanelMember = TPanel* TForm1::*;
// A null member pointer stands for the form itself. It never compares equal to a pointer to a real
// member, so parentOf can tell the two apart.
constexpr PanelMember kOnWindow = nullptr;

// One row per panel. The member pointers let the table say where to store the new panel and which
// panel holds it, before any form exists. Geometry is relative to the parent: Panel1 at 266, 176
// inside Panel4 at 383, 24 lies at 649, 200 in the window.
struct PanelEntry {
    const char* name;
    PanelMember panel;
    PanelMember parent;
    QRect geometry;
    const char* accessibleName;
};

// The caption doubles as the accessible name, and the label's size is not stored because it
// follows from text and font.
struct LabelEntry {
    const char* name;
    QLabel* TForm1::*label;
    PanelMember parent;
    QPoint position;
    const char* caption;
    int pixelSize; // 0: the window's font
    // Read only when pixelSize is not 0; a bold label therefore needs a size of its own.
    bool bold;
};

struct EditEntry {
    const char* name;
    QLineEdit* TForm1::*edit;
    PanelMember parent;
    QRect geometry;
    const char* storedText; // numbers written with a full stop
    const char* accessibleName;
};

// An item's position is the index the handlers pass on as spacing, oscillator side or crystal, so
// reordering items changes what a choice means. ReadSpacing also turns the spacing texts back into
// numbers, so those must stay plain numbers.
struct RadioGroupEntry {
    const char* name;
    TRadioGroup* TForm1::*group;
    QRect geometry;
    const char* caption;
    std::vector<const char*> items; // numbers written with a full stop
};

struct ButtonEntry {
    const char* name;
    QPushButton* TForm1::*button;
    QRect geometry;
    const char* caption;
};

struct LinkBoxEntry {
    const char* caption;
    int left;
    int width;
    // Index into both CheckBoxes and Calculator.Storage; the object name counts from 1, so N9 with
    // entry 15 is CheckBox16.
    int storeEntry;
};

constexpr int kFontPixels = 11;

// Order matters: a panel must come after the one that holds it, so Panel1 stands last, behind
// Panel4.
const PanelEntry kPanels[] = {
    {"Panel2", &TForm1::Panel2, kOnWindow, {40, 24, 337, 64}, "Frequencies"},
    {"Panel3", &TForm1::Panel3, kOnWindow, {40, 94, 337, 218}, "Notes"},
    {"Panel4", &TForm1::Panel4, kOnWindow, {383, 24, 411, 217}, "Settings"},
    {"Panel5", &TForm1::Panel5, kOnWindow, {384, 256, 409, 56}, "Commands"},
    {"Panel6", &TForm1::Panel6, kOnWindow, {39, 326, 754, 81}, "Links"},
    {"Panel1", &TForm1::Panel1, &TForm1::Panel4, {266, 176, 135, 25}, "Spacing OK"},
};

// The captions of Label8 and Label9 are only fillers; both labels start hidden and ShowVerdict
// writes the real words.
const LabelEntry kLabels[] = {
    {"Label5", &TForm1::Label5, kOnWindow, {40, 8}, "V1.02", 0, false},
    {"Label1", &TForm1::Label1, &TForm1::Panel2, {16, 43}, "TX frequency (MHz)", 0, false},
    {"Label2", &TForm1::Label2, &TForm1::Panel2, {200, 43}, "RX frequency (MHz)", 0, false},
    {"Label4", &TForm1::Label4, &TForm1::Panel3, {50, 14}, "Ondrel Vexlo link calculator", 16, true},
    {"Label6", &TForm1::Label6, &TForm1::Panel4, {266, 43}, "IF freq (MHz)", 0, false},
    {"Label7", &TForm1::Label7, &TForm1::Panel4, {266, 95}, "LocalOsc freq", 0, false},
    {"Label8", &TForm1::Label8, &TForm1::Panel5, {32, 38}, "label", 0, false},
    {"Label9", &TForm1::Label9, &TForm1::Panel5, {267, 38}, "label", 0, false},
    {"Label3", &TForm1::Label3, &TForm1::Panel6, {24, 18}, "Ticked = Link ON", 13, true},
};

// Edit4 starts empty because the constructor fills it from the RX and IF entries once the events
// are bound.
const EditEntry kEdits[] = {
    {"Edit1", &TForm1::Edit1, &TForm1::Panel2, {16, 16, 121, 21}, "147.350", "TX frequency (MHz)"},
    {"Edit2", &TForm1::Edit2, &TForm1::Panel2, {200, 16, 121, 21}, "147.950", "RX frequency (MHz)"},
    {"Edit3", &TForm1::Edit3, &TForm1::Panel4, {266, 16, 135, 21}, "21.4", "IF freq (MHz)"},
    {"Edit4", &TForm1::Edit4, &TForm1::Panel4, {266, 68, 135, 21}, "", "LocalOsc freq"},
};

// All three groups sit in Panel4.
const RadioGroupEntry kRadioGroups[] = {
    {"RadioGroup2", &TForm1::RadioGroup2, {10, 16, 119, 185}, "Separation in kHz", {"5", "6.25", "10", "12.5", "15", "25", "30"}},
    {"RadioGroup1", &TForm1::RadioGroup1, {147, 16, 113, 73}, "Local oscillator", {"Above", "Below"}},
    {"RadioGroup3", &TForm1::RadioGroup3, {147, 95, 113, 106}, "Oscillator crystal", {"5.12MHz", "7.68MHz", "12.8MHz"}},
};

// Both buttons sit in Panel5.
const ButtonEntry kButtons[] = {
    {"Button1", &TForm1::Button1, {32, 7, 75, 25}, "Calculate TX"},
    {"Button2", &TForm1::Button2, {262, 7, 75, 25}, "Calculate RX"},
};

// Left to right, which is also the tab order. All sit in Panel6.
constexpr int kLinkBoxTop = 40;
constexpr int kLinkBoxHeight = 17;
// A0 to A5 take entries 0 to 5 and N0 to N9 take 6 to 15, so N3 is 6 + 3 = 9. Each of the 16
// entries must appear exactly once: a gap would leave a null pointer in CheckBoxes, which
// ClearButtons follows unchecked.
const LinkBoxEntry kLinkBoxes[] = {
    {"A5", 24, 37, 5},   {"A4", 67, 38, 4},   {"A3", 111, 34, 3},  {"A2", 151, 34, 2},
    {"A1", 191, 37, 1},  {"A0", 234, 41, 0},  {"N9", 284, 37, 15}, {"N8", 327, 34, 14},
    {"N7", 367, 40, 13}, {"N6", 413, 34, 12}, {"N5", 464, 33, 11}, {"N4", 503, 37, 10},
    {"N3", 546, 39, 9},  {"N2", 591, 33, 8},  {"N1", 643, 33, 7},  {"N0", 682, 41, 6},
};

// Trailing blanks are part of the notes as written.
const char* const kNotes = "Notes\n"
                           "\n"
                           "The permitted oscillators are:\n"
                           "(1) 5.12 MHZ for 5kHz and 10kHz channel spacing\n"
                           "(2) 7.68 MHz for 30kHz spacing\n"
                           "(3) 12.8 MHz for 12.5 and 25kHz spacing\n"
                           "\n"
                           "Options do depend on settings of links on the receiver \n"
                           "or transmitter boards.\n"
                           "See LK1,2,3,4,5,6 on the receiver (solder style links)\n"
                           "and LP4 on the transmitter (pins 1-8). \n"
                           "See the manual's documentation for the above.\n"
                           "\n"
                           "I have allowed calculations of TX and RX frequencies \n"
                           "even if the channel spacings and crystal do not allow \n"
                           "it. Generally the advisory of \"Spacing OK\" should be \n"
                           "followed. \n"
                           "\n"
                           "Note that even when spacing meets crystal criteria,\n"
                           "some frequencies cannot be set as the programmable\n"
                           "divider cannot find an integer solution.\n"
                           "\n"
                           "Quennick Ondrel\n"
                           "8 April 2019";

QFont TahomaFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    // Where Tahoma is not found, Qt picks another sans serif face.
    font.setStyleHint(QFont::SansSerif);
    // Pixels, not points: the stored geometries are in pixels too, and point sizes would grow with
    // the screen's resolution and overrun them.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// The stored numbers are written with a full stop; the user reads and types
// them with their own decimal separator, and so must the program.
QString LocalNumberText(const char* stored)
{
    QString text = QString::fromLatin1(stored);
    // With a comma as separator, "21.4" becomes "21,4" and "5.12MHz" becomes "5,12MHz"; texts
    // without a full stop pass unchanged. The separator is read while the controls are made, so it
    // must be set before the form is constructed.
    text.replace(u'.', QString::fromStdString(FormatSettings.DecimalSeparator));
    return text;
}

// Hands back the widget in its own type, so that creating, naming and storing it in a typed member
// need no cast.
template <typename Widget>
Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

// Must run before the constructor's other steps, which follow the control pointers unchecked.
// Panels are made first because the other controls are placed in them. Each control is given a
// parent, and Qt deletes it with that parent.
void TForm1::CreateControls()
{
    RegisterTahoma();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vexlo by Ondrel"));
    // Set before the children exist: labels with pixelSize 0 inherit it, and adjustSize below
    // measures with it.
    setFont(TahomaFont(kFontPixels, false));
    // Works on a copy of the current palette, so every other colour role stays as it was.
    QPalette silver = palette();
    silver.setColor(QPalette::Window, clSilver);
    silver.setColor(QPalette::WindowText, clWindowText);
    setPalette(silver);
    setAutoFillBackground(true);
    resize(837, 418);

    // Reads the member at the time of the call. A panel not yet made would give a null parent, and
    // the control would become a separate window.
    const auto parentOf = [this](PanelMember parent) -> QWidget* {
        return parent ? static_cast<QWidget*>(this->*parent) : this;
    };
    for (const PanelEntry& entry : kPanels) {
        auto* panel = Named(new TPanel(parentOf(entry.parent)), entry.name);
        panel->setGeometry(entry.geometry);
        panel->setAccessibleName(QString::fromUtf8(entry.accessibleName));
        // Stored at once, so that a later row can name this panel as its parent.
        this->*entry.panel = panel;
    }
    // No handler works out the advisory at start-up, so this must agree with the first items
    // chosen below, 5 kHz and 5.12MHz. Change the two together.
    Panel1->SetColor(clNavy);
    Panel1->SetFontColor(clWhite);
    Panel1->SetCaption(QStringLiteral("Spacing OK"));

    for (const LabelEntry& entry : kLabels) {
        auto* label = Named(new QLabel(QString::fromUtf8(entry.caption), parentOf(entry.parent)), entry.name);
        if (entry.pixelSize != 0)
            label->setFont(TahomaFont(entry.pixelSize, entry.bold));
        label->move(entry.position);
        // Comes after the font is set, or the larger bold captions would be cut to the size of the
        // window's font.
        label->adjustSize();
        label->setAccessibleName(label->text());
        this->*entry.label = label;
    }
    // ShownExplanation takes a label that is not hidden as a verdict on show, so both must be
    // hidden until a Calculate button is pressed.
    Label8->hide();
    Label9->hide();

    for (const EditEntry& entry : kEdits) {
        // The text goes in before BindEvents connects textChanged, so no handler runs while Edit3
        // or RadioGroup1 is still null.
        auto* edit = Named(new QLineEdit(LocalNumberText(entry.storedText), parentOf(entry.parent)), entry.name);
        edit->setGeometry(entry.geometry);
        edit->setAccessibleName(QString::fromUtf8(entry.accessibleName));
        this->*entry.edit = edit;
    }

    Memo1 = Named(new QPlainTextEdit(QString::fromUtf8(kNotes), Panel3), "Memo1");
    Memo1->setGeometry(23, 39, 290, 170);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Otherwise Tab would be typed into the notes and keyboard users could not move on from them.
    Memo1->setTabChangesFocus(true);
    Memo1->setAccessibleName(QStringLiteral("Notes"));

    for (const RadioGroupEntry& entry : kRadioGroups) {
        QStringList items;
        // Every group goes through the separator change; "Above" and "Below" have no full stop and
        // stay as they are.
        for (const char* item : entry.items)
            items << LocalNumberText(item);
        auto* group = Named(new TRadioGroup(QString::fromUtf8(entry.caption), items, Panel4), entry.name);
        group->setGeometry(entry.geometry);
        // Gives each group a valid index from the start, which the constructor's first local
        // oscillator display and ReadSpacing rely on.
        group->SetItemIndex(0);
        this->*entry.group = group;
    }

    for (const ButtonEntry& entry : kButtons) {
        auto* button = Named(new QPushButton(QString::fromUtf8(entry.caption), Panel5), entry.name);
        button->setGeometry(entry.geometry);
        button->setAccessibleName(button->text());
        this->*entry.button = button;
    }

    // One style serves all sixteen boxes. QWidget::setStyle does not take ownership, so the form
    // is made its parent and deletes it.
    auto* linkBoxStyle = new TCheckBoxStyle(this);
    const QFont linkFont = TahomaFont(kFontPixels, true);
    for (const LinkBoxEntry& entry : kLinkBoxes) {
        auto* box = new QCheckBox(QString::fromLatin1(entry.caption), Panel6);
        // Named by store entry, not by place: A0 is CheckBox1, though A5 stands leftmost.
        box->setObjectName(QStringLiteral("CheckBox%1").arg(entry.storeEntry + 1));
        box->setGeometry(entry.left, kLinkBoxTop, entry.width, kLinkBoxHeight);
        box->setFont(linkFont);
        box->setStyle(linkBoxStyle);
        box->setAccessibleName(QStringLiteral("Link %1").arg(QLatin1String(entry.caption)));
        // Filed under the store entry so that ComputeBoxes can tick box i for Storage[i]; A5 is
        // made first but goes into slot 5.
        CheckBoxes[static_cast<std::size_t>(entry.storeEntry)] = box;
    }
}

// Collects the controls in the order Tab should visit them, then links neighbours. It needs every
// control in place.
void TForm1::SetTabOrder()
{
    std::vector<QWidget*> chain{Edit1, Edit2, Memo1};
    for (const RadioGroupEntry& entry : kRadioGroups) {
        const TRadioGroup* group = this->*entry.group;
        // The buttons inside a group are chained one by one, since they are what takes the focus.
        for (int item = 0; item < group->ItemCount(); ++item)
            chain.push_back(group->Button(item));
    }
    chain.insert(chain.end(), {Edit3, Edit4, Button1, Button2});
    // Follows the table, which runs left to right; going through CheckBoxes by index would start
    // at A0 in the middle of the row.
    for (const LinkBoxEntry& entry : kLinkBoxes)
        chain.push_back(CheckBoxes[static_cast<std::size_t>(entry.storeEntry)]);
    // Pairs must be linked from first to last, as each call places the second widget after the
    // first. The 35 widgets here make 34 pairs.
    for (std::size_t k = 1; k < chain.size(); ++k)
        QWidget::setTabOrder(chain[k - 1], chain[k]);
}

// Uses the size set in CreateControls and the screen area left free by taskbars and the like. If
// that area is 1040 high, the window's top lies (1040 - 418) / 2 = 311 below its upper edge. With
// no screen reported, the window keeps its default place.
void TForm1::CentreOnScreen()
{
    // The window has no owner, so it opens centred on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
}
