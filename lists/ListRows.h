// SPDX-License-Identifier: MIT
//
// A channel list's columns as its header places them, and one row's fields
// read by them, for the readers of every CSV kind of list. For lists/ alone.
#pragma once

#include "ChannelList.h"
#include "CsvRecords.h"
#include "Language.h"
#include "ListText.h"
#include "NumberTexts.h"
#include "Utf8.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vexlo::lists::reading {

inline std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Which kind of list the header says this is.
enum class Kind { Chirp, Plain, RtSystems, AnyTone, OpenGd77, KgUv };

// The columns this program reads, by where the header puts them.
struct Columns {
    Kind kind = Kind::Plain;
    std::string format;                       // as ChannelList names it
    // role, or a CHIRP export's lower-case name -> index; found by a
    // column's name as the readers spell it, without a string made for it
    std::map<std::string, std::size_t, std::less<>> at;
    std::map<std::size_t, std::string> names; // as the header writes them
    std::vector<std::size_t> read;            // the indices in at, in order
    std::size_t width = 0;                    // the header's fields
};

// A row's message twice: in English for the data files, and in the
// language the reader speaks for people. `say` says it with Tr and Fill.
struct Message {
    std::string english;
    std::string said;
};
template <typename Say>
Message Said(Say say)
{
    std::string said = say();
    if (&language::Current() == &language::English())
        return {std::move(said), {}};
    const language::InEnglish english;
    return {say(), std::move(said)};
}

// One row's fields by column name; each problem is noted once, and the
// row is then left out.
class Row {
public:
    Row(const Record& record, const Columns& columns, std::vector<RowError>& errors)
        : record_(record), columns_(columns), errors_(errors)
    {
    }

    bool Good() const { return good_; }
    bool Short() const { return short_; }

    std::string Text(const char* column, const std::string& absent = {})
    {
        const auto found = columns_.at.find(column);
        if (found == columns_.at.end())
            return absent;
        const std::string* field = record_.Field(found->second);
        if (!field) {
            Fail(found->second, Said([] { return language::Tr("the row ends before this column"); }));
            short_ = true;
            return {};
        }
        return *field;
    }
    // The column's name as the header writes it.
    std::string Name(const char* column) const { return columns_.names.at(columns_.at.at(column)); }

    // A spreadsheet writes the decimal separator of its locale: a point,
    // or a comma (which only a quoted field of a comma-separated list can
    // hold). A field with both is a thousands separator or a typing slip,
    // and either way no figure to guess at.
    std::optional<double> MHz(const char* column)
    {
        static const TFormatSettings kDecimalComma{","};
        const std::string text = Text(column);
        if (!good_)
            return std::nullopt;
        const bool comma = text.find(',') != std::string::npos;
        if (comma && text.find('.') != std::string::npos) {
            Fail(columns_.at.at(column), Said([&] {
                     // TRANSLATORS: %1 is a field of the list, as it is written.
                     return language::Fill(language::Tr("'%1' has both a decimal point and a decimal comma"),
                                           {Excerpt(text)});
                 }));
            return std::nullopt;
        }
        try {
            return static_cast<double>(StrToFloat(text, comma ? kDecimalComma : FullStopFormat()));
        } catch (const EConvertError& e) {
            // The message quotes the field: a field of megabytes is cut.
            // It is the form's own message, in its own words in every
            // language.
            std::string message = SentenceText(e.Message());
            if (const std::string cut = Excerpt(text); cut != text)
                if (const std::size_t at = message.find(text); at != std::string::npos)
                    message.replace(at, text.size(), cut);
            Fail(columns_.at.at(column), std::move(message));
            return std::nullopt;
        }
    }

    void Fail(std::size_t column, Message message) { Fail(Excerpt(columns_.names.at(column)), std::move(message)); }
    void Fail(std::size_t column, std::string message) { Fail(column, Message{std::move(message), {}}); }
    void Fail(std::string column, Message message)
    {
        if (good_)
            errors_.push_back({.line = record_.line,
                               .column = std::move(column),
                               .message = std::move(message.english),
                               .said = std::move(message.said)});
        good_ = false;
    }

    std::size_t Index(const char* column) const { return columns_.at.at(column); }

private:
    const Record& record_;
    const Columns& columns_;
    std::vector<RowError>& errors_;
    bool good_ = true;
    bool short_ = false;
};

// The value a sum or difference reads back as once written out, as a list
// or a sheet writes it, with a full stop whatever the user's separator;
// nothing when it is beyond any number the program holds.
inline std::optional<double> AsWritten(const Extended& mhz)
{
    try {
        const std::string written = FloatToStr(FromDouble(ToDouble(mhz)), FullStopFormat());
        return static_cast<double>(StrToFloat(written, FullStopFormat()));
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

// The columns of the programming software's exports, by their header
// names; empty where the header is none of theirs.
std::optional<Columns> ClubColumns(const Record& header);
// Whether a header field is one a club format's columns are found by.
bool ClubName(std::size_t index, const std::string& lower);
// A row of one of those exports: its channel, or nothing where the row is
// an error (noted in row) or left out (noted in leftOut).
std::optional<Channel> ReadClubRow(Row& row, const Columns& columns, std::int64_t line, std::vector<LeftOut>& leftOut);
// CHIRP's Mode for a digital channel, "D-STAR"; empty for an analogue one.
std::string ChirpDigital(const std::string& mode);

} // namespace vexlo::lists::reading
