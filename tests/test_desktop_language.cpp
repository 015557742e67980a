// SPDX-License-Identifier: MIT
//
// The desktop around the classic form in the user's language and numbers:
// under the pseudo-language qps, where every sentence of the catalogue is
// itself in ⟪ ⟫, the menus, the dock after a refusal and a sheet window show
// no English word outside the marks (names, numbers, link names, units and
// the form's own captions aside), read through the widgets' texts and
// accessible names; under a comma the dock and the sheet window write
// commas, while a saved CSV keeps every byte it has in English.
#include "WindowFixture.h"

#include "Gettext.h"
#include "Language.h"
#include "MainWindow.h"
#include "QtLanguage.h"
#include "SheetPages.h"
#include "SheetWindow.h"

#include <QAbstractButton>
#include <QDockWidget>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSignalSpy>

using namespace vexlo;

namespace {

constexpr int kPatience = 240000;

// True once reports/ and sheets/ mark their sentences and take the user's
// number format: the explanation, the nearest channels, the sheet's heading
// and the plan's headline are theirs. Until then their texts are listed,
// not failed.
constexpr bool kCoreSpeaksTheUsersWay = true;

// Words that are the same in every language: units, sides, the link's ON
// and OFF, the form's captions named in a sentence, format names, and the
// fixture's file and channel names.
const QStringList kSameEverywhere{"MHz", "kHz", "Hz", "TX", "RX", "ON", "OFF", "Calculate", "CSV", "JSON", "HTML",
                                  "PDF", "csv", "json", "format", "zq", "Zq", "Ctrl"};

// The English words of text outside the catalogue's marks.
QStringList Unmarked(QString text)
{
    static const QRegularExpression marked(QStringLiteral("⟪[^⟪⟫]*⟫"));
    // The innermost first: a sentence can hold another in its placeholder.
    while (text.contains(marked))
        text.replace(marked, QStringLiteral(" "));
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    QStringList words;
    for (const QRegularExpressionMatch& m : word.globalMatch(text))
        if (!kSameEverywhere.contains(m.captured()))
            words << m.captured();
    return words;
}

// A widget's texts a user sees or hears: its text or title, its tool tip
// and its accessible name.
QStringList TextsOf(const QWidget* widget)
{
    QStringList texts{widget->accessibleName(), widget->toolTip()};
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        texts << label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        texts << button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        texts << group->title();
    texts.removeAll(QString());
    return texts;
}

// Every item of a menu bar, its submenus' included.
QStringList MenuTexts(const QList<QAction*>& actions)
{
    QStringList texts;
    for (const QAction* action : actions) {
        if (action->isSeparator())
            continue;
        texts << action->text() << action->toolTip();
        if (action->menu())
            texts << MenuTexts(action->menu()->actions());
    }
    texts.removeAll(QString());
    return texts;
}

} // namespace

class DesktopLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menusAreInTheCatalogue();
    void dockAfterARefusalIsInTheCatalogue();
    void sheetWindowIsInTheCatalogue();
    void savedCsvIsTheSameInEveryLanguageAndNumberFormat();
    void dockAndSheetWriteTheUsersSeparator();
    void paperIsTheUsersCountrys_data();
    void paperIsTheUsersCountrys();

private:
    void Speak(bool pseudo);
    // The form and the window opened anew for the user's number format.
    void Reopen(const TFormatSettings& numbers);
    // Fails on every English word outside the marks in texts; texts of
    // other rooms are listed until they speak the catalogue.
    void ExpectMarked(const QString& where, const QStringList& texts, bool others = false);
    sheetwindows::SheetWindow* OpenSheet(const QByteArray& rows);
    QByteArray SavedCsv(sheetwindows::SheetWindow* sheet);

    WindowFixture w;
    std::unique_ptr<shell::MainWindow> window;
    QTemporaryDir dir;
};

void DesktopLanguageTest::initTestCase()
{
    LoadSystemFormatSettings();
}

void DesktopLanguageTest::init()
{
    Speak(true);
    w.Open();
    window = std::make_unique<shell::MainWindow>(*w.Form(), &sheetwindows::SheetWindow::Open);
    window->ShowAsLeft();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void DesktopLanguageTest::cleanup()
{
    window.reset();
    w.CloseExpectingNoBoxes();
    Speak(false);
    FormatSettings = FullStopFormat();
}

void DesktopLanguageTest::Reopen(const TFormatSettings& numbers)
{
    window.reset();
    w.Close();
    FormatSettings = numbers;
    w.Open();
    window = std::make_unique<shell::MainWindow>(*w.Form(), &sheetwindows::SheetWindow::Open);
    window->ShowAsLeft();
}

void DesktopLanguageTest::Speak(bool pseudo)
{
    if (!pseudo) {
        language::SetProgramCatalogue(nullptr);
        return;
    }
    qputenv("LANGUAGE", "qps");
    const auto catalogue = language::UsersCatalogue(VEXLO_BUILD_LOCALE);
    QVERIFY2(catalogue && catalogue->Code() == "qps", "the pseudo-language's catalogue was not built");
    language::SetProgramCatalogue(catalogue);
}

void DesktopLanguageTest::ExpectMarked(const QString& where, const QStringList& texts, bool others)
{
    QStringList english;
    for (QString text : texts)
        // The fixture's folder, in the paths File > Open recent shows.
        if (const QStringList words = Unmarked(text.remove(dir.path())); !words.isEmpty())
            english << QStringLiteral("%1 [%2]").arg(text, words.join(u' '));
    if (others && !kCoreSpeaksTheUsersWay) {
        for (const QString& line : english)
            qInfo("%s, another room's, not in the catalogue yet: %s", qPrintable(where), qPrintable(line));
        return;
    }
    QVERIFY2(english.isEmpty(), qPrintable(where + QStringLiteral(":\n") + english.join(u'\n')));
}

sheetwindows::SheetWindow* DesktopLanguageTest::OpenSheet(const QByteArray& rows)
{
    const QString file = dir.filePath(QStringLiteral("zq.csv"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return nullptr;
    out.write("name,tx,rx\n" + rows);
    out.close();
    if (!window->OpenList(file))
        return nullptr;
    auto* sheet = qobject_cast<sheetwindows::SheetWindow*>(window->Sheets().back());
    if (!sheet->CurrentPlan()) {
        QSignalSpy planned(sheet, &sheetwindows::SheetWindow::Planned);
        if (!planned.wait(kPatience))
            return nullptr;
    }
    return sheet;
}

QByteArray DesktopLanguageTest::SavedCsv(sheetwindows::SheetWindow* sheet)
{
    const QString file = dir.filePath(QStringLiteral("saved.csv"));
    QString error;
    if (!sheet->Save(file, sheets::SheetFormat::Csv, &error))
        return "not saved: " + error.toUtf8();
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("not read");
}

void DesktopLanguageTest::menusAreInTheCatalogue()
{
    // A list opened once, so that Open recent has its items.
    QVERIFY(OpenSheet("Zq1,147.35,145.6\n"));
    const QStringList texts = MenuTexts(window->menuBar()->actions());
    QVERIFY(texts.size() >= 8);
    ExpectMarked(QStringLiteral("the main window's menus"), texts);
    // Every menu's & letters differ in the pseudo-language as in English.
    for (const QAction* title : window->menuBar()->actions()) {
        QString letters;
        for (const QAction* item : title->menu()->actions())
            if (const qsizetype at = item->text().indexOf(u'&'); at >= 0 && at + 1 < item->text().size())
                letters += item->text()[at + 1].toLower();
        for (const QChar letter : letters)
            QVERIFY2(letters.count(letter) == 1, qPrintable(title->text() + QStringLiteral(": ") + letters));
    }
}

void DesktopLanguageTest::dockAfterARefusalIsInTheCatalogue()
{
    QDockWidget* dock = window->Dock();
    ExpectMarked(QStringLiteral("the dock's title"), {dock->windowTitle()});
    const auto shown = [dock] {
        QStringList texts;
        for (const QWidget* widget : dock->findChildren<QWidget*>())
            // Its float and close buttons are Qt's, in Qt's own catalogue.
            if (widget->isVisible() && !QByteArray(widget->metaObject()->className()).startsWith("QDockWidget"))
                texts << TextsOf(widget);
        return texts;
    };
    // Before any answer: the dock's own words only.
    ExpectMarked(QStringLiteral("the dock before an answer"), shown());
    // 147.352 MHz is 2000 Hz off the 5 kHz grid: refused, with the nearest
    // channels and a board read.
    w.Type("Edit1", QStringLiteral("147.352"));
    w.Click("Button1");
    window->Dock()->findChild<QCheckBox*>()->setChecked(true);
    // The marks make every sentence longer, as a translation does: the
    // window still fits a 1366 x 768 screen.
    QCoreApplication::processEvents();
    const QSize least = window->minimumSizeHint().expandedTo(window->size());
    QVERIFY2(least.width() <= 1366 && least.height() <= 768,
             qPrintable(QStringLiteral("%1 x %2").arg(least.width()).arg(least.height())));
    QStringList own;
    for (const QWidget* widget : dock->findChildren<QWidget*>())
        if (widget->isVisible() && (qobject_cast<const QGroupBox*>(widget) || qobject_cast<const QCheckBox*>(widget)))
            own << TextsOf(widget);
    for (const char* heading : {"Explanation", "Board reading", "Read a board"})
        QVERIFY2(own.contains(language::QTr(heading)), heading);
    ExpectMarked(QStringLiteral("the dock's own words after a refusal"), own);
    ExpectMarked(QStringLiteral("the explanation after a refusal"), shown(), true);
}

void DesktopLanguageTest::sheetWindowIsInTheCatalogue()
{
    // One channel refused (147.352 MHz, off the 5 kHz grid), so that the
    // plan bar has sides still refused.
    sheetwindows::SheetWindow* sheet = OpenSheet("Zq1,147.35,145.6\nZq2,147.352,145.6\n");
    QVERIFY(sheet);
    QStringList own{sheet->windowTitle()};
    own << MenuTexts(sheet->menuBar()->actions());
    QStringList others;
    for (const QWidget* widget : sheet->findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        // The heading and the plan's headline are the sheets'; the buttons,
        // the status line and the names are the window's own.
        if (qobject_cast<const QLabel*>(widget))
            others << TextsOf(widget);
        else
            own << TextsOf(widget);
    }
    QVERIFY(own.contains(language::QTr("Use this setting")));
    ExpectMarked(QStringLiteral("the sheet window's own words"), own);
    ExpectMarked(QStringLiteral("the sheet's heading and plan"), others, true);
}

void DesktopLanguageTest::savedCsvIsTheSameInEveryLanguageAndNumberFormat()
{
    const QByteArray rows = "Zq1,147.35,145.6\nZq2,147.352,145.6\n";
    Speak(false);
    sheetwindows::SheetWindow* sheet = OpenSheet(rows);
    QVERIFY(sheet);
    const QByteArray english = SavedCsv(sheet);
    QVERIFY2(english.startsWith("line,name,"), english.constData());
    QVERIFY(english.contains("147.352"));
    sheet->close();
    for (const bool pseudo : {true, false}) {
        Speak(pseudo);
        // The form's entries written with a comma, as start-up would.
        Reopen(TFormatSettings{","});
        sheet = OpenSheet(rows);
        QVERIFY(sheet);
        QCOMPARE(SavedCsv(sheet), english);
        sheet->close();
    }
}

void DesktopLanguageTest::dockAndSheetWriteTheUsersSeparator()
{
    Speak(false);
    Reopen(TFormatSettings{","});
    // 147.352 MHz at 6.25 kHz: 23576.32 channels, refused.
    w.Select("RadioGroup2", 1);
    w.Type("Edit1", QStringLiteral("147,352"));
    w.Click("Button1");
    QStringList dock;
    for (const QLabel* label : window->Dock()->findChildren<QLabel*>())
        if (label->isVisible())
            dock << label->text();
    const QString said = dock.join(u'\n');
    // The reason, the nearest channels and what it was worked out for,
    // each in the user's numbers.
    for (const char* fact : {"147,352 MHz is off the 6,25 kHz channel grid", "147,35625 MHz above",
                             "Worked out for TX 147,352 MHz, 6,25 kHz spacing."})
        QVERIFY2(said.contains(QString::fromUtf8(fact)), qPrintable(said));
    sheetwindows::SheetWindow* sheet = OpenSheet("Zq1,147.35,145.6\n");
    QVERIFY(sheet);
    if (!kCoreSpeaksTheUsersWay) {
        qInfo("the dock's facts: %s", qPrintable(said));
        QSKIP("the sheets' heading and cards take no number format yet");
    }
    static const QRegularExpression fullStop(QStringLiteral("\\d\\.\\d"));
    QVERIFY2(!said.contains(fullStop), qPrintable(said));
    QVERIFY2(sheet->Text().contains(QStringLiteral("6,25")), qPrintable(sheet->Text()));
    QVERIFY2(!sheet->Text().contains(fullStop), qPrintable(sheet->Text()));
    // The plan bar's headline and the status line too.
    QStringList labels;
    for (const QLabel* label : sheet->findChildren<QLabel*>())
        if (label->isVisible())
            labels << label->text();
    QVERIFY2(labels.join(u'\n').contains(QStringLiteral(" kHz")), qPrintable(labels.join(u'\n')));
    QVERIFY2(!labels.join(u'\n').contains(fullStop), qPrintable(labels.join(u'\n')));
}

void DesktopLanguageTest::paperIsTheUsersCountrys_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    // Letter in the United States, Canada (in English and in French),
    // Mexico and the Philippines; A4 in the rest of Europe's and the
    // world's, Britain's and Brazil's included.
    for (const char* letter : {"en_US", "en_CA", "fr_CA", "es_MX", "en_PH", "es_CL"})
        QTest::newRow(letter) << QString::fromLatin1(letter) << QPageSize::Letter;
    for (const char* a4 : {"de_DE", "fi_FI", "en_GB", "pt_BR", "es_ES", "fr_FR", "C"})
        QTest::newRow(a4) << QString::fromLatin1(a4) << QPageSize::A4;
}

void DesktopLanguageTest::paperIsTheUsersCountrys()
{
    QFETCH(QString, locale);
    QFETCH(QPageSize::PageSizeId, paper);
    QCOMPARE(sheetwindows::PaperFor(QLocale(locale)), paper);
}

QTEST_MAIN(DesktopLanguageTest)
#include "test_desktop_language.moc"
