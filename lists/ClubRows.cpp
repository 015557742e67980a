// SPDX-License-Identifier: MIT
//
// The CSV exports of the programming software clubs already use, told apart
// by their headers: RT Systems, AnyTone's CPS, OpenGD77's CPS and KG-UV
// Commander. Each names its columns its own way and says in its own words
// which channels are digital or receive only.
#include "ListRows.h"

#include <cmath>

namespace vexlo::lists::reading {

using language::Fill;
using language::Tr;

namespace {

struct Named {
    const char* role;
    const char* header;
    bool needed; // the header is that software's only with it
};

struct Format {
    Kind kind;
    const char* format;
    bool blankFirst; // RT Systems leaves the memory location's header empty
    bool exactCase;  // KG-UV's names, as it writes them, so that a plain table is not taken for one
    std::vector<Named> columns;
};

const std::vector<Format>& Formats()
{
    static const std::vector<Format> kFormats{
        {Kind::RtSystems, "an RT Systems export", true, false,
         {{"rx", "Receive Frequency", true}, {"tx", "Transmit Frequency", true}, {"offset", "Offset Frequency", true},
          {"direction", "Offset Direction", true}, {"name", "Name", false}}},
        {Kind::AnyTone, "an AnyTone CPS export", false, false,
         {{"number", "No.", true}, {"name", "Channel Name", true}, {"rx", "Receive Frequency", true},
          {"tx", "Transmit Frequency", true}, {"type", "Channel Type", true}, {"rxonly", "PTT Prohibit", true}}},
        {Kind::OpenGd77, "an OpenGD77 CPS export", false, false,
         {{"number", "Channel Number", true}, {"name", "Channel Name", true}, {"type", "Channel Type", true},
          {"rx", "Rx Frequency", true}, {"tx", "Tx Frequency", true}, {"rxonly", "Rx Only", true}}},
        {Kind::KgUv, "a KG-UV Commander export", false, true,
         {{"name", "Name", true}, {"rx", "RX Freq", true}, {"tx", "TX Freq", true}}},
    };
    return kFormats;
}

std::string MHzFigure(double mhz)
{
    return FloatToStr(FromDouble(mhz), FullStopFormat()) + " MHz";
}

std::int64_t Hertz(double mhz)
{
    return std::llround(mhz * 1e6);
}

// "600 kHz", "5.00000 MHz": RT Systems writes an offset with its unit.
std::optional<std::int64_t> OffsetHertz(const std::string& text)
{
    static const std::vector<std::pair<std::string, double>> kUnits{{"hz", 1}, {"khz", 1e3}, {"mhz", 1e6}};
    const std::string lower = Lower(text);
    const auto space = lower.find_last_of(' ');
    if (space == std::string::npos)
        return std::nullopt;
    const std::string unit = lower.substr(space + 1);
    const auto found = std::find_if(kUnits.begin(), kUnits.end(), [&](const auto& u) { return u.first == unit; });
    if (found == kUnits.end())
        return std::nullopt;
    try {
        return std::llround(static_cast<double>(StrToFloat(lower.substr(0, space), FullStopFormat())) * found->second);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

// TX is Transmit Frequency where it is given, and otherwise RX with the
// offset in its direction; where both are given they must agree.
std::optional<Channel> RtSystemsRow(Row& row, Channel channel)
{
    const std::string direction = Lower(row.Text("direction"));
    const std::string txText = row.Text("tx");
    const std::string offsetText = row.Text("offset");
    if (!row.Good())
        return std::nullopt;
    const std::optional<double> given = Blank(txText) ? std::nullopt : row.MHz("tx");
    if (!row.Good())
        return std::nullopt;
    std::int64_t offset = 0;
    if (direction == "split") {
        if (!given)
            row.Fail(row.Index("tx"), Said([] {
                         return Tr("a split channel gives its TX frequency here, and this row gives none");
                     }));
        channel.txMHz = given;
        return row.Good() ? std::optional(channel) : std::nullopt;
    }
    if (direction == "plus" || direction == "minus") {
        const auto hertz = OffsetHertz(offsetText);
        if (!hertz) {
            row.Fail(row.Index("offset"), Said([&] {
                         // TRANSLATORS: %1 is the Offset Frequency field as written.
                         return Fill(Tr("'%1' is no offset with its unit, such as 600 kHz"), {Excerpt(offsetText)});
                     }));
            return std::nullopt;
        }
        offset = direction == "plus" ? *hertz : -*hertz;
    } else if (direction != "simplex") {
        const std::string written = Excerpt(row.Text("direction"));
        row.Fail(row.Index("direction"), Said([&] {
                     // TRANSLATORS: %1 is the Offset Direction field as written; Plus,
                     // Minus, Simplex and Split are what RT Systems writes there.
                     return Fill(Tr("unknown offset direction '%1': an RT Systems export writes Plus, Minus, Simplex "
                                    "or Split"),
                                 {written});
                 }));
        return std::nullopt;
    }
    // A TX given and agreeing is the channel's TX as it is written.
    if (given && Hertz(*given) == Hertz(channel.rxMHz) + offset) {
        channel.txMHz = given;
        return channel;
    }
    const auto formed = AsWritten(Extended(channel.rxMHz) + static_cast<double>(offset) / 1e6);
    if (!formed) {
        row.Fail(row.Index("offset"), Said([] {
                     return Tr("the frequency and this offset give a TX frequency beyond any number");
                 }));
        return std::nullopt;
    }
    if (given) {
        const auto names = [&](const char* role) { return Excerpt(row.Name(role)); };
        const std::string direction = Excerpt(row.Text("direction"));
        row.Fail(row.Index("tx"), Said([&] {
                     // TRANSLATORS: %1 and %6 are frequencies with their unit, %2 and
                     // %4 the columns' names as the header writes them, %3 and %5
                     // their fields as written.
                     return Fill(Tr("%1 disagrees with %2 '%3' and %4 '%5', which give %6"),
                                 {MHzFigure(*given), names("offset"), Excerpt(offsetText), names("direction"),
                                  direction, MHzFigure(*formed)});
                 }));
        return std::nullopt;
    }
    channel.txMHz = formed;
    return channel;
}

// A value the software writes one of two ways: the first means true.
std::optional<bool> Either(Row& row, const char* role, const char* yes, const char* no)
{
    const std::string text = row.Text(role);
    if (!row.Good())
        return std::nullopt;
    if (Lower(text) == Lower(yes) || Lower(text) == Lower(no))
        return Lower(text) == Lower(yes);
    row.Fail(row.Index(role), Said([&] {
                 // TRANSLATORS: %1 is the field as written, %2 and %3 the two
                 // values the software writes there (On and Off, Yes and No).
                 return Fill(Tr("'%1' is neither %2 nor %3"), {Excerpt(text), yes, no});
             }));
    return std::nullopt;
}

// Whether a channel of a DMR radio's export is digital, by its type.
std::optional<bool> Digital(Row& row, Kind kind)
{
    const std::string text = Lower(row.Text("type"));
    if (!row.Good())
        return std::nullopt;
    // A mixed channel whose analogue side is named transmits analogue.
    static const std::vector<std::pair<std::string, bool>> kAnyTone{
        {"a-analog", false}, {"a+d tx a", false}, {"d-digital", true}, {"d+a tx d", true}};
    static const std::vector<std::pair<std::string, bool>> kOpenGd77{{"analogue", false}, {"digital", true}};
    const auto& types = kind == Kind::AnyTone ? kAnyTone : kOpenGd77;
    for (const auto& [type, digital] : types)
        if (text == type)
            return digital;
    const std::string written = Excerpt(row.Text("type"));
    row.Fail(row.Index("type"), Said([&] {
                 // TRANSLATORS: %1 is the Channel Type field as written; the
                 // types expected are the software's own words.
                 return kind == Kind::AnyTone
                            ? Fill(Tr("unknown channel type '%1': A-Analog, D-Digital, A+D TX A or D+A TX D was "
                                      "expected"),
                                   {written})
                            : Fill(Tr("unknown channel type '%1': Analogue or Digital was expected"), {written});
             }));
    return std::nullopt;
}

} // namespace

std::string ChirpDigital(const std::string& mode)
{
    static const std::vector<std::pair<std::string, std::string>> kModes{
        {"dv", "D-STAR"}, {"dn", "C4FM"}, {"dmr", "DMR"}};
    const std::string lower = Lower(mode);
    for (const auto& [name, digital] : kModes)
        if (lower == name)
            return digital;
    return {};
}

bool ClubName(std::size_t index, const std::string& lower)
{
    if (index == 0)
        return true;
    for (const Format& format : Formats())
        for (const Named& named : format.columns)
            if (lower == Lower(named.header))
                return true;
    return false;
}

std::optional<Columns> ClubColumns(const Record& header)
{
    for (const Format& format : Formats()) {
        const std::string* first = header.Field(0);
        if (format.blankFirst && !(first && Blank(*first)))
            continue;
        if (format.kind == Kind::KgUv && header.fields <= format.columns.size())
            continue;
        Columns columns{.kind = format.kind, .format = format.format, .width = header.fields};
        bool all = true;
        for (const Named& named : format.columns) {
            const auto found = std::find_if(header.kept.begin(), header.kept.end(), [&](const auto& field) {
                return format.exactCase ? field.second == named.header : Lower(field.second) == Lower(named.header);
            });
            if (found == header.kept.end()) {
                all = all && !named.needed;
                continue;
            }
            columns.at.emplace(named.role, found->first);
            columns.names.emplace(found->first, found->second);
            columns.read.push_back(found->first);
        }
        if (!all)
            continue;
        std::sort(columns.read.begin(), columns.read.end());
        return columns;
    }
    return std::nullopt;
}

std::optional<Channel> ReadClubRow(Row& row, const Columns& columns, std::int64_t line, std::vector<LeftOut>& leftOut)
{
    Channel channel{.line = line, .name = row.Text("name")};
    bool receiveOnly = false;
    if (columns.kind == Kind::AnyTone || columns.kind == Kind::OpenGd77) {
        const auto digital = Digital(row, columns.kind);
        if (!digital)
            return std::nullopt;
        if (*digital) {
            leftOut.push_back({.line = line, .name = channel.name, .why = "a digital channel (DMR)", .mode = "DMR"});
            return std::nullopt;
        }
        const auto rxOnly = columns.kind == Kind::AnyTone ? Either(row, "rxonly", "On", "Off")
                                                          : Either(row, "rxonly", "Yes", "No");
        if (!rxOnly)
            return std::nullopt;
        receiveOnly = *rxOnly;
    }
    const auto rx = row.MHz("rx");
    if (!rx)
        return std::nullopt;
    channel.rxMHz = *rx;
    if (columns.kind == Kind::RtSystems)
        return RtSystemsRow(row, channel);
    const std::string tx = row.Text("tx");
    // KG-UV Commander, like a plain table, leaves TX empty for receive only.
    if (!receiveOnly && !Blank(tx))
        channel.txMHz = row.MHz("tx");
    return row.Good() ? std::optional(channel) : std::nullopt;
}

} // namespace vexlo::lists::reading
