// SPDX-License-Identifier: MIT
//
// The commands of vexlo-links. Each writes its report to standard output and
// returns the exit status scripts rely on.
#pragma once

#include "BoardChanges.h"
#include "Settings.h"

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

// Number() of an argument.
double Number(const QString& text);

// A board on the bench, given with --from: the links ON as decode takes
// them, and the side it was read for.
struct BoardRead {
    QString links;
    Side side = Side::Tx;
};

// Everything past the program name, with the command's own words first;
// for tx and rx, the board to say the changes from, where one is given.
int Run(const QString& command, const QStringList& words, const Settings& settings, Format format,
        const std::optional<BoardRead>& from = std::nullopt);

// Writes text to standard output as it is, in large pieces.
class Output {
public:
    ~Output();
    void Write(const std::string& text);
    // Where a writer may append in place; Write or Flush passes it on.
    std::string& Buffer() { return buffer_; }
    void Flush();

private:
    std::string buffer_;
};

} // namespace vexlo::cli
