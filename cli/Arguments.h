// SPDX-License-Identifier: MIT
//
// The command line as it came: arguments are bytes, and a file name that is
// not UTF-8 still names its file. Each argument travels through the option
// parser as text that gives its bytes back exactly.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace vexlo::cli {

// An argument's bytes as text: UTF-8 as it reads, and each byte that is not
// part of UTF-8 as the lone surrogate U+DC80 + byte, which no UTF-8 gives.
QString ArgumentText(std::string_view bytes);

// ArgumentText's bytes again, exactly.
std::string ArgumentBytes(const QString& text);

// The first `characters` characters of an argument for a message, and "…"
// when it was longer; its bytes, to be shown through TerminalText.
std::string Cut(const QString& text, qsizetype characters);

// An argument a message quotes: '147.35', cut after 60 characters.
std::string Quoted(const QString& text);

// A file name a message names, from its bytes; "standard input" for "-".
std::string FileName(std::string_view bytes);

} // namespace vexlo::cli
