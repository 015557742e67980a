// SPDX-License-Identifier: MIT
//
// Where vexlo-links puts what it writes: standard output, or a file that is
// whole or not there at all. A write that fails fails the run.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vexlo::cli {

// A run that could not finish for a reason the command line did not cause,
// such as a write the system refused; said as it is, with exit status 2 and
// no hint to --help.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes all of text to standard output. A reader that went away (a broken
// pipe) ends the writing quietly, as it always has; any other error throws
// Failure.
void WriteStandardOutput(std::string_view text);

// At the end of a run: closes standard output and throws Failure if the
// system reports an error there.
void CloseStandardOutput();

// Writes text to OUT, the bytes of a path: "-" and "/dev/stdout" are
// standard output; a regular file, or none yet, is replaced whole; a FIFO
// or a character device is written into as it is; anything else is
// refused. Throws Failure naming OUT with the system's reason; a failed
// write leaves a file that was there as it was.
void WriteTo(const std::string& out, std::string_view text);

// The same for text made a piece at a time: `write` hands each piece to
// the sink it is given, in order, and OUT gets them as they come; a file
// is still replaced whole or not at all, and one half written is removed
// whatever stops the writing.
using Producer = std::function<void(const std::function<void(std::string_view)>& sink)>;
void WriteTo(const std::string& out, const Producer& write);

} // namespace vexlo::cli
