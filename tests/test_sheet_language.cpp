// SPDX-License-Identifier: MIT
//
// A sheet and a plan in another language, and as data in every language:
// under the tests' pseudo-language, where every sentence the catalogue says
// comes back inside ⟪ ⟫, the text and HTML sheets' headings, their rows not
// read and the plan's text hold no English word outside the marks (units,
// TX and RX, link names and the list's own names aside); the CSV and JSON of
// the same sheet and plan are byte for byte the English ones; and a text
// sheet and plan handed a decimal comma write their figures and spacing
// items with it, as the form shows them.
#include "Gettext.h"
#include "Language.h"
#include "SheetDocument.h"
#include "SheetFile.h"
#include "Writers.h"

#include <QRegularExpression>
#include <QtTest>

using namespace vexlo;
using namespace vexlo::sheets;

namespace {

// H at 420 MHz needs N past the ten N links, X transmits 2500 Hz off the
// 5 kHz grid, R receives only, and the row "Bad" is not read (its TX is no
// number), so the plan has refused sides of two kinds and a row not read.
constexpr std::string_view kPlain = "name,tx,rx\n"
                                    "A1,145.5,145.5\n"
                                    "X,145.5025,145.6\n"
                                    "H,420,145.505\n"
                                    "R,,145.55\n"
                                    "Bad,abc,145.5\n";

// An RT Systems export in Windows-1252 (the 0xE9 of "C\xE9"), a row whose
// direction is none RT Systems writes, and a CHIRP export with a DMR
// channel: the heading's three notes and a channel left out.
constexpr std::string_view kRt = ",Receive Frequency,Transmit Frequency,Offset Frequency,Offset Direction,Name\n"
                                 "1,145.60000,145.00000,600 kHz,Minus,C\xE9\n"
                                 "2,145.50000,,,Sideways,C2\n";
constexpr std::string_view kChirp = "Location,Name,Frequency,Duplex,Offset,Mode\n"
                                    "0,C1,145.600000,-,0.600000,FM\n"
                                    "1,C2,145.500000,,0.000000,DMR\n"
                                    "2,C3,145.500000,sideways,0.000000,FM\n";

const Settings kFive{.spacing = Spacing::kHz5, .ifMHz = 21.4, .side = OscillatorSide::Above, .crystal = Crystal::MHz5_12};

// The words that stay as they are in every language.
const QStringList kKept{"MHz", "kHz", "Hz", "RX", "TX", "Bad", "C2", "C3"};

// What is left of a text once everything inside ⟪ ⟫ is taken out, marks
// within marks too (a sentence filled with another).
QString Unmarked(const QString& text)
{
    QString left;
    int depth = 0;
    for (const QChar c : text) {
        if (c == u'⟪')
            ++depth;
        else if (c == u'⟫')
            depth = std::max(0, depth - 1);
        else if (depth == 0)
            left += c;
    }
    return left;
}

// The English words outside the marks: two letters or more, kept ones aside.
QStringList EnglishWords(const QString& text)
{
    QStringList words;
    static const QRegularExpression kWord(QStringLiteral("[A-Za-z]{2,}"));
    for (const auto& match : kWord.globalMatch(Unmarked(text)))
        if (!kKept.contains(match.captured()))
            words << match.captured();
    return words;
}

// An HTML part's text without its markup.
QString HtmlText(const QString& html)
{
    QString text = html;
    text.remove(QRegularExpression(QStringLiteral("<style>.*</style>"),
                                   QRegularExpression::DotMatchesEverythingOption));
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return text;
}

QString Between(const QString& text, const QString& from, const QString& to)
{
    const qsizetype start = text.indexOf(from);
    const qsizetype end = text.indexOf(to, start);
    return start < 0 || end < 0 ? QString() : text.mid(start, end - start);
}

SheetDocument Document(std::string_view list)
{
    return DocumentOf(list, kFive);
}

std::string SheetIn(const SheetDocument& document, SheetFormat format, const HumanOptions& options = {})
{
    std::string out;
    WriteSheet(document, format, [&out](std::string_view piece) { out += piece; }, options);
    return out;
}

std::string PlanIn(const Plan& plan, PlanFormat format, const HumanOptions& options = {})
{
    std::string out;
    WritePlan(plan, format, "list.csv", [&out](std::string_view piece) { out += piece; }, options);
    return out;
}

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

class SheetLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void init() { language::SetProgramCatalogue(Pseudo()); }
    void cleanup() { language::SetProgramCatalogue(nullptr); }

    void textSheetIsMarked_data()
    {
        // A row's message inside a marked sentence is marked itself; the
        // form's own message stays in its words.
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("plain") << QString::fromLatin1(kPlain.data(), kPlain.size())
                               << QStringList{"⟪line 6, tx: 'abc' is not a valid floating point value.⟫"};
        QTest::newRow("RT Systems") << QString::fromLatin1(kRt.data(), kRt.size())
                                    << QStringList{"⟪line 3, Offset Direction: ⟪unknown offset direction 'Sideways'",
                                                   "⟪Note: ⟪read as an RT Systems export⟫⟫",
                                                   "⟪Note: ⟪the list is not UTF-8: read as Windows-1252 text⟫⟫"};
        QTest::newRow("CHIRP") << QString::fromLatin1(kChirp.data(), kChirp.size())
                               << QStringList{"⟪line 4, Duplex: ⟪unknown duplex 'sideways'",
                                              "⟪line 3, C2: ⟪left out: a digital channel (DMR)⟫⟫",
                                              "⟪Note: ⟪1 digital channel left out⟫⟫"};
    }
    void textSheetIsMarked()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, said);
        const QByteArray bytes = list.toLatin1();
        const SheetDocument document = Document(std::string_view(bytes.constData(), bytes.size()));
        const QString text = Q(SheetIn(document, SheetFormat::Text));
        for (const QString& part : said)
            QVERIFY2(text.contains(part), qPrintable(part));
        const QStringList lines = text.split(u'\n');
        // The heading down to the column headings, and the rows not read
        // and left out after the last card (they begin with a line's mark).
        for (const QString& line : lines)
            if (!line.startsWith(u' ') && !line.contains(u'|') && !line.contains(QStringLiteral(" 145.")))
                QVERIFY2(EnglishWords(line).isEmpty(), qPrintable(line));
        QVERIFY(lines.front().startsWith(QStringLiteral("⟪Link sheet: ")));
    }

    void htmlSheetIsMarked()
    {
        for (const std::string_view list : {kPlain, kRt, kChirp}) {
            const QString html = QString::fromStdString(SheetIn(Document(list), SheetFormat::Html));
            const QString heading = HtmlText(Between(html, "<header>", "</header>"));
            QVERIFY(!heading.isEmpty());
            QVERIFY2(EnglishWords(heading).isEmpty(), qPrintable(heading + " | " + EnglishWords(heading).join(' ')));
            const QString errors = HtmlText(Between(html, "<section class=\"errors\">", "</body>"));
            QVERIFY(!errors.isEmpty());
            QVERIFY2(EnglishWords(errors).isEmpty(), qPrintable(errors + " | " + EnglishWords(errors).join(' ')));
            QVERIFY(html.contains(QStringLiteral("<html lang=\"qps\">")));
        }
    }

    void planTextIsMarked()
    {
        const SheetDocument document = Document(kPlain);
        const QString text = Q(PlanIn(*document.PlanResult(), PlanFormat::Text));
        for (const QString& line : text.split(u'\n'))
            QVERIFY2(EnglishWords(line).isEmpty(), qPrintable(line + " | " + EnglishWords(line).join(' ')));
        // The refused sides are there, each in its own words.
        QVERIFY(text.contains(QStringLiteral("⟪line 3, X, TX: ⟪off the 5 kHz grid by 2500 Hz⟫⟫")));
        QVERIFY(text.contains(QStringLiteral("⟪needs N = 1312, past the ten N links⟫")));
    }

    // Data are the same bytes in every language: read and written in the
    // pseudo-language, and in English.
    void dataStayEnglish()
    {
        for (const std::string_view list : {kPlain, kRt, kChirp}) {
            const SheetDocument said = Document(list);
            const std::string sheetCsv = SheetIn(said, SheetFormat::Csv);
            const std::string sheetJson = SheetIn(said, SheetFormat::Json);
            const std::string planCsv = PlanIn(*said.PlanResult(), PlanFormat::Csv);
            const std::string planJson = PlanIn(*said.PlanResult(), PlanFormat::Json);
            QVERIFY(Q(SheetIn(said, SheetFormat::Text)).contains(u'⟪'));
            language::SetProgramCatalogue(nullptr);
            const SheetDocument english = Document(list);
            QCOMPARE(sheetCsv, SheetIn(english, SheetFormat::Csv));
            QCOMPARE(sheetJson, SheetIn(english, SheetFormat::Json));
            QCOMPARE(planCsv, PlanIn(*english.PlanResult(), PlanFormat::Csv));
            QCOMPARE(planJson, PlanIn(*english.PlanResult(), PlanFormat::Json));
            language::SetProgramCatalogue(Pseudo());
            // No sentence of the data was said in the pseudo-language.
            QVERIFY(!Q(sheetJson + sheetCsv + planCsv + planJson).contains(u'⟪'));
        }
    }

    // A decimal comma in the text sheet and plan: the figures, the IF, the
    // spacing items and the crystal's caption as the form shows them, and
    // the full stop where no format is passed.
    void commaFormat()
    {
        language::SetProgramCatalogue(nullptr);
        const HumanOptions comma{.numbers = TFormatSettings{","}};
        const SheetDocument document = Document("name,tx,rx\nP,147.35,147.35\n");
        const std::string text = SheetIn(document, SheetFormat::Text, comma);
        QVERIFY2(text.find("TX   147,35") != std::string::npos, text.c_str());
        QVERIFY(text.find("5 kHz spacing, IF 21,4 MHz, oscillator above, crystal 5,12MHz: Spacing OK") !=
                std::string::npos);
        QVERIFY(text.find("147.35") == std::string::npos);
        QVERIFY(SheetIn(document, SheetFormat::Text).find("TX   147.35") != std::string::npos);
        const std::string html = SheetIn(document, SheetFormat::Html, comma);
        QVERIFY(html.find("TX 147,35 MHz") != std::string::npos);
        const std::string plan = PlanIn(*document.PlanResult(), PlanFormat::Text, comma);
        QVERIFY2(plan.find("6,25 kHz") != std::string::npos, plan.c_str());
        QVERIFY(plan.find("IF 21,4 MHz") != std::string::npos);
        QVERIFY(plan.find("12,8MHz") != std::string::npos);
        // CSV keeps the full stop whatever it is handed.
        QVERIFY(SheetIn(document, SheetFormat::Csv, comma).find("147.35") != std::string::npos);
    }

private:
    static std::shared_ptr<const language::Catalogue> Pseudo()
    {
        qputenv("LANGUAGE", "qps");
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
        qputenv("LANG", "en_US.UTF-8");
        auto catalogue = language::UsersCatalogue(VEXLO_BUILD_LOCALE);
        if (!catalogue)
            qFatal("no pseudo-language catalogue in %s", VEXLO_BUILD_LOCALE);
        return catalogue;
    }
};

QTEST_GUILESS_MAIN(SheetLanguageTest)
#include "test_sheet_language.moc"
