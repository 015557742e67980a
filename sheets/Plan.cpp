// SPDX-License-Identifier: MIT
#include "Plan.h"

#include "Csv.h"
#include "SpacingAdvisory.h"
#include "Terminal.h"
#include "TextTable.h"
#include "Words.h"

#include <algorithm>
#include <array>
#include <future>
#include <memory>
#include <optional>
#include <unordered_map>

namespace vexlo::sheets {

using namespace reports;

namespace {

constexpr int kSides[] = {kOscillatorAbove, 1};

std::string Figure(std::int64_t n)
{
    return std::to_string(n);
}

// Why a side is refused, in a few words.
std::string ShortReason(const Explanation& e)
{
    const std::string subject = e.question.rx ? "oscillator " : "";
    const GridTest& t = e.test;
    switch (t.finding) {
    case Finding::OffGrid:
        return subject + "off the " + kSpacingItems[static_cast<std::size_t>(e.question.spacingIndex)].text +
               " kHz grid by " + Figure(t.remainder) + " Hz";
    case Finding::NTooLarge:
        return subject + "needs N = " + Figure(t.split.N) + ", past the ten N links";
    case Finding::AExceedsN:
        return subject + "needs A = " + Figure(t.split.A) + ", above N = " + Figure(t.split.N);
    case Finding::Approved:
    case Finding::NotReachable:
    case Finding::BadSpacing:
        break;
    }
    return Reason(e, FullStopFormat());
}

// "line 2, Name, TX: why", appended: a long list's plan writes many. The
// name is escaped for a terminal where a terminal is to show it.
void AppendSide(std::string& out, const Plan& plan, const PlanRow& row, const RefusedSide& side,
                bool terminal = false)
{
    const std::string& name = RefusedName(plan, side);
    out += "line ";
    out += Figure(RefusedLine(plan, side));
    out += ", ";
    out += name.empty() ? "(no name)" : terminal ? TerminalText(name) : name;
    out += side.rx ? ", RX: " : ", TX: ";
    out += RefusedReason(row, side);
}

std::string SideText(const Plan& plan, const PlanRow& row, const RefusedSide& side)
{
    std::string out;
    AppendSide(out, plan, row, side);
    return out;
}

// Room for a plan's text at a generous size per refused side, asked for at
// once: a long list's plan runs to megabytes, and a string that doubles as
// it grows copies them again and again into memory the system has to map
// afresh each time. Room not written to is never touched.
std::size_t RoomFor(const Plan& plan)
{
    std::size_t sides = 0;
    for (const PlanRow& row : plan.rows)
        sides += row.refused.size();
    return 4096 + 160 * sides;
}

std::string Count(std::size_t n, const char* one, const char* many)
{
    return Figure(static_cast<std::int64_t>(n)) + " " + (n == 1 ? one : many);
}

} // namespace

// The two rows of one spacing, above and below, worked out channel by
// channel. A TX side is the same whichever side the oscillator sits: it is
// worked out once for both rows. (Not in the file's unnamed namespace: a
// PlanMaker's work in hand holds one.)
class SpacingPlan {
public:
    SpacingPlan(int spacing, double ifMHz) : spacing_(spacing), ifMHz_(ifMHz)
    {
        std::vector<int> crystals;
        for (int crystal = 0; crystal < static_cast<int>(kCrystalItems.size()); ++crystal)
            if (SpacingSupported(crystal, spacing))
                crystals.push_back(crystal);
        for (const int side : kSides)
            rows_[static_cast<std::size_t>(side)] =
                PlanRow{.spacingIndex = spacing, .oscillatorIndex = side, .crystals = crystals};
    }

    void Add(const std::vector<lists::Channel>& channels, std::size_t from, std::size_t to)
    {
        for (std::size_t i = from; i < to; ++i) {
            const lists::Channel& channel = channels[i];
            const auto index = static_cast<std::uint32_t>(i);
            std::optional<RefusedSide> txRefused;
            bool txApproved = false;
            if (channel.txMHz) {
                const Explanation e = Explain(false, kOscillatorAbove, *channel.txMHz);
                txApproved = e.Approved();
                if (!txApproved)
                    txRefused = RefusedSide{.channel = index, .reason = Reason(e), .rx = false};
            }
            for (const int side : kSides) {
                PlanRow& row = rows_[static_cast<std::size_t>(side)];
                const Explanation rx = Explain(true, side, channel.rxMHz);
                if (rx.Approved())
                    ++row.approved;
                else
                    row.refused.push_back({.channel = index, .reason = Reason(rx), .rx = true});
                if (txApproved)
                    ++row.approved;
                if (txRefused)
                    row.refused.push_back(*txRefused);
            }
        }
    }

    std::array<PlanRow, 2> Take()
    {
        rows_[0].reasons = reasons_;
        rows_[1].reasons = std::move(reasons_);
        return std::move(rows_);
    }

private:
    Explanation Explain(bool rx, int side, double mhz) const
    {
        LinkQuestion q = Question(
            Settings{.spacingIndex = spacing_, .ifMHz = ifMHz_, .oscillatorIndex = side, .rx = rx},
            mhz);
        q.alternatives = false;
        return vexlo::Explain(q);
    }

    // Each reason is kept once for the spacing, and both rows take the
    // same table.
    std::uint32_t Reason(const Explanation& e)
    {
        std::string text = ShortReason(e);
        const auto [at, added] = known_.try_emplace(text, static_cast<std::uint32_t>(reasons_.size()));
        if (added)
            reasons_.push_back(std::move(text));
        return at->second;
    }

    int spacing_;
    double ifMHz_;
    std::array<PlanRow, 2> rows_;
    std::vector<std::string> reasons_;
    std::unordered_map<std::string, std::uint32_t> known_;
};

namespace {

std::array<PlanRow, 2> PlanSpacing(const std::vector<lists::Channel>& channels, int spacing, double ifMHz)
{
    SpacingPlan plan(spacing, ifMHz);
    plan.Add(channels, 0, channels.size());
    return plan.Take();
}

Plan Started(SheetData list, double ifMHz)
{
    Plan plan;
    plan.list = std::move(list);
    plan.list.settings = Settings{.ifMHz = ifMHz};
    for (const lists::Channel& channel : plan.list.channels)
        plan.sides += channel.txMHz ? 2 : 1;
    return plan;
}

// What can be fitted: a spacing some crystal supports. Ties go to the
// first in the table's order.
void Decide(Plan& plan)
{
    // No side to set: no setting sets them all, nor is any the best.
    if (plan.sides == 0)
        return;
    std::size_t most = 0;
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
        const PlanRow& row = plan.rows[i];
        const bool every = row.approved == plan.sides;
        if (row.crystals.empty()) {
            if (every)
                plan.unfittable.push_back(i);
            continue;
        }
        if (every)
            plan.best.push_back(i);
        if (!first || row.approved > most) {
            first = i;
            most = row.approved;
        }
    }
    plan.everySide = !plan.best.empty();
    if (!plan.everySide && first)
        plan.best.push_back(*first);
}

} // namespace

std::int64_t RefusedLine(const Plan& plan, const RefusedSide& side)
{
    return plan.list.channels[side.channel].line;
}

const std::string& RefusedName(const Plan& plan, const RefusedSide& side)
{
    return plan.list.channels[side.channel].name;
}

const std::string& RefusedReason(const PlanRow& row, const RefusedSide& side)
{
    return row.reasons[side.reason];
}

std::string SettingName(const PlanRow& row)
{
    std::string name = std::string(kSpacingItems[static_cast<std::size_t>(row.spacingIndex)].text) + " kHz, oscillator " +
                       SideName(row.oscillatorIndex);
    if (!row.crystals.empty())
        name += ", crystal " + Joined(CrystalTexts(row.crystals), " or ");
    return name;
}

Plan PlanOf(std::string_view list, double ifMHz)
{
    return PlanOf(BuildSheet(list, Settings{.ifMHz = ifMHz}), ifMHz);
}

Plan PlanOf(SheetData list, double ifMHz)
{
    Plan plan = Started(std::move(list), ifMHz);
    // The spacings are worked out side by side where there are threads to
    // do it: fourteen settings' verdicts in about the time of a few.
    const int spacings = static_cast<int>(kSpacingItems.size());
#ifdef __EMSCRIPTEN__
    for (int spacing = 0; spacing < spacings; ++spacing)
        for (PlanRow& row : PlanSpacing(plan.list.channels, spacing, ifMHz))
            plan.rows.push_back(std::move(row));
#else
    std::vector<std::future<std::array<PlanRow, 2>>> parts;
    for (int spacing = 0; spacing < spacings; ++spacing)
        parts.push_back(std::async(std::launch::async, PlanSpacing, std::cref(plan.list.channels), spacing, ifMHz));
    for (auto& part : parts)
        for (PlanRow& row : part.get())
            plan.rows.push_back(std::move(row));
#endif
    Decide(plan);
    return plan;
}

struct PlanMaker::Work {
    Plan plan;
    int spacing = 0;
    std::size_t next = 0;
    std::optional<SpacingPlan> rows;
};

PlanMaker::PlanMaker(SheetData list, double ifMHz) : work_(std::make_unique<Work>())
{
    work_->plan = Started(std::move(list), ifMHz);
}

PlanMaker::~PlanMaker() = default;

bool PlanMaker::Step(std::size_t count)
{
    Work& w = *work_;
    const auto& channels = w.plan.list.channels;
    const int spacings = static_cast<int>(kSpacingItems.size());
    if (w.spacing == spacings)
        return false;
    if (!w.rows)
        w.rows.emplace(w.spacing, w.plan.list.settings.ifMHz);
    const std::size_t to = std::min(channels.size(), w.next + count);
    w.rows->Add(channels, w.next, to);
    w.next = to;
    if (w.next == channels.size()) {
        for (PlanRow& row : w.rows->Take())
            w.plan.rows.push_back(std::move(row));
        w.rows.reset();
        w.next = 0;
        if (++w.spacing == spacings)
            Decide(w.plan);
    }
    return w.spacing < spacings;
}

std::size_t PlanMaker::Done() const
{
    return static_cast<std::size_t>(work_->spacing) * work_->plan.list.channels.size() + work_->next;
}

std::size_t PlanMaker::Total() const
{
    return kSpacingItems.size() * work_->plan.list.channels.size();
}

const Plan& PlanMaker::Result() const
{
    return work_->plan;
}

namespace {

// The headline, with the sides the best setting leaves refused or without
// them, where the sheet's own cards show them.
std::vector<std::string> Headline(const Plan& plan, bool withSides)
{
    std::vector<std::string> lines;
    if (plan.list.channels.empty())
        return {kNoChannels};
    std::string names;
    for (const std::size_t i : plan.best)
        names += (names.empty() ? "" : "; ") + SettingName(plan.rows[i]);
    if (plan.everySide) {
        lines.push_back("Every channel can be set with: " + names);
    } else {
        const PlanRow& row = plan.rows[plan.best.front()];
        lines.push_back("No setting sets every channel. The most is " + Figure(static_cast<std::int64_t>(row.approved)) +
                        " of " + Count(plan.sides, "side", "sides") + ", with " + names +
                        (withSides ? ". Still refused:" : "."));
        if (withSides)
            for (const RefusedSide& side : row.refused)
                lines.push_back("  " + SideText(plan, row, side));
    }
    if (!plan.unfittable.empty()) {
        std::string rows;
        for (const std::size_t i : plan.unfittable)
            rows += (rows.empty() ? "" : "; ") + SettingName(plan.rows[i]);
        lines.push_back("Every channel could also be set at a spacing no crystal supports: " + rows + ".");
    }
    return lines;
}

} // namespace

std::vector<std::string> PlanHeadline(const Plan& plan)
{
    return Headline(plan, true);
}

std::vector<std::string> SheetPlanLines(const Plan& plan)
{
    return Headline(plan, false);
}

std::vector<std::string> SheetPlanLines(const SheetData& data)
{
    if (data.channels.empty())
        return {kNoChannels};
    return SheetPlanLines(PlanOf(data, data.settings.ifMHz));
}

std::string PlanText(const Plan& plan, const std::string& source)
{
    std::string out = "Plan for " + TerminalText(source) + ": " +
                      Count(plan.list.channels.size(), "channel", "channels") + ", " +
                      Count(plan.sides, "side", "sides") + ", IF " + MHzText(plan.list.settings.ifMHz, FullStopFormat()) +
                      " MHz\n";
    out.reserve(RoomFor(plan));
    if (plan.list.encodingGuessed)
        out += "Note: " + EncodingNote(plan.list) + "\n";
    if (const std::string note = ListNote(plan.list); !note.empty())
        out += "Note: " + TerminalText(note) + "\n";
    for (const std::string& line : PlanHeadline(plan))
        out += TerminalText(line) + "\n";
    out += "A TX side does not depend on the oscillator side: above and below differ in their RX sides only.\n\n";
    out += Padded("spacing", 10) + Padded("oscillator", 12) + Padded("sides set", 14) + "crystals\n";
    for (const PlanRow& row : plan.rows)
        out += Padded(std::string(kSpacingItems[static_cast<std::size_t>(row.spacingIndex)].text) + " kHz", 10) +
               Padded(SideName(row.oscillatorIndex), 12) +
               Padded(Figure(static_cast<std::int64_t>(row.approved)) + " of " +
                          Figure(static_cast<std::int64_t>(plan.sides)), 14) +
               (row.crystals.empty() ? std::string("none supports it") : Joined(CrystalTexts(row.crystals), " ")) +
               "\n";
    for (const PlanRow& row : plan.rows) {
        if (row.refused.empty())
            continue;
        out += "\nRefused at " + SettingName(row) + ":\n";
        for (const RefusedSide& side : row.refused) {
            out += "  ";
            AppendSide(out, plan, row, side, true);
            out += '\n';
        }
    }
    if (!plan.list.errors.empty()) {
        out += "\nRows not read:\n";
        for (const lists::RowError& e : plan.list.errors)
            out += "  line " + Figure(e.line) + ", " + TerminalText(e.column) + ": " + TerminalText(e.message) + "\n";
    }
    return out;
}

std::string PlanCsv(const Plan& plan)
{
    std::string out = CsvRow({"spacing_khz", "oscillator", "sides_set", "sides", "crystals", "refused"});
    out.reserve(RoomFor(plan));
    // One row's refused sides at a time, in the same room each time.
    std::string refused;
    for (const PlanRow& row : plan.rows) {
        refused.clear();
        for (const RefusedSide& side : row.refused) {
            if (!refused.empty())
                refused += "; ";
            AppendSide(refused, plan, row, side);
        }
        AppendCsvField(out, kSpacingItems[static_cast<std::size_t>(row.spacingIndex)].text);
        out += ',';
        AppendCsvField(out, SideName(row.oscillatorIndex));
        out += ',' + Figure(static_cast<std::int64_t>(row.approved)) + ',' +
               Figure(static_cast<std::int64_t>(plan.sides)) + ',';
        AppendCsvField(out, Joined(CrystalTexts(row.crystals), " "));
        out += ',';
        AppendCsvTextField(out, refused);
        out += "\r\n";
    }
    return out;
}

} // namespace vexlo::sheets
