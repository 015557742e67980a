// SPDX-License-Identifier: MIT
//
// A channel list's sheet and plan for the page, each a job worked a part at
// a time, so that the page (or its worker) answers between parts however
// long the list: first the list is read, some hundred kilobytes a part,
// then its cards or its plan are worked out. Bindings.cpp gives them to the
// page.
#pragma once

#include "Asked.h"
#include "PageTypes.h"
#include "ChannelList.h"
#include "LinkSheet.h"
#include "Plan.h"

#include <optional>
#include <string>
#include <vector>

namespace vexlo::web {

// A list read a part at a time: read(bytes) until it returns false, then
// the list, or why it is none. Holds the list's bytes while it reads them.
class ListParts {
public:
    explicit ListParts(std::string bytes);
    ListParts(const ListParts&) = delete;
    ListParts& operator=(const ListParts&) = delete;

    bool Read(int bytes);
    double Done() const;
    double Size() const { return size_; }
    // The list, read now where it is not read yet; nothing where it is none.
    std::optional<lists::ChannelList> Take();
    const std::optional<std::string>& Error() const { return error_; }

private:
    std::string bytes_;
    std::optional<lists::ChannelListReader> reader_;
    std::optional<lists::ChannelList> list_;
    std::optional<std::string> error_;
    double size_ = 0;
};

// A channel list's link sheet as vexlo-links writes it, a part at a time:
// asked a SheetQuestion. read(bytes)
// reads the list until it returns false; then head(), next(count) for the
// cards of the next channels, a piece a card, and tail() give the sheet's
// bytes in order.
// The heading's plan comes last, so that the first cards wait for nothing:
// plan(count) works out at most count more channels of it until it returns
// false, and plannedHead() is then the head the saved sheet begins with.
// planned: the heading's lines, where the page has planned this list with
// this IF already. A sheet's figures are always written with a full stop.
class SheetJob {
public:
    explicit SheetJob(const SheetQuestion& asked);

    bool Read(int bytes) { return list_.Read(bytes); }
    double ReadDone() const { return list_.Done(); }
    double ReadSize() const { return list_.Size(); }
    // { channels, errors, summary } or { error }, the list read first.
    val About();
    val Head();
    Cards Next(int count);
    double Done() const { return static_cast<double>(next_); }
    val Tail();
    bool Plan(int count);
    double Planned() const { return plan_ ? static_cast<double>(plan_->Done()) : 0; }
    double PlanTotal() const { return plan_ ? static_cast<double>(plan_->Total()) : 0; }
    val PlannedHead();

    // The sheet's data, or nothing where the list is none.
    const sheets::SheetData* Data();
    const std::optional<std::string>& Error() const { return list_.Error(); }

private:
    ListParts list_;
    reports::Settings settings_;
    std::optional<sheets::SheetData> data_;
    std::size_t next_ = 0;
    std::optional<sheets::PlanMaker> plan_;
    std::optional<std::vector<std::string>> planned_;
};

// The whole sheet in one call: { bytes, channels, errors, summary } or
// { error }.
val Sheet(const SheetQuestion& asked);

// A list's plan, a part at a time: asked a PlanQuestion. read(bytes)
// reads the list until it returns false; then step(count) works out at most
// count more channels of the spacing at hand, until it returns false, and
// result() gives the plan, with the sides its best setting leaves refused
// listed as the plan's text and the desktop's plan bar list them.
class PlanJob {
public:
    explicit PlanJob(const PlanQuestion& asked);

    bool Read(int bytes) { return list_.Read(bytes); }
    double ReadDone() const { return list_.Done(); }
    double ReadSize() const { return list_.Size(); }
    // { total } in channels over every spacing, or { error }, the list read
    // first.
    val About();
    bool Step(int count);
    double Done() const { return maker_ ? static_cast<double>(maker_->Done()) : 0; }
    web::Plan Result() const;

private:
    sheets::PlanMaker* Maker();

    ListParts list_;
    double ifMHz_ = 0;
    std::optional<sheets::PlanMaker> maker_;
};

} // namespace vexlo::web
