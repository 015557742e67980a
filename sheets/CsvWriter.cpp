// SPDX-License-Identifier: MIT
//
// The sheet and the plan as CSV for a spreadsheet: a row a side, and every
// side a setting refuses.
#include "Writers.h"

#include "Csv.h"
#include "Language.h"
#include "Pieces.h"
#include "Words.h"

namespace vexlo::sheets {

using namespace reports;

void WriteSheetCsv(const SheetDocument& document, const Sink& sink)
{
    // Data: the same bytes in every language.
    const language::InEnglish data;
    constexpr CsvColumns kColumns{.oscillator = true, .alternatives = true};
    const TFormatSettings& numbers = FullStopFormat();
    std::vector<std::string> header{"line", "name", "side"};
    for (std::string& column : ExplanationCsvHeader(kColumns))
        header.push_back(std::move(column));
    Pieces out(sink);
    out += CsvRow(header);
    const std::vector<lists::Channel>& channels = document.List()->channels;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const SheetSides sides = document.SidesAt(i);
        for (const Explanation* e : {&sides.rx, sides.tx ? &*sides.tx : nullptr}) {
            if (!e)
                continue;
            std::string& row = out.Text();
            row += std::to_string(channels[i].line) + ',';
            AppendCsvTextField(row, channels[i].name);
            row += e->question.rx ? ",RX," : ",TX,";
            AppendExplanationCsv(row, *e, MHzText(e->question.mhz, numbers), kColumns, numbers);
            row += "\r\n";
            out.Full();
        }
    }
    out.Flush();
}

void WritePlanCsv(const Plan& plan, const Sink& sink)
{
    // Data: the same bytes in every language, the refused sides' reasons too.
    const language::InEnglish data;
    Pieces out(sink);
    out += CsvRow({"spacing_khz", "oscillator", "sides_set", "sides", "crystals", "refused"});
    // One row's refused sides at a time, in the same room each time: a
    // field holds them all, "; " between.
    std::string refused;
    for (const PlanRow& row : plan.rows) {
        refused.clear();
        for (const RefusedSide& side : row.refused) {
            if (!refused.empty())
                refused += "; ";
            AppendRefusedSide(refused, plan, row, side);
        }
        std::string& line = out.Text();
        AppendCsvField(line, SpacingText(row.spacing));
        line += ',';
        AppendCsvField(line, SideName(row.side));
        line += ',' + std::to_string(row.approved) + ',' + std::to_string(plan.sides) + ',';
        AppendCsvField(line, Joined(CrystalTexts(row.crystals), " "));
        line += ',';
        AppendCsvTextField(line, refused);
        line += "\r\n";
        out.Flush();
    }
    out.Flush();
}

std::string PlanCsv(const Plan& plan)
{
    return Written(WritePlanCsv, plan);
}

} // namespace vexlo::sheets
