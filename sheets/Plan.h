// SPDX-License-Identifier: MIT
//
// A plan for a channel list: for every spacing and both oscillator sides,
// with the list's IF, how many of its sides the links can set, which they
// cannot and why, and which crystals support the spacing; and the setting
// to fit, said in one headline. Plain C++, so that every front says the
// same plan.
#pragma once

#include "LinkSheet.h"

#include <string>
#include <vector>

namespace vexlo::sheets {

// A side that a setting refuses.
struct RefusedSide {
    int line = 0;
    std::string name; // as the list has it; "(no name)" for none
    bool rx = false;
    std::string reason; // short: "off the 5 kHz grid by 2500 Hz"
};

// One spacing and oscillator side.
struct PlanRow {
    int spacingIndex = 0;
    int oscillatorIndex = 0;
    std::size_t approved = 0;
    std::vector<RefusedSide> refused;
    std::vector<int> crystals; // the crystal items that support the spacing
};

struct Plan {
    SheetData list;            // the channels, row errors and encoding, as for a sheet
    std::size_t sides = 0;     // every RX side, and every TX side where a channel transmits
    std::vector<PlanRow> rows; // spacing by spacing as the form lists them, above before below
    // The rows that set every side and can be fitted (a crystal supports
    // their spacing), in the table's order; where there are none, the
    // first of those that set the most.
    std::vector<std::size_t> best;
    bool everySide = false; // best sets every side
    // Rows that would set every side at a spacing no crystal supports.
    std::vector<std::size_t> unfittable;
};

// The list read as `sheet` reads it, planned with the IF; or a list
// already read.
Plan PlanOf(std::string_view list, double ifMHz);
Plan PlanOf(SheetData list, double ifMHz);

// "12.5 kHz, oscillator below, crystal 12.8MHz"
std::string SettingName(const PlanRow& row);

// The headline, a line or more: which setting sets every channel, or the
// most it can, with the sides that stay refused; and any spacing no crystal
// supports that would.
std::vector<std::string> PlanHeadline(const Plan& plan);

// The plan as a table for a terminal, and as CSV rows for a spreadsheet.
std::string PlanText(const Plan& plan, const std::string& source);
std::string PlanCsv(const Plan& plan);

} // namespace vexlo::sheets
