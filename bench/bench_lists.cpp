// SPDX-License-Identifier: MIT
//
// What a spreadsheet's export costs against the plain list: the same 10 000
// channels as UTF-8 with commas, and as Excel writes them under German
// settings (semicolons, decimal commas, Windows-1252, CRLF), each made into
// the printed sheet. Run with --benchmark_enable_random_interleaving=true
// and repetitions, so that both share the machine's moods alike.
#include "LinkSheet.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Channels 5 kHz apart from 145 MHz, every third TX 2 kHz off the grid, so
// that refusals with their nearest channels are written too.
std::string List(bool excel)
{
    const char* const end = excel ? "\r\n" : "\n";
    const char separator = excel ? ';' : ',';
    std::string list = std::string(excel ? "Name;TX;RX" : "name,tx,rx") + end;
    for (int i = 0; i < 10000; ++i) {
        const int rxKHz = 145000 + 5 * (i % 2000);
        const int txHz = rxKHz * 1000 + (i % 3 == 0 ? 2000 : 0);
        std::string tx = std::to_string(txHz / 1000000) + '.' + std::to_string(1000000 + txHz % 1000000).substr(1);
        std::string rx = std::to_string(rxKHz / 1000) + '.' + std::to_string(1000 + rxKHz % 1000).substr(1);
        if (excel) {
            tx[tx.find('.')] = ',';
            rx[rx.find('.')] = ',';
        }
        list += (excel ? "W\xfcrzburg " : "W\xc3\xbcrzburg ") + std::to_string(i) + separator + tx + separator + rx + end;
    }
    return list;
}

void Sheet(benchmark::State& state, bool excel)
{
    const std::string list = List(excel);
    const vexlo::reports::Settings settings;
    for (auto _ : state) {
        const vexlo::sheets::SheetData data = vexlo::sheets::BuildSheet(list, settings);
        if (data.channels.size() != 10000 || data.encodingGuessed != excel)
            state.SkipWithError("the list was not read whole");
        std::string html = vexlo::sheets::SheetHtml(data);
        benchmark::DoNotOptimize(html);
    }
}
BENCHMARK_CAPTURE(Sheet, utf8_commas, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sheet, windows1252_semicolons, true)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
