// SPDX-License-Identifier: MIT
//
// `vexlo-links sheet`: a channel list in, a link sheet out. Every channel's
// RX side and, where it transmits, its TX side get exactly what `rx` and
// `tx` give for the same numbers.
#pragma once

#include "ChannelList.h"
#include "Report.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo::cli {

enum class SheetFormat { Text, Csv, Json, Html };

struct SheetData {
    Settings settings;
    std::vector<Channel> channels;
    std::vector<RowError> errors;
};

// A channel's RX side and, where it transmits, its TX side. Worked out as
// each is written rather than kept, so that a long list is not held twice.
struct SheetSides {
    Explanation rx;
    std::optional<Explanation> tx;
};
SheetSides SidesOf(const Settings& settings, const Channel& channel, bool alternatives = true);

// Reads a channel list with the settings to work it out by.
SheetData BuildSheet(std::string_view list, const Settings& settings);

// FILE ("-" for standard input) to OUT ("-" or empty for standard output).
// Returns the exit status: 2 when a row could not be read, else 1 when any
// side is refused, else 0. A file that is no channel list throws
// NotAChannelList before anything is written.
int Sheet(const QString& file, const Settings& settings, SheetFormat format, const QString& output);

// The settings in one line, as the sheet's heading gives them.
std::string SettingsText(const Settings& settings);

std::string SheetText(const SheetData& data);
std::string SheetCsv(const SheetData& data);
std::string SheetJson(const SheetData& data);
std::string SheetHtml(const SheetData& data);

} // namespace vexlo::cli
