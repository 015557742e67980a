// SPDX-License-Identifier: MIT
#include "Report.h"

#include "NumberTexts.h"
#include "Utf8.h"

#include <csv.h>

#include <algorithm>
#include <charconv>

namespace vexlo::cli {

namespace {

// Puts the separator between names, not after the last. An empty list gives the text of none;
// callers pass "" for it when they want to test for emptiness themselves.
std::string Joined(const std::vector<const char*>& names, const char* none = "none", const char* between = " ")
{
    std::string text;
    for (const char* name : names) {
        if (!text.empty())
            text += between;
        text += name;
    }
    return text.empty() ? none : text;
}

// One "label   value" line of the text report.
void Line(std::string& out, const std::string& label, const std::string& value)
{
    // Values start in one column: "ratio" is followed by 15 spaces. A label of 20 characters or
    // more still gets one space, so it cannot run into its value.
    constexpr std::size_t kLabelWidth = 20;
    out += "  " + label + std::string(label.size() < kLabelWidth ? kLabelWidth - label.size() : 1, ' ') + value + "\n";
}

// The hertz figure is left out when the test gave none. The index is not checked and must be a
// valid position in kSpacingItems.
std::string SpacingLine(const Settings& s, const std::optional<std::int32_t>& intSpacing)
{
    std::string text = std::string(kSpacingItems[s.spacingIndex].text) + " kHz";
    if (intSpacing)
        text += " (" + std::to_string(*intSpacing) + " Hz)";
    return text;
}

// "29470 = 64 × 460 + 30"
std::string RatioFigures(const DividerSetting& split)
{
    // Widened to 64 bits before multiplying, so a large N cannot overflow: 64 × 460 + 30 = 29470.
    return std::to_string(64 * std::int64_t{split.N} + split.A) + " = 64 \u00d7 " + std::to_string(split.N) + " + " +
           std::to_string(split.A);
}

// The kind of refusal in two or three words, for a table on paper.
const char* FindingWord(Finding finding)
{
    // Two findings share one phrase. The return after the switch covers a value that matches none
    // of the cases.
    switch (finding) {
    case Finding::Approved:
        return "";
    case Finding::NotReachable:
    case Finding::BadSpacing:
        return "out of reach";
    case Finding::OffGrid:
        return "off the grid";
    case Finding::NTooLarge:
        return "N above 1023";
    case Finding::AExceedsN:
        return "A above N";
    }
    return "";
}

} // namespace

// Turns item indexes into their display texts, in the order given. The indexes are not
// range-checked.
std::vector<const char*> SpacingTexts(const std::vector<int>& items)
{
    std::vector<const char*> texts;
    for (int item : items)
        texts.push_back(kSpacingItems[item].text);
    return texts;
}

std::vector<const char*> CrystalTexts(const std::vector<int>& items)
{
    std::vector<const char*> texts;
    for (int item : items)
        texts.push_back(kCrystalItems[item].text);
    return texts;
}

std::int32_t SpacingHertz(int spacingIndex)
{
    // The frequency of 0 is a filler: the call is made for the spacing in hertz that the test
    // works out beside it. The result is 0 when the test gives none.
    return TestFrequency(0, kSpacingItems[static_cast<std::size_t>(spacingIndex)].kHz).intSpacing.value_or(0);
}

double Number(std::string_view text)
{
    // The full stop is fixed here, so "21.4" reads the same whatever decimal separator the system
    // uses. The settings are built once, on the first call.
    static const TFormatSettings fullStop{"."};
    return static_cast<double>(StrToFloat(text, fullStop));
}

const char* SideName(int oscillatorIndex)
{
    return oscillatorIndex == kOscillatorAbove ? "above" : "below";
}

const char* AdvisoryText(bool supported)
{
    return supported ? "Spacing OK" : "Spacing NOT supported";
}

// Adds one space beyond the width, so columns stay apart even when a text fills or exceeds its
// own; longer texts are not cut.
std::string Padded(std::string text, std::size_t width)
{
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text + ' ';
}

LinkQuestion Question(const Settings& settings, double mhz)
{
    // Filled by position, so this order must follow the order of LinkQuestion's members.
    return {settings.rx, mhz, settings.spacingIndex, settings.ifMHz, settings.oscillatorIndex, settings.crystalIndex};
}

const char* Verdict(const Explanation& e)
{
    if (e.question.rx)
        return e.Approved() ? "RX approved" : "RX not available";
    return e.Approved() ? "TX approved" : "TX not available";
}

std::string TextOf(const Explanation& e)
{
    const LinkQuestion& q = e.question;
    // SpacingLine takes Settings, so the question's choices are copied back into one.
    Settings s{q.spacingIndex, q.ifMHz, q.oscillatorIndex, q.crystalIndex, q.rx};
    std::string out = std::string(Verdict(e)) + "\n";
    Line(out, q.rx ? "RX frequency" : "TX frequency", MHzText(q.mhz) + " MHz");
    if (q.rx)
        Line(out, "local oscillator", MHzText(e.testedMHz) + " MHz (IF " + MHzText(q.ifMHz) + " MHz, " +
                                          SideName(q.oscillatorIndex) + ")");
    if (e.test.intFreq)
        Line(out, "tested", std::to_string(*e.test.intFreq) + " Hz");
    Line(out, "spacing", SpacingLine(s, e.test.intSpacing));
    if (e.Approved()) {
        Line(out, "ratio", RatioFigures(e.test.split));
        Line(out, "N, A", std::to_string(e.test.split.N) + ", " + std::to_string(e.test.split.A));
        Line(out, "links ON", Joined(LinksOn(e.links)));
        Line(out, "board", LinkPicture(e.links));
    } else {
        Line(out, "reason", Reason(e));
        Line(out, "nearest", NearestText(e));
    }
    // Joined is given "" for an empty list, so that " kHz" is added to real spacings and not to
    // the words for none.
    const std::string spacings = Joined(SpacingTexts(e.workingSpacings), "", ", ");
    Line(out, "spacings that work", spacings.empty() ? "none of the seven" : spacings + " kHz");
    // Two questions in one optional: whether the other side was tried at all, and, if it was,
    // whether it works. An untried side gets no line.
    if (e.otherSideWorks) {
        const int other = q.oscillatorIndex == kOscillatorAbove ? 1 : kOscillatorAbove;
        Line(out, std::string("oscillator ") + SideName(other),
             *e.otherSideWorks ? "would be approved" : "would not be available either");
    }
    if (e.spacingSupported) {
        Line(out, "advisory", AdvisoryText(*e.spacingSupported));
        if (!*e.spacingSupported) {
            const std::string crystals = Joined(CrystalTexts(e.supportingCrystals), "", " and ");
            Line(out, "crystals", crystals.empty() ? std::string("no crystal supports ") + kSpacingItems[q.spacingIndex].text + " kHz"
                                                   : crystals + " supports " + kSpacingItems[q.spacingIndex].text + " kHz");
        }
    }
    return out;
}

// Links that cannot divide end the report early with their reason, because there is no ratio or
// frequency to show. Their N and A are still printed.
std::string TextOf(const Decoded& d, const Settings& s)
{
    const DecodedLinks& l = d.links;
    std::string out = l.divides ? "Links divide by " + std::to_string(l.ratio) + "\n"
                                : "These links cannot divide\n";
    Line(out, "links ON", Joined(LinksOn(d.store)));
    Line(out, "board", LinkPicture(d.store));
    Line(out, "N, A", std::to_string(l.split.N) + ", " + std::to_string(l.split.A));
    if (!l.divides) {
        Line(out, "reason", l.reason);
        return out;
    }
    Line(out, "ratio", RatioFigures(l.split));
    // Takes the optional straight from the test instead of calling SpacingHertz, whose 0 for a
    // missing value would be printed as "(0 Hz)".
    Line(out, "spacing", SpacingLine(s, TestFrequency(0, kSpacingItems[s.spacingIndex].kHz).intSpacing));
    if (s.rx) {
        Line(out, "local oscillator", MHzText(l.mhz) + " MHz (" + std::to_string(l.hertz) + " Hz)");
        Line(out, "RX frequency", MHzText(l.receiveMHz) + " MHz (IF " + MHzText(s.ifMHz) + " MHz, " +
                                      SideName(s.oscillatorIndex) + ")");
    } else {
        Line(out, "TX frequency", MHzText(l.mhz) + " MHz (" + std::to_string(l.hertz) + " Hz)");
    }
    return out;
}

// Makes control characters visible instead of sending them to the terminal: the escape byte
// becomes the four characters \x1b. A tab passes through, while a line feed becomes \x0a, so the
// result stays on one line.
std::string TerminalText(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    const auto escaped = [&](const char* format, unsigned value) {
        char code[8];
        std::snprintf(code, sizeof code, format, value);
        shown += code;
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = Utf8Length(text, i);
        // A length of 0 is tested first, so the last branch has at least one byte to copy and the
        // loop moves on. A byte that starts no character is escaped alone, and reading resumes at
        // the next one.
        if (length == 0 || (lead < 0x20 && lead != '\t') || lead == 0x7f) {
            escaped("\\x%02x", lead);
            ++i;
        } else if (IsC1(text, i)) {
            // In UTF-8 these controls are the byte C2 and then 80 to 9F, and that second byte
            // equals the code point: C2 9B is U+009B.
            escaped("\\u%04x", static_cast<unsigned char>(text[i + 1]));
            i += 2;
        } else {
            shown.append(text.substr(i, length));
            i += length;
        }
    }
    return shown;
}

// For free text. Spreadsheets can take a field starting with one of these characters for a
// formula; the apostrophe makes them read it as text, so "=1+2" is written as "'=1+2". A negative
// number would get one too, so figures go through AppendCsvField.
void AppendCsvTextField(std::string& row, std::string_view field)
{
    if (!field.empty() && std::string_view("=+-@\t\r").find(field.front()) != std::string_view::npos) {
        std::string guarded = "'";
        guarded += field;
        AppendCsvField(row, guarded);
        return;
    }
    AppendCsvField(row, field);
}

// Appends the field alone; commas between fields and the line end are the caller's. The field must
// not be a view into row, because growing row may move its memory.
void AppendCsvField(std::string& row, std::string_view field)
{
    const auto special = [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; };
    if (std::none_of(field.begin(), field.end(), special)) {
        row += field;
        return;
    }
    // libcsv doubles the quotes and wraps the field; it says how much room
    // it needs when the first try is short.
    const std::size_t at = row.size();
    // Room for the field and its two outer quotes, which is enough unless it contains quotes: a"b
    // has 5 places here but needs 6, so the second call writes it.
    row.resize(at + field.size() + 2);
    std::size_t size = csv_write(row.data() + at, row.size() - at, field.data(), field.size());
    if (size > row.size() - at) {
        row.resize(at + size);
        size = csv_write(row.data() + at, size, field.data(), field.size());
    }
    row.resize(at + size);
}

std::string CsvRow(const std::vector<std::string>& fields)
{
    std::string row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i != 0)
            row += ',';
        AppendCsvField(row, fields[i]);
    }
    row += "\r\n";
    return row;
}

std::vector<std::string> ExplanationCsvHeader(CsvColumns columns)
{
    // The order here must match the order in which AppendExplanationCsv writes its fields. The
    // oscillator goes second, after the frequency; the alternatives go last, making 13 columns
    // with both.
    std::vector<std::string> header{"frequency_mhz", "verdict", "approved", "tested_hz", "ratio", "n", "a",
                                    "links_on", "reason"};
    if (columns.oscillator)
        header.insert(header.begin() + 1, "local_oscillator_mhz");
    if (columns.alternatives)
        header.insert(header.end(), {"nearest_below_mhz", "nearest_above_mhz", "working_spacings"});
    return header;
}

// Writes one row without its line end. Fields that do not apply are left empty but keep their
// commas, so a refused channel has as many columns as an approved one.
void AppendExplanationCsv(std::string& out, const Explanation& e, const std::string& mhz, CsvColumns columns)
{
    // Written straight into the output, without a string a field: a long
    // chart or sheet is mostly this.
    const bool approved = e.Approved();
    // The output may already hold earlier rows, so its being empty cannot tell whether this is the
    // row's first field.
    bool first = true;
    const auto field = [&](std::string_view text) {
        if (!first)
            out += ',';
        first = false;
        AppendCsvField(out, text);
    };
    const auto figure = [&](std::int64_t value, bool shown) {
        // A 64-bit number takes at most 20 characters with its sign, so to_chars has enough room.
        // When the figure is not shown, begin and end coincide and the field is empty.
        char digits[24];
        const auto end = shown ? std::to_chars(digits, digits + sizeof digits, value).ptr : digits;
        field(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    };
    const auto nearest = [&](const std::optional<ChannelSuggestion>& s) { field(s ? MHzText(s->mhz) : std::string()); };
    field(mhz);
    if (columns.oscillator)
        field(e.question.rx ? MHzText(e.testedMHz) : std::string());
    field(Verdict(e));
    field(approved ? "true" : "false");
    figure(e.test.intFreq.value_or(0), e.test.intFreq.has_value());
    figure(64 * std::int64_t{e.test.split.N} + e.test.split.A, approved);
    figure(e.test.split.N, approved);
    figure(e.test.split.A, approved);
    // The links field bypasses the helper, so its comma is written by hand. A refusal leaves it
    // empty.
    out += ',';
    if (approved) {
        // Link names need no quoting.
        bool firstLink = true;
        for (int entry : kBoardOrder) {
            // A stored 0 means the link is ON; other values are skipped.
            if (e.links[static_cast<std::size_t>(entry)] != 0)
                continue;
            if (!firstLink)
                out += ' ';
            firstLink = false;
            out += LinkName(entry);
        }
    }
    field(approved ? std::string() : Reason(e));
    if (columns.alternatives) {
        nearest(e.nearestBelow);
        nearest(e.nearestAbove);
        field(Joined(SpacingTexts(e.workingSpacings), ""));
    }
}

// The widths 13, 17, 5 and 3 are repeated in ChartTextLine and must change together, or the
// headings drift from their columns.
std::string ChartTextHeader(bool rx)
{
    std::string header = Padded(rx ? "RX MHz" : "TX MHz", 13);
    if (rx)
        header += Padded("LO MHz", 13);
    header += Padded("verdict", 17) + Padded("N", 5) + Padded("A", 3) + "links (A5..A0 | N9..N0)";
    return header + "\n";
}

// A refused channel shows dashes for N and A and a short finding where the links would stand, so
// the columns still line up.
std::string ChartTextLine(const Explanation& e, const std::string& mhz)
{
    std::string line = Padded(mhz, 13);
    if (e.question.rx)
        line += Padded(MHzText(e.testedMHz), 13);
    line += Padded(Verdict(e), 17);
    if (e.Approved())
        line += Padded(std::to_string(e.test.split.N), 5) + Padded(std::to_string(e.test.split.A), 3) +
                LinkPicture(e.links);
    else
        line += Padded("-", 5) + Padded("-", 3) + FindingWord(e.test.finding);
    return line + "\n";
}

} // namespace vexlo::cli
