// SPDX-License-Identifier: MIT
//
// What one "Calculate TX" costs: the arithmetic alone, and the whole click
// handler on the offscreen platform.
#include "Desktop.h"
#include "LinkArithmetic.h"
#include "Vexlo.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

void ArithmeticCalculateTX(benchmark::State& state)
{
    vexlo::CalculatorState calculator;
    for (auto _ : state) {
        calculator.TXfreq = vexlo::TimesThousand(147.35);
        calculator.Spacing = 5;
        calculator.FromTX = true;
        const bool approved = calculator.CheckIfPossible() && calculator.SplitDivider();
        benchmark::DoNotOptimize(approved);
        benchmark::DoNotOptimize(calculator.Storage);
    }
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
