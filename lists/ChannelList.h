// SPDX-License-Identifier: MIT
//
// A channel list as people keep them: a CHIRP CSV export, or a plain table
// with the columns name, tx and rx, as any spreadsheet exports it: fields
// between commas, semicolons or tabs, numbers with a decimal point or a
// decimal comma, in UTF-8, UTF-16 or Windows-1252. Read with libcsv, so
// that quoted names, CRLF line ends, a byte-order mark, blank lines and
// extra columns are all taken in their stride.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo::lists {

struct Channel {
    std::int64_t line = 0; // where the channel's row starts, counting from 1
    std::string name;
    double rxMHz = 0;
    std::optional<double> txMHz; // none for a receive-only channel
};

// A channel the radio cannot use, left out of the sheet but named in it:
// a digital one ("a digital channel (DMR)").
struct LeftOut {
    std::int64_t line = 0;
    std::string name;
    std::string why;  // in English, as data files say it
    std::string mode; // "DMR": the digital mode it is in, for why in the user's language
};

// A row that could not be read; the rest of the list still is.
struct RowError {
    std::int64_t line = 0;
    std::string column;
    std::string message; // in English, as data files (CSV, JSON) say it
    // The same in the user's language as it was when the row was read;
    // empty where it is the message.
    std::string said;
};

// What is wrong with the row, as people read it: in the language this
// thread speaks (English inside an InEnglish scope, for data).
const std::string& SaidMessage(const RowError& error);

struct ChannelList {
    std::vector<Channel> channels;
    std::vector<RowError> errors;
    std::string encoding = "UTF-8"; // as ListText names it
    bool encodingGuessed = false;   // read as Windows-1252, not being UTF-8
    // The programming software's export the list was read as, "an RT
    // Systems export"; empty for a CHIRP export or a name/TX/RX table.
    std::string format;
    std::vector<LeftOut> leftOut;
};

// A file that is no channel list at all: binary, no header this program
// knows or one that names a column twice, a wrong column count throughout,
// malformed CSV, broken UTF-16, or too long.
class NotAChannelList : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::size_t kMaxChannels = 100000;
// The most bytes of list any front takes in: 100,000 CHIRP rows with long
// comments come to some 30 MB, so a larger input is no list but a runaway.
inline constexpr std::size_t kMaxListBytes = std::size_t{64} << 20;
// Why a list of more than kMaxListBytes is refused, naming the limit.
std::string TooManyBytes();
// Why a list of more than kMaxChannels is refused.
std::string TooManyChannels();

// Frequencies are MHz written with a full stop, or with a decimal comma
// (never both in one field), whatever the locale. A TX frequency formed from
// a CHIRP offset is the value its written text reads as, so that
// `vexlo-links tx` of that text answers alike.
ChannelList ReadChannelList(std::string_view bytes);

// The same list read a part at a time, for a front that must answer
// between parts: the same channels, row errors and refusals as
// ReadChannelList.
class ChannelListReader {
public:
    // Takes the list's encoding and header; throws NotAChannelList where
    // those say it is none, or where the bytes are more than kMaxListBytes.
    // The bytes must outlive the reader.
    explicit ChannelListReader(std::string_view bytes);
    ~ChannelListReader();
    ChannelListReader(const ChannelListReader&) = delete;
    ChannelListReader& operator=(const ChannelListReader&) = delete;

    // Reads the rows of at least the next `bytes` of the list's text (a
    // line at least); false once it is all read. Throws NotAChannelList
    // where the text is no CSV.
    bool Read(std::size_t bytes);
    // How far: the bytes of the list's text read, of Size().
    std::size_t Done() const;
    std::size_t Size() const;
    // The list, whatever is left of it read first; throws NotAChannelList
    // for one that is too long, or whose every row is short.
    ChannelList Take();

private:
    struct Work;
    std::unique_ptr<Work> work_;
};

} // namespace vexlo::lists
