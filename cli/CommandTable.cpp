// SPDX-License-Identifier: MIT
#include "CommandTable.h"

#include "Arguments.h"
#include "Commands.h"

#include "Language.h"

#include <algorithm>

namespace vexlo::cli {

namespace {

// Lines of help are at most this wide, as QCommandLineParser wraps its own.
constexpr std::size_t kWidth = 79;

// The table holds each sentence in English, marked here so that xgettext
// takes it into the template; it is said in the user's language where the
// help or a message shows it (language::Tr on the table's text).
namespace marked {
constexpr const char* Tr(const char* source)
{
    return source;
}
} // namespace marked

// TRANSLATORS: %1 is the option as it was typed, -o or --output, given
// no value.
constexpr const char* kOutValue = marked::Tr("%1 needs a file name, or - for standard output");
// TRANSLATORS: what exit status 2 means for sheet and plan, after "2  " in
// the command's help.
constexpr const char* kListStatus = marked::Tr("a usage error, a file that is not a channel list, a row of one that "
                                               "cannot be read, or a write that failed");
// TRANSLATORS: what exit status 2 means for tx and rx.
constexpr const char* kFrequencyStatus = marked::Tr("a usage error, a text that is not a number or a frequency out of "
                                                    "range, or a write that failed");
// TRANSLATORS: what exit status 1 means for tx and rx.
constexpr const char* kRefusedStatus = marked::Tr("it cannot, and the answer says why");
// TRANSLATORS: a command's option --format, in its help; text, csv and
// json are the names typed, as they are.
constexpr const char* kFormatText = marked::Tr("the output format: text (the default), csv or json.");

// The options' descriptions start in lower case: the global help puts the
// commands that take the option before them ("sheet and plan: ..."), and a
// command's own help writes them with a capital.
const std::vector<OptionEntry> kOptions{
    // TRANSLATORS: %1 is the option as it was typed (--spacing), given no value.
    {OptionId::Spacing, "spacing", nullptr, "KHZ", marked::Tr("%1 needs a value in kHz"),
     marked::Tr("the channel spacing in kHz, 5 (the default), 6.25, 10, 12.5, 15, 25 or 30."), nullptr},
    // TRANSLATORS: %1 is the option as it was typed (--crystal, --if), given no value.
    {OptionId::Crystal, "crystal", nullptr, "MHZ", marked::Tr("%1 needs a value in MHz"),
     marked::Tr("the oscillator crystal in MHz for the spacing advisory, 5.12, 7.68 or 12.8."), nullptr},
    {OptionId::If, "if", nullptr, "MHZ", marked::Tr("%1 needs a value in MHz"),
     marked::Tr("the receiver's IF in MHz (default 21.4)."), nullptr},
    {OptionId::Below, "below", nullptr, nullptr, nullptr,
     marked::Tr("the local oscillator sits below the RX frequency (default above)."), nullptr},
    {OptionId::Rx, "rx", nullptr, nullptr, nullptr, marked::Tr("the receiver's side instead of the transmitter's."),
     nullptr},
    {OptionId::Json, "json", nullptr, nullptr, nullptr, marked::Tr("one JSON object instead of text."), nullptr},
    // TRANSLATORS: %1 is the option as it was typed (--format); text, csv,
    // json and html are the format names typed, as they are.
    {OptionId::Format, "format", nullptr, "FORMAT", marked::Tr("%1 needs a value: text, csv or json, or html for a sheet"),
     // TRANSLATORS: text, csv, json and html are the format names typed, as they are.
     marked::Tr("text (the default), csv or json; html for a sheet."), nullptr},
    // TRANSLATORS: OUT is the name the option's value has in the help, as it is.
    {OptionId::Output, "output", "o", "OUT", kOutValue, marked::Tr("write to OUT instead of standard output."),
     "[-o OUT]"},
    // TRANSLATORS: %1 is the option as it was typed (--from); decode is the command, as it is.
    {OptionId::From, "from", nullptr, "LINKS", marked::Tr("%1 needs the links ON, as decode takes them"),
     marked::Tr("the links ON on the board as it is, to say what to change."), "[--from LINKS [--board-side tx|rx]]"},
    // Shown within --from's brackets, since it goes only with --from.
    // TRANSLATORS: %1 is the option as it was typed (--board-side); tx and
    // rx are the values typed, as they are.
    {OptionId::BoardSide, "board-side", nullptr, "tx|rx", marked::Tr("%1 needs a value: tx or rx"),
     // TRANSLATORS: --from is the option, as it is.
     marked::Tr("the side the --from board was read for (default the command's)."), ""},
};

// The summaries are wrapped to the help's width as the words come; the
// names in capitals (LINKS, FILE, FROM, TO, COMMAND) are the command's
// words in the synopsis, and stay as they are.
const std::vector<Command> kCommands{
    {"tx", "MHZ", marked::Tr("Can this TX frequency be set, and with which links?"),
     {{OptionId::Spacing}, {OptionId::Crystal}, {OptionId::From}, {OptionId::BoardSide}, {OptionId::Json}},
     {marked::Tr("the TX frequency can be set"), kRefusedStatus, kFrequencyStatus},
     "vexlo-links tx 147.35", TxCommand},
    {"rx", "MHZ",
     // TRANSLATORS: --from is the option and decode the command, as they
     // are; LINKS is the option's value as the synopsis names it.
     marked::Tr("The same for the receiver's local oscillator, RX plus or minus the IF. With --from, the links to "
                "change on a board whose links ON are LINKS (as decode takes them) to make it show the answer's."),
     {{OptionId::If}, {OptionId::Below}, {OptionId::Spacing}, {OptionId::Crystal}, {OptionId::From},
      {OptionId::BoardSide}, {OptionId::Json}},
     {marked::Tr("the RX frequency can be set"), kRefusedStatus, kFrequencyStatus},
     "vexlo-links rx 147.95 --if 21.4 --below --json", RxCommand},
    {"decode", "LINKS",
     // TRANSLATORS: LINKS is the command's words as the synopsis names
     // them; A5 A0 N9 are link names and --rx the option, as they are.
     marked::Tr("The frequency a board is set for. LINKS are the links ON, as names (\"A5 A0 N9\", any order, comma "
                "or blank between) or as sixteen 0/1 digits in board order, 1 meaning ON; a board with no links ON "
                "is sixteen 0 digits. Without --rx the frequency is the TX frequency; with --rx it is the local "
                "oscillator, and the RX frequency follows."),
     {{OptionId::Rx, nullptr,
       marked::Tr("the links set the local oscillator, and the RX frequency follows from the IF.")},
      {OptionId::Spacing}, {OptionId::If}, {OptionId::Below}, {OptionId::Json}},
     {marked::Tr("the links divide"), marked::Tr("links that cannot divide (A above N)"),
      // TRANSLATORS: A5..A0 and N9..N0 are the link names, as they are.
      marked::Tr("a usage error, a link that is not one of A5..A0 and N9..N0, a text that is not a number, or a "
                 "write that failed")},
     "vexlo-links decode A5 A0 N9 N5 N4 N1 N0", DecodeCommand},
    {"chart", "FROM_MHZ TO_MHZ",
     // TRANSLATORS: FROM and TO are the command's words as the synopsis
     // names them, N and A the dividers, --rx the option, as they are.
     marked::Tr("Every channel from FROM to TO MHz inclusive at the spacing, with its verdict, N, A and links; TX "
                "channels, or RX channels with --rx. At most one million rows."),
     {{OptionId::Rx}, {OptionId::Spacing}, {OptionId::If}, {OptionId::Below},
      {OptionId::Format, "text|csv|json", kFormatText}},
     {marked::Tr("a chart that ran, whatever its verdicts"), nullptr,
      marked::Tr("a usage error, a text that is not a number, a chart of more than one million rows, or a write "
                 "that failed")},
     "vexlo-links chart 145 146 --spacing 12.5 --format csv > band.csv", ChartCommand},
    {"sheet", "FILE",
     // TRANSLATORS: the column names, the programs' names and their
     // files' headers, FILE and the format name html stay as they are.
     marked::Tr("A link sheet for a channel list: a CHIRP CSV export, or a table with the columns name, tx and rx "
                "(\"TX MHz\", \"TX (MHz)\" and \"RX freq\" too) as any spreadsheet saves it: CSV with commas or "
                "semicolons, decimal points or commas, Excel's Unicode Text, or TSV; UTF-8, UTF-16, or else "
                "Windows-1252, which the sheet notes. Or a radio programming software's export, told by its header "
                "and named in the sheet: RT Systems (an empty first header, Receive Frequency, Transmit Frequency, "
                "Offset Frequency, Offset Direction, Name); AnyTone CPS Channel.CSV (No., Channel Name, Receive "
                "Frequency, Transmit Frequency, Channel Type, PTT Prohibit); OpenGD77 CPS Channels.csv (Channel "
                "Number, Channel Name, Channel Type, Rx Frequency, Tx Frequency, Rx Only); KG-UV Commander (Name, RX "
                "Freq, TX Freq); or a qdmr YAML codeplug (channels: with analog: and digital: entries). Digital "
                "channels (DMR, D-STAR, C4FM) are left out and listed; a receive-only channel has no TX side. FILE "
                "- is standard input. Every channel's RX side and, where it transmits, its TX side, as rx and tx "
                "give them; html is a sheet to print. Rows that cannot be read are reported by line and column, "
                "and the rest is still worked out. A list of more than 100 000 channels or 64 MiB is refused."),
     {{OptionId::Spacing}, {OptionId::If}, {OptionId::Below}, {OptionId::Crystal},
      {OptionId::Format, "text|csv|json|html",
       // TRANSLATORS: text, csv, json and html are the format names typed, as they are.
       marked::Tr("the output format: text (the default), csv, json, or html, a sheet to print.")},
      {OptionId::Output}},
     {marked::Tr("every side of every channel can be set"),
      marked::Tr("a side of a channel is refused, or the list holds no channels"), kListStatus},
     "vexlo-links sheet chirp-export.csv --format html -o sheet.html", SheetCommand},
    {"plan", "FILE",
     // TRANSLATORS: sheet is the command, as it is.
     marked::Tr("Which spacing, oscillator side and crystal set every channel of a list (read as sheet reads it) "
                "with its IF: for each spacing and side, how many sides are set, the ones refused and why, and the "
                "crystals for the spacing; a headline says the setting to fit, or the one that sets the most."),
     {{OptionId::If}, {OptionId::Format, "text|csv|json", kFormatText}, {OptionId::Output}},
     {marked::Tr("a setting a crystal supports sets every side"),
      marked::Tr("no setting a crystal supports sets every side"), kListStatus},
     "vexlo-links plan club.csv --if 10.7", PlanCommand},
    {"help", "[COMMAND]",
     // TRANSLATORS: COMMAND is the command's word as the synopsis names it, and --help the option, as they are.
     marked::Tr("The help of COMMAND, as COMMAND --help gives it; without COMMAND, the help of the whole program."),
     {},
     {marked::Tr("the help was written"), nullptr, marked::Tr("a command that is not one of these, or a write that failed")},
     "vexlo-links help plan", HelpCommand},
};

// "a, b and c", or "a, b or c": names, whose list reads in the user's
// language.
std::string Listed(const std::vector<std::string>& items, ListEnd end = ListEnd::And)
{
    // TRANSLATORS: between the last two names of a list of commands or
    // options, "tx, rx and chart", with its spaces.
    const std::string last = end == ListEnd::And ? language::TrC("list of names", " and ")
                                                 // TRANSLATORS: between the last two names of a list of
                                                 // choices, "tx, rx or chart", with its spaces.
                                                 : language::TrC("list of names", " or ");
    // TRANSLATORS: between two names of a list, "tx, rx and chart", with its space.
    const std::string between = language::TrC("list of names", ", ");
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : i + 1 == items.size() ? last : between) + items[i];
    return text;
}

// The columns a text takes on a terminal: its characters, not its bytes,
// so that a translated line wraps where an English one does.
std::size_t Columns(std::string_view text)
{
    return static_cast<std::size_t>(
        std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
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
    std::size_t column = Columns(lead);
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0 && column + 1 + Columns(words[i]) > kWidth) {
            text += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (i > 0) {
            text += ' ';
            ++column;
        }
        text += words[i];
        column += Columns(words[i]);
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
    return Wrapped(head, words, Columns(lead) + std::string("vexlo-links ").size());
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

QCommandLineOption HelpOption()
{
    return {{"h", "help"}, QString::fromStdString(language::Tr("Show this help and exit."))};
}

// "Usage: ", before the first line of the synopsis.
std::string UsageLead()
{
    // TRANSLATORS: before the first line of the synopsis, with its space;
    // the lines after it are indented as deep.
    return language::Tr("Usage: ");
}

// The "Options:" part of the parser's help, to its end; the parser's
// headings are said here, since no Qt translator is loaded.
std::string OptionsPart(const QCommandLineParser& parser)
{
    const QString help = parser.helpText();
    const qsizetype start = help.indexOf(QStringLiteral("Options:"));
    QString part = help.mid(start + QStringLiteral("Options:").size());
    part.replace(QStringLiteral("\nArguments:\n"),
                 // TRANSLATORS: the heading of the command line's words in the help.
                 QStringLiteral("\n") + QString::fromStdString(language::Tr("Arguments:")) + QStringLiteral("\n"));
    // TRANSLATORS: the heading of the options in the help.
    return language::Tr("Options:") + part.toStdString();
}

// The first letter a capital, in any script.
std::string Capitalised(const std::string& text)
{
    QString said = QString::fromStdString(text);
    if (!said.isEmpty())
        said[0] = said[0].toUpper();
    return said.toStdString();
}

std::string StatusHeading()
{
    // TRANSLATORS: the heading of what the exit statuses mean, in the help.
    return language::Tr("Exit status:") + "\n";
}

std::string Statuses(const Command& command)
{
    std::string text = StatusHeading();
    for (std::size_t status = 0; status < command.statuses.size(); ++status)
        if (command.statuses[status])
            text += Wrapped("  " + std::to_string(status) + "  ", Words(language::Tr(command.statuses[status])), 5);
    return text;
}

// The help's paragraphs, each as the translator wraps it: lines of at
// most 79 columns.
const char* const kDescription = marked::Tr(
    // TRANSLATORS: lines of at most 79 characters; A5..A0 and N9..N0 are
    // the link names, as they are.
    "Works out which of the sixteen divider links (A5..A0, N9..N0) of a Vexlo\n"
    "radio must be ON for a frequency, why a frequency cannot be set and which\n"
    "channels nearby can, and what frequency a board's links are set for.\n");

const char* const kLimits = marked::Tr(
    // TRANSLATORS: lines of at most 79 characters; tx -5 is a command line
    // and -- an argument, as they are.
    "Frequencies are in MHz, written on the command line with a full stop\n"
    "whatever the locale. A frequency is never an option: in 'tx -5' the -5 is\n"
    "the frequency, as is anything after '--'.\n");

const char* const kExitStatus = marked::Tr(
    // TRANSLATORS: what the exit statuses 0, 1 and 2 mean, after the
    // heading "Exit status:"; lines of at most 79 characters, the figures
    // in the first columns as they are, the text beside them indented.
    "  0  approved, or a chart or decode that ran\n"
    "  1  refused, or links that cannot divide (A above N); for a sheet,\n"
    "     any side of any channel refused; for a plan, no setting a crystal\n"
    "     supports sets every side\n"
    "  2  a usage error, a text that is not a number or a frequency out of\n"
    "     range, a file that is not a channel list, a row of one that cannot\n"
    "     be read, or a write that failed\n");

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

std::string CommandNames(ListEnd end)
{
    std::vector<std::string> names;
    for (const Command& command : kCommands)
        names.push_back(command.name);
    return Listed(names, end);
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
        options.push_back(ParserOption(option, QString::fromStdString(language::Tr(option.text)), option.value));
    return options;
}

std::string UnknownCommand(const QString& name)
{
    // TRANSLATORS: %1 is the word typed, in quotes; %2 the list of the
    // commands' names, "tx, rx, ... and help".
    return language::Fill(language::Tr("unknown command %1; the commands are %2"), {Quoted(name), CommandNames()});
}

std::string GlobalHelp()
{
    std::string synopsis;
    std::string commands;
    // TRANSLATORS: the heading of the command lines given as examples in the help.
    std::string examples = language::Tr("Examples:") + "\n";
    const std::string usage = UsageLead();
    const std::string indent(Columns(usage), ' ');
    std::size_t column = 0;
    for (const Command& command : kCommands)
        column = std::max(column, std::string(command.name).size() + 1 + std::string(command.words).size());
    for (const Command& command : kCommands) {
        synopsis += Synopsis(command, synopsis.empty() ? usage : indent);
        std::string lead = std::string("  ") + command.name + " " + command.words;
        lead.resize(column + 4, ' ');
        commands += Wrapped(lead, Words(language::Tr(command.summary)), column + 4);
        examples += std::string("  ") + command.example + "\n";
    }
    synopsis += indent + "vexlo-links [COMMAND] --help | --version\n";

    QCommandLineParser parser;
    parser.addOption(HelpOption());
    parser.addOption(QCommandLineOption(
        {"v", "version"}, QString::fromStdString(language::Tr("Show the name and version and exit."))));
    for (const OptionEntry& option : kOptions)
        parser.addOption(ParserOption(option,
                                      // TRANSLATORS: an option in the help: %1 is the commands that
                                      // take it ("sheet and plan"), %2 what it does.
                                      QString::fromStdString(language::Fill(language::Tr("%1: %2"),
                                                                            {TakenBy(option.id), language::Tr(option.text)})),
                                      option.value));
    parser.addPositionalArgument(
        "command",
        // TRANSLATORS: the help's line for the word command: %1 is the
        // commands' names, "tx, rx, ... or help".
        QString::fromStdString(language::Fill(language::Tr("%1, and its words."), {CommandNames(ListEnd::Or)})));
    // TRANSLATORS: the heading of the commands in the help.
    return synopsis + "\n" + language::Tr(kDescription) + "\n" + language::Tr("Commands:") + "\n" + commands + "\n" +
           language::Tr(kLimits) + "\n" + OptionsPart(parser) + "\n" + StatusHeading() + language::Tr(kExitStatus) +
           "\n" + examples;
}

std::string CommandHelp(const Command& command)
{
    QCommandLineParser parser;
    for (const CommandOption& taken : command.options) {
        const OptionEntry& option = OptionOf(taken.id);
        parser.addOption(ParserOption(option,
                                      QString::fromStdString(Capitalised(language::Tr(taken.text ? taken.text : option.text))),
                                      taken.value ? taken.value : option.value));
    }
    parser.addOption(HelpOption());
    return Synopsis(command, UsageLead()) + "\n" + Wrapped("", Words(language::Tr(command.summary)), 0) + "\n" +
           OptionsPart(parser) + "\n" + Statuses(command) + "\n" +
           // TRANSLATORS: the heading of the command line given as an example in a command's help.
           language::Tr("Example:") + "\n  " + command.example + "\n";
}

int HelpCommand(const Invocation& run)
{
    if (run.words.size() > 1) {
        const auto count = static_cast<language::Count>(run.words.size());
        // TRANSLATORS: help is the command, as it is; %n the count of words typed after it.
        throw UsageError(language::FillCount(language::TrN("help takes one command, not %n word",
                                                           "help takes one command, not %n words", count),
                                             std::to_string(count)));
    }
    if (run.words.isEmpty()) {
        WriteStandardOutput(GlobalHelp());
        return kApproved;
    }
    const Command* command = CommandNamed(run.words[0]);
    if (!command)
        throw UsageError(UnknownCommand(run.words[0]));
    WriteStandardOutput(CommandHelp(*command));
    return kApproved;
}

} // namespace vexlo::cli
