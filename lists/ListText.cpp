// SPDX-License-Identifier: MIT
#include "ListText.h"

#include "ChannelList.h"
#include "Language.h"
#include "Utf8.h"

#include <cstdint>
#include <cstring>

namespace vexlo::lists {

using language::Fill;
using language::Tr;

namespace {

// Windows-1252's 0x80..0x9F. The five bytes it leaves undefined stand for
// the C1 controls of the same value, as browsers read them; the terminal and
// the sheets then treat them as they treat any C1 control.
constexpr char32_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

bool IsUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        // Eight bytes of ASCII at a time: a list is mostly ASCII, and its
        // bytes are walked here before anything else is done with them.
        std::uint64_t eight = 0;
        if (text.size() - at >= sizeof eight) {
            std::memcpy(&eight, text.data() + at, sizeof eight);
            if ((eight & 0x8080808080808080u) == 0) {
                at += sizeof eight;
                continue;
            }
        }
        const std::size_t length = Utf8Length(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::string FromWindows1252(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        if (b < 0x80)
            out += byte;
        else
            AppendUtf8(out, b < 0xa0 ? kWindows1252High[b - 0x80] : char32_t{b});
    }
    return out;
}

// UTF-16 after its byte-order mark; a lone surrogate or an odd byte count
// means the file is damaged, and no guess would read it right.
std::string FromUtf16(std::string_view bytes, bool bigEndian)
{
    if (bytes.size() % 2 != 0)
        throw NotAChannelList(Tr("the file is not UTF-16 text: it ends in half a character"));
    const auto unit = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    std::string out;
    out.reserve(bytes.size() / 2 + bytes.size() / 8);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const char16_t u = unit(i);
        if (u >= 0xd800 && u <= 0xdbff && i + 3 < bytes.size()) {
            const char16_t low = unit(i + 2);
            if (low >= 0xdc00 && low <= 0xdfff) {
                AppendUtf8(out, 0x10000 + ((char32_t{u} - 0xd800) << 10) + (low - 0xdc00));
                i += 2;
                continue;
            }
        }
        if (u >= 0xd800 && u <= 0xdfff)
            // TRANSLATORS: %1 is where in the file, counting its bytes from 1.
            throw NotAChannelList(Fill(Tr("the file is not UTF-16 text: a lone surrogate at byte %1"),
                                       {std::to_string(2 + i)})); // counting the mark
        AppendUtf8(out, u);
    }
    return out;
}

} // namespace

ListText::ListText(std::string_view bytes)
{
    const bool littleEndian = bytes.starts_with("\xFF\xFE");
    if (littleEndian || bytes.starts_with("\xFE\xFF")) {
        converted_ = FromUtf16(bytes.substr(2), !littleEndian);
        encoding_ = littleEndian ? "UTF-16LE" : "UTF-16BE";
        text_ = converted_;
    } else {
        text_ = bytes;
    }
    // Checked on the text, so that a UTF-16 file is held to it too.
    if (text_.find('\0') != std::string_view::npos)
        throw NotAChannelList(Tr("the file holds binary data, not text"));
    if (converted_.empty() && !IsUtf8(text_)) {
        // A byte-order mark says UTF-8, and a file that says so and is not
        // is damaged rather than another encoding.
        if (text_.starts_with("\xEF\xBB\xBF"))
            throw NotAChannelList(Tr("the file is not UTF-8 text, though it begins as UTF-8 does"));
        converted_ = FromWindows1252(bytes);
        encoding_ = "Windows-1252";
        text_ = converted_;
    }
    // A file saved again by a program that adds a mark whatever the text
    // holds begins with two or more; each would otherwise hide the first
    // column's name.
    while (text_.starts_with("\xEF\xBB\xBF"))
        text_.remove_prefix(3);
}

std::string GuessedEncodingNote()
{
    // TRANSLATORS: said after "Note: " on a sheet; UTF-8 and Windows-1252
    // are the names of encodings.
    return Tr("the list is not UTF-8: read as Windows-1252 text");
}

bool ListText::Guessed() const
{
    return std::strcmp(encoding_, "Windows-1252") == 0;
}

} // namespace vexlo::lists
