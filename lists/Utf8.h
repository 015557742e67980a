// SPDX-License-Identifier: MIT
//
// Walking UTF-8 text one character at a time, for the checks and the
// escaping that channel lists and terminals need.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace vexlo::lists {

// The length of the well-formed UTF-8 character starting at `at`, or 0 where
// the bytes there are not one (a stray continuation byte, an overlong form,
// a surrogate, a value past U+10FFFF, or a sequence cut short).
inline std::size_t Utf8Length(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xbf; // the second byte's range
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        low = lead == 0xe0 ? 0xa0 : 0x80;
        high = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    }
    if (length == 0 || at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(at + k) < 0x80 || byte(at + k) > 0xbf)
            return 0;
    }
    return length;
}

// One of the C1 controls, U+0080..U+009F, starts at `at`.
inline bool IsC1(std::string_view text, std::size_t at)
{
    return static_cast<unsigned char>(text[at]) == 0xc2 && at + 1 < text.size() &&
           static_cast<unsigned char>(text[at + 1]) <= 0x9f;
}

// What a message quotes of a field: the field itself, or where it is longer
// than `most` characters, its first ones and an ellipsis, so that a field of
// megabytes makes a row error of a line. Bytes that are no UTF-8 character
// count as one each.
inline std::string Excerpt(std::string_view text, std::size_t most = 60)
{
    std::size_t at = 0;
    for (std::size_t characters = 0; at < text.size(); ++characters) {
        if (characters == most)
            return std::string(text.substr(0, at)) + "\xE2\x80\xA6"; // an ellipsis
        at += std::max<std::size_t>(Utf8Length(text, at), 1);
    }
    return std::string(text);
}

} // namespace vexlo::lists
