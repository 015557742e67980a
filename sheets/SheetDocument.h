// SPDX-License-Identifier: MIT
//
// A list's sheet as one document that every front renders: its heading,
// the rows not read and its cards, and the summary of its plan, each as
// data. The list is read once and shared, never changed or copied: the
// document, its cards, its plan and any worker hold the same one. Plain
// C++, so that the page has the same document as the desktop and
// vexlo-links.
#pragma once

#include "LinkSheet.h"
#include "Plan.h"
#include "SheetCards.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo::sheets {

// Where a writer puts its bytes, a bounded piece at a time, so that a
// long list's sheet is never held whole on its way to a file.
using Sink = std::function<void(std::string_view)>;

// How many of a sheet's sides the links set: every RX side, and a TX side
// where a channel transmits (a receive-only channel is one side).
struct SideCount {
    std::size_t sides = 0;
    std::size_t refused = 0;
};

// The heading over the cards, as data; each front lays it out its own way.
struct SheetHeading {
    std::string title;             // "Vexlo link sheet"
    std::vector<std::string> plan; // the plan's lines under the title, once planned; else none
    std::string settings;          // "5 kHz spacing, IF 21.4 MHz, oscillator above"
    std::size_t channels = 0;
    std::size_t rowsNotRead = 0;
    std::optional<SideCount> count; // once worked out
    // What was read, a line each, said after "Note: ": that the list is
    // not UTF-8, the export it was read as and the digital channels left
    // out of it. Any number of lines, in this order.
    std::vector<std::string> notes;
};

// "1 channel", "5 channels", "9 channels: 2 of 17 sides cannot be set",
// "5 channels: every side can be set".
std::string CountLine(const SheetHeading& heading);
// The status line: "3 channels, 2 rows not read; NOTE." (SheetSummary's).
std::string SummaryLine(const SheetHeading& heading);

// The notes a heading carries for the list as it was read, in order.
std::vector<std::string> ReadingNotes(const lists::ChannelList& list);

// A row not read, said once for every front: "line 3, rx: not a number".
// Each front passes its own escaping of the column and the message (none
// where it is null) and which words it says the row in: a whole sentence in
// the user's language, or a place as a compiler says where, in the front's
// own words around the line number.
using Escaping = std::string (*)(std::string_view);
enum class RowWords {
    Line,         // "line 3, rx: not a number", within a text
    StartingLine, // "Line 3, rx: not a number", a line of its own
    Place,        // line, the line number, after, "rx: not a number"
};
struct RowErrorStyle {
    RowWords words = RowWords::Line;
    // Place only (and a front that still passes its own words with Line):
    // before the line number, and between it and the column.
    std::string_view line = "line ";
    std::string_view after = ", ";
    Escaping column = nullptr;
    Escaping message = nullptr;
};
std::string RowErrorText(const lists::RowError& error, const RowErrorStyle& style = {});
// A channel left out, in the same words around its line number, its name
// where a row error has its column: "line 7, Repeater: left out: a digital
// channel (DMR)"; the style's message escaping is for what follows.
std::string LeftOutLine(const lists::LeftOut& channel, const RowErrorStyle& style = {});

using reports::Setting;
// A plan's row as a setting: its spacing and side, with the first crystal
// that supports the spacing, if any does.
Setting SettingOf(const PlanRow& row);
// The settings a sheet is made for, as a setting.
Setting SettingOf(const Settings& settings);

// One setting of the plan's table, as data.
struct PlanSetting {
    std::string spacing;    // "12.5", as the form lists it, in the format given
    std::string oscillator; // "above"
    std::string name;       // "12.5 kHz, oscillator below, crystal 12.8MHz"
    std::vector<std::string> crystals; // those that support the spacing; none: no crystal does
    bool fittable = false;             // some crystal supports the spacing
    std::size_t sidesSet = 0;
    std::size_t refused = 0;           // the sides it refuses
    Setting setting;                   // its spacing and side, with the first crystal that supports it
};

// A side a setting refuses, in words: for the plan's lists and tables.
struct RefusedWords {
    std::int64_t line = 0;
    std::string name; // as the list has it; may be empty
    bool rx = false;  // "RX", else "TX"
    std::string reason;
};

// The plan's summary as data.
struct PlanSummary {
    std::size_t channels = 0;
    std::size_t sides = 0;
    bool everySide = false; // a setting a crystal supports sets every side
    // The headline without the sides left refused: which setting sets
    // every channel, or the most, and any spacing no crystal supports
    // that would. kNoChannels alone for a list without channels.
    std::vector<std::string> headline;
    std::vector<std::size_t> best;       // into settings
    std::vector<std::size_t> unfittable; // into settings
    std::vector<PlanSetting> settings;   // in the table's order
};

// The plan's summary for a front to show, in the language this thread
// speaks with numbers in the format given.
PlanSummary SummaryOf(const Plan& plan, const TFormatSettings& numbers = FullStopFormat());
RefusedWords RefusedAt(const Plan& plan, std::size_t setting, std::size_t side);

class SheetDocument {
public:
    SheetDocument(SharedList list, const Settings& settings);

    const SharedList& List() const { return list_; }
    const Settings& Setting() const { return settings_; }

    // The heading, in the user's language with numbers in the format
    // given; with the plan's lines and the side count where the document
    // has them.
    SheetHeading Heading(const TFormatSettings& numbers = FullStopFormat()) const;
    const std::vector<lists::RowError>& Errors() const { return list_->errors; }
    // The digital channels left out of the list, listed after the rows not read.
    const std::vector<lists::LeftOut>& LeftOut() const { return list_->leftOut; }

    // The cards, worked out as asked for: one per channel.
    std::size_t Cards() const { return list_->channels.size(); }
    Card CardAt(std::size_t channel, const TFormatSettings& numbers = FullStopFormat()) const;
    SheetSides SidesAt(std::size_t channel, bool alternatives = true) const;
    // How far a writer has got, for a front that writes a copy of the
    // document off its thread: each card or pair of sides worked out tells
    // reached the channels up to it. Empty by default.
    void WhenChannelReached(std::function<void(std::size_t reached)> reached) { reached_ = std::move(reached); }

    // The sides the document's setting sets, worked out over the list on
    // first asking (or handed in by a front that worked it out itself).
    SideCount Count() const;
    void SetCount(SideCount count) { count_ = count; }
    bool AnySideRefused() const { return Count().refused > 0; }

    // The plan of the list with the document's IF, worked out once on
    // first asking and then shared; or handed in by a front that worked it
    // out a part at a time.
    const std::shared_ptr<const Plan>& PlanResult() const;
    void SetPlan(std::shared_ptr<const Plan> plan) { plan_ = std::move(plan); }
    bool Planned() const { return plan_ != nullptr; }

private:
    SharedList list_;
    Settings settings_;
    mutable std::optional<SideCount> count_;
    mutable std::shared_ptr<const Plan> plan_;
    std::function<void(std::size_t)> reached_;
};

// A list read from its bytes into a document; or a sheet's list copied
// into one, for a front that holds its sheet as SheetData.
SheetDocument DocumentOf(std::string_view bytes, const Settings& settings);
SheetDocument DocumentOf(const SheetData& data);

} // namespace vexlo::sheets
