// SPDX-License-Identifier: MIT
//
// What a YAML text's lines show before yaml-cpp reads it: whether it begins
// as YAML does, and where a block list's entries begin, so that the entries
// of a long channels: list can be read in parts side by side. Nothing here
// reads a value: yaml-cpp reads every byte of every part, and a part that
// is not a list of whole entries fails there. For QdmrCodeplug.cpp alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vexlo::lists::yaml {

// Whether a text that is no CSV list begins as YAML does: "---", a
// directive, a list's first entry, or a key and its colon.
bool LooksLikeYaml(std::string_view text);

// Where a part of a list begins: its first byte and its line, from 0 as
// yaml-cpp counts them.
struct PartStart {
    std::size_t at = 0;
    std::int64_t line = 0;
};

// A block list's entries cut into parts at entries' dashes.
struct ListParts {
    std::vector<PartStart> starts; // the first at the list's first dash
    std::size_t end = 0;           // where the last part ends: the first line that is no longer the list's
};

// The block list whose first dash yaml-cpp found at `line` and `column`,
// cut into at most `most` parts of at least `leastBytes` each, at lines
// that hold a dash in that column and nothing but blanks before it. Such a
// line begins an entry of that list, as YAML's indentation would have it
// begin nothing else; one that is in fact no entry (within a quoted text
// wrongly indented) leaves a part that yaml-cpp cannot read. The list ends
// at the first line, not blank and no comment, that stands left of the
// column or in it without its dash. Fewer than two parts: none.
ListParts CutList(std::string_view text, std::int64_t line, std::size_t column, std::size_t most,
                  std::size_t leastBytes);

} // namespace vexlo::lists::yaml
