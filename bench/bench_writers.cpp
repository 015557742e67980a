// SPDX-License-Identifier: MIT
//
// The sheet's and the plan's writers on 100 000 channels: each format into
// a sink that counts its bytes and keeps none, in process; and vexlo-links
// writing the JSON of the same lists to a file, with the peak memory of
// the process (its maxrss, from wait4) as a counter. The targets: a sheet's
// JSON within 250 MB, and the JSON of a plan where nothing can be set
// within 400 MB.
#include "SheetDocument.h"
#include "SheetFile.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

extern char** environ;

namespace {

using namespace vexlo::sheets;

// 100 000 channels 5 kHz apart from 140 MHz, every fifth 2500 Hz off the
// grid and every seventh receive only; or, where nothing can be set, every
// channel 100 Hz off every grid, TX and RX alike.
std::string List(bool settable)
{
    std::string list = "name,tx,rx\n";
    char row[96];
    for (int i = 0; i < 100000; ++i) {
        if (settable) {
            const int hz = 140000000 + (i % 4000) * 5000 + (i % 5 == 0 ? 2500 : 0);
            const std::string tx = i % 7 == 0 ? std::string() : std::to_string(hz / 1e6);
            std::snprintf(row, sizeof row, "Ch %d,%s,%.4f\n", i, tx.c_str(), hz / 1e6);
        } else {
            const double mhz = (145000100 + (i % 2000) * 10000) / 1e6;
            std::snprintf(row, sizeof row, "N%d,%.4f,%.4f\n", i, mhz, mhz);
        }
        list += row;
    }
    return list;
}

// vexlo-links COMMAND LIST --format json -o OUT, and its peak memory. A
// child's maxrss counts what its parent held when it started it, so these
// run first, before the documents below are read.
void Program(benchmark::State& state, const char* command, bool settable)
{
    const std::string list = std::string(settable ? "/tmp/vexlo-bench-settable-" : "/tmp/vexlo-bench-none-") +
                             std::to_string(::getpid()) + ".csv";
    std::ofstream(list) << List(settable);
    const std::string out = list + ".json";
    const char* const argv[] = {VEXLO_LINKS, command, list.c_str(), "--format", "json", "-o", out.c_str(), nullptr};
    long peakKB = 0;
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
            state.SkipWithError("vexlo-links did not start");
            break;
        }
        int status = 0;
        struct rusage usage {};
        ::wait4(pid, &status, 0, &usage);
        peakKB = std::max(peakKB, usage.ru_maxrss);
    }
    state.counters["peak_MB"] = static_cast<double>(peakKB) / 1024;
    std::remove(list.c_str());
    std::remove(out.c_str());
}
BENCHMARK_CAPTURE(Program, sheet_json, "sheet", true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Program, plan_json_nothing_set, "plan", false)->Unit(benchmark::kMillisecond)->Iterations(1);

const SheetDocument& Document(bool settable)
{
    static const SheetDocument settableList = DocumentOf(List(true), {.ifMHz = 21.4});
    static const SheetDocument noneList = DocumentOf(List(false), {.ifMHz = 21.4});
    return settable ? settableList : noneList;
}

Sink Counting(std::size_t& bytes)
{
    return [&bytes](std::string_view piece) { bytes += piece.size(); };
}

void SheetWriter(benchmark::State& state, SheetFormat format)
{
    const SheetDocument& document = Document(true);
    document.PlanResult(); // the HTML's heading, worked out once beforehand
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        WriteSheet(document, format, Counting(bytes));
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK_CAPTURE(SheetWriter, text, SheetFormat::Text)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SheetWriter, csv, SheetFormat::Csv)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SheetWriter, html, SheetFormat::Html)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SheetWriter, json, SheetFormat::Json)->Unit(benchmark::kMillisecond);

void PlanWriter(benchmark::State& state, PlanFormat format)
{
    const Plan& plan = *Document(false).PlanResult();
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        WritePlan(plan, format, "list.csv", Counting(bytes));
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK_CAPTURE(PlanWriter, text_nothing_set, PlanFormat::Text)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlanWriter, csv_nothing_set, PlanFormat::Csv)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlanWriter, json_nothing_set, PlanFormat::Json)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
