// SPDX-License-Identifier: MIT
#include "Writing.h"

#include "Arguments.h"
#include "Language.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace vexlo::cli {

namespace {

// One write() at most this long, well within what every system takes.
constexpr std::size_t kMostAtOnce = std::size_t{1} << 30;

bool stdoutWritten = false;
bool readerGone = false;

// Writes every byte, going on after a short write or a signal; 0, or the
// errno that stopped it.
int WriteAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), std::min(text.size(), kMostAtOnce));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO; // no progress, and no reason given
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

using language::Fill;
using language::Tr;

[[noreturn]] void Fail(const std::string& out, int error)
{
    // TRANSLATORS: %1 is the file's name, %2 the system's reason.
    throw Failure(Fill(Tr("%1: cannot write: %2"), {FileName(out), std::strerror(error)}));
}

// `why` is the whole sentence, with %1 for the file's name.
[[noreturn]] void Refuse(const std::string& out, const std::string& why)
{
    throw Failure(Fill(why, {FileName(out)}));
}

// A regular file at path, or none yet, for OUT, written beside it and renamed over it: a
// reader finds the old file or the whole new one, never part of one.
void ReplaceFile(const std::string& path, const std::string& out, const Producer& write, mode_t mode)
{
    const std::size_t slash = path.rfind('/');
    std::string temporary = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) +
                            ".vexlo-links-XXXXXX";
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        Fail(out, errno);
    const auto abandon = [&](int error) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.c_str());
        Fail(out, error);
    };
    if (::fchmod(fd, mode) != 0)
        abandon(errno);
    // Whatever stops the writing leaves no half-written file beside OUT.
    int error = 0;
    try {
        write([&](std::string_view piece) {
            if (error == 0)
                error = WriteAll(fd, piece);
        });
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    if (error)
        abandon(error);
    if (::fsync(fd) != 0)
        abandon(errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0 && errno != EINTR)
        abandon(errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        abandon(errno);
}

// A FIFO's reader gets the bytes, as does a device; neither is replaced.
void WriteInPlace(const std::string& out, const Producer& write)
{
    int fd = -1;
    do
        fd = ::open(out.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        Fail(out, errno);
    int error = 0;
    try {
        write([&](std::string_view piece) {
            if (error == 0)
                error = WriteAll(fd, piece);
        });
    } catch (...) {
        ::close(fd);
        throw;
    }
    const int closed = ::close(fd);
    if (error)
        Fail(out, error);
    if (closed != 0 && errno != EINTR)
        Fail(out, errno);
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

void WriteStandardOutput(std::string_view text)
{
    if (readerGone || text.empty())
        return;
    stdoutWritten = true;
    const int error = WriteAll(STDOUT_FILENO, text);
    if (error == EPIPE)
        readerGone = true;
    else if (error)
        // TRANSLATORS: %1 is the system's reason a write failed.
        throw Failure(Fill(Tr("standard output: %1"), {std::strerror(error)}));
}

void CloseStandardOutput()
{
    if (!stdoutWritten || readerGone)
        return;
    stdoutWritten = false;
    if (::close(STDOUT_FILENO) != 0 && errno != EINTR)
        throw Failure(Fill(Tr("standard output: %1"), {std::strerror(errno)}));
}

void WriteTo(const std::string& out, std::string_view text)
{
    WriteTo(out, [text](const std::function<void(std::string_view)>& sink) { sink(text); });
}

void WriteTo(const std::string& out, const Producer& text)
{
    if (out == "-" || out == "/dev/stdout") {
        text([](std::string_view piece) { WriteStandardOutput(piece); });
        return;
    }
    struct stat status {};
    if (::stat(out.c_str(), &status) != 0) {
        if (errno != ENOENT)
            Fail(out, errno);
        struct stat link {};
        if (::lstat(out.c_str(), &link) == 0)
            // TRANSLATORS: %1 is the file's name.
            Refuse(out, Tr("%1: cannot write: it is a symbolic link to nothing"));
        ReplaceFile(out, out, text, NewFileMode());
        return;
    }
    if (S_ISREG(status.st_mode)) {
        // Through a symbolic link to the file it names, which keeps the link.
        const std::unique_ptr<char, decltype(&std::free)> target(::realpath(out.c_str(), nullptr), &std::free);
        if (!target)
            Fail(out, errno);
        ReplaceFile(target.get(), out, text, status.st_mode & 07777);
    } else if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode)) {
        WriteInPlace(out, text);
    } else {
        // TRANSLATORS: %1 is the file's name.
        Refuse(out, S_ISDIR(status.st_mode) ? Tr("%1: cannot write: it is a directory")
                                            // TRANSLATORS: %1 is the file's name.
                                            : Tr("%1: cannot write: it is neither a file, a FIFO nor a character device"));
    }
}

} // namespace vexlo::cli
