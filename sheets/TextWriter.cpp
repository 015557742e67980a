// SPDX-License-Identifier: MIT
//
// The sheet and the plan as text, for a terminal and for people: aligned
// columns, and what a list holds shown escaped.
#include "Writers.h"

#include "Language.h"
#include "Pieces.h"
#include "Terminal.h"
#include "TextTable.h"
#include "Words.h"

#include <algorithm>

namespace vexlo::sheets {

using namespace reports;
using namespace lists;
using language::Fill;
using language::FillCount;
using language::Tr;
using language::TrC;
using language::TrN;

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

void TextSide(Pieces& out, const Explanation& e, const TFormatSettings& numbers)
{
    out += Padded(e.question.rx ? "RX" : "TX", 4) + Padded(MHzText(e.question.mhz, numbers), 12) +
           Padded(e.question.rx ? MHzText(e.testedMHz, numbers) : "-", 12) + Padded(VerdictWords(e), 16);
    if (e.Approved())
        out += Padded(std::to_string(e.test.split.N), 4) + Padded(std::to_string(e.test.split.A), 3) +
               LinkPicture(e.links);
    else
        // TRANSLATORS: a refused side on a text sheet: %1 why, %2 the nearest
        // channels that would work.
        out += Padded("-", 4) + Padded("-", 3) + Fill(Tr("%1; nearest: %2"), {Reason(e, numbers), NearestText(e, numbers)});
    out += '\n';
}

std::string Figures(std::size_t n)
{
    return std::to_string(n);
}


} // namespace

std::string Grouped(std::size_t n)
{
    std::string digits = std::to_string(n);
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, 1, ',');
    return digits;
}

void SheetTextWriter::operator()(const SheetDocument& document, const HumanOptions& options, const Sink& sink) const
{
    const TFormatSettings& numbers = options.numbers;
    const std::vector<Channel>& channels = document.List()->channels;
    std::size_t names = kNarrowestNames;
    for (const Channel& channel : channels)
        names = std::max(names, ForTable(channel.name).width);
    const SheetHeading heading = document.Heading(numbers);
    Pieces out(sink);
    // TRANSLATORS: a text sheet's first line; %1 is its settings, "5 kHz
    // spacing, IF 21.4 MHz, oscillator above".
    out += Fill(Tr("Link sheet: %1"), {heading.settings}) + "\n";
    if (channels.empty())
        out += NoChannels() + "\n";
    for (const std::string& note : heading.notes)
        // TRANSLATORS: %1 is what was read of the list ("read as an RT
        // Systems export").
        out += Fill(Tr("Note: %1"), {note}) + "\n";
    out += "\n";
    // TRANSLATORS: the text sheet's column headings, each as wide as its
    // column (line 4, side 3, MHz and LO MHz 11, verdict 15 characters).
    out += Padded(TrC("sheet column", "line"), 5) + Padded(TrC("sheet column", "name"), names) +
           Padded(TrC("sheet column", "side"), 4) + Padded("MHz", 12) + Padded(TrC("sheet column", "LO MHz"), 12) +
           Padded(TrC("sheet column", "verdict"), 16) + Padded("N", 4) + Padded("A", 3) +
           TrC("sheet column", "links (A5..A0 | N9..N0), or why not") + "\n";
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const SheetSides sides = document.SidesAt(i);
        out += Padded(std::to_string(channels[i].line), 5) + PaddedName(ForTable(channels[i].name), names);
        TextSide(out, sides.rx, numbers);
        if (sides.tx) {
            out += std::string(5 + 1 + names + 1, ' ');
            TextSide(out, *sides.tx, numbers);
        }
    }
    for (const RowError& e : document.Errors())
        out += RowErrorText(e, kTerminalRowError) + "\n";
    // A channel's name is the list's, escaped; why it is left out, the program's.
    for (const LeftOut& c : document.LeftOut())
        out += LeftOutLine(c, RowErrorStyle{.column = TerminalText}) + "\n";
    out.Flush();
}

RefusedListing RefusedListingOf(const Plan& plan, std::size_t setting, bool still, bool terminal,
                                const TFormatSettings& numbers)
{
    const PlanRow& row = plan.rows.at(setting);
    const std::string name = SettingName(row, numbers);
    RefusedListing listing{
        // TRANSLATORS: %1 is a setting, "5 kHz, oscillator above, crystal 5.12MHz".
        .heading = still ? Fill(Tr("Still refused at %1:"), {name}) : Fill(Tr("Refused at %1:"), {name}),
        .sides = {},
        .more = {}};
    const std::size_t shown = std::min(row.refused.size(), kRefusedShown);
    for (std::size_t k = 0; k < shown; ++k)
        AppendRefusedSide(listing.sides.emplace_back(), plan, row, row.refused[k], terminal, numbers);
    if (row.refused.size() > shown) {
        const std::size_t more = row.refused.size() - shown;
        // TRANSLATORS: %n is the count of sides not listed, with its
        // thousands apart ("99,980"); --format, csv and json stay as they are.
        listing.more = FillCount(TrN("and %n more; --format csv or json lists them all",
                                     "and %n more; --format csv or json lists them all", more),
                                 Grouped(more));
    }
    return listing;
}

void PlanTextWriter::operator()(const Plan& plan, const std::string& source, const HumanOptions& options,
                                const Sink& sink) const
{
    const TFormatSettings& numbers = options.numbers;
    Pieces out(sink);
    // TRANSLATORS: a plan's first line: %1 the list's file name, %2 "5
    // channels", %3 "9 sides", %4 the IF in MHz.
    out += Fill(Tr("Plan for %1: %2, %3, IF %4 MHz"),
                {TerminalText(source),
                 FillCount(TrN("%n channel", "%n channels", plan.list->channels.size()),
                           Figures(plan.list->channels.size())),
                 FillCount(TrN("%n side", "%n sides", plan.sides), Figures(plan.sides)), MHzText(plan.ifMHz, numbers)}) +
           "\n";
    for (const std::string& note : ReadingNotes(*plan.list))
        out += Fill(Tr("Note: %1"), {note}) + "\n";
    // The headline alone: the sides it leaves refused are listed once,
    // under their setting, after the table.
    EachHeadlineLine(plan, false, [&out](const std::string& line) { out += TerminalText(line) + "\n"; }, numbers);
    out += Tr("A TX side does not depend on the oscillator side: above and below differ in their RX sides only.") +
           "\n\n";
    // TRANSLATORS: the plan's column headings, each as wide as its column
    // (spacing 9, oscillator 11, sides set 13 characters).
    out += Padded(TrC("plan column", "spacing"), 10) + Padded(TrC("plan column", "oscillator"), 12) +
           Padded(TrC("plan column", "sides set"), 14) + TrC("plan column", "crystals") + "\n";
    for (const PlanRow& row : plan.rows)
        // TRANSLATORS: a plan's sides set: %1 of %2 the list's sides.
        out += Padded(ItemText(SpacingText(row.spacing), numbers) + " kHz", 10) +
               Padded(SideWords(row.side), 12) +
               Padded(Fill(TrC("sides set", "%1 of %2"), {Figures(row.approved), Figures(plan.sides)}), 14) +
               // TRANSLATORS: in the plan's crystals column, where no crystal
               // supports the spacing.
               (row.crystals.empty() ? Tr("none supports it") : Joined(ItemTexts(CrystalTexts(row.crystals), numbers), " ")) +
               "\n";
    for (std::size_t setting = 0; setting < plan.rows.size(); ++setting) {
        if (plan.rows[setting].refused.empty())
            continue;
        const RefusedListing listing = RefusedListingOf(plan, setting, false, true, numbers);
        out += "\n" + listing.heading + "\n";
        for (const std::string& side : listing.sides)
            out += "  " + side + "\n";
        if (!listing.more.empty())
            out += "  " + listing.more + "\n";
    }
    if (!plan.list->errors.empty()) {
        out += "\n" + Tr("Rows not read:") + "\n";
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
