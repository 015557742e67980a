// SPDX-License-Identifier: MIT
#include "ListBytes.h"

#include "ChannelList.h"
#include "QtLanguage.h"

#include <QFile>
#include <QScopeGuard>
#include <QThread>
#include <QThreadPool>

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexlo::sheetwindows {

namespace {

// Read a part at a time, so that the bytes never pass the limit by more
// than one.
constexpr qsizetype kPart = qsizetype{1} << 20;
constexpr qsizetype kMost = static_cast<qsizetype>(lists::kMaxListBytes);
// How long a wait for a writer goes before it looks whether it is stopped.
constexpr int kLookEveryMs = 100;

QString CannotBeRead(int error)
{
    // TRANSLATORS: after "<file>: not a channel list: ": %1 is the system's reason.
    return language::QTr("cannot be read: %1").arg(qt_error_string(error));
}

} // namespace

QString TooLong()
{
    // In the words every front refuses such a list with.
    return QString::fromStdString(lists::TooManyBytes());
}

ListSource::ListSource(const QString& file)
{
    // Without O_NONBLOCK, opening a FIFO waits for a writer, for ever if
    // none comes.
    fd_ = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
        why_ = CannotBeRead(errno);
        return;
    }
    // A folder is refused at once, by its read; a FIFO or a device may
    // keep its reader waiting, or never end.
    plain_ = S_ISREG(info.st_mode) || S_ISDIR(info.st_mode);
    if (plain_ && info.st_size > kMost)
        why_ = TooLong();
}

ListSource::~ListSource()
{
    if (fd_ >= 0)
        ::close(fd_);
}

QByteArray ListSource::ReadAll(const std::atomic<bool>& stop)
{
    // The wait for a writer may be long: a read in the thread pool gives up
    // its place there meanwhile, so that the cards of every other window,
    // and the painting, which share the pool, go on beside it.
    const bool pooled = !plain_ && QThreadPool::globalInstance()->contains(QThread::currentThread());
    if (pooled)
        QThreadPool::globalInstance()->releaseThread();
    const auto back = qScopeGuard([pooled] {
        if (pooled)
            QThreadPool::globalInstance()->reserveThread();
    });
    QByteArray bytes;
    while (why_.isEmpty() && !stop) {
        if (!plain_) {
            // A FIFO with no writer yet is neither readable nor hung up:
            // the wait ends when one writes, closes, or the reader stops.
            pollfd wait{.fd = fd_, .events = POLLIN, .revents = 0};
            const int ready = ::poll(&wait, 1, kLookEveryMs);
            if (ready == 0 || (ready < 0 && errno == EINTR))
                continue;
        }
        const qsizetype had = bytes.size();
        bytes.resize(had + std::min(kPart, kMost + 1 - had));
        const ssize_t got = ::read(fd_, bytes.data() + had, static_cast<std::size_t>(bytes.size() - had));
        bytes.resize(had + std::max<ssize_t>(got, 0));
        if (got == 0)
            return bytes;
        if (got < 0 && errno != EAGAIN && errno != EINTR)
            why_ = CannotBeRead(errno);
        else if (bytes.size() > kMost)
            why_ = TooLong();
    }
    return {};
}

} // namespace vexlo::sheetwindows
