// SPDX-License-Identifier: MIT
//
// The text of a channel list as UTF-8, whatever a spreadsheet saved it as:
// UTF-8 with or without a byte-order mark, UTF-16 with one (Excel's "Unicode
// Text"), or, for a file that is not UTF-8 at all, Windows-1252, which is
// what Excel writes for "CSV" on a Western European Windows.
#pragma once

#include <string>
#include <string_view>

namespace vexlo::lists {

class ListText {
public:
    // Throws NotAChannelList for binary data and for broken UTF-16.
    explicit ListText(std::string_view bytes);

    ListText(const ListText&) = delete;
    ListText& operator=(const ListText&) = delete;

    // The UTF-8 text, without a byte-order mark.
    std::string_view Text() const { return text_; }
    // "UTF-8", "UTF-16LE", "UTF-16BE" or "Windows-1252".
    const char* Encoding() const { return encoding_; }
    // Windows-1252 is a guess from bytes that are not UTF-8; the reader of a
    // sheet is told about it.
    bool Guessed() const;

private:
    std::string converted_; // only where the bytes were not UTF-8 already
    std::string_view text_;
    const char* encoding_ = "UTF-8";
};

// The note every sheet carries for a list whose encoding was guessed: as
// data files say it, and in the user's language for people.
inline constexpr const char* kGuessedEncodingNote = "the list is not UTF-8: read as Windows-1252 text";
std::string GuessedEncodingNote();

} // namespace vexlo::lists
