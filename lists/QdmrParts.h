// SPDX-License-Identifier: MIT
//
// The readings of a qdmr codeplug that QdmrCodeplug.cpp offers its parts'
// reader, QdmrParts.cpp: the whole text, the text up to its channels:
// list, and one part of that list. For those two files alone.
#pragma once

#include "ChannelList.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vexlo::lists::codeplug {

// Where the channels: list's first dash stands, its line from 0; what
// UntilList throws on reaching it.
struct ListAt {
    std::int64_t line;
    std::size_t column;
};

// The whole codeplug, at once.
ChannelList Whole(std::string_view text);

// The codeplug as Whole reads it, but that on reaching its channels: list
// it stops, throwing where the list begins: its first dash, in block style.
ChannelList UntilList(std::string_view text);

// One part of that list, from an entry's dash on line `at.line` to the
// line before one left of that dash: read as a list of its own, its lines
// counted from `at.line`. None where anything goes wrong in reading it; it
// throws nothing.
std::optional<ChannelList> Part(std::string_view text, ListAt at) noexcept;

} // namespace vexlo::lists::codeplug
