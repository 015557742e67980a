// SPDX-License-Identifier: MIT
//
// The yardstick for the calculator's start-up: the same window, control for
// control, at the same places and in the same fonts, built from stock Qt
// widgets with no logic, no icon and no style sheet: the form in a main
// window, under a menu bar with the same menus and beside an empty dock of
// the same width and title. Whatever the calculator costs beyond this is its
// own doing.
#include <QApplication>
#include <QCheckBox>
#include <QDockWidget>
#include <QFile>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>

namespace {

// Sized in pixels, not points, so the text keeps its size whatever the screen's DPI and still fits
// the fixed geometries below.
QFont Tahoma(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The place is relative to the parent, and whatever is put in the panel is placed relative to the
// panel: a field at 16, 16 in one at 40, 24 lands at 56, 40 on the form.
QFrame* Panel(QWidget* parent, const QRect& place)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(place);
    return panel;
}

// No layout sizes these labels, so adjustSize fits each to its text. It has to come after setFont,
// because the size depends on the font.
void Label(QWidget* parent, const char* text, QPoint at, const QFont& font)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setFont(font);
    label->move(at);
    label->adjustSize();
}

// Radio buttons with the same parent exclude each other, so each group box keeps its own choice,
// starting on its first item. The list must not be empty: its size is a divisor.
void Group(QWidget* parent, const char* caption, const QRect& place, const QStringList& items)
{
    auto* group = new QGroupBox(QString::fromLatin1(caption), parent);
    group->setGeometry(place);
    // Rows share what is left under the caption, rounded down: seven items in a height of 185 get
    // (185 - 18) / 7 = 23 pixels each, the first at 14 and the last at 152.
    const int height = (place.height() - 18) / static_cast<int>(items.size());
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], group);
        item->setGeometry(8, 14 + i * height, place.width() - 10, height);
        item->setChecked(i == 0);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Application fonts can be added once the QApplication exists, and before the first text is
    // laid out. Where a file is absent, Qt's own font matching picks the face.
    for (const char* file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
        if (QFile::exists(QLatin1String(file)))
            QFontDatabase::addApplicationFont(QLatin1String(file));

    QMainWindow main;
    main.setWindowTitle(QStringLiteral("Vexlo by Ondrel"));
    main.setFont(Tahoma(11));
    auto* form = new QWidget;
    QPalette silver = form->palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    // The palette alone paints nothing on a plain child widget; setAutoFillBackground makes it
    // fill itself with the Window colour.
    form->setPalette(silver);
    form->setAutoFillBackground(true);
    // Every control has fixed coordinates, so the form must not stretch. The main window's size
    // then follows from this one plus the menu bar and dock.
    form->setFixedSize(837, 418);
    const QFont plain = Tahoma(11);

    Label(form, "V1.02", {40, 8}, plain);
    QFrame* frequencies = Panel(form, {40, 24, 337, 64});
    QFrame* notes = Panel(form, {40, 94, 337, 218});
    QFrame* settings = Panel(form, {383, 24, 411, 217});
    QFrame* commands = Panel(form, {384, 256, 409, 56});
    QFrame* links = Panel(form, {39, 326, 754, 81});

    (new QLineEdit(QStringLiteral("147.350"), frequencies))->setGeometry(16, 16, 121, 21);
    Label(frequencies, "TX frequency (MHz)", {16, 43}, plain);
    (new QLineEdit(QStringLiteral("147.950"), frequencies))->setGeometry(200, 16, 121, 21);
    Label(frequencies, "RX frequency (MHz)", {200, 43}, plain);

    Label(notes, "Ondrel Vexlo link calculator", {50, 14}, Tahoma(16, true));
    // Notes of the same size as the calculator's.
    QStringList text;
    for (int line = 1; line <= 24; ++line)
        text << QStringLiteral("Line %1 of the notes, about as long as a line of the real ones.").arg(line).left(24 + line);
    auto* memo = new QPlainTextEdit(text.join(u'\n'), notes);
    memo->setGeometry(23, 39, 290, 170);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Group(settings, "Separation in kHz", {10, 16, 119, 185}, {"5", "6.25", "10", "12.5", "15", "25", "30"});
    Group(settings, "Local oscillator", {147, 16, 113, 73}, {"Above", "Below"});
    Group(settings, "Oscillator crystal", {147, 95, 113, 106}, {"5.12MHz", "7.68MHz", "12.8MHz"});
    (new QLineEdit(QStringLiteral("21.4"), settings))->setGeometry(266, 16, 135, 21);
    Label(settings, "IF freq (MHz)", {266, 43}, plain);
    (new QLineEdit(QStringLiteral("169.35 MHz"), settings))->setGeometry(266, 68, 135, 21);
    Label(settings, "LocalOsc freq", {266, 95}, plain);
    auto* advisory = new QLabel(QStringLiteral("Spacing OK"), settings);
    advisory->setGeometry(266, 176, 135, 25);
    advisory->setAlignment(Qt::AlignCenter);
    QPalette navy = advisory->palette();
    navy.setColor(QPalette::Window, QColor(0, 0, 128));
    navy.setColor(QPalette::WindowText, Qt::white);
    advisory->setPalette(navy);
    advisory->setAutoFillBackground(true);

    (new QPushButton(QStringLiteral("Calculate TX"), commands))->setGeometry(32, 7, 75, 25);
    (new QPushButton(QStringLiteral("Calculate RX"), commands))->setGeometry(262, 7, 75, 25);
    // Two labels that are built but not seen. The explicit hide() keeps them hidden when
    // main.show() shows the other children.
    for (const int left : {32, 267}) {
        auto* verdict = new QLabel(QStringLiteral("label"), commands);
        verdict->setGeometry(left, 38, 22, 13);
        verdict->hide();
    }

    Label(links, "Ticked = Link ON", {24, 18}, Tahoma(13, true));
    const QFont bold = Tahoma(11, true);
    // One left edge and one width for each box, read by the same index; the spacing is uneven, so
    // both tables must keep 16 entries in step.
    const int lefts[] = {24, 67, 111, 151, 191, 234, 284, 327, 367, 413, 464, 503, 546, 591, 643, 682};
    const int widths[] = {37, 38, 34, 34, 37, 41, 37, 34, 40, 34, 33, 37, 39, 33, 33, 41};
    for (int i = 0; i < 16; ++i) {
        // Highest bit first: i = 0 to 5 gives A5 to A0, then i = 6 gives N9 and i = 15 gives N0.
        const QString caption = i < 6 ? QStringLiteral("A%1").arg(5 - i) : QStringLiteral("N%1").arg(15 - i);
        auto* box = new QCheckBox(caption, links);
        box->setGeometry(lefts[i], 40, widths[i], 17);
        box->setFont(bold);
    }

    // The form was made without a parent; from here the main window owns and deletes it.
    main.setCentralWidget(form);
    // Set before the first menuBar() call, which creates the bar, so that the bar is drawn inside
    // the window and counts in its height.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QMenu* file = main.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open channel list\u2026"), QKeySequence::Open);
    file->addMenu(QStringLiteral("Open &recent"))->setEnabled(false);
    file->addSeparator();
    file->addAction(QStringLiteral("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    auto* dock = new QDockWidget(QStringLiteral("Explanation and board"), &main);
    auto* room = new QWidget(dock);
    // The empty widget has no content to give it a width, so this minimum is what holds the dock
    // open.
    room->setMinimumWidth(380);
    dock->setWidget(room);
    main.addDockWidget(Qt::RightDockWidgetArea, dock);
    main.menuBar()->addMenu(QStringLiteral("&View"))->addAction(dock->toggleViewAction());
    QMenu* help = main.menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&Keyboard shortcuts"));
    help->addAction(QStringLiteral("&About"));

    // Comes after the form, menus and dock are in place, since it sizes the window to hold them;
    // the centring below then uses that size. With no primary screen the window system chooses the
    // position.
    main.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        main.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, main.size(), screen->availableGeometry()));
    main.show();
    return QApplication::exec();
}
