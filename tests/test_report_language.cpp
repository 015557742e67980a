// SPDX-License-Identifier: MIT
//
// The reports' words in another language: under the pseudo-language every
// sentence of a refusal, the nearest channels, the facts, the text report,
// the chart and the answer notes is inside the marks, and no English word
// is left between them or in a placeholder's value; the board reading still
// splits its TX and RX rows with every label translated; JSON and CSV stay
// English byte for byte.
#include "AnswerNotes.h"
#include "Csv.h"
#include "Gettext.h"
#include "JsonReport.h"
#include "ReportFields.h"
#include "TextTable.h"
#include "Why.h"

#include <QtTest>

#include <fstream>
#include <regex>
#include <set>

using namespace vexlo;
using namespace vexlo::reports;

namespace {

const std::string kOpen = "\u27ea";
const std::string kClose = "\u27eb";

// The words of the text outside every ⟪ ⟫, nested or not.
std::vector<std::string> WordsOutsideMarks(const std::string& text)
{
    std::string outside;
    int depth = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, kOpen.size(), kOpen) == 0) {
            ++depth;
            i += kOpen.size();
        } else if (text.compare(i, kClose.size(), kClose) == 0) {
            --depth;
            i += kClose.size();
        } else {
            outside += depth == 0 ? text[i] : ' ';
            ++i;
        }
    }
    std::vector<std::string> words;
    const std::regex word("[A-Za-z]+[0-9]*");
    for (auto it = std::sregex_iterator(outside.begin(), outside.end(), word); it != std::sregex_iterator(); ++it)
        words.push_back(it->str());
    return words;
}

// What may stand outside the marks: units, link names and the counters' names.
bool MayStandAlone(const std::string& word)
{
    static const std::set<std::string> kNames{"MHz", "kHz", "Hz", "N", "A"};
    return kNames.count(word) || std::regex_match(word, std::regex("[AN][0-9]"));
}

// A catalogue from the template with every sentence in capitals, the
// placeholders kept: a small English word left in a text was never looked
// up, even where it stands inside another sentence as a placeholder's value.
std::shared_ptr<const language::Catalogue> CapitalsCatalogue(const std::string& templatePath)
{
    std::ifstream in(templatePath);
    const auto quoted = [](const std::string& line) {
        std::string text;
        const std::size_t from = line.find('"') + 1;
        for (std::size_t i = from; i + 1 < line.size(); ++i) {
            if (line[i] == '\\' && i + 2 < line.size()) {
                const char next = line[++i];
                text += next == 'n' ? '\n' : next;
            } else {
                text += line[i];
            }
        }
        return text;
    };
    const auto capitals = [](std::string text) {
        for (std::size_t i = 0; i < text.size(); ++i)
            if (i == 0 || text[i - 1] != '%')
                text[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
        return text;
    };
    std::vector<language::Entry> entries;
    std::string context;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("msgctxt ", 0) == 0) {
            context = quoted(line);
        } else if (line.rfind("msgid ", 0) == 0) {
            entries.push_back({context, quoted(line), {capitals(quoted(line))}});
            context.clear();
        } else if (line.rfind("msgid_plural ", 0) == 0 && !entries.empty()) {
            entries.back().forms.push_back(capitals(quoted(line)));
        }
    }
    return language::TableCatalogue("qpc", std::move(entries));
}

// Lowercase letters outside the units: English that was not looked up.
bool HasLowercase(std::string text)
{
    // The form's button, named by its own caption, stays English too.
    text = std::regex_replace(text, std::regex("MHz|kHz|Hz|Calculate [TR]X"), "");
    return std::regex_search(text, std::regex("[a-z]"));
}

const TFormatSettings kComma{","};

// The N links all ON and the A links OFF: N = 0, A = 63, which no 64/65
// divider can count.
LinkStore CannotDivide()
{
    LinkStore store{};
    store.fill(kLinkOff);
    for (int bit = 0; bit < kNLinks; ++bit)
        store[static_cast<std::size_t>(kALinks + bit)] = kLinkOn;
    return store;
}

LinkQuestion Tx(double mhz, int spacing = 0)
{
    return {.rx = false, .mhz = mhz, .spacingIndex = spacing};
}
LinkQuestion Rx(double mhz, int side, std::optional<int> crystal = {})
{
    return {.rx = true, .mhz = mhz, .spacingIndex = 0, .ifMHz = 21.4, .oscillatorIndex = side, .crystalIndex = crystal};
}

// The human texts of every kind these rooms say, in the current language.
std::vector<std::pair<std::string, std::string>> HumanTexts()
{
    std::vector<std::pair<std::string, std::string>> texts;
    const auto add = [&](const std::string& what, const std::string& text) { texts.push_back({what, text}); };
    const std::vector<std::pair<const char*, LinkQuestion>> questions{
        {"TX off the grid", Tx(147.3512)},
        {"RX off the grid, oscillator below", Rx(147.9512, kOscillatorBelow)},
        {"RX approved, crystal refused", Rx(147.95, kOscillatorAbove, 1)},
        {"TX out of reach", Tx(-3)},
        {"TX needing N past 1023", Tx(400)},
        {"TX approved", Tx(147.35)},
    };
    for (const auto& [what, question] : questions) {
        const Explanation e = Explain(question);
        const Why why = WhyOf(e, kComma);
        add(std::string(what) + ": reason", why.reason);
        for (const NearestChannel& nearest : why.nearest)
            add(std::string(what) + ": nearest", nearest.label);
        for (const std::string& fact : why.facts)
            add(std::string(what) + ": fact", fact);
        add(std::string(what) + ": text report", TextOf(e, kComma));
        add(std::string(what) + ": chart", ChartTextHeader(question.rx) + ChartTextLine(e, "1", kComma));
    }
    const LinkStore answer = Explain(Tx(147.35)).links;
    LinkStore ticks = answer;
    ticks[0] = ticks[0] == kLinkOn ? kLinkOff : kLinkOn;
    ticks[7] = ticks[7] == kLinkOn ? kLinkOff : kLinkOn;
    ticks[9] = ticks[9] == kLinkOn ? kLinkOff : kLinkOn;
    LinkStore oneMore = answer;
    oneMore[3] = oneMore[3] == kLinkOn ? kLinkOff : kLinkOn;
    add("worked out for TX", WorkedOutFor({Side::Tx, {.tx = "147,35", .spacing = Spacing::kHz6_25}}, kComma));
    add("worked out for RX", WorkedOutFor({Side::Rx, {.rx = "147,95", .ifText = "21,4", .side = OscillatorSide::Below}}, kComma));
    add("entries changed", EntriesChangedNote(Side::Rx));
    add("ticks changed", TicksChangedNote(answer, ticks));
    add("one tick changed", TicksChangedNote(answer, oneMore));
    add("from the board", FromBoardText(ChangesFrom(ticks, answer)));
    add("one change from the board", FromBoardText(ChangesFrom(oneMore, answer)));
    add("board shows it", FromBoardText({}));
    add("board side", BoardSideNote(Side::Tx, Side::Rx));
    add("read ticks", ReadTicksAsBoardText());
    const Settings settings{.spacing = Spacing::kHz5, .ifMHz = 21.4, .side = OscillatorSide::Above};
    const SharedBoardReading board = ReadBoardShared(answer, settings, kComma);
    add("board reading", board.common + "\n" + board.tx + "\n" + board.rx);
    const LinkStore cannot = CannotDivide();
    add("board that cannot divide", ReadBoardShared(cannot, settings, kComma).common);
    return texts;
}

// An explanation's and a board's JSON and CSV, as the fronts write them.
std::string DataOf()
{
    std::string data;
    for (const LinkQuestion& q : {Tx(147.3512), Rx(147.9512, kOscillatorBelow, 1), Tx(147.35)}) {
        const Explanation e = Explain(q);
        data += JsonText(JsonOf(e, FullStopFormat()));
        // The fields as the page is handed them.
        for (const Field& field : FieldsOf(e, FullStopFormat()))
            if (const auto* text = std::get_if<std::string>(&field.value))
                data += *text + "\n";
        AppendExplanationCsv(data, e, MHzText(q.mhz, FullStopFormat()), {.oscillator = true, .alternatives = true},
                             FullStopFormat());
    }
    const LinkStore cannot = CannotDivide();
    const Settings settings{.spacing = Spacing::kHz5, .ifMHz = 21.4, .side = OscillatorSide::Above};
    data += JsonText(JsonOf(Decode(cannot, settings), settings, FullStopFormat()));
    return data;
}

std::shared_ptr<const language::Catalogue> Pseudo()
{
    qputenv("LANGUAGE", "qps");
    qputenv("LANG", "en_US.UTF-8");
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    return language::UsersCatalogue(VEXLO_TEST_LOCALE);
}

} // namespace

class ReportLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { language::SetProgramCatalogue(nullptr); }

    void everyWordIsInsideTheMarks()
    {
        const auto pseudo = Pseudo();
        QVERIFY2(pseudo && pseudo->Code() == "qps", "the pseudo-language was not built");
        const auto english = HumanTexts();
        language::SetProgramCatalogue(pseudo);
        const auto shown = HumanTexts();
        QCOMPARE(shown.size(), english.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const auto& [what, text] = shown[i];
            QVERIFY2(text != english[i].second, (what + " is the same as in English: " + text).c_str());
            for (const std::string& word : WordsOutsideMarks(text))
                QVERIFY2(MayStandAlone(word), (what + ": \"" + word + "\" outside the marks in " + text).c_str());
        }
    }

    void noEnglishWordStandsInASentence()
    {
        language::SetProgramCatalogue(CapitalsCatalogue(VEXLO_TEST_TEMPLATE));
        for (const auto& [what, text] : HumanTexts())
            QVERIFY2(!HasLowercase(text), (what + " keeps English: " + text).c_str());
    }

    void theBoardReadingSplitsItsRowsTranslated()
    {
        // 147.35 MHz at 5 kHz: N = 460, A = 30; a link ON clears its bit.
        const LinkStore store = Explain(Tx(147.35)).links;
        const Settings settings{.spacing = Spacing::kHz5, .ifMHz = 21.4, .side = OscillatorSide::Above};
        const SharedBoardReading english = ReadBoardShared(store, settings, kComma);
        language::SetProgramCatalogue(Pseudo());
        const SharedBoardReading shown = ReadBoardShared(store, settings, kComma);
        const QStringList common = QString::fromStdString(shown.common).split(u'\n');
        const QStringList englishCommon = QString::fromStdString(english.common).split(u'\n');
        // The same rows as in English: the board's picture in two of them.
        QCOMPARE(common.size(), englishCommon.size());
        int board = -1;
        for (int i = 0; i < common.size(); ++i)
            if (common[i].startsWith(QStringLiteral("⟪board⟫")))
                board = i;
        QVERIFY2(board >= 0, shown.common.c_str());
        QVERIFY(!common[board].contains(u'|'));
        QVERIFY(common[board].endsWith(QStringLiteral("  A5 -- -- -- -- A0")));
        QVERIFY(common[board + 1].endsWith(QStringLiteral("  N9 -- -- -- N5 N4 -- -- N1 N0")));
        // Every value in one column, however long the translated labels.
        const int column = common[board].indexOf(QStringLiteral("A5"));
        QCOMPARE(common[board + 1].indexOf(QStringLiteral("N9")), column);
        // As wide as the longest label, "⟪local oscillator⟫", and two more.
        QCOMPARE(column, 20);
        // The text report's values in one column too: "ratio" and "board"
        // differ in length, the marks take three bytes each.
        const QStringList report = QString::fromStdString(TextOf(Explain(Tx(147.35)), kComma)).split(u'\n');
        const auto valueAt = [&](const QString& label) -> qsizetype {
            for (const QString& line : report)
                if (line.startsWith(QStringLiteral("  ") + label))
                    for (qsizetype at = 2 + label.size(); at < line.size(); ++at)
                        if (line[at] != u' ')
                            return at;
            return -1;
        };
        QCOMPARE(valueAt(QStringLiteral("⟪board⟫")), 22);
        QCOMPARE(valueAt(QStringLiteral("⟪ratio⟫")), 22);
        QVERIFY(QString::fromStdString(shown.tx).startsWith(QStringLiteral("⟪TX frequency⟫")));
        QVERIFY(QString::fromStdString(shown.rx).startsWith(QStringLiteral("⟪local oscillator⟫")));
        QCOMPARE(QString::fromStdString(shown.rx).split(u'\n').size(), 2);
        QCOMPARE(QString::fromStdString(shown.rx).indexOf(QStringLiteral("147,35")), column);
    }

    void dataStaysEnglish()
    {
        const Explanation e = Explain(Tx(147.3512));
        const std::string english = DataOf();
        const std::string text = TextOf(e, kComma);
        QVERIFY(english.find("is off the 5 kHz channel grid") != std::string::npos);
        QVERIFY(english.find("A = 63 exceeds N = 0") != std::string::npos);
        for (const auto& catalogue :
             {Pseudo(), language::TableCatalogue("de", {{"", "%1 MHz is off the %2 kHz channel grid: %3 Hz above the "
                                                             "channel at %4 MHz, and only a channel or 1 Hz above one can be set",
                                                         {"%1 MHz liegt nicht im %2-kHz-Kanalraster"}},
                                                        {"verdict", "TX not available", {"TX nicht möglich"}},
                                                        {"", "A = %1 exceeds N = %2: a 64/65 divider cannot swallow more "
                                                             "pulses than N", {"A = %1 ist größer als N = %2"}}})}) {
            language::SetProgramCatalogue(catalogue);
            QVERIFY(TextOf(e, kComma) != text);
            QCOMPARE(DataOf(), english);
        }
    }
};

QTEST_APPLESS_MAIN(ReportLanguageTest)
#include "test_report_language.moc"
