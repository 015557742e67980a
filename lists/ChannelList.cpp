// SPDX-License-Identifier: MIT
#include "ChannelList.h"

#include "CsvRecords.h"
#include "ListRows.h"
#include "ListText.h"
#include "QdmrCodeplug.h"
#include "YamlLines.h"
#include "NumberTexts.h"
#include "Utf8.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace vexlo::lists {

using language::Fill;
using language::FillCount;
using language::Tr;
using language::TrN;

// Named rather than anonymous: the reader that keeps its place between
// parts holds these, and a build of the sources as one is warned about an
// exported class holding a type of no linkage.
namespace reading {

// any case, spaces around, and a unit after TX or RX ("TX MHz", "TX (MHz)",
// "RX freq"); empty for anything else.
std::string PlainKey(const std::string& header)
{
    std::string key = Lower(header);
    const auto first = key.find_first_not_of(" \t");
    key = first == std::string::npos ? std::string() : key.substr(first, key.find_last_not_of(" \t") - first + 1);
    if (key == "name" || key == "tx" || key == "rx")
        return key;
    if (!(key.starts_with("tx") || key.starts_with("rx")) || std::string_view(" ([").find(key[2]) == std::string::npos)
        return {};
    std::string unit = key.substr(2);
    for (char& c : unit)
        c = std::string_view("()[]").find(c) == std::string::npos ? c : ' ';
    std::size_t at = 0;
    while ((at = unit.find_first_not_of(' ', at)) != std::string::npos) {
        const std::size_t end = std::min(unit.find(' ', at), unit.size());
        const std::string_view word = std::string_view(unit).substr(at, end - at);
        if (word != "mhz" && word != "freq" && word != "freq." && word != "frequency")
            return {};
        at = end;
    }
    return key.substr(0, 2);
}

// The header's names that a channel list's columns are found by: a CHIRP
// export's, lower-case, and a plain table's, as PlainKey reads them.
bool ChirpName(const std::string& lower)
{
    return lower == "frequency" || lower == "duplex" || lower == "offset" || lower == "name" || lower == "mode";
}

// The columns by the header's names; nothing when the header names neither
// kind of list. A plain table that names one of its columns twice is none:
// no guess at which one is meant.
std::optional<Columns> FindColumns(const Record& header)
{
    if (auto club = ClubColumns(header))
        return club;
    Columns columns;
    columns.width = header.fields;
    std::map<std::string, std::vector<std::size_t>> plain;
    for (const auto& [i, name] : header.kept) {
        columns.at.emplace(Lower(name), i);
        columns.names.emplace(i, name);
        if (const std::string key = PlainKey(name); !key.empty())
            plain[key].push_back(i);
    }
    const auto has = [&](const char* name) { return columns.at.count(name) != 0; };
    columns.kind = has("frequency") && has("duplex") && has("offset") ? Kind::Chirp : Kind::Plain;
    if (columns.kind == Kind::Plain) {
        if (plain.count("tx") == 0 || plain.count("rx") == 0)
            return std::nullopt;
        columns.at.clear();
        for (const auto& [key, at] : plain) {
            if (at.size() > 1)
                // TRANSLATORS: %1 is a column's key (name, tx or rx), %2 and %3
                // the two header fields that both read as it.
                throw NotAChannelList(
                    Fill(Tr("the first row names %1 twice, as '%2' and '%3', and which one to read is not clear"),
                         {key, Excerpt(columns.names[at[0]]), Excerpt(columns.names[at[1]])}));
            columns.at.emplace(key, at[0]);
        }
    }
    for (const auto& [name, at] : columns.at)
        if (columns.kind == Kind::Chirp ? ChirpName(name) : true)
            columns.read.push_back(at);
    std::sort(columns.read.begin(), columns.read.end());
    return columns;
}

// The first row that is not blank, as the delimiter splits it.
// Of a header, only the names a list's columns are found by are kept: the
// first two of each, enough to tell a name given twice.
struct HeaderProbe {
    std::optional<Record> header;
    std::map<std::string, int> seen; // in the record being read

    bool Done() const { return header.has_value(); }
    // No column's name runs to pages: a header field that long is no name
    // to look for, and is not copied to be looked at.
    static constexpr std::size_t kLongestName = 256;

    bool Keep(std::size_t index, std::string_view text)
    {
        if (header || text.size() > kLongestName)
            return false;
        const std::string name(text);
        const std::string lower = Lower(name);
        const std::string plain = PlainKey(name);
        bool keep = false;
        if (ChirpName(lower))
            keep = seen["chirp " + lower]++ < 2;
        if (!plain.empty())
            keep = seen["plain " + plain]++ < 2 || keep;
        if (ClubName(index, lower))
            keep = seen["club " + lower]++ < 2 || keep;
        return keep;
    }
    void operator()(const Record& record)
    {
        seen.clear();
        if (!header && !record.Blank())
            header = record;
    }
};

// The field delimiter is the one that splits the header into columns this
// program knows: a comma for CSV, a semicolon for CSV from a spreadsheet
// whose decimal separator is the comma, a tab for "Unicode Text" and TSV.
// The header's own columns, or why the text is no channel list.
std::pair<unsigned char, Columns> FindDelimiter(std::string_view text)
{
    std::string notCsv;
    bool anyRow = false;
    for (const unsigned char delimiter : {',', ';', '\t'}) {
        HeaderProbe probe;
        try {
            ForEachRecord(text, delimiter, probe);
        } catch (const NotAChannelList& e) {
            if (notCsv.empty())
                notCsv = e.what();
            continue;
        }
        anyRow = anyRow || probe.header;
        if (!probe.header)
            continue;
        if (auto columns = FindColumns(*probe.header))
            return {delimiter, std::move(*columns)};
    }
    if (!notCsv.empty())
        throw NotAChannelList(notCsv);
    if (!anyRow)
        throw NotAChannelList(Tr("the file is empty"));
    // TRANSLATORS: Frequency, Duplex, Offset, name, tx and rx are the
    // columns' names as a list's first row writes them.
    throw NotAChannelList(Tr("the first row names neither a CHIRP export's columns (Frequency, Duplex, Offset) "
                             "nor name, tx and rx"));
}

std::optional<Channel> ReadRow(Row& row, const Columns& columns, std::int64_t line, std::vector<LeftOut>& leftOut)
{
    if (columns.kind != Kind::Chirp && columns.kind != Kind::Plain)
        return ReadClubRow(row, columns, line, leftOut);
    Channel channel;
    channel.line = line;
    if (columns.kind == Kind::Plain) {
        channel.name = row.Text("name");
        const auto rx = row.MHz("rx");
        const std::string tx = row.Text("tx");
        if (!row.Good())
            return std::nullopt;
        channel.rxMHz = *rx;
        // An empty TX is a receive-only channel.
        if (!Blank(tx))
            channel.txMHz = row.MHz("tx");
        return row.Good() ? std::optional(channel) : std::nullopt;
    }
    channel.name = row.Text("name");
    if (const std::string digital = ChirpDigital(row.Text("mode")); !digital.empty() && row.Good()) {
        leftOut.push_back({.line = line, .name = channel.name, .why = "a digital channel (" + digital + ")", .mode = digital});
        return std::nullopt;
    }
    const auto rx = row.MHz("frequency");
    const std::string duplex = Lower(row.Text("duplex"));
    if (!row.Good())
        return std::nullopt;
    channel.rxMHz = *rx;
    if (duplex.empty()) {
        channel.txMHz = channel.rxMHz;
    } else if (duplex == "+" || duplex == "-" || duplex == "split") {
        const auto offset = row.MHz("offset");
        if (!row.Good())
            return std::nullopt;
        if (duplex == "split")
            channel.txMHz = *offset;
        else
            channel.txMHz = AsWritten(duplex == "+" ? Extended(*rx) + *offset : Extended(*rx) - *offset);
        if (!channel.txMHz) {
            row.Fail(row.Index("offset"), Said([] {
                         return Tr("the frequency and this offset give a TX frequency beyond any number");
                     }));
            return std::nullopt;
        }
    } else if (duplex != "off") {
        const std::string written = Excerpt(row.Text("duplex"));
        row.Fail(row.Index("duplex"), Said([&] {
                     // TRANSLATORS: %1 is the Duplex field as written; +, -, split
                     // and off are what CHIRP writes there.
                     return Fill(Tr("unknown duplex '%1': a CHIRP export writes nothing, +, -, split or off"), {written});
                 }));
        return std::nullopt;
    }
    return channel;
}

// Row by row as libcsv reads them, so that a long list is never held
// twice.
struct ListReader {
    ChannelList list;
    Columns columns;
    bool header = false; // passed over: it was read already
    bool commaSeparated = false;
    std::size_t rows = 0;
    std::size_t shortRows = 0;

    bool Done() const { return rows > kMaxChannels; }
    bool Keep(std::size_t index, std::string_view) const
    {
        // Most of a wide export's columns lie past the last one read.
        return !Done() && !columns.read.empty() && index <= columns.read.back() &&
               std::binary_search(columns.read.begin(), columns.read.end(), index);
    }
    void operator()(const Record& record)
    {
        if (record.Blank() || Done())
            return;
        if (!header) {
            header = true;
            return;
        }
        if (++rows > kMaxChannels)
            return;
        Row row(record, columns, list.errors);
        if (record.width > columns.width) {
            TooWide(row, record);
            return;
        }
        if (auto channel = ReadRow(row, columns, record.line, list.leftOut))
            list.channels.push_back(std::move(*channel));
        shortRows += row.Short() ? 1 : 0;
    }

    // A row with more fields than its header has no column to read them
    // by, and which of its fields are the header's is anyone's guess: in a
    // comma-separated list, a frequency written with a decimal comma and no
    // quotes splits in two. Empty fields after the last are no more fields.
    void TooWide(Row& row, const Record& record) const
    {
        const std::string first = std::to_string(columns.width + 1);
        const std::string last = std::to_string(record.width);
        const std::string header = std::to_string(columns.width);
        const bool commas = commaSeparated && record.decimalCommas;
        const auto n = static_cast<language::Count>(record.width);
        // The column names fields by number, as the data files say it.
        row.Fail(record.width == columns.width + 1 ? "field " + first : "fields " + first + " to " + last, Said([&] {
                     // TRANSLATORS: %n is the row's count of fields, %1 the header's
                     // (two or more).
                     return commas ? FillCount(TrN("the row has %n field where the header has %1; decimal commas "
                                                   "in a comma-separated file? Quote them or use semicolons.",
                                                   "the row has %n fields where the header has %1; decimal commas "
                                                   "in a comma-separated file? Quote them or use semicolons.",
                                                   n),
                                               last, {header})
                                   : FillCount(TrN("the row has %n field where the header has %1",
                                                   "the row has %n fields where the header has %1", n),
                                               last, {header});
                 }));
    }
};

} // namespace reading

const std::string& SaidMessage(const RowError& error)
{
    if (error.said.empty() || &language::Current() == &language::English())
        return error.message;
    return error.said;
}

std::string TooManyChannels()
{
    return FillCount(TrN("a list of more than %n channel is more than this program takes",
                         "a list of more than %n channels is more than this program takes", kMaxChannels),
                     std::to_string(kMaxChannels));
}

std::string TooManyBytes()
{
    // TRANSLATORS: %1 is the most a list may hold in MiB, %2 the same in bytes.
    return Fill(Tr("a list of more than %1 MiB (%2 bytes) is more than this program takes"),
                {std::to_string(kMaxListBytes >> 20), std::to_string(kMaxListBytes)});
}

namespace {

std::string_view Bounded(std::string_view bytes)
{
    if (bytes.size() > kMaxListBytes)
        throw NotAChannelList(TooManyBytes());
    return bytes;
}

} // namespace

struct ChannelListReader::Work {
    explicit Work(std::string_view bytes) : text(Bounded(bytes)) {}
    const ListText text;
    reading::ListReader reader;
    std::optional<reading::Records<reading::ListReader>> records;
    std::optional<ChannelList> codeplug; // read whole: a YAML file has no rows to read by
};

ChannelListReader::ChannelListReader(std::string_view bytes) : work_(std::make_unique<Work>(bytes))
{
    std::pair<unsigned char, reading::Columns> found;
    try {
        found = reading::FindDelimiter(work_->text.Text());
    } catch (const NotAChannelList&) {
        if (!yaml::LooksLikeYaml(work_->text.Text()))
            throw;
        work_->codeplug = ReadQdmrCodeplug(work_->text.Text());
        work_->codeplug->encoding = work_->text.Encoding();
        work_->codeplug->encodingGuessed = work_->text.Guessed();
        return;
    }
    auto& [delimiter, columns] = found;
    reading::ListReader& reader = work_->reader;
    reader.columns = std::move(columns);
    reader.commaSeparated = delimiter == ',';
    reader.list.encoding = work_->text.Encoding();
    reader.list.encodingGuessed = work_->text.Guessed();
    reader.list.format = reader.columns.format;
    work_->records.emplace(work_->text.Text(), delimiter, reader);
}

ChannelListReader::~ChannelListReader() = default;

bool ChannelListReader::Read(std::size_t bytes)
{
    return !work_->codeplug && work_->records->Feed(bytes);
}

std::size_t ChannelListReader::Done() const
{
    return work_->codeplug ? Size() : work_->records->At();
}

std::size_t ChannelListReader::Size() const
{
    return work_->text.Text().size();
}

ChannelList ChannelListReader::Take()
{
    if (work_->codeplug)
        return std::move(*work_->codeplug);
    while (Read(Size()))
        ;
    const reading::ListReader& reader = work_->reader;
    if (reader.rows > kMaxChannels)
        throw NotAChannelList(TooManyChannels());
    if (reader.rows != 0 && reader.shortRows == reader.rows)
        throw NotAChannelList(Tr("no row has all the columns its header names"));
    return std::move(work_->reader.list);
}

ChannelList ReadChannelList(std::string_view bytes)
{
    ChannelListReader reader(bytes);
    return reader.Take();
}

} // namespace vexlo::lists
