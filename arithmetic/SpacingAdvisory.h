// SPDX-License-Identifier: MIT
//
// Which oscillator crystals support which channel spacings. The rule compares
// item indexes of the crystal and spacing choices, not the numbers in their
// texts.
#pragma once

#include <array>

namespace vexlo {

struct CrystalSpacingPair {
    int crystal; // 0 "5.12MHz", 1 "7.68MHz", 2 "12.8MHz"
    int spacing; // 0 "5", 1 "6.25", 2 "10", 3 "12.5", 4 "15", 5 "25", 6 "30"
};

inline constexpr std::array<CrystalSpacingPair, 5> kSupportedPairs{{
    {0, 0}, // 5.12 MHz at 5 kHz
    {0, 2}, // 5.12 MHz at 10 kHz
    {1, 6}, // 7.68 MHz at 30 kHz
    {2, 3}, // 12.8 MHz at 12.5 kHz
    {2, 5}, // 12.8 MHz at 25 kHz
}};

bool SpacingSupported(int crystalIndex, int spacingIndex);

} // namespace vexlo
