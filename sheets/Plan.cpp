// SPDX-License-Identifier: MIT
#include "Plan.h"

#include "Csv.h"
#include "ListText.h"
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

constexpr OscillatorSide kSides[] = {OscillatorSide::Above, OscillatorSide::Below};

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

std::string SideText(const Plan& plan, const PlanRow& row, const RefusedSide& side)
{
    std::string out;
    AppendRefusedSide(out, plan, row, side);
    return out;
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

    std::array<PlanRow, 2> Take()
    {
        rows_[0].reasons = reasons_;
        rows_[1].reasons = std::move(reasons_);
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
    // same table.
    std::uint32_t Reason(const Explanation& e)
    {
        std::string text = ShortReason(e);
        const auto [at, added] = known_.try_emplace(text, static_cast<std::uint32_t>(reasons_.size()));
        if (added)
            reasons_.push_back(std::move(text));
        return at->second;
    }

    Spacing spacing_;
    double ifMHz_;
    std::array<PlanRow, 2> rows_;
    std::vector<std::string> reasons_;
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

void AppendRefusedSide(std::string& out, const Plan& plan, const PlanRow& row, const RefusedSide& side, bool terminal)
{
    const std::string& name = RefusedName(plan, side);
    out += "line ";
    out += Figure(RefusedLine(plan, side));
    out += ", ";
    out += name.empty() ? "(no name)" : terminal ? TerminalText(name) : name;
    out += side.rx ? ", RX: " : ", TX: ";
    out += RefusedReason(row, side);
}

std::int64_t RefusedLine(const Plan& plan, const RefusedSide& side)
{
    return plan.list->channels[side.channel].line;
}

const std::string& RefusedName(const Plan& plan, const RefusedSide& side)
{
    return plan.list->channels[side.channel].name;
}

const std::string& RefusedReason(const PlanRow& row, const RefusedSide& side)
{
    return row.reasons[side.reason];
}

std::string SettingName(const PlanRow& row)
{
    std::string name = std::string(SpacingText(row.spacing)) + " kHz, oscillator " + SideName(row.side);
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

struct PlanMaker::Work {
    Plan plan;
    int spacing = 0;
    std::size_t next = 0;
    std::optional<SpacingPlan> rows;
};

PlanMaker::PlanMaker(SheetData list, double ifMHz) : PlanMaker(ListOf(std::move(list)), ifMHz) {}

PlanMaker::PlanMaker(SharedList list, double ifMHz) : work_(std::make_unique<Work>())
{
    work_->plan = Started(std::move(list), ifMHz);
}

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
    EachHeadlineLine(plan, withSides, [&lines](const std::string& line) { lines.push_back(line); });
    return lines;
}

} // namespace

void EachHeadlineLine(const Plan& plan, bool withSides, const std::function<void(const std::string&)>& line)
{
    if (plan.list->channels.empty())
        return line(kNoChannels);
    std::string names;
    for (const std::size_t i : plan.best)
        names += (names.empty() ? "" : "; ") + SettingName(plan.rows[i]);
    if (plan.everySide) {
        line("Every channel can be set with: " + names);
    } else {
        const PlanRow& row = plan.rows[plan.best.front()];
        line("No setting sets every channel. The most is " + Figure(static_cast<std::int64_t>(row.approved)) + " of " +
             Count(plan.sides, "side", "sides") + ", with " + names + (withSides ? ". Still refused:" : "."));
        if (withSides)
            for (const RefusedSide& side : row.refused)
                line("  " + SideText(plan, row, side));
    }
    if (!plan.unfittable.empty()) {
        std::string rows;
        for (const std::size_t i : plan.unfittable)
            rows += (rows.empty() ? "" : "; ") + SettingName(plan.rows[i]);
        line("Every channel could also be set at a spacing no crystal supports: " + rows + ".");
    }
}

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

} // namespace vexlo::sheets
