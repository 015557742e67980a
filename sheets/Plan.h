// SPDX-License-Identifier: MIT
//
// A plan for a channel list: for every spacing and both oscillator sides,
// with the list's IF, how many of its sides the links can set, which they
// cannot and why, and which crystals support the spacing; and the setting
// to fit, said in one headline. Plain C++, so that every front says the
// same plan.
#pragma once

#include "LinkSheet.h"
#include "NumberTexts.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vexlo::sheets {

// A side that a setting refuses: its channel in the plan's list, and its
// reason among its row's. A long list's plan holds millions of these, so
// each is a few bytes; line, name and reason are looked up as written.
struct RefusedSide {
    std::uint32_t channel = 0;
    std::uint32_t reason = 0;
    bool rx = false;
};

// One spacing and oscillator side.
struct PlanRow {
    Spacing spacing = Spacing::kHz5;
    OscillatorSide side = OscillatorSide::Above;
    std::size_t approved = 0;
    std::vector<RefusedSide> refused;
    // Why sides are refused, each once, short: "off the 5 kHz grid by 2500 Hz".
    std::vector<std::string> reasons;
    std::vector<Crystal> crystals; // those that support the spacing
};

struct Plan {
    SharedList list;           // the channels, row errors and encoding, shared, never copied
    double ifMHz = 0;
    std::size_t sides = 0;     // every RX side, and every TX side where a channel transmits
    std::vector<PlanRow> rows; // spacing by spacing as the form lists them, above before below
    // The rows that set every side and can be fitted (a crystal supports
    // their spacing), in the table's order; where there are none, the
    // first of those that set the most.
    std::vector<std::size_t> best;
    bool everySide = false; // best sets every side
    // Rows that would set every side at a spacing no crystal supports.
    std::vector<std::size_t> unfittable;
};

// The list read as `sheet` reads it, planned with the IF; or a list
// already read.
Plan PlanOf(std::string_view list, double ifMHz);
Plan PlanOf(SheetData list, double ifMHz);
Plan PlanOf(SharedList list, double ifMHz);

// A plan worked out a part at a time, for a front that must answer between
// parts: spacing by spacing, some channels a step.
// The plan as PlanOf works it out, the spacings side by side, a part of
// `part` channels at a time, for a front that shows how far it is and may
// stop it: `going` is called on the calling thread every few hundredths of a
// second with the channels worked out over all spacings and their total,
// and stops the working-out by returning false; then there is no plan.
// Not in the browser, which has one thread.
std::optional<Plan> PlanSideBySide(SharedList list, double ifMHz, std::size_t part,
                                   const std::function<bool(std::size_t done, std::size_t total)>& going);

class PlanMaker {
public:
    PlanMaker(SheetData list, double ifMHz);
    PlanMaker(SharedList list, double ifMHz);
    ~PlanMaker();
    PlanMaker(const PlanMaker&) = delete;
    PlanMaker& operator=(const PlanMaker&) = delete;

    // Works out at most count more channels; false once the plan is whole.
    bool Step(std::size_t count);
    // How far: the channels worked out over all spacings, of Total().
    std::size_t Done() const;
    std::size_t Total() const;
    // The plan, whole once Step has returned false.
    const Plan& Result() const;

private:
    struct Work;
    std::unique_ptr<Work> work_;
};

// A refused side's line, its name as the list has it, and its reason.
std::int64_t RefusedLine(const Plan& plan, const RefusedSide& side);
const std::string& RefusedName(const Plan& plan, const RefusedSide& side);
const std::string& RefusedReason(const PlanRow& row, const RefusedSide& side);
// The reason in the language this thread speaks, numbers in the format given.
std::string RefusedReasonSaid(const Plan& plan, const PlanRow& row, const RefusedSide& side,
                              const TFormatSettings& numbers = FullStopFormat());

// "line 2, Name, TX: why", appended: the one wording of a refused side.
// The name is escaped for a terminal where a terminal is to show it. In
// the language this thread speaks, with numbers in the format given; the
// reason as the plan keeps it (RefusedReason) inside an InEnglish scope.
void AppendRefusedSide(std::string& out, const Plan& plan, const PlanRow& row, const RefusedSide& side,
                       bool terminal = false, const TFormatSettings& numbers = FullStopFormat());

// "12.5 kHz, oscillator below, crystal 12.8MHz", in the language this
// thread speaks with numbers in the format given.
std::string SettingName(const PlanRow& row, const TFormatSettings& numbers = FullStopFormat());

// The headline's lines one at a time, with the sides left refused or
// without them: with them, a long list's headline has a line a side.
void EachHeadlineLine(const Plan& plan, bool withSides, const std::function<void(const std::string&)>& line,
                      const TFormatSettings& numbers = FullStopFormat());

// The headline, a line or more: which setting sets every channel, or the
// most it can, with the sides that stay refused; and any spacing no crystal
// supports that would. For a list with no channels, kNoChannels alone.
std::vector<std::string> PlanHeadline(const Plan& plan);
inline constexpr const char* kNoChannels = "The list holds no channels to plan.";
// kNoChannels in the language this thread speaks.
std::string NoChannels();

// What a link sheet says of its list's plan under its title, so that the
// paper tells which setting sets the list: the headline without the sides
// left refused, which the sheet's own cards show; kNoChannels for a list
// with no channels, where there is nothing to plan. The sheet's plan is made
// with its IF.
std::vector<std::string> SheetPlanLines(const Plan& plan, const TFormatSettings& numbers = FullStopFormat());
std::vector<std::string> SheetPlanLines(const SheetData& data, const TFormatSettings& numbers = FullStopFormat());

// The plan as a table for a terminal, and as CSV rows for a spreadsheet.
std::string PlanText(const Plan& plan, const std::string& source);
std::string PlanCsv(const Plan& plan);

} // namespace vexlo::sheets
