// SPDX-License-Identifier: MIT
#include "ListJobs.h"

#include "SpacingAdvisory.h"
#include "Terminal.h"
#include "Words.h"

#include <algorithm>

namespace vexlo::web {

namespace {

std::size_t Count(int count)
{
    return static_cast<std::size_t>(std::max(count, 1));
}

} // namespace

ListParts::ListParts(const val& asked) : bytes_(asked["list"].as<std::string>())
{
    size_ = static_cast<double>(bytes_.size());
    try {
        reader_.emplace(bytes_);
    } catch (const lists::NotAChannelList& e) {
        error_ = e.what();
    }
}

bool ListParts::Read(int bytes)
{
    if (!reader_)
        return false;
    try {
        if (reader_->Read(Count(bytes)))
            return true;
        list_ = reader_->Take();
    } catch (const lists::NotAChannelList& e) {
        error_ = e.what();
    }
    // The bytes are let go with the reader that looks into them.
    reader_.reset();
    bytes_ = std::string();
    return false;
}

double ListParts::Done() const
{
    // The list's own text, once decoded, may be longer or shorter than its
    // bytes: how far is told against the bytes.
    if (!reader_)
        return size_;
    return std::min(size_, size_ * static_cast<double>(reader_->Done()) / std::max<double>(1, reader_->Size()));
}

std::optional<lists::ChannelList> ListParts::Take()
{
    while (Read(static_cast<int>(std::min<std::size_t>(bytes_.size() + 1, 1 << 30))))
        ;
    return std::move(list_);
}

SheetJob::SheetJob(const val& asked) : list_(asked), settings_(SettingsOf(asked))
{
    settings_.crystalIndex = Index(asked, "crystal");
    const val planned = asked["planned"];
    if (planned.isArray())
        planned_ = emscripten::vecFromJSArray<std::string>(planned);
}

const sheets::SheetData* SheetJob::Data()
{
    if (!data_ && !Error()) {
        if (std::optional<lists::ChannelList> list = list_.Take())
            data_ = sheets::SheetOf(std::move(*list), settings_);
    }
    return data_ ? &*data_ : nullptr;
}

val SheetJob::About()
{
    val result = val::object();
    const sheets::SheetData* data = Data();
    if (!data) {
        result.set("error", *Error());
        return result;
    }
    result.set("channels", static_cast<double>(data->channels.size()));
    result.set("errors", static_cast<double>(data->errors.size()));
    result.set("summary", sheets::SheetSummary(*data));
    return result;
}

val SheetJob::Head()
{
    const sheets::SheetData* data = Data();
    return Bytes(data ? sheets::SheetHtmlHead(*data, {}) : std::string());
}

val SheetJob::Next(int count)
{
    std::string cards;
    if (const sheets::SheetData* data = Data()) {
        const std::size_t to = std::min(data->channels.size(), next_ + static_cast<std::size_t>(std::max(count, 0)));
        sheets::SheetHtmlCards(cards, *data, next_, to);
        next_ = to;
    }
    return Bytes(cards);
}

val SheetJob::Tail()
{
    const sheets::SheetData* data = Data();
    return Bytes(data ? sheets::SheetHtmlTail(*data) : std::string());
}

bool SheetJob::Plan(int count)
{
    const sheets::SheetData* data = Data();
    if (planned_ || !data || data->channels.empty())
        return false;
    if (!plan_)
        plan_.emplace(*data, data->settings.ifMHz);
    return plan_->Step(Count(count));
}

val SheetJob::PlannedHead()
{
    const sheets::SheetData* data = Data();
    if (!data)
        return Bytes(std::string());
    return Bytes(sheets::SheetHtmlHead(*data, planned_ ? *planned_
                                              : plan_  ? sheets::SheetPlanLines(plan_->Result())
                                              : data->channels.empty() ? sheets::SheetPlanLines(*data)
                                                                       : std::vector<std::string>{}));
}

val Sheet(const val& asked)
{
    SheetJob job(asked);
    val result = job.About();
    if (const sheets::SheetData* data = job.Data())
        result.set("bytes", Bytes(sheets::SheetHtml(*data)));
    return result;
}

PlanJob::PlanJob(const val& asked) : list_(asked), ifMHz_(Figure(asked, "ifMHz")) {}

sheets::PlanMaker* PlanJob::Maker()
{
    if (!maker_ && !list_.Error()) {
        if (std::optional<lists::ChannelList> list = list_.Take())
            maker_.emplace(sheets::SheetOf(std::move(*list), reports::Settings{.ifMHz = ifMHz_}), ifMHz_);
    }
    return maker_ ? &*maker_ : nullptr;
}

val PlanJob::About()
{
    val result = val::object();
    if (const sheets::PlanMaker* maker = Maker())
        result.set("total", static_cast<double>(maker->Total()));
    else
        result.set("error", *list_.Error());
    return result;
}

bool PlanJob::Step(int count)
{
    sheets::PlanMaker* maker = Maker();
    return maker && maker->Step(Count(count));
}

val PlanJob::Result() const
{
    const sheets::Plan& plan = maker_->Result();
    val result = val::object();
    // The page shows each line as text, a refused side's name amid the
    // plan's own words: a mark that could turn them is shown escaped.
    std::vector<std::string> headline = sheets::PlanHeadline(plan);
    for (std::string& line : headline)
        line = reports::HiddenMarksShown(line);
    result.set("headline", StringArray(headline));
    result.set("sheetLines", StringArray(sheets::SheetPlanLines(plan)));
    result.set("everySide", plan.everySide);
    val best = val::null();
    if (!plan.best.empty()) {
        const sheets::PlanRow& row = plan.rows[plan.best.front()];
        best = val::object();
        best.set("spacing", row.spacingIndex);
        best.set("side", row.oscillatorIndex);
        best.set("crystal", row.crystals.front());
    }
    result.set("best", best);
    val rows = val::array();
    for (const sheets::PlanRow& row : plan.rows) {
        val o = val::object();
        o.set("spacing", std::string(kSpacingItems[static_cast<std::size_t>(row.spacingIndex)].text));
        o.set("side", std::string(reports::SideName(row.oscillatorIndex)));
        o.set("approved", static_cast<double>(row.approved));
        o.set("sides", static_cast<double>(plan.sides));
        val crystals = val::array();
        for (const char* name : reports::CrystalTexts(row.crystals))
            crystals.call<void>("push", std::string(name));
        o.set("crystals", crystals);
        o.set("refused", static_cast<double>(row.refused.size()));
        rows.call<void>("push", o);
    }
    result.set("rows", rows);
    return result;
}

} // namespace vexlo::web
