// SPDX-License-Identifier: MIT
//
// A channel list's bytes, taken in up to the most a list can be
// (lists::kMaxListBytes), from a file or from anything else with a name: a
// FIFO a program writes the list into, a device, /dev/zero. A FIFO with no
// writer yet opens at once rather than waiting for one, and is read where
// it can be stopped, so that the window answers while nothing comes.
#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>

namespace vexlo::sheetwindows {

// A list's source, opened for reading.
class ListSource {
public:
    // Opens FILE without waiting for a writer; Why() says where it cannot.
    explicit ListSource(const QString& file);
    ~ListSource();
    ListSource(const ListSource&) = delete;
    ListSource& operator=(const ListSource&) = delete;

    // Why the source cannot be read, or nothing.
    const QString& Why() const { return why_; }
    // A plain file, read at once; anything else may keep a reader waiting
    // and is read in the background.
    bool Waits() const { return !plain_; }

    // Every byte up to the end, or why not: the source failed, or holds
    // more than a list can be. Stopped, with nothing, once stop is set.
    QByteArray ReadAll(const std::atomic<bool>& stop);

private:
    int fd_ = -1;
    bool plain_ = false;
    QString why_;
};

// Why a source longer than a list can be is refused, with the limit.
QString TooLong();

} // namespace vexlo::sheetwindows
