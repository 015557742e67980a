// SPDX-License-Identifier: MIT
//
// The sheet and the plan as text, for a terminal and for people: aligned
// columns, and what a list holds shown escaped.
#include "Writers.h"

#include "Pieces.h"
#include "Terminal.h"
#include "TextTable.h"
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

// What a row held reaches the terminal escaped.
constexpr RowErrorStyle kTerminalRowError{.column = TerminalText, .message = TerminalText};

void TextSide(Pieces& out, const Explanation& e)
{
    const TFormatSettings& numbers = FullStopFormat();
    out += Padded(e.question.rx ? "RX" : "TX", 4) + Padded(MHzText(e.question.mhz, numbers), 12) +
           Padded(e.question.rx ? MHzText(e.testedMHz, numbers) : "-", 12) + Padded(Verdict(e), 16);
    if (e.Approved())
        out += Padded(std::to_string(e.test.split.N), 4) + Padded(std::to_string(e.test.split.A), 3) +
               LinkPicture(e.links);
    else
        out += Padded("-", 4) + Padded("-", 3) + Reason(e, numbers) + "; nearest: " + NearestText(e, numbers);
    out += '\n';
}

std::string Figures(std::size_t n)
{
    return std::to_string(n);
}

std::string Counted(std::size_t n, const char* one, const char* many)
{
    return Figures(n) + " " + (n == 1 ? one : many);
}

} // namespace

std::string Grouped(std::size_t n)
{
    std::string digits = std::to_string(n);
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, 1, ',');
    return digits;
}

void WriteSheetText(const SheetDocument& document, const Sink& sink)
{
    const std::vector<Channel>& channels = document.List()->channels;
    std::size_t names = kNarrowestNames;
    for (const Channel& channel : channels)
        names = std::max(names, ForTable(channel.name).width);
    const SheetHeading heading = document.Heading();
    Pieces out(sink);
    out += "Link sheet: " + heading.settings + "\n";
    if (channels.empty())
        out += std::string(kNoChannels) + "\n";
    for (const std::string& note : heading.notes)
        out += "Note: " + note + "\n";
    out += "\n";
    out += Padded("line", 5) + Padded("name", names) + Padded("side", 4) + Padded("MHz", 12) + Padded("LO MHz", 12) +
           Padded("verdict", 16) + Padded("N", 4) + Padded("A", 3) + "links (A5..A0 | N9..N0), or why not\n";
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const SheetSides sides = document.SidesAt(i);
        out += Padded(std::to_string(channels[i].line), 5) + PaddedName(ForTable(channels[i].name), names);
        TextSide(out, sides.rx);
        if (sides.tx) {
            out += std::string(5 + 1 + names + 1, ' ');
            TextSide(out, *sides.tx);
        }
    }
    for (const RowError& e : document.Errors())
        out += RowErrorText(e, kTerminalRowError) + "\n";
    // A channel's name is the list's, escaped; why it is left out, the program's.
    for (const LeftOut& c : document.LeftOut())
        out += LeftOutLine(c, RowErrorStyle{.column = TerminalText}) + "\n";
    out.Flush();
}

RefusedListing RefusedListingOf(const Plan& plan, std::size_t setting, bool still, bool terminal)
{
    const PlanRow& row = plan.rows.at(setting);
    RefusedListing listing{.heading = (still ? "Still refused at " : "Refused at ") + SettingName(row) + ":",
                           .sides = {},
                           .more = {}};
    const std::size_t shown = std::min(row.refused.size(), kRefusedShown);
    for (std::size_t k = 0; k < shown; ++k)
        AppendRefusedSide(listing.sides.emplace_back(), plan, row, row.refused[k], terminal);
    if (row.refused.size() > shown)
        listing.more = "and " + Grouped(row.refused.size() - shown) + " more; --format csv or json lists them all";
    return listing;
}

void WritePlanText(const Plan& plan, const std::string& source, const Sink& sink)
{
    Pieces out(sink);
    out += "Plan for " + TerminalText(source) + ": " + Counted(plan.list->channels.size(), "channel", "channels") + ", " +
           Counted(plan.sides, "side", "sides") + ", IF " + MHzText(plan.ifMHz, FullStopFormat()) + " MHz\n";
    for (const std::string& note : ReadingNotes(*plan.list))
        out += "Note: " + note + "\n";
    // The headline alone: the sides it leaves refused are listed once,
    // under their setting, after the table.
    EachHeadlineLine(plan, false, [&out](const std::string& line) { out += TerminalText(line) + "\n"; });
    out += "A TX side does not depend on the oscillator side: above and below differ in their RX sides only.\n\n";
    out += Padded("spacing", 10) + Padded("oscillator", 12) + Padded("sides set", 14) + "crystals\n";
    for (const PlanRow& row : plan.rows)
        out += Padded(std::string(SpacingText(row.spacing)) + " kHz", 10) +
               Padded(SideName(row.side), 12) + Padded(Figures(row.approved) + " of " + Figures(plan.sides), 14) +
               (row.crystals.empty() ? std::string("none supports it") : Joined(CrystalTexts(row.crystals), " ")) +
               "\n";
    for (std::size_t setting = 0; setting < plan.rows.size(); ++setting) {
        if (plan.rows[setting].refused.empty())
            continue;
        const RefusedListing listing = RefusedListingOf(plan, setting, false, true);
        out += "\n" + listing.heading + "\n";
        for (const std::string& side : listing.sides)
            out += "  " + side + "\n";
        if (!listing.more.empty())
            out += "  " + listing.more + "\n";
    }
    if (!plan.list->errors.empty()) {
        out += "\nRows not read:\n";
        for (const RowError& e : plan.list->errors)
            out += "  " + RowErrorText(e, kTerminalRowError) + "\n";
    }
    out.Flush();
}

std::string PlanText(const Plan& plan, const std::string& source)
{
    return Written(WritePlanText, plan, source);
}

} // namespace vexlo::sheets
