// SPDX-License-Identifier: MIT
//
// vexlo-links: the link calculator for the bench, for scripts and for
// printing. It answers as the window does, from the same arithmetic; what
// its commands are, and the options each takes, is the table of commands.
#include "Arguments.h"
#include "CommandTable.h"
#include "Commands.h"
#include "Writing.h"

#include "Gettext.h"
#include "NumberTexts.h"
#include "Terminal.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <cstdio>

using namespace vexlo;
using namespace vexlo::cli;
using vexlo::language::Fill;
using vexlo::language::Tr;
using vexlo::reports::TerminalText;

namespace {

// Tells a negative frequency from an option by the second character alone: "-5" and "-.5" count as
// numbers, "-o" and a lone "-" do not. "-5x" counts too, and so is passed on as a word.
bool LooksLikeNumber(const QString& word)
{
    return word.size() > 1 && word[0] == u'-' && ((word[1] >= u'0' && word[1] <= u'9') || word[1] == u'.');
}

// Puts every frequency, and everything after "--", behind a "--" of its own
// so that the parser never takes "-5" for an option; what follows an option
// that takes a value is its value, even when it starts with a minus sign.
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
        if (ValueOptionTyped(word)) {
            if (i + 1 == arguments.size())
                throw UsageError(Fill(Tr(ValueOptionTyped(word)->needs), {ArgumentBytes(word)}));
            options << word << arguments[++i];
        } else if (word.startsWith(u'-') && word.size() > 1 && !LooksLikeNumber(word)) {
            options << word;
        } else {
            words << word;
        }
    }
    return options + QStringList{QStringLiteral("--")} + words;
}

// An option as it was typed, with its dashes: "-o", "--output".
std::string Dashed(const QString& name)
{
    return (name.size() == 1 ? "-" : "--") + ArgumentBytes(name);
}

// Messages quote the arguments and the file; what they quote reaches the
// terminal escaped.
void Fail(const std::string& message)
{
    std::fprintf(stderr, "vexlo-links: %s\n", TerminalText(message).c_str());
}

// The parser's own message said in the user's language: Qt's texts are
// English, since no Qt translator is loaded. The sentences are Qt's.
QString ParserError(const QString& error)
{
    static const QRegularExpression said(QStringLiteral("^(Unexpected|Missing) value after '(.*)'\\.$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = said.match(error);
    if (!match.hasMatch())
        return error;
    const std::string option = "'" + ArgumentBytes(match.captured(2)) + "'";
    const std::string sentence = match.captured(1) == u"Unexpected"
                                     // TRANSLATORS: %1 is the option as typed, in quotes: a switch given a value.
                                     ? Fill(Tr("Unexpected value after %1."), {option})
                                     // TRANSLATORS: %1 is the option as typed, in quotes.
                                     : Fill(Tr("Missing value after %1."), {option});
    return ArgumentText(sentence);
}

// Every option given goes with the command, or is named as the one that
// does not.
void CheckOptions(const Command& command, const QCommandLineParser& parser)
{
    for (const QString& name : parser.optionNames()) {
        if (name == u"h" || name == u"help")
            continue;
        const bool taken = std::ranges::any_of(command.options, [&](const CommandOption& o) {
            const OptionEntry& option = OptionOf(o.id);
            return name == QLatin1String(option.name) || (option.letter && name == QLatin1String(option.letter));
        });
        if (!taken) {
            const std::string options = OptionNames(command);
            if (options.empty())
                // TRANSLATORS: %1 is the option as it was typed (--json), %2 the command (help).
                throw UsageError(Fill(Tr("%1 does not go with %2; %2 takes no options"), {Dashed(name), command.name}));
            // TRANSLATORS: %1 is the option as it was typed (--json), %2 the
            // command (chart), %3 the options it takes ("--spacing, --if and --rx").
            throw UsageError(Fill(Tr("%1 does not go with %2; %2 takes %3"), {Dashed(name), command.name, options}));
        }
    }
}

int Main(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Their descriptions are the table's help's, never the parser's.
    const QCommandLineOption help({"h", "help"}, "Show this help and exit.");
    const QCommandLineOption version({"v", "version"}, "Show the name and version and exit.");
    const std::vector<QCommandLineOption> options = ParserOptions();
    parser.addOptions({help, version});
    for (const QCommandLineOption& option : options)
        parser.addOption(option);

    if (!parser.parse(Arranged(arguments))) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            // TRANSLATORS: %1 is the option as it was typed, in quotes.
            throw UsageError(Fill(Tr("unknown option %1"), {Quoted(QString::fromStdString(Dashed(unknown.front())))}));
        throw UsageError(Cut(ParserError(parser.errorText()), 100));
    }
    QStringList words = parser.positionalArguments();
    if (words.isEmpty()) {
        if (parser.isSet(help)) {
            WriteStandardOutput(GlobalHelp());
            return kApproved;
        }
        if (parser.isSet(version)) {
            WriteStandardOutput(std::string("vexlo-links ") + VEXLO_VERSION + "\n");
            return kApproved;
        }
        // TRANSLATORS: %1 is the commands' names, "tx, rx, ... and help".
        throw UsageError(Fill(Tr("no command; the commands are %1"), {CommandNames()}));
    }
    const QString name = words.takeFirst();
    const Command* command = CommandNamed(name);
    if (!command)
        throw UsageError(UnknownCommand(name));
    if (parser.isSet(help)) {
        WriteStandardOutput(CommandHelp(*command));
        return kApproved;
    }
    CheckOptions(*command, parser);
    return command->run(Invocation(*command, words, parser, options));
}

} // namespace

int main(int argc, char* argv[])
{
    // No application object: nothing here needs an event loop, and setting
    // one up would be a good part of a short command's run time.
    // Help, messages and the text and HTML output in the user's language.
    language::SetProgramCatalogue(language::UsersCatalogue(language::CatalogueFolder(language::ProgramFolder())));
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << ArgumentText(argv[i]);
    try {
        const int status = Main(arguments);
        CloseStandardOutput();
        return status;
    } catch (const UsageError& e) {
        Fail(e.what());
        // TRANSLATORS: %1 is the command to type, as it is.
        std::fprintf(stderr, "%s\n", language::Fill(language::Tr("Try '%1' for more information."), {"vexlo-links --help"}).c_str());
    } catch (const Failure& e) {
        Fail(e.what());
    } catch (const EConvertError& e) {
        Fail(SentenceText(e.Message()));
    }
    return kUsage;
}
