// SPDX-License-Identifier: MIT
#include "SheetDocument.h"

#include "Language.h"
#include "ListText.h"
#include "Words.h"

namespace vexlo::sheets {

using namespace reports;
using language::Fill;
using language::FillCount;
using language::Tr;
using language::TrN;

namespace {

// n picks the singular or plural form, while its digits go in as text; CountLine and SummaryLine
// share this wording, also for a list of 0 channels.
std::string Channels(std::size_t n)
{
    return FillCount(TrN("%n channel", "%n channels", n), std::to_string(n));
}

// A row not read, in the words the front asked for: the sheet's own two
// sentences said whole, a front's own place (a file's name and a colon, as
// a compiler says where) kept as it is.
std::string Where(const RowErrorStyle& style, std::string_view line, std::string_view column, std::string_view message)
{
    // A style left at its defaults, kept only to compare against: it tells whether the front
    // changed the words around the line number.
    const RowErrorStyle plain;
    if (style.words == RowWords::StartingLine)
        // TRANSLATORS: as "line %1, %2: %3", starting a line of its own.
        return Fill(Tr("Line %1, %2: %3"), {line, column, message});
    // The views compare by content, so a front that passes Line with words of its own falls
    // through to the joining below and keeps them; only the default words may be replaced by the
    // translated sentence.
    if (style.words == RowWords::Line && style.line == plain.line && style.after == plain.after)
        // TRANSLATORS: a row of a list not read: %1 its line, %2 the column
        // (as the list's header names it), %3 what is wrong.
        return Fill(Tr("line %1, %2: %3"), {line, column, message});
    std::string text(style.line);
    text += line;
    text += style.after;
    text += column;
    text += ": ";
    text += message;
    return text;
}

// A null escape returns the text unchanged. The result is an owned string, which as a temporary
// argument lives until Where has returned, so Where can take it as a view.
std::string EscapedBy(Escaping escape, std::string_view text)
{
    return escape ? escape(text) : std::string(text);
}

} // namespace

// Says no more than the heading holds: without a count only the number of channels, even though
// sides may be refused.
std::string CountLine(const SheetHeading& heading)
{
    const std::size_t n = heading.channels;
    const std::string channels = std::to_string(n);
    if (!heading.count)
        return Channels(n);
    if (heading.count->refused == 0)
        return FillCount(TrN("%n channel: every side can be set", "%n channels: every side can be set", n), channels);
    // Two counts need two plural choices, so the part about sides is made first, its form chosen
    // by all sides and not by those refused, and then set into the sentence about channels: 2
    // refused of 17 over 9 channels gives "9 channels: 2 of 17 sides cannot be set".
    const std::size_t sides = heading.count->sides;
    // TRANSLATORS: %1 is the count of sides refused, %n of the sheet's sides.
    const std::string refused =
        FillCount(TrN("%1 of %n side cannot be set", "%1 of %n sides cannot be set", sides), std::to_string(sides),
                  {std::to_string(heading.count->refused)});
    // TRANSLATORS: %n is the sheet's count of channels, %1 "2 of 17 sides
    // cannot be set".
    return FillCount(TrN("%n channel: %1", "%n channels: %1", n), channels, {refused});
}

std::string SummaryLine(const SheetHeading& heading)
{
    std::string summary = Channels(heading.channels);
    if (heading.rowsNotRead != 0)
        // TRANSLATORS: %1 is "5 channels", %n the count of rows of the list
        // not read.
        summary = FillCount(TrN("%1, %n row not read", "%1, %n rows not read", heading.rowsNotRead),
                            std::to_string(heading.rowsNotRead), {summary});
    // Notes are joined without a stop of their own, since the one full stop is added at the end.
    for (const std::string& note : heading.notes)
        summary += "; " + note;
    return summary + ".";
}

std::vector<std::string> ReadingNotes(const lists::ChannelList& list)
{
    std::vector<std::string> notes;
    if (list.encodingGuessed)
        notes.push_back(lists::GuessedEncodingNote());
    // An empty note is dropped here, so that no front prints a bare "Note: " and SummaryLine adds
    // no stray "; ".
    if (std::string note = ListNote(list); !note.empty())
        notes.push_back(std::move(note));
    return notes;
}

std::string RowErrorText(const lists::RowError& error, const RowErrorStyle& style)
{
    return Where(style, std::to_string(error.line), EscapedBy(style.column, error.column),
                 EscapedBy(style.message, lists::SaidMessage(error)));
}

// A row that no crystal supports gives a setting without a crystal, so callers must test for one
// before using it.
Setting SettingOf(const PlanRow& row)
{
    Setting setting{.spacing = row.spacing, .side = row.side, .crystal = std::nullopt};
    if (!row.crystals.empty())
        setting.crystal = row.crystals.front();
    return setting;
}

Setting SettingOf(const Settings& settings)
{
    return {.spacing = settings.spacing, .side = settings.side, .crystal = settings.crystal};
}

// The name goes through the column's escaping because it stands in the column's place; the reason
// goes through the message's.
std::string LeftOutLine(const lists::LeftOut& channel, const RowErrorStyle& style)
{
    return Where(style, std::to_string(channel.line), EscapedBy(style.column, channel.name),
                 EscapedBy(style.message, LeftOutText(channel)));
}

PlanSummary SummaryOf(const Plan& plan, const TFormatSettings& numbers)
{
    PlanSummary summary{
        .channels = plan.list->channels.size(),
        .sides = plan.sides,
        .everySide = plan.everySide,
        .headline = SheetPlanLines(plan, numbers),
        .best = plan.best,
        .unfittable = plan.unfittable,
        .settings = {},
    };
    // One setting is added per row, in row order. The indices in best and unfittable are copied
    // from the plan unchanged, so skipping or sorting rows here would make them point at the wrong
    // settings.
    for (const PlanRow& row : plan.rows) {
        PlanSetting setting{
            .spacing = ItemText(SpacingText(row.spacing), numbers),
            .oscillator = SideName(row.side),
            .name = SettingName(row, numbers),
            .crystals = {},
            .fittable = !row.crystals.empty(),
            .sidesSet = row.approved,
            .refused = row.refused.size(),
            .setting = SettingOf(row),
        };
        setting.crystals = ItemTexts(CrystalTexts(row.crystals), numbers);
        summary.settings.push_back(std::move(setting));
    }
    return summary;
}

// Here side is a position in the row's refused list, not a channel number; either index out of
// range throws std::out_of_range. The words are copies, so they may outlive the plan.
RefusedWords RefusedAt(const Plan& plan, std::size_t setting, std::size_t side)
{
    const PlanRow& row = plan.rows.at(setting);
    const RefusedSide& refused = row.refused.at(side);
    return {
        .line = RefusedLine(plan, refused),
        .name = RefusedName(plan, refused),
        .rx = refused.rx,
        .reason = RefusedReasonSaid(plan, row, refused),
    };
}

// Takes a list that must not be null, as the other methods dereference it untested. Neither count
// nor plan is worked out yet.
SheetDocument::SheetDocument(SharedList list, const Settings& settings)
    : list_(std::move(list)), settings_(settings)
{
}

// Reads the count and the plan only as they stand and never starts either, so it stays quick on a
// long list. A front that wants them in the heading calls Count and PlanResult, or SetCount and
// SetPlan, first.
SheetHeading SheetDocument::Heading(const TFormatSettings& numbers) const
{
    SheetHeading heading{
        // TRANSLATORS: a sheet's title; Vexlo is the radio's name.
        .title = Tr("Vexlo link sheet"),
        .plan = {},
        .settings = SettingsText(settings_, numbers),
        .channels = list_->channels.size(),
        .rowsNotRead = list_->errors.size(),
        .count = count_,
        .notes = ReadingNotes(*list_),
    };
    // A list without channels has nothing to plan, and says so at once.
    if (list_->channels.empty())
        heading.plan = {NoChannels()};
    else if (plan_)
        heading.plan = SheetPlanLines(*plan_, numbers);
    return heading;
}

SheetSides SheetDocument::SidesAt(std::size_t channel, bool alternatives) const
{
    SheetSides sides = SidesOf(settings_, list_->channels.at(channel), alternatives);
    // Told after the work, as a number of channels and not an index: channel 0 reports 1, and the
    // last reports Cards(). The test is needed because calling an empty std::function throws.
    if (reached_)
        reached_(channel + 1);
    return sides;
}

Card SheetDocument::CardAt(std::size_t channel, const TFormatSettings& numbers) const
{
    Card card = CardOf(settings_, list_->channels.at(channel), numbers);
    if (reached_)
        reached_(channel + 1);
    return card;
}

SideCount SheetDocument::Count() const
{
    if (!count_) {
        SideCount count;
        for (const lists::Channel& channel : list_->channels) {
            // Only approval is read below, so the alternatives are not asked for.
            const SheetSides sides = SidesOf(settings_, channel, false);
            count.sides += sides.tx ? 2 : 1;
            // A channel with RX approved and TX refused adds 2 sides and 1 refused; a receive-only
            // one adds 1 side, and its missing TX is never counted as refused.
            count.refused += (sides.rx.Approved() ? 0 : 1) + (sides.tx && !sides.tx->Approved() ? 1 : 0);
        }
        // Stored only when the whole list is counted, so an exception on the way leaves no partial
        // count behind.
        count_ = count;
    }
    return *count_;
}

// Only the IF is taken from the settings, as a plan covers every spacing and side itself. The
// reference is to the document's own pointer, which SetPlan replaces; a caller that must keep this
// plan copies the pointer.
const std::shared_ptr<const Plan>& SheetDocument::PlanResult() const
{
    if (!plan_)
        plan_ = std::make_shared<const Plan>(PlanOf(list_, settings_.ifMHz));
    return plan_;
}

SheetDocument DocumentOf(std::string_view bytes, const Settings& settings)
{
    return SheetDocument(std::make_shared<const lists::ChannelList>(lists::ReadChannelList(bytes)), settings);
}

// Carries over these four members only; the new list's others, leftOut among them, keep their
// defaults. The channels are copied once here, and from then on the document and its plan share
// that copy.
SheetDocument DocumentOf(const SheetData& data)
{
    return SheetDocument(std::make_shared<const lists::ChannelList>(lists::ChannelList{
                             .channels = data.channels,
                             .errors = data.errors,
                             .encoding = data.encoding,
                             .encodingGuessed = data.encodingGuessed,
                         }),
                         data.settings);
}

} // namespace vexlo::sheets
