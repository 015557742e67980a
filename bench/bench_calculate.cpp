// SPDX-License-Identifier: MIT
//
// What one "Calculate TX" costs: the arithmetic alone, and the whole click
// handler on the offscreen platform.
#include "Desktop.h"
#include "extended/Workload.h"
#include "Vexlo.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// The arithmetic of one Calculate TX, on the processor's extended type.
void ArithmeticCalculateTX(benchmark::State& state)
{
    workload::Processor().calculate(state);
}
BENCHMARK(ArithmeticCalculateTX);

void Button1Click(benchmark::State& state)
{
    TForm1 form;
    form.show();
    QCoreApplication::processEvents();
    for (auto _ : state)
        form.Button1Click(&form);
}
BENCHMARK(Button1Click)->Unit(benchmark::kMicrosecond);

// The same, with the window repainted after each click.
void Button1ClickAndPaint(benchmark::State& state)
{
    TForm1 form;
    form.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        form.Button1Click(&form);
        form.repaint();
    }
}
BENCHMARK(Button1ClickAndPaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    vexlo::LoadSystemFormatSettings();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
