// SPDX-License-Identifier: MIT
//
// One case for the differential target, and everything the program works out
// for it written down as labelled texts. The target builds the evaluation
// twice, once on each extended-precision type, and the two lists must agree
// entry for entry.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace differential {

struct Case {
    std::string text;          // read as a number under both separators
    double mhz = 0;            // a frequency for both commands
    double ifMHz = 0;
    int spacingIndex = 0;      // 0..6
    int oscillatorIndex = 0;   // 0 above, 1 below
    int crystalIndex = 0;      // 0..2
    std::int32_t dividend = 0; // a quotient of whole numbers, as the divider forms it
    std::int32_t divisor = 1;
    std::uint16_t links = 0;   // a board to read back
};

using Findings = std::vector<std::pair<std::string, std::string>>;

Findings EvaluateHardware(const Case& c);
Findings EvaluateSoftware(const Case& c);

} // namespace differential
