// SPDX-License-Identifier: MIT
//
// The link sheet as one self-contained HTML file to print: no script, and
// nothing fetched from anywhere. Each channel is a card of fixed height that
// never breaks across pages, four to a page on A4 and on US Letter alike.
// On a phone's screen the cards grow instead, a side's figures above its
// links, and the links in two rows: A5..A0, then N9..N0.
#include "Writers.h"

#include "Language.h"
#include "Pieces.h"
#include "Terminal.h"

#include <algorithm>

namespace vexlo::sheets {

using namespace lists;
using reports::HiddenMarksShown;
using language::Fill;
using language::Tr;

namespace {

// Whatever a list holds is shown as text, never taken as markup.
std::string Escaped(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// A name from a list in an element of its own, isolated from the words
// around it: a right-to-left override or a Hebrew name turns itself
// around, never "line 2" after it. "(no name)" is the sheet's own.
std::string Isolated(std::string_view name)
{
    return "<bdi>" + Escaped(name) + "</bdi>";
}

const char* const kStyle = R"(<style>
@page { margin: 12mm; }
* { box-sizing: border-box; }
html { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
body { margin: 0; font: 9pt "DejaVu Sans", Tahoma, Verdana, sans-serif; color: #000; }
header { min-height: 20mm; }
h1 { font-size: 14pt; margin: 0 0 1.5mm; }
header p { margin: 0; }
header .plan { font-weight: bold; }
.channel { height: 54mm; margin: 0 0 3mm; padding: 1.5mm 3mm; border: 0.3mm solid #000;
  overflow: hidden; break-inside: avoid; page-break-inside: avoid; }
.channel h2 { height: 6mm; margin: 0; font-size: 11pt; white-space: pre-wrap; overflow: hidden; }
.side { display: flex; height: 22mm; padding: 1mm 2mm; border-left: 1.5mm solid #8a8a8a; margin-top: 0.5mm; }
.side.refused { border-left-color: #c00000; background: #fde4e4; }
.figures { width: 50mm; line-height: 1.35; }
.verdict { font-weight: bold; }
.refused .verdict { color: #c00000; }
.links { display: flex; gap: 3.5mm; align-items: flex-end; }
.panel-caption { font-weight: bold; font-size: 8pt; margin-bottom: 1mm; }
.group { display: flex; gap: 0.8mm; }
.group b { width: 7mm; text-align: center; font-size: 7.5pt; }
.group b::before { content: ""; display: block; width: 5mm; height: 5mm; margin: 0 auto 0.6mm;
  border: 0.5mm solid #0b3d91; background: #fff; }
.group b.on::before { background: #0b3d91; }
.why { flex: 1; line-height: 1.35; }
.errors { break-inside: avoid; page-break-inside: avoid; }
@media screen and (max-width: 520px) {
  header, .channel, .channel h2, .side { height: auto; }
  .side, .links { flex-wrap: wrap; row-gap: 1.5mm; }
  .figures, .why { flex-basis: 100%; overflow-wrap: anywhere; }
  .group b { width: 6.2mm; }
}
</style>)";

// The sixteen links as the window's link panel shows them: A5..A0, then
// N9..N0, each a box with its name, a filled box for a link ON.
void Links(std::string& out, const LinkStore& links)
{
    out += "<div><div class=\"panel-caption\">" + Escaped(LinksCaptionText()) + "</div><div class=\"links\">";
    for (std::size_t k = 0; k < kBoardOrder.size(); ++k) {
        if (k == 0 || k == static_cast<std::size_t>(kALinks))
            out += k == 0 ? "<div class=\"group\">" : "</div><div class=\"group\">";
        const int entry = kBoardOrder[k];
        out += LinkIsOn(links, entry) ? "<b class=on>" : "<b>";
        out += LinkName(entry);
        out += "</b>";
    }
    out += "</div></div></div>";
}

void Side(std::string& out, const CardSide& side)
{
    // Figures are digits, signs and a full stop: nothing to escape.
    out += side.approved ? "<div class=\"side\"><div class=\"figures\">"
                         : "<div class=\"side refused\"><div class=\"figures\">";
    out += side.heading + "<br><span class=\"verdict\">" + Escaped(side.verdict) + "</span><br>";
    if (!side.oscillator.empty())
        out += Escaped(side.oscillator) + "<br>";
    out += side.divider + "</div>";
    if (side.approved) {
        Links(out, side.links);
    } else {
        out += "<div class=\"why\">" + Escaped(side.reason) + "<br>" + Escaped(side.nearest);
        if (!side.spacings.empty())
            out += "<br>" + Escaped(side.spacings);
        out += "</div>";
    }
    out += "</div>";
}

std::string Head(const SheetHeading& heading)
{
    // The page says which language it is in, for a screen reader's voice
    // and the browser's hyphens.
    const std::string lang = language::Current().Code();
    std::string out = "<!DOCTYPE html>\n<html lang=\"" + Escaped(lang) + "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                      Escaped(heading.title) + "</title>\n";
    out += kStyle;
    out += "\n</head>\n<body>\n<header><h1>" + Escaped(heading.title) + "</h1>";
    for (const std::string& line : heading.plan)
        out += "<p class=\"plan\">" + Escaped(line) + "</p>";
    out += "<p>" + Escaped(heading.settings) + "</p><p>" + Escaped(CountLine(heading)) + "</p>";
    for (const std::string& note : heading.notes)
        out += "<p>" + Escaped(Fill(Tr("Note: %1"), {note})) + "</p>";
    out += "</header>\n";
    return out;
}

// A card; a channel without a name is "(no name)", the sheet's own words.
void AppendCard(std::string& out, const Card& card, bool named)
{
    // TRANSLATORS: under a card's name, where the channel is in its list.
    out += "<section class=\"channel\"><h2>" + (named ? Isolated(card.name) : Escaped(card.name)) + " <small>" +
           Escaped(Fill(Tr("line %1"), {std::to_string(card.line)})) + "</small></h2>";
    Side(out, card.rx);
    if (card.tx)
        Side(out, *card.tx);
    else
        out += "<div class=\"side\"><div class=\"figures\">" + Escaped(ReceiveOnlyText()) + "</div></div>";
    out += "</section>\n";
}

// A message quotes what the row held amid its own words: a mark that
// could turn them is shown escaped, \u202e.
std::string HtmlMessage(std::string_view message)
{
    return Escaped(HiddenMarksShown(message));
}

std::string HtmlColumn(std::string_view column)
{
    return Isolated(column);
}

std::string Tail(const std::vector<RowError>& errors, const std::vector<LeftOut>& leftOut)
{
    std::string out;
    if (!errors.empty()) {
        out += "<section class=\"errors\"><h2>" + Escaped(Tr("Rows not read")) + "</h2><ul>";
        for (const RowError& e : errors)
            out += "<li>" +
                   RowErrorText(e, RowErrorStyle{.words = RowWords::StartingLine, .column = HtmlColumn, .message = HtmlMessage}) +
                   "</li>";
        out += "</ul></section>\n";
    }
    if (!leftOut.empty()) {
        out += "<section class=\"errors\"><h2>" + Escaped(Tr("Channels left out")) + "</h2><ul>";
        for (const LeftOut& c : leftOut)
            out += "<li>" + LeftOutLine(c, RowErrorStyle{.words = RowWords::StartingLine, .column = HtmlColumn, .message = Escaped}) +
                   "</li>";
        out += "</ul></section>\n";
    }
    out += "</body>\n</html>\n";
    return out;
}

// The heading's notes of a sheet held as SheetData, as ReadingNotes gives
// them for its list.
std::vector<std::string> Notes(const SheetData& data)
{
    std::vector<std::string> notes;
    if (data.encodingGuessed)
        notes.push_back(EncodingNote(data));
    if (std::string note = ListNote(data); !note.empty())
        notes.push_back(std::move(note));
    return notes;
}

} // namespace

void SheetHtmlWriter::operator()(const SheetDocument& document, const HumanOptions& options, const Sink& sink) const
{
    // The plan's lines go under the title; the count of sides does not.
    if (document.Cards() != 0)
        document.PlanResult();
    SheetHeading heading = document.Heading(options.numbers);
    heading.count.reset();
    Pieces out(sink);
    out += Head(heading);
    const std::vector<Channel>& channels = document.List()->channels;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        AppendCard(out.Text(), document.CardAt(i, options.numbers), !channels[i].name.empty());
        out.Full();
    }
    out += Tail(document.Errors(), document.LeftOut());
    out.Flush();
}

std::string SheetHtmlHead(const SheetData& data, const std::vector<std::string>& planned, const TFormatSettings& numbers)
{
    return Head(SheetHeading{
        .title = Tr("Vexlo link sheet"),
        .plan = planned,
        .settings = SettingsText(data.settings, numbers),
        .channels = data.channels.size(),
        .rowsNotRead = data.errors.size(),
        .count = std::nullopt,
        .notes = Notes(data),
    });
}

void SheetHtmlCards(std::string& out, const SheetData& data, std::size_t from, std::size_t to,
                    const TFormatSettings& numbers)
{
    to = std::min(to, data.channels.size());
    for (std::size_t i = from; i < to; ++i)
        AppendCard(out, CardOf(data.settings, data.channels[i], numbers), !data.channels[i].name.empty());
}

std::string SheetHtmlTail(const SheetData& data)
{
    return Tail(data.errors, data.leftOut);
}

std::string SheetHtml(const SheetData& data, const TFormatSettings& numbers)
{
    return Written(WriteSheetHtml, DocumentOf(data), HumanOptions{numbers});
}

} // namespace vexlo::sheets
