// SPDX-License-Identifier: MIT
//
// qdmr's YAML codeplug, the file qdmr and dmrconf read and write: its
// channels: list of analog: and digital: entries, read with yaml-cpp as its
// events come, so that a codeplug of 100,000 channels is never held as a
// tree. For ChannelList.cpp alone.
#pragma once

#include "ChannelList.h"

#include <string_view>

namespace vexlo::lists {

// Whether a text that is no CSV list begins as YAML does: "---", a
// directive, a list's first entry, or a key and its colon.
bool LooksLikeYaml(std::string_view text);

// The codeplug's analogue channels, its digital ones left out; throws
// NotAChannelList, saying why, for YAML that is damaged (with its line) or
// that is no qdmr codeplug.
ChannelList ReadQdmrCodeplug(std::string_view text);

} // namespace vexlo::lists
