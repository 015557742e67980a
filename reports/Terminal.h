// SPDX-License-Identifier: MIT
//
// Text from a file or an argument as a terminal may be shown it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vexlo::reports {

// The characters that turn or hide the text around them without being seen
// themselves: the right-to-left overrides, embeddings and isolates
// (U+202A..U+202E, U+2066..U+2069), the direction marks (U+200E, U+200F,
// U+061C), the zero-width characters (U+200B..U+200D, U+2060) and the byte
// order mark (U+FEFF). In a name one of them could make the program's own
// words after it read backwards, or two names that look alike differ.
// The character at `at` if it is one of them, else 0.
char32_t HiddenMarkAt(std::string_view text, std::size_t at);

// One character of text as a terminal is shown it: itself, or escaped
// (\x1b, \u009b, \u202e), with the bytes of text it stands for.
struct ShownCharacter {
    std::string shown;
    std::size_t bytes = 1;
    bool escaped = false;
};
// A tab is itself unless tabs too are escaped, as a table's columns need.
ShownCharacter TerminalCharacter(std::string_view text, std::size_t at, bool escapeTab = false);

// Control characters (C0 but tab, DEL, and C1), the hidden marks above and
// bytes that are not UTF-8 written escaped, \x1b, \u009b or \u202e, so that
// none can clear the screen, retitle the window, reach the clipboard or
// turn the program's words around.
std::string TerminalText(std::string_view text);

// The hidden marks alone written escaped, \u202e, and every other byte
// kept: for the messages a page or a window shows, which have no
// terminal to guard.
std::string HiddenMarksShown(std::string_view text);

} // namespace vexlo::reports
