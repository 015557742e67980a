// SPDX-License-Identifier: MIT
//
// sheet and plan as the table of commands runs them: the file, where the
// sheet or plan goes, and its format, as the bytes given.
#include "Commands.h"
#include "Language.h"
#include "Sheet.h"
#include "Terminal.h"

#include <cstdio>

namespace vexlo::cli {

namespace {

using language::Fill;
using language::Tr;
using reports::TerminalText;

struct ListArguments {
    std::string file;
    std::string out;
    QString format;
};

ListArguments ListArgumentsOf(const Invocation& run)
{
    const std::string command = run.command.name;
    if (run.words.size() != 1)
        // TRANSLATORS: %1 is the command, sheet or plan.
        throw UsageError(Fill(Tr("%1 takes one file, or - for standard input"), {command}));
    if (run.words[0].isEmpty())
        // TRANSLATORS: %1 is the command, sheet or plan.
        throw UsageError(Fill(Tr("no file named: %1 takes one file, or - for standard input"), {command}));
    const std::optional<QString> output = run.ValueIfSet(OptionId::Output);
    if (output && output->isEmpty())
        // TRANSLATORS: %1 is the option, -o.
        throw UsageError(Fill(Tr("%1 names no file: give a file name, or - for standard output"), {"-o"}));
    return {.file = ArgumentBytes(run.words[0]),
            .out = output ? ArgumentBytes(*output) : std::string("-"),
            .format = run.ValueIfSet(OptionId::Format).value_or(QStringLiteral("text"))};
}

// A file that is no channel list is said with its name, and nothing else
// is written.
template <typename Work>
int OnTheList(const std::string& file, Work work)
{
    try {
        return work();
    } catch (const lists::NotAChannelList& e) {
        std::fprintf(stderr, "vexlo-links: %s\n",
                     // TRANSLATORS: %1 is the file's name, %2 why it is not one.
                     TerminalText(Fill(Tr("%1: not a channel list: %2"), {FileName(file), e.what()})).c_str());
        return kUsage;
    }
}

} // namespace

int SheetCommand(const Invocation& run)
{
    const Settings settings = SettingsOf(run);
    const ListArguments list = ListArgumentsOf(run);
    const auto& formats = sheets::kSheetFormatNames;
    const int chosen = ItemIndex(list.format, formats, [](const sheets::SheetFormatName& f) { return f.name; },
                                 "--format", Tr("output format"));
    const SheetFormat format = formats[static_cast<std::size_t>(chosen)].format;
    return OnTheList(list.file, [&] { return Sheet(list.file, settings, format, list.out); });
}

int PlanCommand(const Invocation& run)
{
    const Settings settings = SettingsOf(run);
    const ListArguments list = ListArgumentsOf(run);
    const int format = ItemIndex(list.format, std::to_array(kPlanFormatNames), [](const char* f) { return f; },
                                 // TRANSLATORS: in "--format takes one of text, csv, json (output format), not 'x'".
                                 "--format", Tr("output format"));
    return OnTheList(list.file,
                     [&] { return PlanList(list.file, settings.ifMHz, static_cast<PlanFormat>(format), list.out); });
}

} // namespace vexlo::cli
