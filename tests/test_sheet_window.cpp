// SPDX-License-Identifier: MIT
//
// A channel list's sheet window on the desktop: it follows the form's
// choices, saves exactly what `vexlo-links sheet` writes for the same list
// and choices, and prints four channels to a page through QPrinter, read
// back with poppler's pdfinfo and pdftotext.
#include "WindowFixture.h"

#include "MainWindow.h"
#include "SheetWindow.h"

#include <QAccessible>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <unistd.h>

using namespace vexlo;

namespace {

// Nine channels, among them a name that looks like markup and a side that
// is refused: three pages of four cards on A4 and on Letter.
const QString kChirp = QStringLiteral(VEXLO_WEB_LISTS "/chirp.csv");

// numbers: the LC_NUMERIC the program runs under, where not the test's.
QByteArray Run(const QString& program, const QStringList& arguments, const QString& numbers = {})
{
    QProcess process;
    if (!numbers.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("LC_ALL"));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        environment.insert(QStringLiteral("LC_NUMERIC"), numbers);
        process.setProcessEnvironment(environment);
    }
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        process.kill();
    return process.readAllStandardOutput();
}

int Pages(const QString& pdf)
{
    const QString info = QString::fromUtf8(Run(QStringLiteral("pdfinfo"), {pdf}));
    const qsizetype at = info.indexOf(QStringLiteral("Pages:"));
    return at < 0 ? -1 : info.mid(at + 6).section(u'\n', 0, 0).trimmed().toInt();
}

QByteArray Read(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(not written)");
}

} // namespace

class SheetWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void savesWhatVexloLinksWrites_data();
    void savesWhatVexloLinksWrites();
    void followsTheFormUnderACommaLocale();
    void showsNamesAsText();
    void showsEachClubExport_data();
    void showsEachClubExport();
    void showsTurningMarksEscaped();
    void actionsWaitForASheet();
    void plansTheListAndUsesItsSetting();
    void printsFourChannelsToAPage_data();
    void printsFourChannelsToAPage();

private:
    sheetwindows::SheetWindow* Open(const QString& file);

    WindowFixture w;
    std::unique_ptr<shell::MainWindow> window;
    QTemporaryDir dir;
};

void SheetWindowTest::initTestCase()
{
    LoadSystemFormatSettings();
}

void SheetWindowTest::init()
{
    w.Open();
    window = std::make_unique<shell::MainWindow>(*w.Form(), &sheetwindows::SheetWindow::Open);
}

void SheetWindowTest::cleanup()
{
    window.reset();
    FormatSettings.DecimalSeparator = ".";
    w.CloseExpectingNoBoxes();
}

sheetwindows::SheetWindow* SheetWindowTest::Open(const QString& file)
{
    window->OpenList(file);
    return window->Sheets().empty() ? nullptr : qobject_cast<sheetwindows::SheetWindow*>(window->Sheets().back());
}

void SheetWindowTest::savesWhatVexloLinksWrites_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("cliFormat");

    const QString excel = QStringLiteral(VEXLO_LISTS "/excel-semicolon-windows-1252.csv");
    using F = sheets::SheetFormat;
    QTest::newRow("HTML") << kChirp << int(F::Html) << "html";
    QTest::newRow("CSV") << kChirp << int(F::Csv) << "csv";
    QTest::newRow("JSON") << kChirp << int(F::Json) << "json";
    QTest::newRow("text") << kChirp << int(F::Text) << "text";
    QTest::newRow("HTML, Windows-1252") << excel << int(F::Html) << "html";
    QTest::newRow("JSON, Windows-1252") << excel << int(F::Json) << "json";
}

void SheetWindowTest::savesWhatVexloLinksWrites()
{
    QFETCH(QString, list);
    QFETCH(int, format);
    QFETCH(QString, cliFormat);
    sheetwindows::SheetWindow* sheet = Open(list);
    QVERIFY(sheet);
    const QString saved = dir.filePath(QStringLiteral("saved"));
    // The form's start-up choices, then others: the sheet follows them.
    QVERIFY(sheet->Save(saved, sheets::SheetFormat(format)));
    QCOMPARE(Read(saved), Run(QStringLiteral(VEXLO_LINKS), {"sheet", list, "--spacing", "5", "--if", "21.4",
                                                            "--crystal", "5.12", "--format", cliFormat}));
    w.Select("RadioGroup2", 3);
    w.Select("RadioGroup3", 2);
    w.Select("RadioGroup1", 1);
    w.Type("Edit3", "10.7");
    QVERIFY(sheet->Save(saved, sheets::SheetFormat(format)));
    QCOMPARE(Read(saved), Run(QStringLiteral(VEXLO_LINKS), {"sheet", list, "--spacing", "12.5", "--if", "10.7",
                                                            "--below", "--crystal", "12.8", "--format", cliFormat}));
}

void SheetWindowTest::followsTheFormUnderACommaLocale()
{
    // The form reads and writes with the user's comma; a saved HTML sheet
    // writes its figures with it too, as vexlo-links does under a comma's
    // LC_NUMERIC (Odd's TX, 147.952 + 0.6, is read back as written), and
    // the form keeps its comma after making one.
    // (Typing shows the form's own error box for the stored "147.950".)
    FormatSettings.DecimalSeparator = ",";
    w.Type("Edit3", "10,7");
    w.catcher.Take();
    sheetwindows::SheetWindow* sheet = Open(kChirp);
    QVERIFY(sheet);
    const QString saved = dir.filePath(QStringLiteral("comma.html"));
    QVERIFY(sheet->Save(saved, sheets::SheetFormat::Html));
    const QByteArray html = Read(saved);
    for (const char* figure : {"IF 10,7 MHz", "RX 147,952 MHz", "147,955 MHz (oscillator 158,655 MHz) above"})
        QVERIFY2(html.contains(figure), figure);
    QVERIFY(!html.contains("147.95"));
    // The same bytes as vexlo-links's HTML under a comma's LC_NUMERIC, once
    // its sheet takes the user's numbers (until then it writes full stops).
    const QByteArray command = Run(QStringLiteral(VEXLO_LINKS), {"sheet", kChirp, "--if", "10.7", "--crystal", "5.12",
                                                                 "--format", "html"}, QStringLiteral("de_DE.UTF-8"));
    if (command.contains("IF 10,7 MHz"))
        QCOMPARE(html, command);
    else
        qInfo("vexlo-links sheet writes full stops under a comma's LC_NUMERIC: not compared");
    w.Type("Edit2", "147,95");
    QCOMPARE(w.Text("Edit4"), "158,65 MHz");
    // An IF that is no number leaves nothing to print or save.
    w.Type("Edit3", "10.7");
    QVERIFY(!sheet->Data());
    QVERIFY(!sheet->Save(saved, sheets::SheetFormat::Html));
    const QString status = sheet->findChild<QLabel*>()->text();
    QCOMPARE(status, "The IF is not a number: '10.7' is not a valid floating point value.");
    w.catcher.Take(); // the form's own error boxes for the typed texts
}

void SheetWindowTest::showsNamesAsText()
{
    sheetwindows::SheetWindow* sheet = Open(kChirp);
    QVERIFY(sheet);
    QCOMPARE(sheet->windowTitle(), "Link sheet \u2014 chirp.csv");
    const QString text = sheet->Text();
    QVERIFY2(text.contains("<script>alert(1)</script> &amp; line 4"), qPrintable(text));
    // The count once, under the heading, and not again in the status line.
    QCOMPARE(text.count("9 channels"), 1);
    // 147.952 + 0.6: both sides of Odd are off the grid by 2000 Hz.
    QVERIFY(text.contains("TX 148.552 MHz\nTX not available"));
    QCOMPARE(sheet->findChild<QLabel*>()->text(), "");
    for (const char* name : {"Print\u2026", "Print preview\u2026", "Save\u2026"}) {
        const auto buttons = sheet->findChildren<QPushButton*>();
        QVERIFY(std::any_of(buttons.begin(), buttons.end(),
                            [&](QPushButton* b) { return b->accessibleName() == QString::fromUtf8(name); }));
    }
}

void SheetWindowTest::showsEachClubExport_data()
{
    const QString kDigital = QStringLiteral("left out: a digital channel (DMR)");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QStringList>("cards"); // each card's first line, in file order
    QTest::addColumn<QStringList>("following");
    // The same files and channels as test_club_lists, worked by hand there.
    QTest::newRow("RT Systems") << "rt-systems.csv" << "5 channels, 1 row not read; read as an RT Systems export."
                                << QStringList{"North line 2", "Link line 3", "Calling line 4", "Cross line 5",
                                               "Far line 7"}
                                << QStringList{"Rows not read",
                                               "Line 6, Transmit Frequency: 145.2 MHz disagrees with Offset "
                                               "Frequency '600 kHz' and Offset Direction 'Minus', which give 145.1 MHz"};
    QTest::newRow("AnyTone") << "anytone-channel.csv"
                             << "3 channels; read as an AnyTone CPS export; 2 digital channels left out."
                             << QStringList{"Club FM line 2", "Mixed, A line 4", "Marine 16 line 6"}
                             << QStringList{"Channels left out", "Line 3, DMR TG 9: " + kDigital,
                                            "Line 5, Mixed D: " + kDigital};
    QTest::newRow("OpenGD77") << "opengd77-channels.csv"
                              << "3 channels; read as an OpenGD77 CPS export; 1 digital channel left out."
                              << QStringList{"Club FM line 2", "Airband line 4", "Split line 5"}
                              << QStringList{"Channels left out", "Line 3, Hotspot: " + kDigital};
    QTest::newRow("KG-UV Commander") << "kg-uv-commander.csv" << "3 channels; read as a KG-UV Commander export."
                                     << QStringList{"Relay line 2", "Weather line 3", "Simplex line 4"}
                                     << QStringList{};
    QTest::newRow("CHIRP with Mode") << "chirp-modes.csv" << "2 channels; 2 digital channels left out."
                                     << QStringList{"Rep north line 2", "Listen line 5"}
                                     << QStringList{"Channels left out",
                                                    "Line 3, D-STAR: left out: a digital channel (D-STAR)",
                                                    "Line 4, Fusion: left out: a digital channel (C4FM)"};
    QTest::newRow("qdmr") << "qdmr-codeplug.yaml"
                          << "3 channels; read as a qdmr codeplug; 1 digital channel left out."
                          << QStringList{"Club FM line 18", "Marine 16 line 40", "Split line 47"}
                          << QStringList{"Channels left out", "Line 29, DMR TG 9: " + kDigital};
}

void SheetWindowTest::showsEachClubExport()
{
    QFETCH(QString, file);
    QFETCH(QString, summary);
    QFETCH(QStringList, cards);
    QFETCH(QStringList, following);
    sheetwindows::SheetWindow* sheet = Open(QStringLiteral(VEXLO_LISTS "/clubs/") + file);
    QVERIFY(sheet);
    // The heading says what was read, its count and its note each on a
    // line of their own; the status line says nothing more.
    QCOMPARE(sheet->findChild<QLabel*>()->text(), "");
    const QString count = summary.section(u';', 0, 0).section(u',', 0, 0).remove(u'.');
    const QString note = summary.section(u';', 1).chopped(1).trimmed();
    const QString text = sheet->Text();
    QVERIFY2(text.contains("\nNote: " + note + "\n"), qPrintable(text));
    const auto labels = sheet->findChildren<QLabel*>();
    QVERIFY(std::any_of(labels.begin(), labels.end(),
                        [&](const QLabel* label) { return label->text().startsWith(count); }));
    QVERIFY(std::any_of(labels.begin(), labels.end(),
                        [&](const QLabel* label) { return label->text() == "Note: " + note; }));
    const auto* view = sheet->findChild<QAbstractItemView*>();
    QVERIFY(view);
    QStringList shown;
    for (int row = 0; row < static_cast<int>(cards.size()); ++row)
        shown << view->model()->index(row, 0).data(Qt::AccessibleTextRole).toString().section(u'\n', 0, 0);
    QCOMPARE(shown, cards);
    // The digital channels follow the cards and the rows not read.
    QStringList after;
    for (int row = static_cast<int>(cards.size()); row < view->model()->rowCount(); ++row)
        after << view->model()->index(row, 0).data(Qt::AccessibleTextRole).toString();
    QCOMPARE(after, following);
}

void SheetWindowTest::showsTurningMarksEscaped()
{
    // A right-to-left override in a name would turn "line 2" after it
    // around; the card shows it as \u202e, and a screen reader reads the same.
    const QString file = dir.filePath(QStringLiteral("marks.csv"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("name,tx,rx\nClub 2\xe2\x80\xaeNORTH,,145.5\n");
    out.close();
    sheetwindows::SheetWindow* sheet = Open(file);
    QVERIFY(sheet);
    const auto* view = sheet->findChild<QAbstractItemView*>();
    QVERIFY(view && view->model()->rowCount() == 1);
    const QString card = view->model()->index(0, 0).data(Qt::AccessibleTextRole).toString();
    QVERIFY2(card.startsWith(QStringLiteral("Club 2\\u202eNORTH line 2\n")), qPrintable(card));
    QVERIFY(!sheet->Text().contains(QChar(0x202e)));
}

void SheetWindowTest::actionsWaitForASheet()
{
    sheetwindows::SheetWindow* sheet = Open(kChirp);
    QVERIFY(sheet);
    const QStringList names{"Print\u2026", "Print preview\u2026", "Save\u2026"};
    const auto states = [&] {
        // Each action as the menu has it, and its button.
        QList<bool> enabled;
        for (const QString& name : names) {
            for (QAction* action : sheet->findChildren<QAction*>())
                if (action->text() == name)
                    enabled << action->isEnabled();
            for (QPushButton* button : sheet->findChildren<QPushButton*>())
                if (button->accessibleName() == name)
                    enabled << button->isEnabled();
        }
        return enabled;
    };
    QCOMPARE(states(), QList<bool>(6, true));
    // While the IF is no number there is no sheet: menu, button and
    // shortcut are off alike, and a save says why rather than nothing.
    w.Type("Edit3", "abc");
    w.catcher.Take();
    QCOMPARE(states(), QList<bool>(6, false));
    const QString why = "The IF is not a number: 'abc' is not a valid floating point value.";
    QCOMPARE(sheet->findChild<QLabel*>()->text(), why);
    QString error;
    QVERIFY(!sheet->Save(dir.filePath(QStringLiteral("none.html")), sheets::SheetFormat::Html, &error));
    QCOMPARE(error, why);
    QVERIFY(!sheet->SavePdf(dir.filePath(QStringLiteral("none.pdf")), &error));
    QCOMPARE(error, why);
    w.Type("Edit3", "21.4");
    QCOMPARE(states(), QList<bool>(6, true));
    // A folder that is gone: the system's own words.
    QVERIFY(!sheet->Save(dir.filePath(QStringLiteral("gone/sheet.html")), sheets::SheetFormat::Html, &error));
    QCOMPARE(error, "No such file or directory");
    // A folder that cannot be written to, as the system says it. The
    // superuser may write to any folder of its own, but not into /sys.
    const QString readOnly = dir.filePath(QStringLiteral("read-only"));
    QVERIFY(QDir().mkdir(readOnly, QFile::ReadOwner | QFile::ExeOwner));
    const QString folder = geteuid() == 0 ? QStringLiteral("/sys") : readOnly;
    QVERIFY(!sheet->Save(folder + QStringLiteral("/sheet.csv"), sheets::SheetFormat::Csv, &error));
    QCOMPARE(error, "Permission denied");
}

void SheetWindowTest::plansTheListAndUsesItsSetting()
{
    // 145.5125 MHz, TX and RX: on the 12.5 and 6.25 kHz grids only, and so,
    // with the IF of 21.4 MHz, its oscillator too, above and below.
    const QString file = dir.filePath(QStringLiteral("plan.csv"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("name,tx,rx\nC,145.5125,145.5125\n");
    out.close();
    sheetwindows::SheetWindow* sheet = Open(file);
    QVERIFY(sheet);
    QSignalSpy planned(sheet, &sheetwindows::SheetWindow::Planned);
    QVERIFY(planned.count() == 1 || planned.wait(60000));
    QLabel* headline = nullptr;
    for (auto* label : sheet->findChildren<QLabel*>())
        if (label->text().startsWith(QLatin1String("Every channel")))
            headline = label;
    QVERIFY(headline);
    QCOMPARE(headline->text(), "Every channel can be set with: 12.5 kHz, oscillator above, crystal 12.8MHz; 12.5 kHz, "
                               "oscillator below, crystal 12.8MHz\nEvery channel could also be set at a spacing no "
                               "crystal supports: 6.25 kHz, oscillator above; 6.25 kHz, oscillator below.");
    QCOMPARE(QAccessible::queryAccessibleInterface(headline)->text(QAccessible::Name), headline->text());
    // The button clicks the form's 12.5 kHz, above and 12.8 MHz, as a user
    // would: the advisory and the oscillator box follow, and the sheet.
    QPushButton* use = nullptr;
    for (auto* button : sheet->findChildren<QPushButton*>())
        if (button->text() == QLatin1String("Use this setting"))
            use = button;
    QVERIFY(use && use->isEnabled());
    QTest::mouseClick(use, Qt::LeftButton);
    QCOMPARE(w.Find<TRadioGroup>("RadioGroup2")->ItemIndex(), 3);
    QCOMPARE(w.Find<TRadioGroup>("RadioGroup1")->ItemIndex(), 0);
    QCOMPARE(w.Find<TRadioGroup>("RadioGroup3")->ItemIndex(), 2);
    QCOMPARE(w.Find<TPanel>("Panel1")->Caption(), "Spacing OK");
    QCOMPARE(w.Text("Edit4"), "169.35 MHz"); // 147.95 + 21.4, the stored RX box
    QVERIFY(sheet->Data()->settings.spacing == Spacing::kHz12_5);
    QVERIFY(sheet->Text().contains("RX approved") && !sheet->Text().contains("not available"));
}

void SheetWindowTest::printsFourChannelsToAPage_data()
{
    QTest::addColumn<QPageSize::PageSizeId>("page");
    QTest::newRow("A4") << QPageSize::A4;
    QTest::newRow("Letter") << QPageSize::Letter;
}

void SheetWindowTest::printsFourChannelsToAPage()
{
    QFETCH(QPageSize::PageSizeId, page);
    sheetwindows::SheetWindow* sheet = Open(kChirp);
    QVERIFY(sheet);
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(page));
    sheet->PrintTo(printer);
    QCOMPARE(Pages(pdf), 3);
    const QString text = QString::fromUtf8(Run(QStringLiteral("pdftotext"), {"-layout", pdf, "-"}));
    // Page one: the heading and Rep north .. Odd; page three: Ten alone.
    const QStringList pages = text.split(u'\f');
    QVERIFY2(pages[0].contains("Rep north") && pages[0].contains("Odd") && !pages[0].contains("Listen"),
             qPrintable(pages[0]));
    QVERIFY(pages[2].contains("Ten") && !pages[2].contains("Two"));
    QVERIFY(text.contains("<script>alert(1)</script> &amp;"));
    QVERIFY(text.contains("TX not available"));
    // Under the title, what vexlo-links's plan of the list says first, as
    // the saved sheet carries it: the most a setting sets, whose refused
    // sides the cards show.
    QString best = QJsonDocument::fromJson(Run(QStringLiteral(VEXLO_LINKS),
                                               {"plan", kChirp, "--if", "21.4", "--format", "json"}))
                       .object()["headline"][0].toString();
    QVERIFY2(best.startsWith("No setting sets every channel. The most is "), qPrintable(best));
    best.replace(QLatin1String(" Still refused:"), QString());
    QVERIFY2(pages[0].simplified().contains(best), qPrintable(pages[0]));
    // Saved as PDF, the same pages.
    const QString saved = dir.filePath(QStringLiteral("saved.pdf"));
    QVERIFY(sheet->SavePdf(saved));
    QCOMPARE(Pages(saved), 3);
}

QTEST_MAIN(SheetWindowTest)
#include "test_sheet_window.moc"
