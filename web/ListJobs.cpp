// SPDX-License-Identifier: MIT
#include "ListJobs.h"

#include "Language.h"
#include "NumberTexts.h"
#include "SheetDocument.h"
#include "SpacingAdvisory.h"
#include "Writers.h"
#include "Terminal.h"
#include "Words.h"

#include <algorithm>

namespace vexlo::web {

namespace {

// Zero or a negative count becomes 1, so every step asks for some work and a page that loops until
// it is told false still gets there: Count(0) and Count(-5) are 1, Count(200) is 200.
std::size_t Count(int count)
{
    return static_cast<std::size_t>(std::max(count, 1));
}

// The page's sheet and plan are for people: numbers with the separator of
// the page's language, as the form's numbers and the explanations have.
const TFormatSettings& PageNumbers()
{
    // The global settings by reference, so a separator set through SetDecimalSeparator applies to
    // whatever is formatted next.
    return FormatSettings;
}

} // namespace

// The reader looks into bytes_, which therefore has to stay unchanged while there is a reader.
// When the reader refuses the bytes at once, error_ holds the reason, there is no reader, and the
// first Read() gives false.
ListParts::ListParts(std::string bytes) : bytes_(std::move(bytes))
{
    size_ = static_cast<double>(bytes_.size());
    try {
        reader_.emplace(bytes_);
    } catch (const lists::NotAChannelList& e) {
        error_ = e.what();
    }
}

// True while there is more to read. False means finished or failed alike: the list is then in
// list_ or the reason in error_, and further calls do nothing.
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
    // Assigning a new string rather than calling clear(), which would usually keep the memory
    // allocated.
    bytes_ = std::string();
    return false;
}

double ListParts::Done() const
{
    // The list's own text, once decoded, may be longer or shorter than its
    // bytes: how far is told against the bytes.
    if (!reader_)
        return size_;
    // The share of the reader's own text that is read, scaled to bytes: with 1000 bytes decoded to
    // 520 units, 260 units read give 500. The 1 avoids dividing by zero for an empty text, and the
    // result never passes size_.
    return std::min(size_, size_ * static_cast<double>(reader_->Done()) / std::max<double>(1, reader_->Size()));
}

std::optional<lists::ChannelList> ListParts::Take()
{
    // Reads whatever the page's own Read() calls have left, usually in one go; the cap keeps the
    // size within an int. After a finished read this stops at once.
    while (Read(static_cast<int>(std::min<std::size_t>(bytes_.size() + 1, 1 << 30))))
        ;
    // The list is moved out, so it can be taken only once: Data() and Maker() keep what they make
    // of it and do not ask again.
    return std::move(list_);
}

SheetJob::SheetJob(const SheetQuestion& asked)
    : list_(asked.list),
      settings_(SettingsOf(asked))
{
    // Plan lines the page already has. Even an empty array counts as given, and then Plan() has
    // nothing to do.
    if (asked.planned.isArray())
        planned_ = emscripten::vecFromJSArray<std::string>(asked.planned);
}

// Made on first use, finishing any reading still to be done, and kept for later calls. Null when
// the list could not be read.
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
        // No data means that reading failed, so there is an error to show.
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
    // The empty braces are the plan lines: this head can be shown before any plan is worked out,
    // and PlannedHead() gives the one with them.
    return Bytes(data ? sheets::SheetHtmlHead(*data, {}, PageNumbers()) : std::string());
}

// Goes on from where the last call stopped: with 5 channels, three calls of Next(2) give done as
// 2, 4 and 5. Unlike Count(), a count of zero or less adds no cards.
Cards SheetJob::Next(int count)
{
    std::string cards;
    std::vector<std::uint32_t> ends;
    if (const sheets::SheetData* data = Data()) {
        const std::size_t to = std::min(data->channels.size(), next_ + static_cast<std::size_t>(std::max(count, 0)));
        for (; next_ < to; ++next_) {
            sheets::SheetHtmlCards(cards, *data, next_, next_ + 1, PageNumbers());
            // Where each card ends within this batch, counted in bytes: cards of 300 and 250 bytes
            // give 300 and 550.
            ends.push_back(static_cast<std::uint32_t>(cards.size()));
        }
    }
    return {
        .bytes = Bytes(cards),
        .ends = val::global("Uint32Array").new_(emscripten::typed_memory_view(ends.size(), ends.data())),
        .done = static_cast<double>(next_),
    };
}

val SheetJob::Tail()
{
    const sheets::SheetData* data = Data();
    return Bytes(data ? sheets::SheetHtmlTail(*data) : std::string());
}

// One step of the plan, true while more remain. The maker is created on the first call that needs
// it and keeps its place between calls.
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
    // The page's own lines come first, then those of the plan worked out here, then those for a
    // sheet without channels; a plan not yet begun gives none. Nothing here checks that the plan
    // is complete, so Plan() is to be called until it gives false.
    return Bytes(sheets::SheetHtmlHead(*data,
                                       planned_ ? *planned_
                                       : plan_  ? sheets::SheetPlanLines(plan_->Result(), PageNumbers())
                                       : data->channels.empty() ? sheets::SheetPlanLines(*data, PageNumbers())
                                                                : std::vector<std::string>{},
                                       PageNumbers()));
}

val Sheet(const SheetQuestion& asked)
{
    // The whole sheet in one call, through the same job: About() reads the list, and Data() then
    // gives the data already made.
    SheetJob job(asked);
    val result = job.About();
    if (const sheets::SheetData* data = job.Data())
        result.set("bytes", Bytes(sheets::SheetHtml(*data, PageNumbers())));
    return result;
}

PlanJob::PlanJob(const PlanQuestion& asked) : list_(asked.list), ifMHz_(asked.ifMHz) {}

// As SheetJob::Data(): the first call finishes the reading and makes the sheet the plan is worked
// out from, with only the IF set.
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
    // A list that could not be read gives false, which ends the page's loop; About() has the
    // reason.
    return maker && maker->Step(Count(count));
}

namespace {

// The sides and cells are placeholders: Result() fills them in, as they need the plan's summary.
web::PlanRow RowOf(const sheets::PlanSetting& setting)
{
    const web::Setting page = PageSetting(setting.setting);
    return {
        .spacing = page.spacing,
        .side = page.side,
        .fittable = setting.fittable,
        .approved = static_cast<double>(setting.sidesSet),
        .sides = 0,
        .refused = static_cast<double>(setting.refused),
        .crystals = StringArray(setting.crystals),
        .cells = val::null(),
    };
}

} // namespace

web::Plan PlanJob::Result() const
{
    // Unlike About() and Step(), this does not make the maker, so one of them must have succeeded
    // before.
    const sheets::Plan& plan = maker_->Result();
    const sheets::PlanSummary summary = sheets::SummaryOf(plan, PageNumbers());
    // The page shows each line as text, a refused side's name amid the
    // plan's own words: a mark that could turn them is shown escaped.
    std::vector<std::string> headline = summary.headline;
    for (std::string& line : headline)
        line = reports::HiddenMarksShown(line);
    // The sheetLines come from the summary itself, without the escaping done for the headline.
    web::Plan result{
        .headline = StringArray(headline),
        .refusedHeading = {},
        .refused = val::array(),
        .more = {},
        .everySide = summary.everySide,
        .best = val::null(),
        .rows = val::array(),
        .sheetLines = StringArray(summary.headline),
    };
    // With no best setting, best stays null and the refused list empty. Of several, the first is
    // taken. Its index serves both summary.settings and plan.rows, which must therefore keep the
    // same order.
    if (!summary.best.empty()) {
        const std::size_t best = summary.best.front();
        const sheets::PlanSetting& setting = summary.settings[best];
        result.best = val(PageSetting(setting.setting));
        // The refused sides in the sheets room's words, as the desktop's
        // plan bar lists them.
        if (!plan.rows[best].refused.empty()) {
            const sheets::RefusedListing listing = sheets::RefusedListingOf(plan, best, true, false, PageNumbers());
            result.refusedHeading = listing.heading;
            for (const std::string& side : listing.sides)
                result.refused.call<void>("push", reports::HiddenMarksShown(side));
            result.more = listing.more;
        }
    }
    for (std::size_t k = 0; k < summary.settings.size(); ++k) {
        const sheets::PlanSetting& setting = summary.settings[k];
        web::PlanRow row = RowOf(setting);
        row.sides = static_cast<double>(summary.sides);
        // The row's figures again as words for show: 3 sides set out of 8 read "3 of 8" in
        // English, and an empty crystal list reads "none supports it".
        row.cells = StringArray({setting.spacing + " kHz", reports::SideWords(plan.rows[k].side),
                                 language::Fill(language::TrC("sides set", "%1 of %2"),
                                                {std::to_string(setting.sidesSet), std::to_string(summary.sides)}),
                                 reports::Joined(setting.crystals, ", ", language::Tr("none supports it")),
                                 std::to_string(setting.refused)});
        result.rows.call<void>("push", val(row));
    }
    return result;
}

} // namespace vexlo::web
