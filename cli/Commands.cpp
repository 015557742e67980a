// SPDX-License-Identifier: MIT
#include "Commands.h"

#include "AnswerNotes.h"
#include "Arguments.h"
#include "Csv.h"
#include "Gettext.h"
#include "JsonReport.h"
#include "Language.h"
#include "LinkArithmetic.h"
#include "NumberTexts.h"
#include "TextTable.h"
#include "Why.h"
#include "Words.h"

#include <QJsonDocument>
#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace vexlo::cli {

using namespace reports;
using language::Fill;
using language::Tr;

const TFormatSettings& TextNumbers()
{
    static const TFormatSettings numbers{language::NumericSeparator()};
    return numbers;
}

namespace {

// A chart lists at most this many channels; a larger one is refused before
// any work is done.
constexpr std::int64_t kMaxChartRows = 1000000;
// Whole hertz a chart can count in exactly.
constexpr double kChartHertzLimit = 9007199254740992.0; // 2^53

// A board on the bench, given with --from: the links ON as decode takes
// them, and the side it was read for.
struct BoardRead {
    QString links;
    Side side = Side::Tx;
};

std::string Json(const QJsonObject& object, QJsonDocument::JsonFormat format = QJsonDocument::Indented)
{
    return QJsonDocument(object).toJson(format).toStdString();
}

// The links ON as names ("A5 A0 N9", with commas or blanks between, over
// one word or several) or as sixteen 0/1 digits in board order, 1 for ON.
LinkStore ParseLinks(const QStringList& words)
{
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    const QStringList tokens = words.join(u' ').split(separators, Qt::SkipEmptyParts);
    // No names at all would read as no links ON, which a blank argument
    // never means; sixteen 0 digits say it.
    if (tokens.isEmpty())
        // TRANSLATORS: %1 is the text typed, in quotes.
        throw UsageError(Fill(Tr("%1 names no links; for a board with no links ON, give sixteen 0 digits "
                                 "(0000000000000000)"),
                              {Quoted(words.join(u' '))}));
    static const QRegularExpression digits(QStringLiteral("^[01]+$"));
    if (tokens.size() == 1 && digits.match(tokens.front()).hasMatch()) {
        const QString& pattern = tokens.front();
        if (pattern.size() != kLinkCount)
            // TRANSLATORS: %1 is how many digits were typed; A5..A0 N9..N0 are the link names.
            throw UsageError(Fill(Tr("a link pattern has sixteen 0/1 digits in board order A5..A0 N9..N0, not %1"),
                                  {std::to_string(pattern.size())}));
        LinkStore store{};
        for (int k = 0; k < kLinkCount; ++k)
            store[static_cast<std::size_t>(kBoardOrder[static_cast<std::size_t>(k)])] = LinkEntry(pattern[k] == u'1');
        return store;
    }
    std::vector<std::string> names;
    for (const QString& token : tokens)
        names.push_back(token.toStdString());
    const auto store = StoreFromNames(names);
    if (!store)
        // TRANSLATORS: %1 is the text typed, in quotes; A5..A0 and N9..N0 are the link names.
        throw UsageError(Fill(Tr("unknown link in %1: the links are A5..A0 and N9..N0"), {Quoted(words.join(u' '))}));
    return *store;
}

// The answer, and where a board is given, the links to change on it: only
// an approved answer has links to set.
int Answer(const LinkQuestion& question, const std::optional<BoardRead>& from, Format format, Output& out)
{
    const Explanation e = Explain(question);
    std::optional<BoardChanges> changes;
    if (from) {
        const LinkStore board = ParseLinks({from->links});
        if (e.Approved())
            changes = ChangesFrom(board, e.links);
    }
    if (format == Format::Json) {
        const language::InEnglish data;
        const TFormatSettings& numbers = FullStopFormat();
        out.Write(Json(from ? JsonOf(e, changes, from->side, numbers) : JsonOf(e, numbers)));
    } else {
        std::string text = TextOf(e, TextNumbers());
        if (changes)
            text += FromBoardText(*changes) + "\n";
        const std::string sideNote = from ? BoardSideNote(from->side, question.rx ? Side::Rx : Side::Tx) : "";
        if (!sideNote.empty())
            text += sideNote + "\n";
        out.Write(text);
    }
    return e.Approved() ? kApproved : kRefused;
}

int Decode(const QStringList& words, const Settings& settings, Format format, Output& out)
{
    const Decoded d = Decode(ParseLinks(words), settings);
    if (format == Format::Json) {
        const language::InEnglish data;
        out.Write(Json(JsonOf(d, settings, FullStopFormat())));
    } else {
        out.Write(TextOf(d, settings, TextNumbers()));
    }
    return d.links.divides ? kApproved : kRefused;
}

// Whole hertz of a MHz figure, for the ends of a band.
std::int64_t BandHertz(double mhz)
{
    const Extended hertz = RoundHalfEven(Extended(mhz) * 1000000);
    if (!(Abs(hertz) < kChartHertzLimit))
        // TRANSLATORS: %1 is a figure in MHz, as a command line writes it.
        throw UsageError(Fill(Tr("a chart lists frequencies within \u00b1%1 MHz"),
                              {MHzText(kChartHertzLimit / 1e6, FullStopFormat())}));
    // A whole number below 2^53 is exact as a double.
    return static_cast<std::int64_t>(ToDouble(hertz));
}

// The channel k spacings above zero, in MHz.
double ChannelMHz(std::int64_t k, std::int32_t spacing)
{
    return ToDouble(Extended(k * spacing) / 1000000);
}

// The chart's heading in text: the band, the spacing and, for RX, the IF
// and the oscillator's side.
std::string ChartHeading(const Settings& settings, double from, double to)
{
    const TFormatSettings& numbers = TextNumbers();
    const std::string spacing = ItemText(SpacingText(settings.spacing), numbers);
    if (!settings.rx)
        // TRANSLATORS: %1 and %2 are the band's ends in MHz, %3 the spacing in kHz.
        return Fill(Tr("TX channels from %1 to %2 MHz at %3 kHz spacing"),
                    {MHzText(from, numbers), MHzText(to, numbers), spacing});
    // TRANSLATORS: %1 and %2 are the band's ends in MHz, %3 the spacing in
    // kHz, %4 the IF in MHz, %5 the oscillator's side (above or below).
    return Fill(Tr("RX channels from %1 to %2 MHz at %3 kHz spacing, IF %4 MHz, oscillator %5"),
                {MHzText(from, numbers), MHzText(to, numbers), spacing, MHzText(settings.ifMHz, numbers),
                 SideWords(settings.side)});
}

int Chart(const QStringList& words, const Settings& settings, Format format, Output& out)
{
    // TRANSLATORS: the start of "... '1x' is not a number in MHz": FROM is
    // the command's word, as it is.
    const double from = Frequency(words[0], Tr("the FROM frequency"));
    // TRANSLATORS: as "the FROM frequency"; TO is the command's word, as it is.
    const double to = Frequency(words[1], Tr("the TO frequency"));
    if (from > to)
        // TRANSLATORS: %1 and %2 are the frequencies as typed.
        throw UsageError(Fill(Tr("a chart runs from the lower frequency to the higher: %1 is above %2"),
                              {Cut(words[0], 60), Cut(words[1], 60)}));
    const std::int32_t spacing = SpacingHertz(settings.spacing);
    // Whole channels within the band: the first at or above its start, the
    // last at or below its end.
    const std::int64_t low = BandHertz(from);
    const std::int64_t high = BandHertz(to);
    const std::int64_t first = low / spacing + (low % spacing > 0 ? 1 : 0);
    const std::int64_t last = high / spacing - (high % spacing < 0 ? 1 : 0);
    const std::int64_t rows = last - first + 1;
    if (rows > kMaxChartRows)
        throw UsageError(language::FillCount(
            // TRANSLATORS: %n is the count of channels, more than 1000000.
            language::TrN("a chart of %n channel is more than the 1000000 it lists at once; narrow the band or "
                          "widen the spacing",
                          "a chart of %n channels is more than the 1000000 it lists at once; narrow the band or "
                          "widen the spacing",
                          static_cast<language::Count>(rows)),
            std::to_string(rows)));
    // CSV and JSON are data: English, with a full stop.
    std::optional<language::InEnglish> data;
    if (format != Format::Text)
        data.emplace();

    const CsvColumns columns{.oscillator = settings.rx, .alternatives = false};
    if (format == Format::Csv)
        out.Write(CsvRow(ExplanationCsvHeader(columns)));
    else if (format == Format::Text) {
        // Appended piece by piece: GCC 12 takes a chain of + on a temporary
        // string for a write past its end (-Warray-bounds).
        std::string heading = ChartHeading(settings, from, to);
        heading += "\n\n";
        heading += ChartTextHeader(settings.rx);
        out.Write(heading);
    } else {
        out.Write("[");
    }
    for (std::int64_t k = first; k <= last; ++k) {
        // Each channel goes through its own text, exactly as `tx` or `rx`
        // would read it.
        const std::string mhz = MHzText(ChannelMHz(k, spacing), FullStopFormat());
        LinkQuestion question = Question(settings, reports::Number(mhz));
        question.alternatives = format == Format::Json;
        const Explanation e = Explain(question);
        if (format == Format::Csv) {
            AppendExplanationCsv(out.Buffer(), e, mhz, columns, FullStopFormat());
            out.Write("\r\n");
        } else if (format == Format::Text) {
            out.Write(ChartTextLine(e, MHzText(ChannelMHz(k, spacing), TextNumbers()), TextNumbers()));
        } else {
            std::string object = Json(JsonOf(e, FullStopFormat()), QJsonDocument::Compact);
            out.Write((k == first ? "\n" : ",\n") + object);
        }
    }
    if (format == Format::Json)
        out.Write("\n]\n");
    return kApproved;
}

// How many words a command was given, for its count's plural form.
language::Count WordCount(const QStringList& words)
{
    return static_cast<language::Count>(words.size());
}

// "tx takes one frequency in MHz, not 2 words": `said` is the sentence in
// the form for the count of words given.
[[noreturn]] void WrongWords(const std::string& command, const QStringList& words, const std::string& said)
{
    throw UsageError(language::FillCount(said, std::to_string(words.size()), {command}));
}

std::string OutOfRange(const std::string& what, const QString& text)
{
    // TRANSLATORS: %1 is what the figure is ("the TX frequency", "the IF"),
    // %2 the text typed, in quotes.
    return Fill(Tr("%1 %2 is out of range: beyond any figure in hertz"), {what, Quoted(text)});
}

} // namespace

double Frequency(const QString& text, const std::string& what)
{
    double mhz = 0;
    try {
        mhz = reports::Number(ArgumentBytes(text));
    } catch (const EConvertError&) {
        // A figure written right but past the largest double is a number,
        // just not one that can be held.
        const std::string bytes = ArgumentBytes(text);
        double ignored = 0;
        const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), ignored);
        if (error == std::errc::result_out_of_range && end == bytes.data() + bytes.size())
            throw Failure(OutOfRange(what, text));
        // TRANSLATORS: %1 is what the figure is ("the TX frequency", "the
        // IF"), %2 the text typed, in quotes.
        throw Failure(Fill(Tr("%1 %2 is not a number in MHz"), {what, Quoted(text)}));
    }
    // In hertz as the links are tested: past the largest double it is no
    // figure at all.
    if (!std::isfinite(TimesThousand(TimesThousand(mhz))))
        throw Failure(OutOfRange(what, text));
    return mhz;
}

namespace {

// The question for tx or rx; an RX frequency and an IF that are each in
// range may still add up to an oscillator that is not.
LinkQuestion FrequencyQuestion(const Invocation& run, const Settings& settings)
{
    const QString& word = run.words[0];
    const double mhz = Frequency(word, settings.rx ?
                                           // TRANSLATORS: the start of "... '1x' is not a number in MHz".
                                           Tr("the RX frequency")
                                           // TRANSLATORS: the start of "... '1x' is not a number in MHz".
                                           : Tr("the TX frequency"));
    if (settings.rx &&
        !std::isfinite(TimesThousand(TimesThousand(LocalOscillator(mhz, settings.ifMHz, IndexOf(settings.side))))))
        // TRANSLATORS: %1 is the RX frequency as typed, in quotes.
        throw Failure(Fill(Tr("the local oscillator for the RX frequency %1 is out of range: beyond any figure in "
                              "hertz"),
                           {Quoted(word)}));
    return Question(settings, mhz);
}

// The board given with --from, read for the command's own side unless
// --board-side names the other.
std::optional<BoardRead> BoardFrom(const Invocation& run, const Settings& settings)
{
    if (run.IsSet(OptionId::BoardSide) && !run.IsSet(OptionId::From))
        // TRANSLATORS: %1 and %2 are options, as they are.
        throw UsageError(Fill(Tr("%1 goes with %2"), {"--board-side", "--from"}));
    if (!run.IsSet(OptionId::From))
        return std::nullopt;
    BoardRead board{.links = run.Value(OptionId::From), .side = settings.rx ? Side::Rx : Side::Tx};
    if (const auto side = run.ValueIfSet(OptionId::BoardSide)) {
        const std::array<const char*, 2> sides{"tx", "rx"};
        // TRANSLATORS: in "--board-side takes one of tx, rx (the board's side), not 'x'".
        board.side = ItemIndex(*side, sides, [](const char* f) { return f; }, "--board-side", Tr("the board's side")) == 1
                         ? Side::Rx
                         : Side::Tx;
    }
    return board;
}

// tx and rx: the command's one frequency, answered.
int Answered(const Invocation& run)
{
    const Settings settings = SettingsOf(run);
    const std::optional<BoardRead> from = BoardFrom(run, settings);
    if (run.words.size() != 1)
        WrongWords(run.command.name, run.words,
                   // TRANSLATORS: %1 is the command (tx or rx), %n the count of words typed after it.
                   language::TrN("%1 takes one frequency in MHz, not %n word", "%1 takes one frequency in MHz, not %n words",
                                 WordCount(run.words)));
    Output out;
    const int status = Answer(FrequencyQuestion(run, settings), from,
                              run.IsSet(OptionId::Json) ? Format::Json : Format::Text, out);
    out.Flush();
    return status;
}

} // namespace

Settings SettingsOf(const Invocation& run)
{
    Settings settings;
    // TRANSLATORS: the start of "... '1x' is not a number in MHz".
    settings.ifMHz = Frequency(run.ValueIfSet(OptionId::If).value_or(QStringLiteral("21.4")), Tr("the IF"));
    settings.side = run.IsSet(OptionId::Below) ? OscillatorSide::Below : OscillatorSide::Above;
    settings.rx = run.command.name == std::string_view("rx") || run.IsSet(OptionId::Rx);
    if (const auto spacing = run.ValueIfSet(OptionId::Spacing))
        settings.spacing = static_cast<Spacing>(
            ItemIndex(*spacing, kSpacingItems, [](const SpacingItem& s) { return s.text; }, "--spacing", "kHz"));
    if (const auto crystal = run.ValueIfSet(OptionId::Crystal))
        settings.crystal = static_cast<Crystal>(
            ItemIndex(*crystal, kCrystalItems, [](const CrystalItem& c) { return c.mhz; }, "--crystal", "MHz"));
    return settings;
}

int TxCommand(const Invocation& run)
{
    return Answered(run);
}

int RxCommand(const Invocation& run)
{
    return Answered(run);
}

int DecodeCommand(const Invocation& run)
{
    const Settings settings = SettingsOf(run);
    if (run.words.isEmpty())
        // TRANSLATORS: %1 is the command, decode.
        throw UsageError(Fill(Tr("%1 takes the links that are ON, as names or as sixteen 0/1 digits"), {"decode"}));
    Output out;
    const int status = Decode(run.words, settings, run.IsSet(OptionId::Json) ? Format::Json : Format::Text, out);
    out.Flush();
    return status;
}

int ChartCommand(const Invocation& run)
{
    const Settings settings = SettingsOf(run);
    const std::array<const char*, 3> formats{"text", "csv", "json"};
    const auto format = static_cast<Format>(ItemIndex(run.ValueIfSet(OptionId::Format).value_or(QStringLiteral("text")),
                                                      formats, [](const char* f) { return f; }, "--format",
                                                      Tr("output format")));
    if (run.words.size() != 2)
        WrongWords(run.command.name, run.words,
                   // TRANSLATORS: %1 is the command (chart), %n the count of words typed
                   // after it; FROM and TO are its words as the synopsis names them.
                   language::TrN("%1 takes two frequencies in MHz, FROM and TO, not %n word",
                                 "%1 takes two frequencies in MHz, FROM and TO, not %n words", WordCount(run.words)));
    Output out;
    const int status = Chart(run.words, settings, format, out);
    out.Flush();
    return status;
}

void Output::Write(const std::string& text)
{
    buffer_ += text;
    if (buffer_.size() >= 1 << 16)
        Flush();
}

void Output::Flush()
{
    WriteStandardOutput(buffer_);
    buffer_.clear();
}

} // namespace vexlo::cli
