// SPDX-License-Identifier: MIT
//
// The calculator's few command-line words, answered before any display is
// opened so that they work on a terminal with no desktop.
#pragma once

#include <QStringList>

#include <optional>

// The exit status when the command line asked for help or the version, or
// nothing when the window is to open. Qt's own options (-platform, -style,
// ...) are left for the application object.
std::optional<int> AnswerCommandLine(int argc, char* argv[]);

// The channel lists named on the command line, once Qt has taken its own
// options out.
QStringList ListsToOpen(const QStringList& arguments);
