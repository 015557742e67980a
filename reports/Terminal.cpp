// SPDX-License-Identifier: MIT
#include "Terminal.h"

#include "Utf8.h"

#include <cstdio>

namespace vexlo::reports {

// Copies text one UTF-8 character at a time, writing control characters and malformed bytes as
// visible escapes.
std::string TerminalText(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    const auto escaped = [&](const char* format, unsigned value) {
        char code[8];
        std::snprintf(code, sizeof code, format, value);
        shown += code;
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lists::Utf8Length(text, i);
        if (length == 0 || (lead < 0x20 && lead != '\t') || lead == 0x7f) {
            escaped("\\x%02x", lead);
            // Only one byte is passed over, so a valid character right after a bad byte is still
            // copied whole.
            ++i;
        } else if (lists::IsC1(text, i)) {
            escaped("\\u%04x", static_cast<unsigned char>(text[i + 1]));
            i += 2;
        } else {
            shown.append(text.substr(i, length));
            i += length;
        }
    }
    return shown;
}

} // namespace vexlo::reports
