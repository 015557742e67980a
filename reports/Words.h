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

// "TX approved", "RX not available", ...: the window's own words, as the
// form and every data file (CSV, JSON) say them, in every language.
const char* Verdict(const Explanation& e);
// The same verdict as a report or a pane beside the form says it, in the
// user's language.
std::string VerdictWords(const Explanation& e);

// "above" or "below", for the oscillator side: the form's items, and data.
const char* SideName(int oscillatorIndex);
const char* SideName(OscillatorSide side);
// The same side in a sentence, in the user's language.
std::string SideWords(int oscillatorIndex);
std::string SideWords(OscillatorSide side);

// The advisory panel's words: "Spacing OK" or "Spacing NOT supported", as
// the form and data say them; AdvisoryWords in the user's language.
const char* AdvisoryText(bool supported);
std::string AdvisoryWords(bool supported);

// A spacing item or a crystal caption as the form shows it: its full stop
// written as the user's separator ("6,25", "5,12MHz" under a comma).
std::string ItemText(std::string_view stored, const TFormatSettings& numbers);
std::vector<std::string> ItemTexts(const std::vector<const char*>& stored, const TFormatSettings& numbers);
std::vector<std::string> SpacingWords(const std::vector<int>& items, const TFormatSettings& numbers);
std::vector<std::string> CrystalWords(const std::vector<int>& items, const TFormatSettings& numbers);

// Names in a list as a sentence says them: "A3", "A3 and N7",
// "A3, A2 and N7", in the user's language.
std::string ListInWords(const std::vector<std::string>& names);

// What stands between the spacings or crystals of a list of figures:
// ", " in English; a language whose decimal separator is a comma may take
// "; " so that "6,25" stays one figure.
std::string FigureListSeparator();

// The characters a text takes in a column: its code points, so that a
// translated label lines up as an English one does.
std::size_t TextWidth(std::string_view text);

// The spacing item as the form lists it ("12.5") and its value in kHz; the
// crystal item as the form lists it ("12.8MHz").
const char* SpacingText(Spacing spacing);
double SpacingKHz(Spacing spacing);
const char* CrystalText(Crystal crystal);

// The spacing item's value in whole hertz, as the approval test takes it.
std::int32_t SpacingHertz(Spacing spacing);

// Names of spacing and crystal items, for lists of the ones that work.
std::vector<const char*> SpacingTexts(const std::vector<int>& items);
std::vector<const char*> CrystalTexts(const std::vector<int>& items);
std::vector<const char*> CrystalTexts(const std::vector<Crystal>& items);

// The names in a row with `between` between them; `none` where there are
// none.
std::string Joined(const std::vector<const char*>& names, std::string_view between, std::string_view none = {});
std::string Joined(const std::vector<std::string>& names, std::string_view between, std::string_view none = {});

} // namespace vexlo::reports
