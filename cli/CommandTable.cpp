// SPDX-License-Identifier: MIT
#include "CommandTable.h"

#include "Arguments.h"
#include "Commands.h"

#include <cctype>
#include <algorithm>

namespace vexlo::cli {

namespace {

// Lines of help are at most this wide, as QCommandLineParser wraps its own.
constexpr std::size_t kWidth = 79;
constexpr const char* kOutValue = "a file name, or - for standard output";
constexpr const char* kListStatus = "a usage error, a file that is not a channel list, a row of one that cannot be "
                                    "read, or a write that failed";

const std::vector<OptionEntry> kOptions{
    {OptionId::Spacing, "spacing", nullptr, "KHZ", "a value in kHz",
     "the channel spacing in kHz, 5 (the default), 6.25, 10, 12.5, 15, 25 or 30.", nullptr},
    {OptionId::Crystal, "crystal", nullptr, "MHZ", "a value in MHz",
     "the oscillator crystal in MHz for the spacing advisory, 5.12, 7.68 or 12.8.", nullptr},
    {OptionId::If, "if", nullptr, "MHZ", "a value in MHz", "the receiver's IF in MHz (default 21.4).", nullptr},
    {OptionId::Below, "below", nullptr, nullptr, nullptr,
     "the local oscillator sits below the RX frequency (default above).", nullptr},
    {OptionId::Rx, "rx", nullptr, nullptr, nullptr, "the receiver's side instead of the transmitter's.", nullptr},
    {OptionId::Json, "json", nullptr, nullptr, nullptr, "one JSON object instead of text.", nullptr},
    {OptionId::Format, "format", nullptr, "FORMAT", "a value: text, csv or json, or html for a sheet",
     "text (the default), csv or json; html for a sheet.", nullptr},
    {OptionId::Output, "output", "o", "OUT", kOutValue, "write to OUT instead of standard output.", "[-o OUT]"},
    {OptionId::From, "from", nullptr, "LINKS", "the links ON, as decode takes them",
     "the links ON on the board as it is, to say what to change.", "[--from LINKS [--board-side tx|rx]]"},
    // Shown within --from's brackets, since it goes only with --from.
    {OptionId::BoardSide, "board-side", nullptr, "tx|rx", "a value: tx or rx",
     "the side the --from board was read for (default the command's).", ""},
};

const std::vector<Command> kCommands{
    {"tx", "MHZ", "Can this TX frequency be set, and with which links?",
     {{OptionId::Spacing}, {OptionId::Crystal}, {OptionId::From}, {OptionId::BoardSide}, {OptionId::Json}},
     {"the TX frequency can be set", "it cannot, and the answer says why",
      "a usage error, a text that is not a number or a frequency out of range, or a write that failed"},
     "vexlo-links tx 147.35", TxCommand},
    {"rx", "MHZ",
     "The same for the receiver's local oscillator, RX plus or minus the IF. With --from, the links to change on a "
     "board whose links ON are LINKS (as decode takes them) to make it show the answer's.",
     {{OptionId::If}, {OptionId::Below}, {OptionId::Spacing}, {OptionId::Crystal}, {OptionId::From},
      {OptionId::BoardSide}, {OptionId::Json}},
     {"the RX frequency can be set", "it cannot, and the answer says why",
      "a usage error, a text that is not a number or a frequency out of range, or a write that failed"},
     "vexlo-links rx 147.95 --if 21.4 --below --json", RxCommand},
    {"decode", "LINKS",
     "The frequency a board is set for. LINKS are the links ON, as names (\"A5 A0 N9\", any order, comma or blank "
     "between) or as sixteen 0/1 digits in board order, 1 meaning ON; a board with no links ON is sixteen 0 "
     "digits. Without --rx the frequency is the TX frequency; with --rx it is the local oscillator, and the RX "
     "frequency follows.",
     {{OptionId::Rx, nullptr, "the links set the local oscillator, and the RX frequency follows from the IF."},
      {OptionId::Spacing}, {OptionId::If}, {OptionId::Below}, {OptionId::Json}},
     {"the links divide", "links that cannot divide (A above N)",
      "a usage error, a link that is not one of A5..A0 and N9..N0, a text that is not a number, or a write that "
      "failed"},
     "vexlo-links decode A5 A0 N9 N5 N4 N1 N0", DecodeCommand},
    {"chart", "FROM_MHZ TO_MHZ",
     "Every channel from FROM to TO MHz inclusive at the spacing, with its verdict, N, A and links; TX channels, "
     "or RX channels with --rx. At most one million rows.",
     {{OptionId::Rx}, {OptionId::Spacing}, {OptionId::If}, {OptionId::Below},
      {OptionId::Format, "text|csv|json", "the output format: text (the default), csv or json."}},
     {"a chart that ran, whatever its verdicts", nullptr,
      "a usage error, a text that is not a number, a chart of more than one million rows, or a write that failed"},
     "vexlo-links chart 145 146 --spacing 12.5 --format csv > band.csv", ChartCommand},
    {"sheet", "FILE",
     "A link sheet for a channel list: a CHIRP CSV export, or a table with the columns name, tx and rx (\"TX MHz\", "
     "\"TX (MHz)\" and \"RX freq\" too) as any spreadsheet saves it: CSV with commas or semicolons, decimal points "
     "or commas, Excel's Unicode Text, or TSV; UTF-8, UTF-16, or else Windows-1252, which the sheet notes. Or a "
     "radio programming software's export, told by its header and named in the sheet: RT Systems (an empty first "
     "header, Receive Frequency, Transmit Frequency, Offset Frequency, Offset Direction, Name); AnyTone CPS "
     "Channel.CSV (No., Channel Name, Receive Frequency, Transmit Frequency, Channel Type, PTT Prohibit); OpenGD77 "
     "CPS Channels.csv (Channel Number, Channel Name, Channel Type, Rx Frequency, Tx Frequency, Rx Only); KG-UV "
     "Commander (Name, RX Freq, TX Freq); or a qdmr YAML codeplug (channels: with analog: and digital: entries). "
     "Digital channels (DMR, D-STAR, C4FM) are left out and listed; a receive-only channel has no TX side. FILE - "
     "is standard input. Every channel's RX side and, where it transmits, its TX side, as rx and tx give them; "
     "html is a sheet to print. Rows that cannot be read are reported by line and column, and the rest is still "
     "worked out. A list of more than 100 000 channels or 64 MiB is refused.",
     {{OptionId::Spacing}, {OptionId::If}, {OptionId::Below}, {OptionId::Crystal},
      {OptionId::Format, "text|csv|json|html", "the output format: text (the default), csv, json, or html, a sheet to print."},
      {OptionId::Output}},
     {"every side of every channel can be set", "a side of a channel is refused, or the list holds no channels",
      kListStatus},
     "vexlo-links sheet chirp-export.csv --format html -o sheet.html", SheetCommand},
    {"plan", "FILE",
     "Which spacing, oscillator side and crystal set every channel of a list (read as sheet reads it) with its "
     "IF: for each spacing and side, how many sides are set, the ones refused and why, and the crystals for the "
     "spacing; a headline says the setting to fit, or the one that sets the most.",
     {{OptionId::If}, {OptionId::Format, "text|csv|json", "the output format: text (the default), csv or json."}, {OptionId::Output}},
     {"a setting a crystal supports sets every side", "no setting a crystal supports sets every side", kListStatus},
     "vexlo-links plan club.csv --if 10.7", PlanCommand},
    {"help", "[COMMAND]", "The help of COMMAND, as COMMAND --help gives it; without COMMAND, the help of the whole program.",
     {},
     {"the help was written", nullptr, "a command that is not one of these, or a write that failed"},
     "vexlo-links help plan", HelpCommand},
};

// "a, b and c", or "a, b or c".
std::string Listed(const std::vector<std::string>& items, const char* last = " and ")
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : i + 1 == items.size() ? last : ", ") + items[i];
    return text;
}

std::string Dashed(const OptionEntry& option)
{
    return std::string("--") + option.name;
}

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start)
            words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// The words after `lead`, in lines of at most kWidth columns, each line after
// the first indented as deep as `indent`.
std::string Wrapped(const std::string& lead, const std::vector<std::string>& words, std::size_t indent)
{
    std::string text = lead;
    std::size_t column = lead.size();
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0 && column + 1 + words[i].size() > kWidth) {
            text += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (i > 0) {
            text += ' ';
            ++column;
        }
        text += words[i];
        column += words[i].size();
    }
    return text + "\n";
}

// The command's line of the synopsis, after "Usage: " or its indent.
std::string Synopsis(const Command& command, const std::string& lead)
{
    std::vector<std::string> words = Words(command.words);
    for (const CommandOption& taken : command.options) {
        const OptionEntry& option = OptionOf(taken.id);
        if (option.usage && !*option.usage)
            continue;
        const char* value = taken.value ? taken.value : option.value;
        words.push_back(option.usage ? option.usage
                                     : "[" + Dashed(option) + (value ? std::string(" ") + value : "") + "]");
    }
    const std::string head = lead + "vexlo-links " + command.name + " ";
    return Wrapped(head, words, lead.size() + std::string("vexlo-links ").size());
}

// The names of the commands that take the option: "sheet and plan".
std::string TakenBy(OptionId id)
{
    std::vector<std::string> names;
    for (const Command& command : kCommands)
        if (std::ranges::any_of(command.options, [id](const CommandOption& o) { return o.id == id; }))
            names.push_back(command.name);
    return Listed(names);
}

QCommandLineOption ParserOption(const OptionEntry& option, const QString& text, const char* value)
{
    QStringList names{QLatin1String(option.name)};
    if (option.letter)
        names.prepend(QLatin1String(option.letter));
    return value ? QCommandLineOption(names, text, QLatin1String(value)) : QCommandLineOption(names, text);
}

const QCommandLineOption kHelp({"h", "help"}, "Show this help and exit.");

// The "Options:" part of the parser's help, up to the part for arguments.
std::string OptionsPart(const QCommandLineParser& parser)
{
    const QString help = parser.helpText();
    const qsizetype start = help.indexOf(QStringLiteral("Options:"));
    return help.mid(start).toStdString();
}

std::string Capitalised(const char* text)
{
    std::string said = text;
    if (!said.empty())
        said[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(said[0])));
    return said;
}

std::string Statuses(const Command& command)
{
    std::string text = "Exit status:\n";
    for (std::size_t status = 0; status < command.statuses.size(); ++status)
        if (command.statuses[status])
            text += Wrapped("  " + std::to_string(status) + "  ", Words(command.statuses[status]), 5);
    return text;
}

const char* const kDescription =
    "Works out which of the sixteen divider links (A5..A0, N9..N0) of a Vexlo\n"
    "radio must be ON for a frequency, why a frequency cannot be set and which\n"
    "channels nearby can, and what frequency a board's links are set for.\n";

const char* const kLimits =
    "Frequencies are in MHz, written on the command line with a full stop\n"
    "whatever the locale. A frequency is never an option: in 'tx -5' the -5 is\n"
    "the frequency, as is anything after '--'.\n";

const char* const kExitStatus =
    "Exit status:\n"
    "  0  approved, or a chart or decode that ran\n"
    "  1  refused, or links that cannot divide (A above N); for a sheet,\n"
    "     any side of any channel refused; for a plan, no setting a crystal\n"
    "     supports sets every side\n"
    "  2  a usage error, a text that is not a number or a frequency out of\n"
    "     range, a file that is not a channel list, a row of one that cannot\n"
    "     be read, or a write that failed\n";

} // namespace

const std::vector<OptionEntry>& Options()
{
    return kOptions;
}

const OptionEntry& OptionOf(OptionId id)
{
    return kOptions[static_cast<std::size_t>(id)];
}

const std::vector<Command>& Commands()
{
    return kCommands;
}

const Command* CommandNamed(const QString& name)
{
    const auto found = std::ranges::find_if(kCommands, [&](const Command& c) { return name == QLatin1String(c.name); });
    return found == kCommands.end() ? nullptr : &*found;
}

const OptionEntry* ValueOptionTyped(const QString& word)
{
    for (const OptionEntry& option : kOptions) {
        if (!option.value)
            continue;
        if (word == QStringLiteral("--") + QLatin1String(option.name) ||
            (option.letter && word == QStringLiteral("-") + QLatin1String(option.letter)))
            return &option;
    }
    return nullptr;
}

std::string CommandNames(const char* last)
{
    std::vector<std::string> names;
    for (const Command& command : kCommands)
        names.push_back(command.name);
    return Listed(names, last);
}

std::string OptionNames(const Command& command)
{
    std::vector<std::string> names;
    for (const CommandOption& taken : command.options)
        names.push_back(Dashed(OptionOf(taken.id)));
    return Listed(names);
}

std::vector<QCommandLineOption> ParserOptions()
{
    std::vector<QCommandLineOption> options;
    for (const OptionEntry& option : kOptions)
        options.push_back(ParserOption(option, QString::fromUtf8(option.text), option.value));
    return options;
}

std::string GlobalHelp()
{
    std::string synopsis;
    std::string commands;
    std::string examples = "Examples:\n";
    std::size_t column = 0;
    for (const Command& command : kCommands)
        column = std::max(column, std::string(command.name).size() + 1 + std::string(command.words).size());
    for (const Command& command : kCommands) {
        synopsis += Synopsis(command, synopsis.empty() ? "Usage: " : "       ");
        std::string lead = std::string("  ") + command.name + " " + command.words;
        lead.resize(column + 4, ' ');
        commands += Wrapped(lead, Words(command.summary), column + 4);
        examples += std::string("  ") + command.example + "\n";
    }
    synopsis += "       vexlo-links [COMMAND] --help | --version\n";

    QCommandLineParser parser;
    parser.addOption(kHelp);
    parser.addOption(QCommandLineOption({"v", "version"}, "Show the name and version and exit."));
    for (const OptionEntry& option : kOptions)
        parser.addOption(ParserOption(option, QString::fromStdString(TakenBy(option.id) + ": " + option.text),
                                      option.value));
    parser.addPositionalArgument("command", QString::fromStdString(CommandNames(" or ") + ", and its words."));
    return synopsis + "\n" + kDescription + "\nCommands:\n" + commands + "\n" + kLimits + "\n" +
           OptionsPart(parser) + "\n" + kExitStatus + "\n" + examples;
}

std::string CommandHelp(const Command& command)
{
    QCommandLineParser parser;
    for (const CommandOption& taken : command.options) {
        const OptionEntry& option = OptionOf(taken.id);
        parser.addOption(ParserOption(option, QString::fromStdString(Capitalised(taken.text ? taken.text : option.text)),
                                      taken.value ? taken.value : option.value));
    }
    parser.addOption(kHelp);
    return Synopsis(command, "Usage: ") + "\n" + Wrapped("", Words(command.summary), 0) + "\n" + OptionsPart(parser) +
           "\n" + Statuses(command) + "\nExample:\n  " + command.example + "\n";
}

int HelpCommand(const Invocation& run)
{
    if (run.words.size() > 1)
        throw UsageError("help takes one command, not " + std::to_string(run.words.size()) + " words");
    if (run.words.isEmpty()) {
        WriteStandardOutput(GlobalHelp());
        return kApproved;
    }
    const Command* command = CommandNamed(run.words[0]);
    if (!command)
        throw UsageError("unknown command " + Quoted(run.words[0]) + "; the commands are " + CommandNames());
    WriteStandardOutput(CommandHelp(*command));
    return kApproved;
}

} // namespace vexlo::cli
