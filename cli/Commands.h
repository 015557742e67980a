// SPDX-License-Identifier: MIT
//
// The commands of vexlo-links. Each writes its report to standard output and
// returns the exit status scripts rely on.
#pragma once

#include "Arguments.h"
#include "BoardChanges.h"
#include "CommandTable.h"
#include "Settings.h"
#include "Writing.h"

#include "Language.h"
#include "NumberTexts.h"

#include <QStringList>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vexlo::cli {

using reports::Settings;

// Exit statuses.
inline constexpr int kApproved = 0; // approved, or a chart or decode that ran
inline constexpr int kRefused = 1;  // refused, or links that cannot divide
inline constexpr int kUsage = 2;    // a usage or number error

// A command line that does not say what it means; reported with a hint to
// --help and exit status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Format { Text, Csv, Json };

// How text and HTML write numbers: with the user's decimal separator
// (LC_NUMERIC, "." under C). CSV and JSON are data, with a full stop and in
// English whatever the language.
const TFormatSettings& TextNumbers();

// A frequency argument in MHz, read as reports::Number reads it; `what`
// names it in the message when it is no number, or too large to count in
// hertz ("the TX frequency").
double Frequency(const QString& text, const std::string& what);

// The value's index among the items; a value that is none of them is a
// usage error naming the option and what the values are ("kHz", or
// "output format" in the user's language).
template <typename Items, typename Text>
int ItemIndex(const QString& value, const Items& items, Text text, const char* option, const std::string& unit)
{
    QStringList accepted;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (value == QLatin1String(text(items[i])))
            return static_cast<int>(i);
        accepted << QLatin1String(text(items[i]));
    }
    // TRANSLATORS: %1 is the option (--spacing), %2 the values it takes
    // ("5, 6.25, 10"), %3 what they are (kHz, output format), %4 the value
    // typed, in quotes.
    throw UsageError(language::Fill(language::Tr("%1 takes one of %2 (%3), not %4"),
                                    {option, accepted.join(QStringLiteral(", ")).toStdString(), unit, Quoted(value)}));
}

// The spacing, IF, oscillator side and crystal as the command's options
// give them, each the window's default where not given.
Settings SettingsOf(const Invocation& run);

// The handlers of the table of commands: each reads its words and options
// and returns the exit status.
int TxCommand(const Invocation& run);
int RxCommand(const Invocation& run);
int DecodeCommand(const Invocation& run);
int ChartCommand(const Invocation& run);
int SheetCommand(const Invocation& run); // sheet and plan: in ListCommands.cpp
int PlanCommand(const Invocation& run);
int HelpCommand(const Invocation& run);  // in CommandTable.cpp

// Writes text to standard output as it is, in large pieces; what is left
// goes at Flush, which a command calls when its report is whole: a command
// that stops on an error writes nothing more.
class Output {
public:
    void Write(const std::string& text);
    // Where a writer may append in place; Write or Flush passes it on.
    std::string& Buffer() { return buffer_; }
    // Throws Failure when standard output refuses the text.
    void Flush();

private:
    std::string buffer_;
};

} // namespace vexlo::cli
