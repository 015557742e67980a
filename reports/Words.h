// SPDX-License-Identifier: MIT
//
// The words every report says the same way: verdicts, sides, the advisory,
// and the names of spacings, crystals and links in a row.
#pragma once

#include "Explanation.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo::reports {

// "TX approved", "RX not available", ...: the window's own words.
const char* Verdict(const Explanation& e);

// "above" or "below", for the oscillator side.
const char* SideName(OscillatorSide side);
const char* SideName(int oscillatorIndex);

// The spacing item as the form lists it ("12.5") and its value in kHz; the
// crystal item as the form lists it ("12.8MHz").
const char* SpacingText(Spacing spacing);
double SpacingKHz(Spacing spacing);
const char* CrystalText(Crystal crystal);

// The advisory panel's words: "Spacing OK" or "Spacing NOT supported".
const char* AdvisoryText(bool supported);

// The spacing item's value in whole hertz, as the approval test takes it.
std::int32_t SpacingHertz(Spacing spacing);

// Names of spacing and crystal items, for lists of the ones that work.
std::vector<const char*> SpacingTexts(const std::vector<int>& items);
std::vector<const char*> CrystalTexts(const std::vector<int>& items);
std::vector<const char*> CrystalTexts(const std::vector<Crystal>& items);

// The names in a row with `between` between them; `none` where there are
// none.
std::string Joined(const std::vector<const char*>& names, std::string_view between, std::string_view none = {});

} // namespace vexlo::reports
