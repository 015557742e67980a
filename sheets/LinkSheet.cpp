// SPDX-License-Identifier: MIT
#include "LinkSheet.h"

#include "Csv.h"
#include "ListText.h"
#include "Plan.h"
#include "SpacingAdvisory.h"
#include "Terminal.h"
#include "TextTable.h"
#include "Utf8.h"
#include "Words.h"

#include <algorithm>

namespace vexlo::sheets {

using namespace reports;
using namespace lists;

namespace {

// The name column of the text table is as wide as the longest name, at
// least as wide as it always was, and at most this many characters.
constexpr std::size_t kNarrowestNames = 18;
constexpr std::size_t kWidestNames = 32;

// A name for one cell of the text table, and its width in characters.
// Control characters (a quoted newline and a tab among them, C1 too) and
// the marks that would turn the columns after them around are shown
// escaped, as in the program's messages, each escape as wide as its
// characters; a name too long for the column is cut with an ellipsis,
// never inside an escape. Names are UTF-8, as the list was.
struct TableName {
    std::string text;
    std::size_t width = 0;
};

TableName ForTable(std::string_view name)
{
    TableName cell;
    // The last place at which the name could give way to the ellipsis:
    // where it is one character short of the widest column, or less.
    std::size_t cutBytes = 0;
    std::size_t cutWidth = 0;
    for (std::size_t i = 0; i < name.size();) {
        const ShownCharacter c = TerminalCharacter(name, i, true);
        // An escape is ASCII, as wide as its characters.
        const std::size_t width = c.escaped ? c.shown.size() : 1;
        if (cell.width + width > kWidestNames) {
            cell.text.resize(cutBytes);
            cell.text += "\u2026";
            cell.width = cutWidth + 1;
            return cell;
        }
        cell.text += c.shown;
        cell.width += width;
        if (cell.width < kWidestNames) {
            cutBytes = cell.text.size();
            cutWidth = cell.width;
        }
        i += c.bytes;
    }
    return cell;
}

std::string PaddedName(const TableName& cell, std::size_t width)
{
    return cell.text + std::string(width > cell.width ? width - cell.width : 0, ' ') + ' ';
}

Settings Side(Settings settings, bool rx)
{
    settings.rx = rx;
    return settings;
}

} // namespace

const char* Advisory(const Settings& s)
{
    return AdvisoryText(SpacingSupported(*s.crystalIndex, s.spacingIndex));
}

std::string SettingsText(const Settings& s)
{
    std::string text = std::string(kSpacingItems[s.spacingIndex].text) + " kHz spacing, IF " +
                       MHzText(s.ifMHz, FullStopFormat()) + " MHz, oscillator " + SideName(s.oscillatorIndex);
    if (s.crystalIndex)
        text += std::string(", crystal ") + kCrystalItems[*s.crystalIndex].text + ": " + Advisory(s);
    return text;
}

SheetSides SidesOf(const Settings& settings, const Channel& channel, bool alternatives)
{
    const auto question = [&](bool rx, double mhz) {
        LinkQuestion q = Question(Side(settings, rx), mhz);
        q.alternatives = alternatives;
        return q;
    };
    SheetSides sides{.rx = Explain(question(true, channel.rxMHz)), .tx = std::nullopt};
    if (channel.txMHz)
        sides.tx = Explain(question(false, *channel.txMHz));
    return sides;
}

SheetData BuildSheet(std::string_view text, const Settings& settings)
{
    return SheetOf(ReadChannelList(text), settings);
}

SheetData SheetOf(ChannelList list, const Settings& settings)
{
    return {
        .settings = settings,
        .channels = std::move(list.channels),
        .errors = std::move(list.errors),
        .encoding = std::move(list.encoding),
        .encodingGuessed = list.encodingGuessed,
        .format = std::move(list.format),
        .leftOut = std::move(list.leftOut),
    };
}

std::string EncodingNote(const SheetData& data)
{
    return data.encodingGuessed ? kGuessedEncodingNote : "";
}

std::string ListNote(const SheetData& data)
{
    std::string note = data.format.empty() ? "" : "read as " + data.format;
    if (const std::size_t n = data.leftOut.size(); n != 0)
        note += (note.empty() ? "" : "; ") + std::to_string(n) + (n == 1 ? " digital channel" : " digital channels") +
                " left out";
    return note;
}

std::string LeftOutText(const lists::LeftOut& channel)
{
    return "left out: " + channel.why;
}

std::string SheetSummary(const SheetData& data)
{
    const auto count = [](std::size_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    std::string summary = count(data.channels.size(), "channel", "channels");
    if (!data.errors.empty())
        summary += ", " + count(data.errors.size(), "row", "rows") + " not read";
    if (data.encodingGuessed)
        summary += "; " + EncodingNote(data);
    if (const std::string note = ListNote(data); !note.empty())
        summary += "; " + note;
    return summary + ".";
}

bool AnySideRefused(const SheetData& data)
{
    return std::any_of(data.channels.begin(), data.channels.end(), [&](const Channel& channel) {
        const SheetSides sides = SidesOf(data.settings, channel, false);
        return !sides.rx.Approved() || (sides.tx && !sides.tx->Approved());
    });
}

std::string SheetText(const SheetData& data)
{
    const TFormatSettings& numbers = FullStopFormat();
    std::size_t names = kNarrowestNames;
    for (const Channel& channel : data.channels)
        names = std::max(names, ForTable(channel.name).width);
    std::string out = "Link sheet: " + SettingsText(data.settings) + "\n";
    if (data.channels.empty())
        out += std::string(kNoChannels) + "\n";
    if (data.encodingGuessed)
        out += "Note: " + EncodingNote(data) + "\n";
    if (const std::string note = ListNote(data); !note.empty())
        out += "Note: " + note + "\n";
    out += "\n";
    out += Padded("line", 5) + Padded("name", names) + Padded("side", 4) + Padded("MHz", 12) + Padded("LO MHz", 12) +
           Padded("verdict", 16) + Padded("N", 4) + Padded("A", 3) + "links (A5..A0 | N9..N0), or why not\n";
    for (const Channel& channel : data.channels) {
        const SheetSides c = SidesOf(data.settings, channel);
        bool firstSide = true;
        for (const Explanation* e : {&c.rx, c.tx ? &*c.tx : nullptr}) {
            if (!e)
                continue;
            out += firstSide ? Padded(std::to_string(channel.line), 5) + PaddedName(ForTable(channel.name), names)
                             : std::string(5 + 1 + names + 1, ' ');
            firstSide = false;
            out += Padded(e->question.rx ? "RX" : "TX", 4) + Padded(MHzText(e->question.mhz, numbers), 12) +
                   Padded(e->question.rx ? MHzText(e->testedMHz, numbers) : "-", 12) + Padded(Verdict(*e), 16);
            if (e->Approved())
                out += Padded(std::to_string(e->test.split.N), 4) + Padded(std::to_string(e->test.split.A), 3) +
                       LinkPicture(e->links);
            else
                out += Padded("-", 4) + Padded("-", 3) + Reason(*e, numbers) + "; nearest: " +
                       NearestText(*e, numbers);
            out += '\n';
        }
    }
    // What a row held reaches the terminal escaped.
    for (const RowError& e : data.errors)
        out += "line " + std::to_string(e.line) + ", " + TerminalText(e.column) + ": " + TerminalText(e.message) + "\n";
    for (const lists::LeftOut& c : data.leftOut)
        out += "line " + std::to_string(c.line) + ", " + TerminalText(c.name) + ": " + LeftOutText(c) + "\n";
    return out;
}

std::string SheetCsv(const SheetData& data)
{
    constexpr CsvColumns kColumns{.oscillator = true, .alternatives = true};
    const TFormatSettings& numbers = FullStopFormat();
    std::vector<std::string> header{"line", "name", "side"};
    for (std::string& column : ExplanationCsvHeader(kColumns))
        header.push_back(std::move(column));
    std::string out = CsvRow(header);
    out.reserve(data.channels.size() * 512);
    for (const Channel& channel : data.channels) {
        const SheetSides c = SidesOf(data.settings, channel);
        for (const Explanation* e : {&c.rx, c.tx ? &*c.tx : nullptr}) {
            if (!e)
                continue;
            out += std::to_string(channel.line) + ',';
            AppendCsvTextField(out, channel.name);
            out += e->question.rx ? ",RX," : ",TX,";
            AppendExplanationCsv(out, *e, MHzText(e->question.mhz, numbers), kColumns, numbers);
            out += "\r\n";
        }
    }
    return out;
}

} // namespace vexlo::sheets
