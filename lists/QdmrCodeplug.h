// SPDX-License-Identifier: MIT
//
// qdmr's YAML codeplug, the file qdmr and dmrconf read and write: its
// channels: list of analog: and digital: entries, read with yaml-cpp as its
// events come, so that a codeplug of 100,000 channels is never held as a
// tree. For ChannelList.cpp alone.
#pragma once

#include "ChannelList.h"

#include <cstddef>
#include <string_view>

namespace vexlo::lists {

// How a long channels: list is read: cut at its entries into parts of at
// least `leastBytes`, read side by side by at most `most` threads. yaml-cpp
// takes some 20 ms for each 1,000 channels, and a codeplug's channels are
// independent of each other.
struct CodeplugParts {
    std::size_t most = 1;
    std::size_t leastBytes = std::size_t{16} << 10;
    // As many parts as this machine has processors; one in the page, which
    // has one thread.
    static CodeplugParts OfThisMachine();
};

// The codeplug's analogue channels, its digital ones left out; throws
// NotAChannelList, saying why, for YAML that is damaged (with its line) or
// that is no qdmr codeplug. Read in parts or at once, it reads the same.
ChannelList ReadQdmrCodeplug(std::string_view text, const CodeplugParts& parts = CodeplugParts::OfThisMachine());

} // namespace vexlo::lists
