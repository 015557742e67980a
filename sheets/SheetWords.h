// SPDX-License-Identifier: MIT
//
// The words a sheet or a plan says to people, in the user's language and
// with the user's number format: a verdict, an oscillator side, the
// advisory, and the spacing items and crystal captions as the form shows
// them. Each takes the English word a data file writes (reports' Verdict,
// SideName, AdvisoryText, CrystalTexts), so that the data keep theirs.
#pragma once

#include "Explanation.h"
#include "NumberTexts.h"

#include <string>
#include <string_view>
#include <vector>

namespace vexlo::sheets {

// "TX approved", "RX not available", ... in the user's language.
std::string VerdictSaid(const Explanation& e);
// "above" or "below", the oscillator side, as SideName writes it.
std::string SideSaid(std::string_view sideName);
// "Spacing OK" or "Spacing NOT supported", as AdvisoryText writes it.
std::string AdvisorySaid(std::string_view advisory);
// "6,25", "5,12MHz": a spacing item or a crystal caption with the format's
// decimal separator, as the form shows it.
std::string ItemSaid(std::string_view stored, const TFormatSettings& numbers);
std::vector<std::string> ItemsSaid(const std::vector<const char*>& stored, const TFormatSettings& numbers);
// The names in a row with `between` between them.
std::string JoinedSaid(const std::vector<std::string>& names, std::string_view between);

} // namespace vexlo::sheets
