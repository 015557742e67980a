// SPDX-License-Identifier: MIT
#include "SheetDocument.h"

#include "ListText.h"
#include "Words.h"

namespace vexlo::sheets {

using namespace reports;

namespace {

std::string CountedAs(std::size_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string EscapedBy(Escaping escape, std::string_view text)
{
    return escape ? escape(text) : std::string(text);
}

} // namespace

std::string CountLine(const SheetHeading& heading)
{
    std::string line = CountedAs(heading.channels, "channel", "channels");
    if (heading.count)
        line += heading.count->refused == 0 ? std::string(": every side can be set")
                                            : ": " + std::to_string(heading.count->refused) + " of " +
                                                  std::to_string(heading.count->sides) + " sides cannot be set";
    return line;
}

std::string SummaryLine(const SheetHeading& heading)
{
    std::string summary = CountedAs(heading.channels, "channel", "channels");
    if (heading.rowsNotRead != 0)
        summary += ", " + CountedAs(heading.rowsNotRead, "row", "rows") + " not read";
    for (const std::string& note : heading.notes)
        summary += "; " + note;
    return summary + ".";
}

std::vector<std::string> ReadingNotes(const lists::ChannelList& list)
{
    std::vector<std::string> notes;
    if (list.encodingGuessed)
        notes.emplace_back(lists::kGuessedEncodingNote);
    if (std::string note = ListNote(list); !note.empty())
        notes.push_back(std::move(note));
    return notes;
}

std::string RowErrorText(const lists::RowError& error, const RowErrorStyle& style)
{
    std::string text(style.line);
    text += std::to_string(error.line);
    text += style.after;
    text += EscapedBy(style.column, error.column);
    text += ": ";
    text += EscapedBy(style.message, error.message);
    return text;
}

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

std::string LeftOutLine(const lists::LeftOut& channel, const RowErrorStyle& style)
{
    std::string text(style.line);
    text += std::to_string(channel.line);
    text += style.after;
    text += EscapedBy(style.column, channel.name);
    text += ": ";
    text += EscapedBy(style.message, LeftOutText(channel));
    return text;
}

PlanSummary SummaryOf(const Plan& plan)
{
    PlanSummary summary{
        .channels = plan.list->channels.size(),
        .sides = plan.sides,
        .everySide = plan.everySide,
        .headline = SheetPlanLines(plan),
        .best = plan.best,
        .unfittable = plan.unfittable,
        .settings = {},
    };
    for (const PlanRow& row : plan.rows) {
        PlanSetting setting{
            .spacing = SpacingText(row.spacing),
            .oscillator = SideName(row.side),
            .name = SettingName(row),
            .crystals = {},
            .fittable = !row.crystals.empty(),
            .sidesSet = row.approved,
            .refused = row.refused.size(),
            .setting = SettingOf(row),
        };
        for (const char* crystal : CrystalTexts(row.crystals))
            setting.crystals.emplace_back(crystal);
        summary.settings.push_back(std::move(setting));
    }
    return summary;
}

RefusedWords RefusedAt(const Plan& plan, std::size_t setting, std::size_t side)
{
    const PlanRow& row = plan.rows.at(setting);
    const RefusedSide& refused = row.refused.at(side);
    return {
        .line = RefusedLine(plan, refused),
        .name = RefusedName(plan, refused),
        .rx = refused.rx,
        .reason = RefusedReason(row, refused),
    };
}

SheetDocument::SheetDocument(SharedList list, const Settings& settings)
    : list_(std::move(list)), settings_(settings)
{
}

SheetHeading SheetDocument::Heading() const
{
    SheetHeading heading{
        .title = "Vexlo link sheet",
        .plan = {},
        .settings = SettingsText(settings_),
        .channels = list_->channels.size(),
        .rowsNotRead = list_->errors.size(),
        .count = count_,
        .notes = ReadingNotes(*list_),
    };
    // A list without channels has nothing to plan, and says so at once.
    if (list_->channels.empty())
        heading.plan = {kNoChannels};
    else if (plan_)
        heading.plan = SheetPlanLines(*plan_);
    return heading;
}

SheetSides SheetDocument::SidesAt(std::size_t channel, bool alternatives) const
{
    SheetSides sides = SidesOf(settings_, list_->channels.at(channel), alternatives);
    if (reached_)
        reached_(channel + 1);
    return sides;
}

Card SheetDocument::CardAt(std::size_t channel) const
{
    Card card = CardOf(settings_, list_->channels.at(channel));
    if (reached_)
        reached_(channel + 1);
    return card;
}

SideCount SheetDocument::Count() const
{
    if (!count_) {
        SideCount count;
        for (const lists::Channel& channel : list_->channels) {
            const SheetSides sides = SidesOf(settings_, channel, false);
            count.sides += sides.tx ? 2 : 1;
            count.refused += (sides.rx.Approved() ? 0 : 1) + (sides.tx && !sides.tx->Approved() ? 1 : 0);
        }
        count_ = count;
    }
    return *count_;
}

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
