// SPDX-License-Identifier: MIT
#include "PlanJson.h"

#include "SheetJson.h"

#include "JsonReport.h"
#include "Words.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vexlo::sheets {

using namespace reports;

namespace {

// Builds a plan's JSON from the inside out: a row's settings, the full rows with their refusals,
// the lists that pick rows out, then a root object written as indented text. Setting makes the
// fields that tell one row from another, and PlanJson uses it for the full rows and for the best
// and unfittable lists, so the same settings read alike in each.
QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

QJsonArray Crystals(const PlanRow& row)
{
    QJsonArray crystals;
    for (const char* name : CrystalTexts(row.crystals))
        crystals.append(name);
    return crystals;
}

// The row's spacingIndex must lie within kSpacingItems, as it is used directly as a subscript.
QJsonObject Setting(const PlanRow& row)
{
    return {{"spacing_khz", kSpacingItems[static_cast<std::size_t>(row.spacingIndex)].text},
            {"oscillator", SideName(row.oscillatorIndex)},
            {"crystals", Crystals(row)}};
}

} // namespace

std::string PlanJson(const Plan& plan)
{
    QJsonArray rows;
    for (const PlanRow& row : plan.rows) {
        QJsonObject o = Setting(row);
        o[u"sides_set"] = static_cast<qint64>(row.approved);
        o[u"fittable"] = !row.crystals.empty();
        QJsonArray refused;
        for (const RefusedSide& side : row.refused)
            refused.append(QJsonObject{{"line", static_cast<qint64>(RefusedLine(plan, side))},
                                       {"name", Text(RefusedName(plan, side))},
                                       {"side", side.rx ? "RX" : "TX"},
                                       {"reason", Text(RefusedReason(row, side))}});
        o[u"refused"] = refused;
        rows.append(o);
    }
    QJsonArray best;
    for (const std::size_t i : plan.best)
        best.append(Setting(plan.rows[i]));
    QJsonArray unfittable;
    for (const std::size_t i : plan.unfittable)
        unfittable.append(Setting(plan.rows[i]));
    QJsonArray headline;
    for (const std::string& line : PlanHeadline(plan))
        headline.append(Text(line));
    QJsonArray errors;
    for (const lists::RowError& e : plan.list.errors)
        errors.append(QJsonObject{{"line", static_cast<qint64>(e.line)}, {"column", Text(e.column)}, {"message", Text(e.message)}});
    QJsonObject root{
        {"if_mhz", Text(MHzText(plan.list.settings.ifMHz, FullStopFormat()))},
        {"channels", static_cast<qint64>(plan.list.channels.size())},
        {"sides", static_cast<qint64>(plan.sides)},
        {"every_side", plan.everySide},
        {"best", best},
        {"unfittable", unfittable},
        {"headline", headline},
        {"settings", rows},
        {"encoding", Text(plan.list.encoding)},
        {"errors", errors},
    };
    if (const std::string note = ListNote(plan.list); !note.empty())
        root[u"list_note"] = Text(note);
    if (!plan.list.format.empty())
        root[u"format"] = Text(plan.list.format);
    if (!plan.list.leftOut.empty())
        root[u"left_out"] = LeftOutJson(plan.list.leftOut);
    return JsonText(root);
}

} // namespace vexlo::sheets
