// SPDX-License-Identifier: MIT
//
// The desktop's words fit their widgets in every language the build ships
// (po/LINGUAS), in the pseudo-language qps and in a padded one made in the test
// from the template, every sentence 40 % longer, for the long languages
// still to come: the main window as start-up opens it, the dock after a
// refusal and a sheet window of a small list, measured with QFontMetrics
// against each widget's own width. The window keeps its English size and
// fits 1366 x 768, and no menu shares an & letter. Pictures of each are
// kept to look at.
#include "WindowFixture.h"

#include "Gettext.h"
#include "Language.h"
#include "MainWindow.h"
#include "PaddedCatalogue.h"
#include "SheetWindow.h"

#include <QAbstractButton>
#include <QDockWidget>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextDocumentFragment>

#include <climits>

using namespace vexlo;

namespace {

constexpr int kPatience = 240000;
const QSize kSmallScreen(1366, 768);
// The languages made here and in the build beside those shipped.
constexpr const char* kPseudo = "qps";
constexpr const char* kPadded = "padded";

// A small club list: three channels, one of them receive only.
const QString kList = QStringLiteral(VEXLO_TEST_LISTS "/clubs/kg-uv-commander.csv");

// Laid out: every layout asked for is done, and the scroll areas around
// them follow.
void Settle()
{
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

// English first, that the measure holds there too.
QStringList Languages()
{
    QStringList languages{QStringLiteral("en")};
    languages << QStringLiteral(VEXLO_LANGUAGES).split(u' ', Qt::SkipEmptyParts);
    languages << QString::fromLatin1(kPseudo) << QString::fromLatin1(kPadded);
    return languages;
}

QString Plain(const QLabel* label)
{
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    return rich ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text();
}

QString Named(const QWidget* widget, const QString& text)
{
    return QStringLiteral("%1 \"%2\" (%3 x %4)")
        .arg(QString::fromLatin1(widget->metaObject()->className()), text)
        .arg(widget->width())
        .arg(widget->height());
}

// What of a label is cut off: a word-wrapped one needs more height than it
// has, or a word wider than it; any other a line wider or more lines than
// it has room for.
QString LabelClipped(const QLabel* label)
{
    const QString text = Plain(label);
    if (text.trimmed().isEmpty())
        return {};
    const QFontMetrics metrics = label->fontMetrics();
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                      -label->margin());
    if (label->wordWrap()) {
        if (label->heightForWidth(label->width()) > label->height())
            return Named(label, text) + QStringLiteral(": wants %1 high").arg(label->heightForWidth(label->width()));
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        for (const QString& word : text.split(blanks, Qt::SkipEmptyParts))
            if (metrics.horizontalAdvance(word) > room.width())
                return Named(label, text) + QStringLiteral(": \"%1\" is wider").arg(word);
        return {};
    }
    const QStringList lines = text.split(u'\n');
    for (const QString& line : lines)
        if (metrics.horizontalAdvance(line) > room.width())
            return Named(label, text) + QStringLiteral(": \"%1\" is %2 wide").arg(line).arg(metrics.horizontalAdvance(line));
    if (metrics.boundingRect(QRect(0, 0, INT_MAX / 2, INT_MAX / 2), 0, text).height() > room.height())
        return Named(label, text) + QStringLiteral(": too many lines");
    return {};
}

// The room a dock's title has, left of its float and close buttons.
int TitleRoom(const QDockWidget* dock)
{
    int right = dock->width();
    for (const QAbstractButton* button : dock->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (button->isVisible())
            right = std::min(right, button->x());
    return right - 2 * dock->style()->pixelMetric(QStyle::PM_DockWidgetTitleMargin, nullptr, dock);
}

// Where a widget runs past the left or right of a widget it is in: under
// a dock's edge, or a scroll area's, scrolling sideways or not (a sentence
// wrapped wider than the dock shows is cut off at every line). Scrolling
// up and down through a long explanation or the cards is their way.
QString CutAtTheSide(const QWidget* widget, const QWidget* root)
{
    for (const QWidget* in = widget->parentWidget(); in && in != root->parentWidget(); in = in->parentWidget()) {
        const QRect here(widget->mapTo(in, QPoint(0, 0)), widget->size());
        if (here.left() >= 0 && here.right() < in->width())
            continue;
        return QStringLiteral(" runs from %1 to %2 in %3 %4 wide")
            .arg(here.left())
            .arg(here.right())
            .arg(QString::fromLatin1(in->metaObject()->className()))
            .arg(in->width());
    }
    return {};
}

// Every text under root that does not fit its widget; the form, whose
// captions stay English, left out.
QStringList Clipped(const QWidget* root, const QWidget* form = nullptr)
{
    QStringList clipped;
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisible() || (form && (widget == form || form->isAncestorOf(widget))))
            continue;
        QString what;
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            what = LabelClipped(label);
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            // A dock's own buttons are icons.
            if (!button->text().isEmpty() && button->sizeHint().width() > button->width())
                what = Named(button, button->text()) + QStringLiteral(": wants %1 wide").arg(button->sizeHint().width());
        } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            if (group->minimumSizeHint().width() > group->width())
                what = Named(group, group->title()) +
                       QStringLiteral(": wants %1 wide").arg(group->minimumSizeHint().width());
        } else if (const auto* dock = qobject_cast<const QDockWidget*>(widget)) {
            if (dock->fontMetrics().horizontalAdvance(dock->windowTitle()) > TitleRoom(dock))
                what = Named(dock, dock->windowTitle()) + QStringLiteral(": title has %1").arg(TitleRoom(dock));
        }
        const bool shows = qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
                           qobject_cast<const QGroupBox*>(widget);
        if (what.isEmpty() && shows)
            if (const QString cut = CutAtTheSide(widget, root); !cut.isEmpty())
                what = Named(widget, widget->accessibleName()) + cut;
        if (!what.isEmpty())
            clipped << what;
    }
    return clipped;
}

// A menu's items whose & letters another of its items has, its submenus'
// each on their own; and any menu wider than a small screen.
QStringList SharedLetters(const QList<QAction*>& actions, const QString& where)
{
    QStringList faults;
    QHash<QChar, QString> taken;
    for (const QAction* action : actions) {
        const QString text = action->text();
        if (const qsizetype at = text.indexOf(u'&'); at >= 0 && at + 1 < text.size() && text[at + 1] != u'&') {
            const QChar letter = text[at + 1].toLower();
            if (taken.contains(letter))
                faults << QStringLiteral("%1: \"%2\" and \"%3\"").arg(where, taken[letter], text);
            taken.insert(letter, text);
        }
        if (QMenu* menu = action->menu()) {
            faults << SharedLetters(menu->actions(), where + QStringLiteral(" > ") + text);
            if (menu->sizeHint().width() > kSmallScreen.width())
                faults << QStringLiteral("%1 > %2 is %3 wide").arg(where, text).arg(menu->sizeHint().width());
        }
    }
    return faults;
}

} // namespace

class DesktopFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void mainWindowFits_data() { Rows(); }
    void mainWindowFits();
    void dockAfterARefusalFits_data() { Rows(); }
    void dockAfterARefusalFits();
    void sheetWindowFits_data() { Rows(); }
    void sheetWindowFits();

private:
    static void Rows();
    // The catalogue chosen as start-up chooses it, and the main window
    // opened in it.
    void Open(const QString& language);
    sheetwindows::SheetWindow* OpenSheet();
    void Keep(QWidget* widget, const QString& what);
    void ExpectFits(const QWidget* root, const QString& where);
    void ExpectEnglishSize();

    WindowFixture w;
    std::unique_ptr<shell::MainWindow> window;
    // The main window's size in English, but for its menu bar's line,
    // which is as tall as the glyphs of its titles (the pseudo-language's
    // marks come from another font than the letters).
    QSize englishWindow;
    int englishMenuBar = 0;
    QSize englishSheet;
    std::shared_ptr<const language::Catalogue> padded;
};

void DesktopFitTest::Rows()
{
    QTest::addColumn<QString>("language");
    for (const QString& language : Languages())
        QTest::newRow(qPrintable(language)) << language;
}

void DesktopFitTest::initTestCase()
{
    LoadSystemFormatSettings();
    padded = padding::PaddedCatalogue(QStringLiteral(VEXLO_TEMPLATE));
    QVERIFY2(padded, VEXLO_TEMPLATE " was not read");
    // The sizes in English, each language's to keep.
    Open(QStringLiteral("en"));
    englishWindow = window->size();
    englishMenuBar = window->menuBar()->height();
    sheetwindows::SheetWindow* sheet = OpenSheet();
    QVERIFY(sheet);
    englishSheet = sheet->size();
    cleanup();
}

void DesktopFitTest::cleanup()
{
    window.reset();
    w.CloseExpectingNoBoxes();
    language::SetProgramCatalogue(nullptr);
    qputenv("LANGUAGE", "");
}

void DesktopFitTest::Open(const QString& language)
{
    if (language == QLatin1String(kPadded)) {
        language::SetProgramCatalogue(padded);
    } else if (language != QLatin1String("en")) {
        qputenv("LANGUAGE", language.toUtf8());
        const auto catalogue = language::UsersCatalogue(VEXLO_BUILD_LOCALE);
        QVERIFY2(catalogue && catalogue->Code() == language.toStdString(), qPrintable(language + " was not built"));
        language::SetProgramCatalogue(catalogue);
    }
    w.Open();
    window = std::make_unique<shell::MainWindow>(*w.Form(), &sheetwindows::SheetWindow::Open);
    window->ShowAsLeft();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    Settle();
}

sheetwindows::SheetWindow* DesktopFitTest::OpenSheet()
{
    if (!window->OpenList(kList))
        return nullptr;
    auto* sheet = qobject_cast<sheetwindows::SheetWindow*>(window->Sheets().back());
    if (!sheet->CurrentPlan()) {
        QSignalSpy planned(sheet, &sheetwindows::SheetWindow::Planned);
        if (!planned.wait(kPatience))
            return nullptr;
    }
    Settle();
    return sheet;
}

void DesktopFitTest::Keep(QWidget* widget, const QString& what)
{
    QDir().mkpath(QStringLiteral(VEXLO_SHOTS));
    const QString file = QStringLiteral(VEXLO_SHOTS "/fit-%1-%2.png").arg(QString::fromLatin1(QTest::currentDataTag()), what);
    QVERIFY2(widget->grab().save(file), qPrintable(file));
}

void DesktopFitTest::ExpectFits(const QWidget* root, const QString& where)
{
    const QStringList clipped = Clipped(root, w.Form());
    QVERIFY2(clipped.isEmpty(), qPrintable(where + QStringLiteral(":\n") + clipped.join(u'\n')));
}

void DesktopFitTest::ExpectEnglishSize()
{
    const QSize below(window->width(), window->height() - window->menuBar()->height());
    QCOMPARE(below, QSize(englishWindow.width(), englishWindow.height() - englishMenuBar));
    QVERIFY(window->menuBar()->height() <= 2 * englishMenuBar);
}

void DesktopFitTest::mainWindowFits()
{
    QFETCH(QString, language);
    Open(language);
    ExpectEnglishSize();
    Keep(window.get(), QStringLiteral("main"));
    ExpectFits(window.get(), QStringLiteral("the main window"));
    QVERIFY2(window->menuBar()->sizeHint().width() <= window->width(), "the menu bar's titles are wider than the window");
    const QStringList shared = SharedLetters(window->menuBar()->actions(), QStringLiteral("the menu bar"));
    QVERIFY2(shared.isEmpty(), qPrintable(shared.join(u'\n')));
}

void DesktopFitTest::dockAfterARefusalFits()
{
    QFETCH(QString, language);
    Open(language);
    // 147.352 MHz is 2000 Hz off the 5 kHz grid: refused, with the nearest
    // channels; and a board read beside it.
    w.Type("Edit1", QStringLiteral("147.352"));
    w.Click("Button1");
    window->Dock()->findChild<QCheckBox*>()->setChecked(true);
    Settle();
    ExpectEnglishSize();
    const QSize least = window->minimumSizeHint().expandedTo(window->size());
    QVERIFY2(least.width() <= kSmallScreen.width() && least.height() <= kSmallScreen.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(least.width()).arg(least.height())));
    Keep(window->Dock(), QStringLiteral("dock-refused"));
    ExpectFits(window->Dock(), QStringLiteral("the dock after a refusal"));
}

void DesktopFitTest::sheetWindowFits()
{
    QFETCH(QString, language);
    Open(language);
    sheetwindows::SheetWindow* sheet = OpenSheet();
    QVERIFY(sheet);
    QCOMPARE(sheet->size(), englishSheet);
    Keep(sheet, QStringLiteral("sheet"));
    ExpectFits(sheet, QStringLiteral("the sheet window"));
    QVERIFY2(sheet->menuBar()->sizeHint().width() <= sheet->width(), "the menu bar's titles are wider than the window");
    const QStringList shared = SharedLetters(sheet->menuBar()->actions(), QStringLiteral("the sheet's menu bar"));
    QVERIFY2(shared.isEmpty(), qPrintable(shared.join(u'\n')));
}

QTEST_MAIN(DesktopFitTest)
#include "test_desktop_fit.moc"
