// SPDX-License-Identifier: MIT
#include "Commands.h"

#include "AnswerNotes.h"
#include "Arguments.h"
#include "Csv.h"
#include "JsonReport.h"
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
        throw UsageError(Quoted(words.join(u' ')) + " names no links; for a board with no links ON, give sixteen 0 "
                                                    "digits (0000000000000000)");
    static const QRegularExpression digits(QStringLiteral("^[01]+$"));
    if (tokens.size() == 1 && digits.match(tokens.front()).hasMatch()) {
        const QString& pattern = tokens.front();
        if (pattern.size() != kLinkCount)
            throw UsageError("a link pattern has sixteen 0/1 digits in board order A5..A0 N9..N0, not " +
                             std::to_string(pattern.size()));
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
        throw UsageError("unknown link in " + Quoted(words.join(u' ')) + ": the links are A5..A0 and N9..N0");
    return *store;
}

// The answer, and where a board is given, the links to change on it: only
// an approved answer has links to set.
int Answer(const LinkQuestion& question, const std::optional<BoardRead>& from, Format format, Output& out)
{
    const Explanation e = Explain(question);
    const TFormatSettings& numbers = FullStopFormat();
    std::optional<BoardChanges> changes;
    if (from) {
        const LinkStore board = ParseLinks({from->links});
        if (e.Approved())
            changes = ChangesFrom(board, e.links);
    }
    if (format == Format::Json) {
        out.Write(Json(from ? JsonOf(e, changes, from->side, numbers) : JsonOf(e, numbers)));
    } else {
        std::string text = TextOf(e, numbers);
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
    const TFormatSettings& numbers = FullStopFormat();
    out.Write(format == Format::Json ? Json(JsonOf(d, settings, numbers)) : TextOf(d, settings, numbers));
    return d.links.divides ? kApproved : kRefused;
}

// Whole hertz of a MHz figure, for the ends of a band.
std::int64_t BandHertz(double mhz)
{
    const Extended hertz = RoundHalfEven(Extended(mhz) * 1000000);
    if (!(Abs(hertz) < kChartHertzLimit))
        throw UsageError("a chart lists frequencies within \u00b1" + MHzText(kChartHertzLimit / 1e6, FullStopFormat()) + " MHz");
    // A whole number below 2^53 is exact as a double.
    return static_cast<std::int64_t>(ToDouble(hertz));
}

// The channel k spacings above zero, in MHz.
double ChannelMHz(std::int64_t k, std::int32_t spacing)
{
    return ToDouble(Extended(k * spacing) / 1000000);
}

int Chart(const QStringList& words, const Settings& settings, Format format, Output& out)
{
    const TFormatSettings& numbers = FullStopFormat();
    const double from = Frequency(words[0], "the FROM frequency");
    const double to = Frequency(words[1], "the TO frequency");
    if (from > to)
        throw UsageError("a chart runs from the lower frequency to the higher: " + Cut(words[0], 60) + " is above " +
                         Cut(words[1], 60));
    const std::int32_t spacing = SpacingHertz(settings.spacing);
    // Whole channels within the band: the first at or above its start, the
    // last at or below its end.
    const std::int64_t low = BandHertz(from);
    const std::int64_t high = BandHertz(to);
    const std::int64_t first = low / spacing + (low % spacing > 0 ? 1 : 0);
    const std::int64_t last = high / spacing - (high % spacing < 0 ? 1 : 0);
    const std::int64_t rows = last - first + 1;
    if (rows > kMaxChartRows)
        throw UsageError("a chart of " + std::to_string(rows) +
                         " channels is more than the 1000000 it lists at once; narrow the band or widen the spacing");

    const CsvColumns columns{.oscillator = settings.rx, .alternatives = false};
    if (format == Format::Csv)
        out.Write(CsvRow(ExplanationCsvHeader(columns)));
    else if (format == Format::Text) {
        // Appended piece by piece: GCC 12 takes a chain of + on a temporary
        // string for a write past its end (-Warray-bounds).
        std::string heading = settings.rx ? "RX" : "TX";
        heading += " channels from " + MHzText(from, numbers) + " to " + MHzText(to, numbers) + " MHz at ";
        heading += SpacingText(settings.spacing);
        heading += " kHz spacing";
        if (settings.rx)
            heading += ", IF " + MHzText(settings.ifMHz, numbers) + " MHz, oscillator " + SideName(settings.side);
        heading += "\n\n" + ChartTextHeader(settings.rx);
        out.Write(heading);
    } else {
        out.Write("[");
    }
    for (std::int64_t k = first; k <= last; ++k) {
        // Each channel goes through its own text, exactly as `tx` or `rx`
        // would read it.
        const std::string mhz = MHzText(ChannelMHz(k, spacing), numbers);
        LinkQuestion question = Question(settings, reports::Number(mhz));
        question.alternatives = format == Format::Json;
        const Explanation e = Explain(question);
        if (format == Format::Csv) {
            AppendExplanationCsv(out.Buffer(), e, mhz, columns, numbers);
            out.Write("\r\n");
        } else if (format == Format::Text) {
            out.Write(ChartTextLine(e, mhz, numbers));
        } else {
            std::string object = Json(JsonOf(e, numbers), QJsonDocument::Compact);
            out.Write((k == first ? "\n" : ",\n") + object);
        }
    }
    if (format == Format::Json)
        out.Write("\n]\n");
    return kApproved;
}

void ExpectWords(const std::string& command, const QStringList& words, qsizetype count, const char* what)
{
    if (words.size() != count)
        throw UsageError(command + " takes " + what + ", not " + std::to_string(words.size()) +
                         (words.size() == 1 ? " word" : " words"));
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
            throw Failure(what + " " + Quoted(text) + " is out of range: beyond any figure in hertz");
        throw Failure(what + " " + Quoted(text) + " is not a number in MHz");
    }
    // In hertz as the links are tested: past the largest double it is no
    // figure at all.
    if (!std::isfinite(TimesThousand(TimesThousand(mhz))))
        throw Failure(what + " " + Quoted(text) + " is out of range: beyond any figure in hertz");
    return mhz;
}

namespace {

// The question for tx or rx; an RX frequency and an IF that are each in
// range may still add up to an oscillator that is not.
LinkQuestion FrequencyQuestion(const Invocation& run, const Settings& settings)
{
    const QString& word = run.words[0];
    const double mhz = Frequency(word, settings.rx ? "the RX frequency" : "the TX frequency");
    if (settings.rx &&
        !std::isfinite(TimesThousand(TimesThousand(LocalOscillator(mhz, settings.ifMHz, IndexOf(settings.side))))))
        throw Failure("the local oscillator for the RX frequency " + Quoted(word) +
                      " is out of range: beyond any figure in hertz");
    return Question(settings, mhz);
}

// The board given with --from, read for the command's own side unless
// --board-side names the other.
std::optional<BoardRead> BoardFrom(const Invocation& run, const Settings& settings)
{
    if (run.IsSet(OptionId::BoardSide) && !run.IsSet(OptionId::From))
        throw UsageError("--board-side goes with --from");
    if (!run.IsSet(OptionId::From))
        return std::nullopt;
    BoardRead board{.links = run.Value(OptionId::From), .side = settings.rx ? Side::Rx : Side::Tx};
    if (const auto side = run.ValueIfSet(OptionId::BoardSide)) {
        const std::array<const char*, 2> sides{"tx", "rx"};
        board.side = ItemIndex(*side, sides, [](const char* f) { return f; }, "--board-side", "the board's side") == 1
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
    ExpectWords(run.command.name, run.words, 1, "one frequency in MHz");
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
    settings.ifMHz = Frequency(run.ValueIfSet(OptionId::If).value_or(QStringLiteral("21.4")), "the IF");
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
        throw UsageError("decode takes the links that are ON, as names or as sixteen 0/1 digits");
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
                                                      "output format"));
    ExpectWords(run.command.name, run.words, 2, "two frequencies in MHz, FROM and TO");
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
