// SPDX-License-Identifier: MIT
//
// The processor's extended type against the software one, in one run: one
// Calculate's arithmetic, one explained refusal, and a chart of 100 000
// channels written by vexlo-links built on each. Run with
// --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true so
// that the two columns share the machine's ups and downs.
#include "extended/Workload.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace {

void Calculate(benchmark::State& state, workload::Workload w)
{
    state.SetLabel(w.kind);
    w.calculate(state);
}

void RefusalTx(benchmark::State& state, workload::Workload w)
{
    state.SetLabel(w.kind);
    w.refusal(state, false);
}

void RefusalRx(benchmark::State& state, workload::Workload w)
{
    state.SetLabel(w.kind);
    w.refusal(state, true);
}

// 145 to 644.995 MHz at 5 kHz as CSV, to /dev/null.
void Chart100000(benchmark::State& state, const char* program)
{
    const char* const argv[] = {program, "chart", "145", "644.995", "--format", "csv", nullptr};
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        if (posix_spawn(&pid, program, &actions, nullptr, const_cast<char* const*>(argv), environ) != 0)
            std::abort();
        int status = 0;
        waitpid(pid, &status, 0);
        posix_spawn_file_actions_destroy(&actions);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            std::abort();
    }
}

} // namespace

BENCHMARK_CAPTURE(Calculate, processor, workload::Processor());
BENCHMARK_CAPTURE(Calculate, software, workload::Software());
BENCHMARK_CAPTURE(RefusalTx, processor, workload::Processor());
BENCHMARK_CAPTURE(RefusalTx, software, workload::Software());
BENCHMARK_CAPTURE(RefusalRx, processor, workload::Processor());
BENCHMARK_CAPTURE(RefusalRx, software, workload::Software());
BENCHMARK_CAPTURE(Chart100000, processor, VEXLO_LINKS)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Chart100000, software, VEXLO_LINKS_SOFTWARE)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
