// SPDX-License-Identifier: MIT
//
// What the explanations cost: one refusal with its nearest channels and the
// other spacings, in the process; and a whole chart of 100 000 channels
// written as CSV by vexlo-links itself, start-up included, to /dev/null.
#include "Explanation.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// A TX 2 kHz off the grid: the reason, both nearest channels (each typed
// back and checked) and the seven spacings.
void ExplainRefusal(benchmark::State& state)
{
    const vexlo::LinkQuestion question{false, 147.352, 0, 0, vexlo::kOscillatorAbove, std::nullopt};
    for (auto _ : state) {
        vexlo::Explanation e = vexlo::Explain(question);
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(ExplainRefusal);

// The same for an oscillator across an A > N gap.
void ExplainReceiveRefusal(benchmark::State& state)
{
    const vexlo::LinkQuestion question{true, 0.65, 0, 0.5, vexlo::kOscillatorAbove, std::nullopt};
    for (auto _ : state) {
        vexlo::Explanation e = vexlo::Explain(question);
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(ExplainReceiveRefusal);

void Run(const char* const* argv)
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
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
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

} // namespace

BENCHMARK_MAIN();
