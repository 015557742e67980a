// SPDX-License-Identifier: MIT
// Compiled twice: VEXLO_WORKLOAD names the copy.
#include "Workload.h"

#include "Explanation.h"

namespace workload {

namespace {

// Sets the same three inputs on each pass, so their assignment is timed too. SplitDivider runs
// after CheckIfPossible has approved the frequency.
void Calculate(benchmark::State& state)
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

void Refusal(benchmark::State& state, bool rx)
{
    // Built once, outside the timed loop.
    const vexlo::LinkQuestion question = rx ? vexlo::LinkQuestion{true, 0.65, 0, 0.5, vexlo::kOscillatorAbove, {}}
                                            : vexlo::LinkQuestion{false, 147.352, 0, 0, vexlo::kOscillatorAbove, {}};
    for (auto _ : state) {
        vexlo::Explanation e = vexlo::Explain(question);
        benchmark::DoNotOptimize(e);
    }
}

} // namespace

// The macro supplies this function's name. Calculate and Refusal have internal linkage, so both
// copies can define them and hand them out as pointers.
Workload VEXLO_WORKLOAD()
{
    return {vexlo::ExtendedKind(), Calculate, Refusal};
}

} // namespace workload
