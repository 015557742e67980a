// SPDX-License-Identifier: MIT
#include "Terminal.h"

#include "Utf8.h"

#include <cstdio>

namespace vexlo::reports {

namespace {

std::string Escaped(const char* format, unsigned value)
{
    char code[12];
    std::snprintf(code, sizeof code, format, value);
    return code;
}

// The code point of the well-formed character of length bytes at `at`.
char32_t CodePoint(std::string_view text, std::size_t at, std::size_t length)
{
    static constexpr unsigned kLeadBits[] = {0, 0x7f, 0x1f, 0x0f, 0x07};
    // The mask strips the length bits from the lead byte, then each continuation byte adds six
    // bits. For E2 80 AE: 0x2, then 0x80, then 0x202e. The length must be 1 to 4.
    char32_t c = static_cast<unsigned char>(text[at]) & kLeadBits[length];
    for (std::size_t k = 1; k < length; ++k)
        c = (c << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3f);
    return c;
}

} // namespace

char32_t HiddenMarkAt(std::string_view text, std::size_t at)
{
    // Every one of them starts with one of these bytes: a quick no for the rest.
    const auto lead = static_cast<unsigned char>(text[at]);
    // D8 leads U+061C, E2 the marks in U+2000 to U+206F, and EF U+FEFF. A mark added below with
    // another lead byte must be added here too.
    if (lead != 0xd8 && lead != 0xe2 && lead != 0xef)
        return 0;
    const std::size_t length = lists::Utf8Length(text, at);
    if (length < 2)
        return 0;
    const char32_t c = CodePoint(text, at, length);
    const bool hidden = (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) || c == 0x200e ||
                        c == 0x200f || c == 0x061c || (c >= 0x200b && c <= 0x200d) || c == 0x2060 || c == 0xfeff;
    return hidden ? c : 0;
}

ShownCharacter TerminalCharacter(std::string_view text, std::size_t at, bool escapeTab)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lists::Utf8Length(text, at);
    // Tested first, since the steps below rely on a well-formed character. Only one byte is
    // consumed, so the byte after a malformed one is examined afresh.
    if (length == 0 || (lead < 0x20 && (lead != '\t' || escapeTab)) || lead == 0x7f)
        return {Escaped("\\x%02x", lead), 1, true};
    if (lists::IsC1(text, at))
        return {Escaped("\\u%04x", static_cast<unsigned char>(text[at + 1])), 2, true};
    if (const char32_t mark = HiddenMarkAt(text, at))
        return {Escaped("\\u%04x", static_cast<unsigned>(mark)), length, true};
    return {std::string(text.substr(at, length)), length, false};
}

std::string TerminalText(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7f) { // the most of any text, as it is
            shown += text[i++];
            continue;
        }
        const ShownCharacter c = TerminalCharacter(text, i);
        shown += c.shown;
        i += c.bytes;
    }
    return shown;
}

std::string HiddenMarksShown(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const char32_t mark = HiddenMarkAt(text, i)) {
            shown += Escaped("\\u%04x", static_cast<unsigned>(mark));
            i += lists::Utf8Length(text, i);
        } else {
            // Copying single bytes cannot split a mark: continuation bytes lie in 80 to BF, so
            // none passes for a mark's lead byte.
            shown += text[i++];
        }
    }
    return shown;
}

} // namespace vexlo::reports
