// SPDX-License-Identifier: MIT
//
// What the explanations cost: one refusal with its nearest channels and the
// other spacings, in the process; and a whole chart of 100 000 channels
// written as CSV by vexlo-links itself, start-up included, to /dev/null.
#include "Commands.h"
#include "Explanation.h"
#include "Sheet.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// One refusal explained: the reason, both nearest channels (each typed back
// and checked) and the seven spacings.
void ExplainRefusal(benchmark::State& state, vexlo::LinkQuestion question)
{
    for (auto _ : state) {
        vexlo::Explanation e = vexlo::Explain(question);
        benchmark::DoNotOptimize(e);
    }
}
// A TX 2 kHz off the grid.
BENCHMARK_CAPTURE(ExplainRefusal, tx_off_grid,
                  vexlo::LinkQuestion{false, 147.352, 0, 0, vexlo::kOscillatorAbove, std::nullopt});
// An oscillator across an A > N gap, its channels given as RX frequencies.
BENCHMARK_CAPTURE(ExplainRefusal, rx_across_a_gap,
                  vexlo::LinkQuestion{true, 0.65, 0, 0.5, vexlo::kOscillatorAbove, std::nullopt});

// Runs a vexlo-links command to its end, its output to /dev/null.
void Run(const char* const* argv, int worstStatus = 0)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ) != 0)
        std::abort();
    int status = 0;
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) > worstStatus)
        std::abort();
}

// 145 to 644.995 MHz at 5 kHz: 100 000 channels, ratios 29000..128999, so
// both approvals and refusals (N past 1023) are written.
void Chart100000AsCsv(benchmark::State& state)
{
    const char* const argv[] = {VEXLO_LINKS, "chart", "145", "644.995", "--format", "csv", nullptr};
    for (auto _ : state)
        Run(argv);
}
BENCHMARK(Chart100000AsCsv)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same process answering one tx, to show what start-up alone costs.
void OneTxProcess(benchmark::State& state)
{
    const char* const argv[] = {VEXLO_LINKS, "tx", "147.35", nullptr};
    for (auto _ : state)
        Run(argv);
}
BENCHMARK(OneTxProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// A CHIRP export of 10 000 channels across 144..146 MHz, repeaters and
// simplex, one in seven off the grid.
const std::string& ChannelListText()
{
    static const std::string list = [] {
        std::string text = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,Mode,Comment\r\n";
        for (int i = 0; i < 10000; ++i) {
            char row[160];
            const int hertz = 144000000 + (i % 400) * 5000 + (i % 7 == 0 ? 2000 : 0);
            std::snprintf(row, sizeof row, "%d,\"Channel %d, club\",%d.%06d,%s,0.600000,Tone,88.5,FM,\r\n", i, i,
                          hertz / 1000000, hertz % 1000000, i % 3 == 0 ? "" : "-");
            text += row;
        }
        return text;
    }();
    return list;
}

// The same list in a file, for the whole command.
std::string ChannelList()
{
    static const std::string path = [] {
        char name[] = "/tmp/vexlo-bench-XXXXXX";
        const int fd = mkstemp(name);
        const std::string& list = ChannelListText();
        if (fd < 0 || write(fd, list.data(), list.size()) != static_cast<ssize_t>(list.size()))
            std::abort();
        close(fd);
        return std::string(name);
    }();
    return path;
}

// Reading the list, working out both sides of every channel and writing the
// sheet, in this process: what the command does between start and exit.
void BuildAndWrite10000(benchmark::State& state, vexlo::sheets::SheetFormat format)
{
    vexlo::reports::Settings settings;
    settings.ifMHz = vexlo::reports::Number(std::string_view("21.4"));
    for (auto _ : state) {
        const vexlo::sheets::SheetData data = vexlo::sheets::BuildSheet(ChannelListText(), settings);
        std::string sheet = vexlo::sheets::SheetBytes(data, format);
        benchmark::DoNotOptimize(sheet);
    }
}
BENCHMARK_CAPTURE(BuildAndWrite10000, csv, vexlo::sheets::SheetFormat::Csv)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildAndWrite10000, html, vexlo::sheets::SheetFormat::Html)->Unit(benchmark::kMillisecond);

void Sheet10000(benchmark::State& state, const char* format)
{
    const std::string list = ChannelList();
    const char* const argv[] = {VEXLO_LINKS, "sheet", list.c_str(), "--format", format, nullptr};
    // The list has refusals: status 1.
    for (auto _ : state)
        Run(argv, 1);
}
BENCHMARK_CAPTURE(Sheet10000, csv, "csv")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Sheet10000, html, "html")->Unit(benchmark::kMillisecond)->UseRealTime();

// The same list's plan, fourteen settings' verdicts, beside one sheet: the
// goal is at most three times the CSV sheet. No setting sets every side of
// it (one in seven is off every grid): status 1.
void Plan10000(benchmark::State& state, const char* format)
{
    const std::string list = ChannelList();
    const char* const argv[] = {VEXLO_LINKS, "plan", list.c_str(), "--format", format, nullptr};
    for (auto _ : state)
        Run(argv, 1);
}
BENCHMARK_CAPTURE(Plan10000, csv, "csv")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Plan10000, text, "text")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
