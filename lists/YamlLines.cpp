// SPDX-License-Identifier: MIT
#include "YamlLines.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace vexlo::lists::yaml {

namespace {

// The text's lines as yaml-cpp counts them, at each LF.
class Lines {
public:
    explicit Lines(std::string_view text) : text_(text) {}

    // Gives the next line without its LF but with any CR, so callers must allow for a trailing
    // '\r'. A text that ends in LF yields no empty line after it.
    bool Next(std::string_view& line)
    {
        if (at_ >= text_.size())
            return false;
        start_ = at_;
        const auto* lf = static_cast<const char*>(std::memchr(text_.data() + at_, '\n', text_.size() - at_));
        const std::size_t end = lf ? static_cast<std::size_t>(lf - text_.data()) : text_.size();
        line = text_.substr(at_, end - at_);
        // Without a last LF this lands one past the text's size, which the >= test above takes as
        // the end.
        at_ = end + 1;
        ++number_;
        return true;
    }
    std::size_t Start() const { return start_; }
    std::int64_t Number() const { return number_; } // from 0

private:
    std::string_view text_;
    std::size_t at_ = 0, start_ = 0;
    // Starts at -1 so that the first Next makes it 0.
    std::int64_t number_ = -1;
};

// A dash that begins an entry: "-" and then a blank or the line's end.
bool EntryDash(std::string_view line, std::size_t column)
{
    return line.size() > column && line[column] == '-' &&
           (line.size() == column + 1 || line[column + 1] == ' ' || line[column + 1] == '\t' ||
            line[column + 1] == '\r');
}

enum class Kind { Entry, Within, Blank, After };

// What a line of the list is to a list whose dashes stand at `column`.
// Most lines are within an entry, told by their first column + 1 bytes.
Kind KindOf(std::string_view line, std::size_t column)
{
    std::size_t spaces = 0;
    // Counting stops at column + 1 spaces, so a long line costs no more than a short one. With
    // dashes at column 2, "    name: x" stops at 3 and is Within.
    while (spaces < line.size() && spaces <= column && line[spaces] == ' ')
        ++spaces;
    if (spaces > column)
        return Kind::Within;
    std::size_t first = spaces;
    while (first < line.size() && (line[first] == ' ' || line[first] == '\t' || line[first] == '\r'))
        ++first;
    if (first == line.size() || line[first] == '#')
        return Kind::Blank;
    // Content left of the column ends the list, as does content in the column without a dash, such
    // as the next key after an unindented list.
    return spaces == column && EntryDash(line, column) ? Kind::Entry : Kind::After;
}

} // namespace

bool LooksLikeYaml(std::string_view text)
{
    Lines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#')
            continue;
        line = line.substr(first);
        if (line.starts_with("---") || line.starts_with("%") || line.starts_with("- "))
            return true;
        const auto colon = line.find(':');
        const bool key = colon != std::string_view::npos && colon > 0 &&
                         std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(colon), [](unsigned char c) {
                             return std::isalnum(c) != 0 || c == '_' || c == '-';
                         });
        // The first line that is neither blank nor a comment decides: "channels:" passes, while
        // "a:b" and "name,rx" do not.
        return key && (colon + 1 == line.size() || line[colon + 1] == ' ' || line[colon + 1] == '\r');
    }
    return false;
}

ListParts CutList(std::string_view text, std::int64_t line, std::size_t column, std::size_t most,
                  std::size_t leastBytes)
{
    Lines lines(text);
    std::string_view at;
    while (lines.Next(at) && lines.Number() < line)
        ;
    // Where the text ends before the line asked for, Number() stays short of it and nothing is
    // cut.
    if (lines.Number() != line || KindOf(at, column) != Kind::Entry)
        return {};
    std::vector<PartStart> entries{{lines.Start(), line}};
    std::size_t end = text.size();
    while (lines.Next(at)) {
        const Kind kind = KindOf(at, column);
        if (kind == Kind::Entry)
            entries.push_back({lines.Start(), lines.Number()});
        else if (kind == Kind::After) {
            end = lines.Start();
            break;
        }
    }
    const std::size_t bytes = end - entries.front().at;
    // Rounded down: 100 KiB at a least of 16 KiB allows 6 parts. The inner max keeps a least of 0
    // from dividing by zero.
    const std::size_t parts = std::min({most, entries.size(), bytes / std::max<std::size_t>(leastBytes, 1)});
    if (parts < 2)
        return {};
    ListParts cut{.starts = {entries.front()}, .end = end};
    for (const PartStart& entry : entries) {
        // The next even share's offset: 90,000 bytes in 3 parts are due cuts 30,000 and 60,000
        // bytes after the first dash. Each falls on the first entry at or past it, so no entry is
        // split.
        const std::size_t due = entries.front().at + bytes * cut.starts.size() / parts;
        if (cut.starts.size() < parts && entry.at >= due && entry.at > cut.starts.back().at)
            cut.starts.push_back(entry);
    }
    // One huge entry can run past the due offsets and leave no later entry to cut at.
    if (cut.starts.size() < 2)
        return {};
    return cut;
}

} // namespace vexlo::lists::yaml
