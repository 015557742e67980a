// SPDX-License-Identifier: MIT
#include "Csv.h"

#include "Language.h"
#include "Words.h"

#include <csv.h>

#include <algorithm>
#include <charconv>

namespace vexlo::reports {

// Builds CSV text by appending to a string the caller owns. Fields pass through AppendCsvField,
// which quotes where needed, except the link names, which are written directly. The header and the
// row of an explanation are made by separate functions from the same CsvColumns, so their order
// and conditions must be changed together.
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
    // The 2 is for the enclosing quotes. a,b needs 3 + 2 = 5 bytes and fits at once; a"b becomes 6
    // bytes with its quote doubled and takes the second try. `field` must not point into `row`, as
    // resizing may move the buffer.
    row.resize(at + field.size() + 2);
    std::size_t size = csv_write(row.data() + at, row.size() - at, field.data(), field.size());
    if (size > row.size() - at) {
        row.resize(at + size);
        size = csv_write(row.data() + at, size, field.data(), field.size());
    }
    row.resize(at + size);
}

void AppendCsvTextField(std::string& row, std::string_view field)
{
    // The guard goes on before the quoting, so it lands inside the quotes: =A1,B1 is written as
    // "'=A1,B1". A text of -5 is guarded too, so this is not for numeric columns.
    if (!field.empty() && std::string_view("=+-@\t\r").find(field.front()) != std::string_view::npos) {
        std::string guarded = "'";
        guarded += field;
        AppendCsvField(row, guarded);
        return;
    }
    AppendCsvField(row, field);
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
    std::vector<std::string> header{"frequency_mhz", "verdict", "approved", "tested_hz", "ratio", "n", "a",
                                    "links_on", "reason"};
    // Goes in second, right after frequency_mhz, where AppendExplanationCsv writes it. The row has
    // 9 columns, 10 with the oscillator, 12 with the alternatives and 13 with both.
    if (columns.oscillator)
        header.insert(header.begin() + 1, "local_oscillator_mhz");
    if (columns.alternatives)
        header.insert(header.end(), {"nearest_below_mhz", "nearest_above_mhz", "working_spacings"});
    return header;
}

void AppendExplanationCsv(std::string& out, const Explanation& e, const std::string& mhz, CsvColumns columns,
                          const TFormatSettings& numbers)
{
    // Data, the same in every language: the reason in English.
    const language::InEnglish data;
    // Written straight into the output, without a string a field: a long
    // chart or sheet is mostly this.
    const bool approved = e.Approved();
    // No comma comes before the first field, so a caller adding these columns after others writes
    // that separator itself.
    bool first = true;
    const auto field = [&](std::string_view text) {
        if (!first)
            out += ',';
        first = false;
        AppendCsvField(out, text);
    };
    // 24 characters are enough, since a 64-bit value takes at most 20 with its sign. A figure not
    // shown becomes an empty field, which keeps the later columns in place.
    const auto figure = [&](std::int64_t value, bool shown) {
        char digits[24];
        const auto end = shown ? std::to_chars(digits, digits + sizeof digits, value).ptr : digits;
        field(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    };
    const auto nearest = [&](const std::optional<ChannelSuggestion>& s) {
        field(s ? MHzText(s->mhz, numbers) : std::string());
    };
    field(mhz);
    if (columns.oscillator)
        field(e.question.rx ? MHzText(e.testedMHz, numbers) : std::string());
    field(Verdict(e));
    field(approved ? "true" : "false");
    // The 0 is never written: without a tested frequency the field is left empty.
    figure(e.test.intFreq.value_or(0), e.test.intFreq.has_value());
    figure(DivideRatio(e.test.split), approved);
    figure(e.test.split.N, approved);
    figure(e.test.split.A, approved);
    // Written even when not approved, so that links_on still holds its column.
    out += ',';
    if (approved) {
        // Link names need no quoting.
        out += Joined(LinksOn(e.links), " ");
    }
    field(approved ? std::string() : Reason(e, numbers));
    if (columns.alternatives) {
        nearest(e.nearestBelow);
        nearest(e.nearestAbove);
        field(Joined(SpacingTexts(e.workingSpacings), " "));
    }
}

} // namespace vexlo::reports
