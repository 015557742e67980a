// SPDX-License-Identifier: MIT
//
// vexlo-links: the link calculator for the bench, for scripts and for
// printing. It answers as the window does, from the same arithmetic.
#include "Arguments.h"
#include "Commands.h"
#include "Sheet.h"
#include "Writing.h"

#include "NumberTexts.h"
#include "Terminal.h"

#include <QCommandLineParser>

#include <cstdio>
#include <map>
#include <optional>

using namespace vexlo;
using namespace vexlo::cli;
using vexlo::reports::TerminalText;

namespace {

const char* const kSynopsis =
    "Usage: vexlo-links tx MHZ [--spacing KHZ] [--crystal MHZ] [--from LINKS [--board-side tx|rx]] [--json]\n"
    "       vexlo-links rx MHZ [--if MHZ] [--below] [--spacing KHZ] [--crystal MHZ]\n"
    "                   [--from LINKS [--board-side tx|rx]] [--json]\n"
    "       vexlo-links decode LINKS [--rx] [--spacing KHZ] [--if MHZ] [--below] [--json]\n"
    "       vexlo-links chart FROM_MHZ TO_MHZ [--rx] [--spacing KHZ] [--if MHZ] [--below]\n"
    "                   [--format text|csv|json]\n"
    "       vexlo-links sheet FILE [--spacing KHZ] [--if MHZ] [--below] [--crystal MHZ]\n"
    "                   [--format text|csv|json|html] [-o OUT]\n"
    "       vexlo-links plan FILE [--if MHZ] [--format text|csv|json] [-o OUT]\n"
    "       vexlo-links --help | --version\n";

const char* const kDescription =
    "Works out which of the sixteen divider links (A5..A0, N9..N0) of a Vexlo\n"
    "radio must be ON for a frequency, why a frequency cannot be set and which\n"
    "channels nearby can, and what frequency a board's links are set for.\n"
    "\n"
    "Commands:\n"
    "  tx MHZ          Can this TX frequency be set, and with which links?\n"
    "  rx MHZ          The same for the receiver's local oscillator, RX plus or\n"
    "                  minus the IF. With --from, the links to change on a\n"
    "                  board whose links ON are LINKS (as decode takes them) to\n"
    "                  make it show the answer's.\n"
    "  decode LINKS    The frequency a board is set for. LINKS are the links ON,\n"
    "                  as names (\"A5 A0 N9\", any order, comma or blank between)\n"
    "                  or as sixteen 0/1 digits in board order, 1 meaning ON;\n"
    "                  a board with no links ON is sixteen 0 digits.\n"
    "                  Without --rx the frequency is the TX frequency; with --rx\n"
    "                  it is the local oscillator, and the RX frequency follows.\n"
    "  chart FROM TO   Every channel from FROM to TO MHz inclusive at the spacing,\n"
    "                  with its verdict, N, A and links; TX channels, or RX\n"
    "                  channels with --rx. At most one million rows.\n"
    "  sheet FILE      A link sheet for a channel list: a CHIRP CSV export, or a\n"
    "                  table with the columns name, tx and rx (\"TX MHz\", \"TX\n"
    "                  (MHz)\" and \"RX freq\" too) as any spreadsheet saves it:\n"
    "                  CSV with commas or semicolons, decimal points or commas,\n"
    "                  Excel's Unicode Text, or TSV; UTF-8, UTF-16, or else\n"
    "                  Windows-1252, which the sheet notes. Or a radio programming\n"
    "                  software's export, told by its header and named in the\n"
    "                  sheet: RT Systems (an empty first header, Receive\n"
    "                  Frequency, Transmit Frequency, Offset Frequency, Offset\n"
    "                  Direction, Name); AnyTone CPS Channel.CSV (No., Channel\n"
    "                  Name, Receive Frequency, Transmit Frequency, Channel\n"
    "                  Type, PTT Prohibit); OpenGD77 CPS Channels.csv (Channel\n"
    "                  Number, Channel Name, Channel Type, Rx Frequency, Tx\n"
    "                  Frequency, Rx Only); KG-UV Commander (Name, RX Freq, TX\n"
    "                  Freq); or a qdmr YAML codeplug (channels: with analog:\n"
    "                  and digital: entries). Digital channels (DMR, D-STAR,\n"
    "                  C4FM) are left out and listed; a receive-only channel\n"
    "                  has no TX side. FILE - is standard input. Every\n"
    "                  channel's RX side and, where it transmits,\n"
    "                  its TX side, as rx and tx give them; html is a sheet to\n"
    "                  print. Rows that cannot be read are reported by line\n"
    "                  and column, and the rest is still worked out. A list of\n"
    "                  more than 100 000 channels or 64 MiB is refused.\n"
    "  plan FILE       Which spacing, oscillator side and crystal set every\n"
    "                  channel of a list (read as sheet reads it) with its IF:\n"
    "                  for each spacing and side, how many sides are set, the\n"
    "                  ones refused and why, and the crystals for the spacing;\n"
    "                  a headline says the setting to fit, or the one that sets\n"
    "                  the most.\n"
    "\n"
    "Frequencies are in MHz, written on the command line with a full stop\n"
    "whatever the locale. A frequency is never an option: in 'tx -5' the -5 is\n"
    "the frequency, as is anything after '--'.";

const char* const kExitStatus =
    "\n"
    "Exit status:\n"
    "  0  approved, or a chart or decode that ran\n"
    "  1  refused, or links that cannot divide (A above N); for a sheet,\n"
    "     any side of any channel refused; for a plan, no setting a crystal\n"
    "     supports sets every side\n"
    "  2  a usage error, a text that is not a number or a frequency out of\n"
    "     range, a file that is not a channel list, a row of one that cannot\n"
    "     be read, or a write that failed\n"
    "\n"
    "Examples:\n"
    "  vexlo-links tx 147.35\n"
    "  vexlo-links rx 147.95 --if 21.4 --below --json\n"
    "  vexlo-links decode A5 A0 N9 N5 N4 N1 N0\n"
    "  vexlo-links chart 145 146 --spacing 12.5 --format csv > band.csv\n"
    "  vexlo-links sheet chirp-export.csv --format html -o sheet.html\n"
    "  vexlo-links plan club.csv --if 10.7\n";

// The options that take a value, and what the value is; what follows one
// is its value, even when it starts with a minus sign.
struct ValueOption {
    const char* name;
    const char* value;
};
constexpr const char* kOutValue = "a file name, or - for standard output";
constexpr ValueOption kValueOptions[] = {
    {"--spacing", "a value in kHz"},
    {"--crystal", "a value in MHz"},
    {"--if", "a value in MHz"},
    {"--format", "a value: text, csv or json, or html for a sheet"},
    {"-o", kOutValue},
    {"--output", kOutValue},
    {"--from", "the links ON, as decode takes them"},
    {"--board-side", "a value: tx or rx"},
};

const ValueOption* ValueOptionNamed(const QString& word)
{
    for (const ValueOption& option : kValueOptions)
        if (word == QLatin1String(option.name))
            return &option;
    return nullptr;
}

bool LooksLikeNumber(const QString& word)
{
    return word.size() > 1 && word[0] == u'-' && ((word[1] >= u'0' && word[1] <= u'9') || word[1] == u'.');
}

// Puts every frequency, and everything after "--", behind a "--" of its own
// so that the parser never takes "-5" for an option.
QStringList Arranged(const QStringList& arguments)
{
    QStringList options{arguments.front()};
    QStringList words;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        if (word == u"--") {
            words += arguments.mid(i + 1);
            break;
        }
        if (const ValueOption* option = ValueOptionNamed(word)) {
            if (i + 1 == arguments.size())
                throw UsageError(std::string(option->name) + " needs " + option->value);
            options << word << arguments[++i];
        } else if (word.startsWith(u'-') && word.size() > 1 && !LooksLikeNumber(word)) {
            options << word;
        } else {
            words << word;
        }
    }
    return options + QStringList{QStringLiteral("--")} + words;
}

// The options each command takes.
const std::map<QString, QStringList> kCommandOptions{
    {"tx", {"spacing", "crystal", "json", "from", "board-side"}},
    {"rx", {"if", "below", "spacing", "crystal", "json", "from", "board-side"}},
    {"decode", {"rx", "spacing", "if", "below", "json"}},
    {"chart", {"rx", "spacing", "if", "below", "format"}},
    {"sheet", {"spacing", "if", "below", "crystal", "format", "output"}},
    {"plan", {"if", "format", "output"}},
};

template <typename Items, typename Text>
int ItemIndex(const QString& value, const Items& items, Text text, const char* option, const char* unit)
{
    QStringList accepted;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (value == QLatin1String(text(items[i])))
            return static_cast<int>(i);
        accepted << QLatin1String(text(items[i]));
    }
    throw UsageError(std::string(option) + " takes one of " + accepted.join(QStringLiteral(", ")).toStdString() +
                     " (" + unit + "), not " + Quoted(value));
}

// Messages quote the arguments and the file; what they quote reaches the
// terminal escaped.
void Fail(const std::string& message)
{
    std::fprintf(stderr, "vexlo-links: %s\n", TerminalText(message).c_str());
}

// sheet and plan: the file, and where the sheet goes, as the bytes given.
int SheetOrPlan(const QString& command, const QStringList& words, const Settings& settings,
                const QString& formatName, const std::optional<QString>& output)
{
    if (words.size() != 1)
        throw UsageError(command.toStdString() + " takes one file, or - for standard input");
    if (words[0].isEmpty())
        throw UsageError("no file named: " + command.toStdString() + " takes one file, or - for standard input");
    if (output && output->isEmpty())
        throw UsageError("-o names no file: give a file name, or - for standard output");
    const std::string file = ArgumentBytes(words[0]);
    const std::string out = output ? ArgumentBytes(*output) : std::string("-");
    const auto& formats = sheets::kSheetFormatNames;
    const int chosen = command == u"plan" ? 0 : ItemIndex(formatName, formats,
                                 [](const sheets::SheetFormatName& f) { return f.name; }, "--format",
                                 "output format");
    const SheetFormat sheetFormat = formats[static_cast<std::size_t>(chosen)].format;
    try {
        if (command == u"plan") {
            const int planFormat = ItemIndex(formatName, std::to_array(kPlanFormatNames),
                                             [](const char* f) { return f; }, "--format", "output format");
            return PlanList(file, settings.ifMHz, static_cast<PlanFormat>(planFormat), out);
        }
        return Sheet(file, settings, sheetFormat, out);
    } catch (const lists::NotAChannelList& e) {
        Fail(FileName(file) + ": not a channel list: " + e.what());
        return kUsage;
    }
}

// The board given with --from, read for the command's own side unless
// --board-side names the other.
std::optional<BoardRead> BoardFrom(const QCommandLineParser& parser, const QCommandLineOption& from,
                                   const QCommandLineOption& boardSide, const Settings& settings)
{
    if (parser.isSet(boardSide) && !parser.isSet(from))
        throw UsageError("--board-side goes with --from");
    if (!parser.isSet(from))
        return std::nullopt;
    BoardRead board{.links = parser.value(from), .side = settings.rx ? Side::Rx : Side::Tx};
    if (parser.isSet(boardSide)) {
        const std::array<const char*, 2> sides{"tx", "rx"};
        board.side = ItemIndex(parser.value(boardSide), sides, [](const char* f) { return f; }, "--board-side",
                               "the board's side") == 1 ? Side::Rx : Side::Tx;
    }
    return board;
}

int Main(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
    const QCommandLineOption help({"h", "help"}, "Show this help and exit.");
    const QCommandLineOption version({"v", "version"}, "Show the name and version and exit.");
    const QCommandLineOption spacing("spacing", "Channel spacing: 5 (the default), 6.25, 10, 12.5, 15, 25 or 30.", "KHZ");
    const QCommandLineOption crystal("crystal", "Oscillator crystal, for the spacing advisory: 5.12, 7.68 or 12.8.", "MHZ");
    const QCommandLineOption ifFreq("if", "The receiver's IF (default 21.4).", "MHZ");
    const QCommandLineOption below("below", "The local oscillator sits below the RX frequency (default above).");
    const QCommandLineOption rx("rx", "decode and chart: the receiver's side instead of the transmitter's.");
    const QCommandLineOption json("json", "tx, rx and decode: one JSON object instead of text.");
    const QCommandLineOption format("format", "chart, sheet and plan: text (the default), csv or json; html for a sheet.",
                                    "FORMAT", "text");
    const QCommandLineOption output({"o", "output"}, "sheet and plan: write to OUT instead of standard output.", "OUT");
    const QCommandLineOption from("from", "tx and rx: the links ON on the board as it is, to say what to change.",
                                  "LINKS");
    const QCommandLineOption boardSide("board-side",
                                       "tx and rx: the side the --from board was read for (default the command's).",
                                       "tx|rx");
    parser.addOptions({help, version, spacing, crystal, ifFreq, below, rx, json, format, output, from, boardSide});
    parser.addPositionalArgument("command", "tx, rx, decode, chart, sheet or plan, and its words.");

    if (!parser.parse(Arranged(arguments)))
        throw UsageError(Cut(parser.errorText(), 100));
    if (parser.isSet(help)) {
        const QString options = parser.helpText().mid(parser.helpText().indexOf(QStringLiteral("Options:")));
        WriteStandardOutput(std::string(kSynopsis) +
                            ("\n" + parser.applicationDescription() + "\n\n" + options).toStdString() + kExitStatus);
        return kApproved;
    }
    if (parser.isSet(version)) {
        WriteStandardOutput(std::string("vexlo-links ") + VEXLO_VERSION + "\n");
        return kApproved;
    }
    QStringList words = parser.positionalArguments();
    if (words.isEmpty())
        throw UsageError("no command; the commands are tx, rx, decode, chart, sheet and plan");
    const QString command = words.takeFirst();
    const auto allowed = kCommandOptions.find(command);
    if (allowed == kCommandOptions.end())
        throw UsageError("unknown command " + Quoted(command) +
                         "; the commands are tx, rx, decode, chart, sheet and plan");
    for (const QString& name : parser.optionNames()) {
        const QString longName = name == u"h" ? "help" : name == u"v" ? "version" : name == u"o" ? "output" : name;
        if (!allowed->second.contains(longName))
            throw UsageError("--" + longName.toStdString() + " does not go with " + command.toStdString());
    }

    Settings settings;
    settings.ifMHz = Frequency(parser.isSet(ifFreq) ? parser.value(ifFreq) : QStringLiteral("21.4"), "the IF");
    settings.oscillatorIndex = parser.isSet(below) ? 1 : kOscillatorAbove;
    settings.rx = command == u"rx" || parser.isSet(rx);
    if (parser.isSet(spacing))
        settings.spacingIndex = ItemIndex(parser.value(spacing), kSpacingItems,
                                          [](const SpacingItem& s) { return s.text; }, "--spacing", "kHz");
    if (parser.isSet(crystal))
        settings.crystalIndex = ItemIndex(parser.value(crystal), kCrystalItems,
                                          [](const CrystalItem& c) { return c.mhz; }, "--crystal", "MHz");
    if (command == u"sheet" || command == u"plan")
        return SheetOrPlan(command, words, settings, parser.value(format),
                           parser.isSet(output) ? std::optional(parser.value(output)) : std::nullopt);
    Format out = parser.isSet(json) ? Format::Json : Format::Text;
    if (command == u"chart") {
        const std::array<const char*, 3> formats{"text", "csv", "json"};
        out = static_cast<Format>(ItemIndex(parser.value(format), formats,
                                            [](const char* f) { return f; }, "--format", "output format"));
    }
    return Run(command, words, settings, out, BoardFrom(parser, from, boardSide, settings));
}

} // namespace

int main(int argc, char* argv[])
{
    // No application object: nothing here needs an event loop, and setting
    // one up would be a good part of a short command's run time.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << ArgumentText(argv[i]);
    try {
        const int status = Main(arguments);
        CloseStandardOutput();
        return status;
    } catch (const UsageError& e) {
        Fail(e.what());
        std::fputs("Try 'vexlo-links --help' for more information.\n", stderr);
    } catch (const Failure& e) {
        Fail(e.what());
    } catch (const EConvertError& e) {
        Fail(SentenceText(e.Message()));
    }
    return kUsage;
}
