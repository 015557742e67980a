// SPDX-License-Identifier: MIT
//
// How the explanations are written for people and spreadsheets: as lines of
// text and as CSV rows, in plain C++ so that every front end writes them
// alike. (The JSON, which needs Qt, is in json/JsonReport.h.)
#pragma once

#include "Explanation.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo::cli {

// The choices every command shares, with the window's start-up values.
struct Settings {
    int spacingIndex = 0;                  // "5"
    double ifMHz = 0;                      // set from "21.4" as the window reads it
    int oscillatorIndex = kOscillatorAbove;
    std::optional<int> crystalIndex;       // given only with --crystal
    bool rx = false;
};

LinkQuestion Question(const Settings& settings, double mhz);

// Reads a number as the window does, but always with a full stop, so that a
// script or a list reads the same in every locale.
double Number(std::string_view text);

// "above" or "below", for the oscillator side.
const char* SideName(int oscillatorIndex);

// The advisory panel's words: "Spacing OK" or "Spacing NOT supported".
const char* AdvisoryText(bool supported);

// A column of a text table: the text padded to width, then one blank, so
// that even an overlong text stays apart from the next column.
std::string Padded(std::string text, std::size_t width);

// "TX approved", "RX not available", ...: the window's own words.
const char* Verdict(const Explanation& e);

std::string TextOf(const Explanation& e);

struct Decoded {
    LinkStore store{};
    DecodedLinks links;
};
std::string TextOf(const Decoded& d, const Settings& settings);

// The spacing item's value in whole hertz, as the approval test takes it.
std::int32_t SpacingHertz(int spacingIndex);

// Names of spacing and crystal items, for lists of the ones that work.
std::vector<const char*> SpacingTexts(const std::vector<int>& items);
std::vector<const char*> CrystalTexts(const std::vector<int>& items);

// Text from a file or an argument as a terminal may be shown it: control
// characters (C0 but tab, DEL, and C1) and bytes that are not UTF-8 written
// escaped, \x1b or \u009b, so that none can clear the screen, retitle the
// window or reach the clipboard.
std::string TerminalText(std::string_view text);

// One CSV field as RFC 4180 writes it, quoted only where it must be, and a
// whole row of them with its CRLF.
void AppendCsvField(std::string& row, std::string_view field);

// A CSV field holding text from a channel list: one that begins with =, +,
// -, @, a tab or a carriage return gets a leading single quote, so that a
// spreadsheet shows it as text instead of running it as a formula.
void AppendCsvTextField(std::string& row, std::string_view field);
std::string CsvRow(const std::vector<std::string>& fields);

// The CSV columns of an explanation, and their fields appended to out
// (without the row's end); mhz is the frequency as written,
// MHzText(e.question.mhz).
struct CsvColumns {
    bool oscillator = false;   // the local oscillator, empty for TX
    bool alternatives = false; // nearest channels and working spacings
};
std::vector<std::string> ExplanationCsvHeader(CsvColumns columns);
void AppendExplanationCsv(std::string& out, const Explanation& e, const std::string& mhz, CsvColumns columns);

// The chart's text table: a heading and one aligned line a channel.
std::string ChartTextHeader(bool rx);
std::string ChartTextLine(const Explanation& e, const std::string& mhz);

} // namespace vexlo::cli
