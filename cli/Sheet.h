// SPDX-License-Identifier: MIT
//
// `vexlo-links sheet`: a channel list read from a file or standard input,
// and its link sheet written to standard output or a file.
#pragma once

#include "Commands.h"
#include "SheetFile.h"

#include <QString>

#include <string>

namespace vexlo::cli {

using sheets::SheetFormat;

// FILE ("-" for standard input) to OUT ("-" or empty for standard output).
// Returns the exit status: 2 when a row could not be read, else 1 when any
// side is refused, else 0. A file that is no channel list throws
// NotAChannelList before anything is written.
int Sheet(const QString& file, const Settings& settings, SheetFormat format, const QString& output);

} // namespace vexlo::cli
