// SPDX-License-Identifier: MIT
//
// CSV as spreadsheets read it: fields as RFC 4180 writes them, text from a
// list guarded against formulas, and an explanation's columns.
#pragma once

#include "Explanation.h"

#include <string>
#include <string_view>
#include <vector>

namespace vexlo::reports {

// One CSV field as RFC 4180 writes it, quoted only where it must be, and a
// whole row of them with its CRLF.
void AppendCsvField(std::string& row, std::string_view field);
std::string CsvRow(const std::vector<std::string>& fields);

// A CSV field holding text from a channel list: one that begins with =, +,
// -, @, a tab or a carriage return gets a leading single quote, so that a
// spreadsheet shows it as text instead of running it as a formula.
void AppendCsvTextField(std::string& row, std::string_view field);

// The CSV columns of an explanation, and their fields appended to out
// (without the row's end); mhz is the frequency as written,
// MHzText(e.question.mhz, numbers).
struct CsvColumns {
    bool oscillator = false;   // the local oscillator, empty for TX
    bool alternatives = false; // nearest channels and working spacings
};
std::vector<std::string> ExplanationCsvHeader(CsvColumns columns);
void AppendExplanationCsv(std::string& out, const Explanation& e, const std::string& mhz, CsvColumns columns,
                          const TFormatSettings& numbers);

} // namespace vexlo::reports
