// SPDX-License-Identifier: MIT
#include "Plan.h"

#include "Csv.h"
#include "Language.h"
#include "ListText.h"
#include "SpacingAdvisory.h"
#include "Terminal.h"
#include "TextTable.h"
#include "Words.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <unordered_map>

namespace vexlo::sheets {

using namespace reports;
using language::Fill;
using language::FillCount;
using language::Tr;
using language::TrN;

namespace {

constexpr OscillatorSide kSides[] = {OscillatorSide::Above, OscillatorSide::Below};

std::string Figure(std::int64_t n)
{
    return std::to_string(n);
}

// Why a side is refused, in a few words. An RX side's reason is the
// local oscillator's.
std::string ShortReason(const Explanation& e, const TFormatSettings& numbers)
{
    const bool rx = e.question.rx;
    const GridTest& t = e.test;
    switch (t.finding) {
    case Finding::OffGrid: {
        const std::string spacing = ItemText(kSpacingItems[static_cast<std::size_t>(e.question.spacingIndex)].text, numbers);
        // TRANSLATORS: why a plan's setting refuses a side: %1 the spacing in
        // kHz, %2 hertz off the channel grid. The first for an RX side, whose
        // local oscillator is off the grid.
        return Fill(rx ? Tr("oscillator off the %1 kHz grid by %2 Hz") : Tr("off the %1 kHz grid by %2 Hz"),
                    {spacing, Figure(t.remainder)});
    }
    case Finding::NTooLarge:
        // TRANSLATORS: N is the N counter, %1 its value; the ten N links are N9..N0.
        return Fill(rx ? Tr("oscillator needs N = %1, past the ten N links") : Tr("needs N = %1, past the ten N links"),
                    {Figure(t.split.N)});
    case Finding::AExceedsN:
        // TRANSLATORS: A and N are the counters, %1 and %2 their values.
        return Fill(rx ? Tr("oscillator needs A = %1, above N = %2") : Tr("needs A = %1, above N = %2"),
                    {Figure(t.split.A), Figure(t.split.N)});
    case Finding::Approved:
    case Finding::NotReachable:
    case Finding::BadSpacing:
        break;
    }
    return Reason(e, numbers);
}

} // namespace

// The plan keeps a reason in English, for the data files; for people it
// is worked out again, as few as they read.
std::string RefusedReasonSaid(const Plan& plan, const PlanRow& row, const RefusedSide& side, const TFormatSettings& numbers)
{
    if (&language::Current() == &language::English() && &numbers == &FullStopFormat())
        return RefusedReason(row, side);
    const lists::Channel& channel = plan.list->channels[side.channel];
    LinkQuestion q = Question(Settings{.spacing = row.spacing,
                                       .ifMHz = plan.ifMHz,
                                       .side = side.rx ? row.side : OscillatorSide::Above,
                                       .rx = side.rx},
                              side.rx ? channel.rxMHz : channel.txMHz.value_or(0));
    q.alternatives = false;
    return ShortReason(vexlo::Explain(q), numbers);
}

namespace {

std::string SideText(const Plan& plan, const PlanRow& row, const RefusedSide& side, const TFormatSettings& numbers)
{
    std::string out;
    AppendRefusedSide(out, plan, row, side, false, numbers);
    return out;
}

} // namespace

// The two rows of one spacing, above and below, worked out channel by
// channel. A TX side is the same whichever side the oscillator sits: it is
// worked out once for both rows. (Not in the file's unnamed namespace: a
// PlanMaker's work in hand holds one.)
class SpacingPlan {
public:
    SpacingPlan(Spacing spacing, double ifMHz) : spacing_(spacing), ifMHz_(ifMHz)
    {
        std::vector<Crystal> crystals;
        for (int crystal = 0; crystal < static_cast<int>(kCrystalItems.size()); ++crystal)
            if (SpacingSupported(crystal, IndexOf(spacing)))
                crystals.push_back(static_cast<Crystal>(crystal));
        for (const OscillatorSide side : kSides)
            rows_[static_cast<std::size_t>(IndexOf(side))] = PlanRow{.spacing = spacing, .side = side, .crystals = crystals};
    }

    void Add(const std::vector<lists::Channel>& channels, std::size_t from, std::size_t to)
    {
        for (std::size_t i = from; i < to; ++i) {
            const lists::Channel& channel = channels[i];
            const auto index = static_cast<std::uint32_t>(i);
            std::optional<RefusedSide> txRefused;
            bool txApproved = false;
            if (channel.txMHz) {
                const Explanation e = Explain(false, OscillatorSide::Above, *channel.txMHz);
                txApproved = e.Approved();
                if (!txApproved)
                    txRefused = RefusedSide{.channel = index, .reason = Reason(e), .rx = false};
            }
            for (const OscillatorSide side : kSides) {
                PlanRow& row = rows_[static_cast<std::size_t>(IndexOf(side))];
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

    // Ends the work: the rows and reasons are moved out, so nothing may be added afterwards.
    std::array<PlanRow, 2> Take()
    {
        // The copy has to come before the move below, or the first row would be left without its
        // reasons.
        rows_[0].reasons = reasons_;
        rows_[1].reasons = std::move(reasons_);
        // A member is not moved by a plain return, so std::move is needed to spare copying the
        // refused sides.
        return std::move(rows_);
    }

private:
    Explanation Explain(bool rx, OscillatorSide side, double mhz) const
    {
        LinkQuestion q = Question(Settings{.spacing = spacing_, .ifMHz = ifMHz_, .side = side, .rx = rx}, mhz);
        q.alternatives = false;
        return vexlo::Explain(q);
    }

    // Each reason is kept once for the spacing, and both rows take the
    // same table: in English, as the data files write it.
    std::uint32_t Reason(const Explanation& e)
    {
        std::string text;
        {
            const language::InEnglish data;
            text = ShortReason(e, FullStopFormat());
        }
        const auto [at, added] = known_.try_emplace(text, static_cast<std::uint32_t>(reasons_.size()));
        if (added)
            reasons_.push_back(std::move(text));
        return at->second;
    }

    Spacing spacing_;
    double ifMHz_;
    std::array<PlanRow, 2> rows_;
    std::vector<std::string> reasons_;
    // From a reason's text to its index in reasons_; the two grow together.
    std::unordered_map<std::string, std::uint32_t> known_;
};

namespace {

std::array<PlanRow, 2> PlanSpacing(const std::vector<lists::Channel>& channels, Spacing spacing, double ifMHz)
{
    SpacingPlan plan(spacing, ifMHz);
    plan.Add(channels, 0, channels.size());
    return plan.Take();
}

Plan Started(SharedList list, double ifMHz)
{
    Plan plan;
    plan.list = std::move(list);
    plan.ifMHz = ifMHz;
    for (const lists::Channel& channel : plan.list->channels)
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

void AppendRefusedSide(std::string& out, const Plan& plan, const PlanRow& row, const RefusedSide& side, bool terminal,
                       const TFormatSettings& numbers)
{
    const std::string& name = RefusedName(plan, side);
    // TRANSLATORS: a channel's name where its list gives none.
    const std::string shown = name.empty() ? Tr("(no name)") : terminal ? TerminalText(name) : name;
    // TRANSLATORS: a side a setting refuses: %1 the list's line, %2 the
    // channel's name, %3 why. RX and TX stay as they are.
    out += Fill(side.rx ? Tr("line %1, %2, RX: %3") : Tr("line %1, %2, TX: %3"),
                {Figure(RefusedLine(plan, side)), shown, RefusedReasonSaid(plan, row, side, numbers)});
}

std::int64_t RefusedLine(const Plan& plan, const RefusedSide& side)
{
    return plan.list->channels[side.channel].line;
}

const std::string& RefusedName(const Plan& plan, const RefusedSide& side)
{
    return plan.list->channels[side.channel].name;
}

// The side must come from this row, or from the other row of its spacing, which has the same
// reasons in the same order.
const std::string& RefusedReason(const PlanRow& row, const RefusedSide& side)
{
    return row.reasons[side.reason];
}

std::string SettingName(const PlanRow& row, const TFormatSettings& numbers)
{
    const std::string spacing = ItemText(SpacingText(row.spacing), numbers);
    const std::string side = SideWords(row.side);
    if (row.crystals.empty())
        // TRANSLATORS: a setting of a plan: %1 the spacing in kHz, %2 the
        // oscillator side ("above"/"below").
        return Fill(Tr("%1 kHz, oscillator %2"), {spacing, side});
    // TRANSLATORS: the crystals that support a spacing, between two of them
    // ("5.12MHz or 12.8MHz").
    const std::string crystals = Joined(ItemTexts(CrystalTexts(row.crystals), numbers), Tr(" or "));
    // TRANSLATORS: as "%1 kHz, oscillator %2", with %3 the crystals ("12.8MHz").
    return Fill(Tr("%1 kHz, oscillator %2, crystal %3"), {spacing, side, crystals});
}

Plan PlanOf(std::string_view list, double ifMHz)
{
    return PlanOf(BuildSheet(list, Settings{.ifMHz = ifMHz}), ifMHz);
}

Plan PlanOf(SheetData list, double ifMHz)
{
    return PlanOf(ListOf(std::move(list)), ifMHz);
}

Plan PlanOf(SharedList list, double ifMHz)
{
    Plan plan = Started(std::move(list), ifMHz);
    // The spacings are worked out side by side where there are threads to
    // do it: fourteen settings' verdicts in about the time of a few.
    const int spacings = static_cast<int>(kSpacingItems.size());
#ifdef __EMSCRIPTEN__
    for (int spacing = 0; spacing < spacings; ++spacing)
        for (PlanRow& row : PlanSpacing(plan.list->channels, static_cast<Spacing>(spacing), ifMHz))
            plan.rows.push_back(std::move(row));
#else
    std::vector<std::future<std::array<PlanRow, 2>>> parts;
    for (int spacing = 0; spacing < spacings; ++spacing)
        parts.push_back(std::async(std::launch::async, PlanSpacing, std::cref(plan.list->channels),
                                   static_cast<Spacing>(spacing), ifMHz));
    for (auto& part : parts)
        for (PlanRow& row : part.get())
            plan.rows.push_back(std::move(row));
#endif
    Decide(plan);
    return plan;
}

#ifndef __EMSCRIPTEN__
std::optional<Plan> PlanSideBySide(SharedList list, double ifMHz, std::size_t part,
                                   const std::function<bool(std::size_t done, std::size_t total)>& going)
{
    Plan plan = Started(std::move(list), ifMHz);
    const std::vector<lists::Channel>& channels = plan.list->channels;
    const int spacings = static_cast<int>(kSpacingItems.size());
    const std::size_t total = channels.size() * static_cast<std::size_t>(spacings);
    std::atomic<std::size_t> done{0};
    std::atomic<bool> stop{false};
    const auto spacingPlan = [&](Spacing spacing) -> std::optional<std::array<PlanRow, 2>> {
        SpacingPlan rows(spacing, ifMHz);
        for (std::size_t from = 0; from < channels.size(); from += part) {
            if (stop)
                return std::nullopt;
            const std::size_t to = std::min(channels.size(), from + part);
            rows.Add(channels, from, to);
            done += to - from;
        }
        return rows.Take();
    };
    std::vector<std::future<std::optional<std::array<PlanRow, 2>>>> parts;
    for (int spacing = 0; spacing < spacings; ++spacing)
        parts.push_back(std::async(std::launch::async, spacingPlan, static_cast<Spacing>(spacing)));
    for (auto& spacing : parts)
        while (spacing.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
            if (!stop && !going(done, total))
                stop = true;
    for (auto& spacing : parts) {
        std::optional<std::array<PlanRow, 2>> rows = spacing.get();
        if (!rows || stop)
            continue;
        for (PlanRow& row : *rows)
            plan.rows.push_back(std::move(row));
    }
    if (stop || !going(total, total))
        return std::nullopt;
    Decide(plan);
    return plan;
}
#endif

struct PlanMaker::Work {
    Plan plan;
    // The spacing in hand; equal to the number of spacings once the plan is whole.
    int spacing = 0;
    // The first channel not yet worked out at that spacing.
    std::size_t next = 0;
    // Empty between spacings; Step makes it anew for each.
    std::optional<SpacingPlan> rows;
};

PlanMaker::PlanMaker(SheetData list, double ifMHz) : PlanMaker(ListOf(std::move(list)), ifMHz) {}

PlanMaker::PlanMaker(SharedList list, double ifMHz) : work_(std::make_unique<Work>())
{
    work_->plan = Started(std::move(list), ifMHz);
}

// Defined here, where Work is a complete type, as the unique_ptr needs in order to delete it.
PlanMaker::~PlanMaker() = default;

bool PlanMaker::Step(std::size_t count)
{
    Work& w = *work_;
    const auto& channels = w.plan.list->channels;
    const int spacings = static_cast<int>(kSpacingItems.size());
    if (w.spacing == spacings)
        return false;
    if (!w.rows)
        w.rows.emplace(static_cast<Spacing>(w.spacing), w.plan.ifMHz);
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
    return static_cast<std::size_t>(work_->spacing) * work_->plan.list->channels.size() + work_->next;
}

std::size_t PlanMaker::Total() const
{
    return kSpacingItems.size() * work_->plan.list->channels.size();
}

// The reference belongs to the maker and ends with it. Before the last step, rows holds just the
// finished spacings and best is empty.
const Plan& PlanMaker::Result() const
{
    return work_->plan;
}

namespace {

// The headline, with the sides the best setting leaves refused or without
// them, where the sheet's own cards show them.
std::vector<std::string> Headline(const Plan& plan, bool withSides, const TFormatSettings& numbers)
{
    std::vector<std::string> lines;
    EachHeadlineLine(plan, withSides, [&lines](const std::string& line) { lines.push_back(line); }, numbers);
    return lines;
}

} // namespace

std::string NoChannels()
{
    return Tr("The list holds no channels to plan.");
}

void EachHeadlineLine(const Plan& plan, bool withSides, const std::function<void(const std::string&)>& line,
                      const TFormatSettings& numbers)
{
    if (plan.list->channels.empty())
        return line(NoChannels());
    std::string names;
    for (const std::size_t i : plan.best)
        names += (names.empty() ? "" : "; ") + SettingName(plan.rows[i], numbers);
    if (plan.everySide) {
        // TRANSLATORS: %1 is one setting or more, "5 kHz, oscillator above,
        // crystal 5.12MHz", "; " between them.
        line(Fill(Tr("Every channel can be set with: %1"), {names}));
    } else {
        const PlanRow& row = plan.rows[plan.best.front()];
        const std::string most = Figure(static_cast<std::int64_t>(row.approved));
        const std::string sides = Figure(static_cast<std::int64_t>(plan.sides));
        // TRANSLATORS: %1 is the most sides one setting sets, %n all the
        // list's sides, %2 the setting or settings that set them. The second
        // is followed by the sides still refused, a line each.
        line(FillCount(withSides ? TrN("No setting sets every channel. The most is %1 of %n side, with %2. Still refused:",
                                       "No setting sets every channel. The most is %1 of %n sides, with %2. Still refused:",
                                       plan.sides)
                                 : TrN("No setting sets every channel. The most is %1 of %n side, with %2.",
                                       "No setting sets every channel. The most is %1 of %n sides, with %2.", plan.sides),
                       sides, {most, names}));
        if (withSides)
            for (const RefusedSide& side : row.refused)
                line("  " + SideText(plan, row, side, numbers));
    }
    if (!plan.unfittable.empty()) {
        std::string rows;
        for (const std::size_t i : plan.unfittable)
            rows += (rows.empty() ? "" : "; ") + SettingName(plan.rows[i], numbers);
        // TRANSLATORS: %1 is one setting or more, "; " between them.
        line(Fill(Tr("Every channel could also be set at a spacing no crystal supports: %1."), {rows}));
    }
}

std::vector<std::string> PlanHeadline(const Plan& plan)
{
    return Headline(plan, true, FullStopFormat());
}

std::vector<std::string> SheetPlanLines(const Plan& plan, const TFormatSettings& numbers)
{
    return Headline(plan, false, numbers);
}

std::vector<std::string> SheetPlanLines(const SheetData& data, const TFormatSettings& numbers)
{
    if (data.channels.empty())
        return {NoChannels()};
    return SheetPlanLines(PlanOf(data, data.settings.ifMHz), numbers);
}

} // namespace vexlo::sheets
