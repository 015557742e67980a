// SPDX-License-Identifier: MIT
//
// A channel list's CSV records as libcsv reads them, one at a time, with
// the line each starts on and only the fields its reader keeps. For
// ChannelList.cpp alone.
#pragma once

#include "ChannelList.h"
#include "Language.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <csv.h>

namespace vexlo::lists::reading {

// A record as the reader needs it: the fields of the columns it reads,
// and of the rest only what their bytes say about the row's shape, so that
// however many fields a row has, it costs no more than its bytes.
struct Record {
    std::int64_t line = 0;
    std::size_t fields = 0;     // all of them
    std::size_t width = 0;      // up to and with the last that is not blank
    bool decimalCommas = false; // a field of digits after a whole number: "145,600"
    std::vector<std::pair<std::size_t, std::string>> kept; // (index, text) as take kept them

    bool Blank() const { return width == 0; }
    const std::string* Field(std::size_t index) const
    {
        for (const auto& [at, text] : kept)
            if (at == index)
                return &text;
        return nullptr;
    }
};

// Blank and digits as the C locale has them, whatever the user's: a list
// reads alike everywhere, and these are asked of every field.
inline bool Space(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

inline bool Blank(std::string_view text)
{
    for (const char c : text)
        if (!Space(c))
            return false;
    return true;
}

inline bool Digits(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Hands each CSV record, with the line it starts on, to take as soon as it
// is read; take.Keep(index, text) says which of its fields take wants.
// The text is fed to libcsv a line at a time, so that the line a
// record starts on is known even when a quoted field runs over several
// lines or the lines end in a lone CR; and some lines at a time, for a
// front that must answer between them. take must not throw: it is called
// from within libcsv.
template <typename Take>
class Records {
public:
    Records(std::string_view text, unsigned char delimiter, Take& take) : text_(text), parse_{&take, {}, false}
    {
        csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI);
        csv_set_delim(&parser_, delimiter);
    }
    ~Records() { csv_free(&parser_); }
    Records(const Records&) = delete;
    Records& operator=(const Records&) = delete;

    // The lines of at least the next `bytes` of the text, or what is left;
    // false once the whole text is read, or take wants no more. Throws
    // NotAChannelList where the text is not CSV.
    bool Feed(std::size_t bytes)
    {
        if (finished_)
            return false;
        // A line at least, however few the bytes asked.
        const std::size_t until = at_ + std::min(std::max<std::size_t>(bytes, 1), text_.size() - at_);
        while (at_ < until && problem_.empty() && !parse_.take->Done()) {
            // A line ends at LF, CRLF or a lone CR, as libcsv ends rows.
            std::size_t next = LineEnd(at_);
            if (next == text_.size())
                ;
            else if (text_[next] == '\r' && next + 1 < text_.size() && text_[next + 1] == '\n')
                next += 2;
            else
                ++next;
            const std::string_view chunk = text_.substr(at_, next - at_);
            ++line_;
            if (!parse_.inRecord && !Blank(chunk)) {
                parse_.inRecord = true;
                parse_.current.line = line_;
            }
            parse_.ended = false;
            ParseLine(chunk);
            // A quoted field still open began on this line where a field
            // ended on it, or none was open before it.
            const bool inQuote = parser_.quoted != 0 && parser_.pstate == kFieldBegun;
            quoteLine_ = !inQuote ? 0 : quoteLine_ == 0 || parse_.ended ? line_ : quoteLine_;
            at_ += chunk.size();
        }
        if (problem_.empty() && at_ < text_.size() && !parse_.take->Done())
            return true;
        finished_ = true;
        if (problem_.empty() && quoteLine_ != 0 && !parse_.take->Done())
            // TRANSLATORS: %1 is a line of the file.
            problem_ = language::Fill(language::Tr("line %1 is not CSV: a quote mark (\") opens a field there and no "
                                                   "closing quote mark ends it"),
                                      {std::to_string(quoteLine_)});
        if (problem_.empty() && csv_fini(&parser_, Field, End, &parse_) != 0)
            // TRANSLATORS: %1 is libcsv's own message, in English.
            problem_ = language::Fill(language::Tr("the last row is not CSV: %1"), {csv_strerror(csv_error(&parser_))});
        if (!problem_.empty())
            throw NotAChannelList(problem_);
        return false;
    }

    std::size_t At() const { return at_; }

private:
    // Where the line from `at` ends, at its LF or a CR, or the text's end.
    // Looked for as bytes rather than with find_first_of, which looks each
    // byte up in the pair and took a third of an AnyTone export's reading.
    std::size_t LineEnd(std::size_t at) const
    {
        const char* const begin = text_.data();
        const std::size_t rest = text_.size() - at;
        const auto* lf = static_cast<const char*>(std::memchr(begin + at, '\n', rest));
        const std::size_t upTo = lf ? static_cast<std::size_t>(lf - begin) - at : rest;
        const auto* cr = static_cast<const char*>(std::memchr(begin + at, '\r', upTo));
        return cr ? static_cast<std::size_t>(cr - begin) : at + upTo;
    }

private:
    // libcsv's state within a field that has begun: within a quoted one,
    // its closing quote mark is still to come.
    static constexpr int kFieldBegun = 2;
    // libcsv grows a field's room by a set block at a time, 128 bytes to
    // start with, and copies the field at each step: a field of megabytes
    // would be copied tens of thousands of times over. A line is handed to it
    // in pieces, and before each the block is set to the room the fields
    // have already had, so that the room doubles rather than creeps.
    static constexpr std::size_t kPiece = std::size_t{64} << 10;
    static constexpr std::size_t kFirstBlock = 128;

    void ParseLine(std::string_view chunk)
    {
        for (std::size_t done = 0; done < chunk.size() && problem_.empty(); done += kPiece) {
            const std::string_view piece = chunk.substr(done, kPiece);
            csv_set_blk_size(&parser_, std::max(kFirstBlock, parser_.entry_size));
            if (csv_parse(&parser_, piece.data(), piece.size(), Field, End, &parse_) != piece.size())
                // TRANSLATORS: %1 is a line of the file, %2 libcsv's own message, in English.
                problem_ = language::Fill(language::Tr("line %1 is not CSV: %2"),
                                          {std::to_string(line_), csv_strerror(csv_error(&parser_))});
        }
    }

    struct Parse {
        Take* take;
        Record current;
        bool inRecord = false;
        bool ended = false; // a field ended within the line being fed
        bool wholeNumber = false; // the field before was one
    };
    static void Field(void* data, std::size_t size, void* state)
    {
        auto* p = static_cast<Parse*>(state);
        const std::string_view text(static_cast<const char*>(data), data ? size : 0);
        Record& record = p->current;
        const std::size_t index = record.fields++;
        if (!Blank(text))
            record.width = record.fields;
        const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
        record.decimalCommas = record.decimalCommas || (p->wholeNumber && Digits(text));
        p->wholeNumber = Digits(digits);
        p->ended = true;
        if (p->take->Keep(index, text))
            record.kept.emplace_back(index, text);
    }
    static void End(int, void* state)
    {
        auto* p = static_cast<Parse*>(state);
        (*p->take)(p->current);
        // The kept fields' room is used again by the next record.
        std::vector<std::pair<std::size_t, std::string>> kept = std::move(p->current.kept);
        kept.clear();
        p->current = Record{.kept = std::move(kept)};
        p->inRecord = false;
        p->ended = true;
        p->wholeNumber = false;
    }

    std::string_view text_;
    Parse parse_;
    csv_parser parser_{};
    std::int64_t line_ = 0;
    std::int64_t quoteLine_ = 0; // where a quoted field still open began
    std::size_t at_ = 0;
    std::string problem_;
    bool finished_ = false;
};

template <typename Take>
void ForEachRecord(std::string_view text, unsigned char delimiter, Take& take)
{
    Records<Take> records(text, delimiter, take);
    while (records.Feed(text.size()))
        ;
}

} // namespace vexlo::lists::reading
