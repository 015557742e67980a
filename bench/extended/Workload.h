// SPDX-License-Identifier: MIT
//
// The arithmetic's share of the work, built once on each extended type.
#pragma once

#include <benchmark/benchmark.h>

namespace workload {

struct Workload {
    const char* kind;
    // One Calculate TX: the approval test and the split into links.
    void (*calculate)(benchmark::State&);
    // One refusal explained, nearest channels and other spacings included:
    // a TX 2 kHz off the grid, or an oscillator across an A > N gap.
    void (*refusal)(benchmark::State&, bool rx);
};

Workload Processor();
Workload Software();

} // namespace workload
