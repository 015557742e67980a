// SPDX-License-Identifier: MIT
//
// `vexlo-links sheet` and `plan`: a channel list read from a file or
// standard input, and its link sheet, or its plan, written to standard
// output or a file.
#pragma once

#include "Commands.h"
#include "SheetFile.h"

#include <QString>

#include <iterator>
#include <string>

namespace vexlo::cli {

using sheets::SheetFormat;

// FILE ("-" for standard input) to OUT ("-" or empty for standard output),
// each the bytes of its argument, as WriteTo takes OUT. Returns the exit
// status: 2 when a row could not be read, else 1 when any side is refused,
// else 0. A file that is no channel list throws NotAChannelList before
// anything is written; a write that fails throws Failure.
int Sheet(const std::string& file, const Settings& settings, SheetFormat format, const std::string& output);

// `vexlo-links plan`: FILE's plan with its IF, to OUT. Returns 2 when a row
// could not be read, else 0 when a setting a crystal supports sets every
// side, else 1. A file that is no channel list throws NotAChannelList.
using sheets::PlanFormat;
// The names of sheets::kPlanFormatNames, in its order, as the command
// line's choice of an item takes them.
inline constexpr const char* kPlanFormatNames[] = {
    sheets::kPlanFormatNames[0].name, sheets::kPlanFormatNames[1].name, sheets::kPlanFormatNames[2].name};
static_assert(std::size(kPlanFormatNames) == sheets::kPlanFormatNames.size());
int PlanList(const std::string& file, double ifMHz, PlanFormat format, const std::string& output);

} // namespace vexlo::cli
