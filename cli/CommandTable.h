// SPDX-License-Identifier: MIT
//
// The commands of vexlo-links in one table, as git keeps its commands: each
// entry has the command's name, its words, the options it takes, what it
// says of itself, its exit statuses, an example and the handler that runs
// it. The global help, each command's own help, the check of which options
// go with which command and "unknown command" all come from this table, so
// that a command or an option is added in one place.
#pragma once

#include <QCommandLineParser>
#include <QStringList>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vexlo::cli {

// The options commands take; --help and --version belong to the program.
enum class OptionId { Spacing, Crystal, If, Below, Rx, Json, Format, Output, From, BoardSide };

struct OptionEntry {
    OptionId id;
    const char* name;      // the long name, without its dashes
    const char* letter;    // the one-letter name, or nullptr
    const char* value;     // the value's name ("KHZ"), or nullptr for a switch
    const char* needs;     // what a value option says when its value is missing, the
                           // option as typed for %1; English, said through language::Tr
    const char* text;      // what it does, whichever command takes it (English, as needs)
    const char* usage;     // how the synopsis shows it, where not as "[--name VALUE]";
                           // "" where another option's usage holds it
};

// One option as one command takes it.
struct CommandOption {
    OptionId id;
    const char* value = nullptr; // the value's name for this command, where not the option's
    const char* text = nullptr;  // what it does for this command, where not the option's
};

class Invocation;

struct Command {
    const char* name;
    const char* words;   // the words after the name in the synopsis ("MHZ")
    const char* summary; // what the command does, in the global help and its own
    std::vector<CommandOption> options;
    std::array<const char*, 3> statuses; // what exit status 0, 1 and 2 mean; nullptr: never given
    const char* example;
    int (*run)(const Invocation&);
};

const std::vector<OptionEntry>& Options();
const OptionEntry& OptionOf(OptionId id);
const std::vector<Command>& Commands();

// The command of that name, or nullptr.
const Command* CommandNamed(const QString& name);

// The option as typed on the command line, "--spacing" or "-o", when it is
// one that takes a value.
const OptionEntry* ValueOptionTyped(const QString& word);

// How a list of names ends: "a, b and c" or "a, b or c".
enum class ListEnd { And, Or };

// "tx, rx, decode, chart, sheet, plan and help", or with "or" before the
// last, in the user's language.
std::string CommandNames(ListEnd end = ListEnd::And);

// "unknown command 'x'; the commands are ...", in the user's language.
std::string UnknownCommand(const QString& name);

// "--spacing, --crystal and --json": the options a command takes.
std::string OptionNames(const Command& command);

// The options as the parser reads them, in the table's order.
std::vector<QCommandLineOption> ParserOptions();

// The help of the whole program, and of one command.
std::string GlobalHelp();
std::string CommandHelp(const Command& command);

// A command as it runs: its words after the name, and its options as the
// parser read them.
class Invocation {
public:
    Invocation(const Command& command, QStringList words, const QCommandLineParser& parser,
               const std::vector<QCommandLineOption>& options)
        : command(command), words(std::move(words)), parser_(parser), options_(options)
    {
    }

    bool IsSet(OptionId id) const { return parser_.isSet(Option(id)); }
    QString Value(OptionId id) const { return parser_.value(Option(id)); }
    std::optional<QString> ValueIfSet(OptionId id) const
    {
        return IsSet(id) ? std::optional(Value(id)) : std::nullopt;
    }

    const Command& command;
    const QStringList words;

private:
    const QCommandLineOption& Option(OptionId id) const { return options_[static_cast<std::size_t>(id)]; }

    const QCommandLineParser& parser_;
    const std::vector<QCommandLineOption>& options_;
};

} // namespace vexlo::cli
