// SPDX-License-Identifier: MIT
//
// The calculator's C++ as the page sees it: a handful of functions taking and
// giving plain numbers, texts and objects. Every verdict, link, number text,
// reason and sheet the page shows comes through here from the same code the
// window and vexlo-links run; the page itself only shows and asks.
#include "Explanation.h"
#include "LinkArithmetic.h"
#include "LinkSheet.h"
#include "NumberTexts.h"
#include "Plan.h"
#include "ReportFields.h"
#include "SpacingAdvisory.h"
#include "Why.h"
#include "Words.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <optional>

using emscripten::val;
using namespace vexlo;
using namespace vexlo::reports;

namespace {

val Value(const FieldValue& value)
{
    struct {
        val operator()(std::monostate) const { return val::null(); }
        val operator()(bool b) const { return val(b); }
        val operator()(std::int64_t n) const { return val(static_cast<double>(n)); }
        val operator()(const std::string& text) const { return val(text); }
        val operator()(const std::vector<std::string>& texts) const
        {
            val array = val::array();
            for (const std::string& text : texts)
                array.call<void>("push", text);
            return array;
        }
    } visitor;
    return std::visit(visitor, value);
}

val Object(const std::vector<Field>& fields)
{
    val o = val::object();
    for (const Field& field : fields)
        o.set(field.key, Value(field.value));
    return o;
}

// The sixteen links in board order, A5..A0 then N9..N0, true for ON.
val Board(const LinkStore& store)
{
    val array = val::array();
    for (int entry : kBoardOrder)
        array.call<void>("push", store[static_cast<std::size_t>(entry)] == 0);
    return array;
}

val StringArray(const std::vector<std::string>& texts)
{
    val array = val::array();
    for (const std::string& text : texts)
        array.call<void>("push", text);
    return array;
}

// The explanation pane's words: { reason, nearest: [{ mhz, label }], facts }.
val WhyValue(const Why& why)
{
    val nearest = val::array();
    for (const NearestChannel& channel : why.nearest) {
        val button = val::object();
        button.set("mhz", channel.mhz);
        button.set("label", channel.label);
        nearest.call<void>("push", button);
    }
    val o = val::object();
    o.set("reason", why.reason);
    o.set("nearest", nearest);
    o.set("facts", StringArray(why.facts));
    return o;
}

// The user's regional settings, as the browser's language gives them.
void SetDecimalSeparator(const std::string& separator)
{
    FormatSettings.DecimalSeparator = separator;
}

// A text read as the window reads it: { value } or { error } with the
// error box's words.
val ReadNumber(const std::string& text)
{
    val result = val::object();
    try {
        result.set("value", static_cast<double>(StrToFloat(text)));
    } catch (const EConvertError& e) {
        result.set("error", SentenceText(e.Message()));
    }
    return result;
}

std::string WriteNumber(double value)
{
    return FloatToStr(value);
}

// The local oscillator as "LocalOsc freq" shows it, without the unit.
double LocalOscillatorMHz(double rx, double ifMHz, int side)
{
    return LocalOscillator(rx, ifMHz, side);
}

bool SpacingIsSupported(int crystal, int spacing)
{
    return SpacingSupported(crystal, spacing);
}

// The page asks in named fields, one object a call, the same for every
// call; a field a command does not use may be left out.
double Figure(const val& question, const char* key, double otherwise = 0)
{
    const val value = question[key];
    return value.isUndefined() ? otherwise : value.as<double>();
}

int Index(const val& question, const char* key, int otherwise = 0)
{
    const val value = question[key];
    return value.isUndefined() ? otherwise : value.as<int>();
}

bool Flag(const val& question, const char* key)
{
    const val value = question[key];
    return !value.isUndefined() && value.as<bool>();
}

Settings SettingsOf(const val& question)
{
    return {
        .spacingIndex = Index(question, "spacing"),
        .ifMHz = Figure(question, "ifMHz"),
        .oscillatorIndex = Index(question, "side"),
        .rx = Flag(question, "rx"),
    };
}

// Calculate TX or Calculate RX on figures already read, asked as
// { rx, mhz, spacing, ifMHz, side, crystal }: the window's own steps
// through the calculator state decide the verdict and the links, and the
// explanation is worked out beside them. crystal < 0: none chosen.
val Calculate(const val& asked)
{
    const Settings settings = SettingsOf(asked);
    const double mhz = Figure(asked, "mhz");
    const int crystal = Index(asked, "crystal", -1);
    CalculatorState& c = Calculator;
    if (settings.rx) {
        c.ApplyLocalOscillatorRule(mhz, settings.ifMHz, settings.oscillatorIndex);
        c.RXfreq = TimesThousand(c.RXfreq);
    } else {
        c.TXfreq = TimesThousand(mhz);
    }
    c.Item1 = settings.spacingIndex;
    c.Spacing = kSpacingItems[static_cast<std::size_t>(settings.spacingIndex)].kHz;
    c.FromTX = !settings.rx;
    const bool approved = c.CheckIfPossible() && c.SplitDivider();

    LinkQuestion question = Question(settings, mhz);
    if (crystal >= 0)
        question.crystalIndex = crystal;
    const Explanation e = Explain(question);

    // The user's separator, as the window writes numbers.
    const TFormatSettings& numbers = FormatSettings;
    val result = val::object();
    result.set("fields", Object(FieldsOf(e, numbers)));
    result.set("approved", approved);
    result.set("board", approved ? Board(c.Storage) : Board(LinkStore{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    result.set("explanation", ExplanationText(e, numbers));
    result.set("why", WhyValue(WhyOf(e, numbers)));
    return result;
}

// A board read back from its links, asked as { pattern, spacing, rx, ifMHz,
// side } with the pattern sixteen '1' (ON) or '0' in board order.
val DecodeBoard(const val& asked)
{
    const Settings settings = SettingsOf(asked);
    const std::string pattern = asked["pattern"].as<std::string>();
    LinkStore store{};
    for (std::size_t k = 0; k < kBoardOrder.size() && k < pattern.size(); ++k)
        store[static_cast<std::size_t>(kBoardOrder[k])] = pattern[k] == '1' ? 0 : 1;
    const Decoded d = reports::Decode(store, settings);
    const TFormatSettings& numbers = FormatSettings;
    val result = val::object();
    result.set("fields", Object(FieldsOf(d, settings, numbers)));
    result.set("text", TextOf(d, settings, numbers));
    return result;
}

// Bytes for the page, so that a name that is not UTF-8 is saved as it came.
val Bytes(const std::string& text)
{
    const auto bytes = reinterpret_cast<const unsigned char*>(text.data());
    return val::global("Uint8Array").new_(emscripten::typed_memory_view(text.size(), bytes));
}

// A channel list's link sheet as vexlo-links writes it, a part at a time:
// asked as { list, spacing, ifMHz, side, crystal, planned? }, the list is
// read at once; then head(), next(count) for the cards of the next
// channels, and tail() give the sheet's bytes in order. The heading's plan
// comes last, so that the first cards wait for nothing: plan(count) works
// out at most count more channels of it until it returns false, and
// plannedHead() is then the head the saved sheet begins with. A sheet's
// figures are always written with a full stop.
class SheetJob {
public:
    explicit SheetJob(const val& asked)
    {
        Settings settings = SettingsOf(asked);
        settings.crystalIndex = Index(asked, "crystal");
        try {
            data_ = sheets::BuildSheet(asked["list"].as<std::string>(), settings);
        } catch (const lists::NotAChannelList& e) {
            error_ = e.what();
        }
        // The heading's lines, where the page has planned this list with
        // this IF already (a PlanJob's sheetLines): not worked out again.
        const val planned = asked["planned"];
        if (planned.isArray())
            planned_ = emscripten::vecFromJSArray<std::string>(planned);
    }

    // { channels, errors, summary } or { error }.
    val About() const
    {
        val result = val::object();
        if (error_) {
            result.set("error", *error_);
            return result;
        }
        result.set("channels", static_cast<double>(data_.channels.size()));
        result.set("errors", static_cast<double>(data_.errors.size()));
        result.set("summary", sheets::SheetSummary(data_));
        return result;
    }

    val Head() const { return Bytes(sheets::SheetHtmlHead(data_, {})); }

    bool Plan(int count)
    {
        if (planned_ || data_.channels.empty())
            return false;
        if (!plan_)
            plan_.emplace(data_, data_.settings.ifMHz);
        return plan_->Step(static_cast<std::size_t>(std::max(count, 1)));
    }

    double Planned() const { return plan_ ? static_cast<double>(plan_->Done()) : 0; }
    double PlanTotal() const { return static_cast<double>(kSpacingItems.size() * data_.channels.size()); }

    val PlannedHead() const
    {
        return Bytes(sheets::SheetHtmlHead(data_, planned_ ? *planned_
                                                  : plan_  ? sheets::SheetPlanLines(plan_->Result())
                                                           : std::vector<std::string>{}));
    }

    val Next(int count)
    {
        std::string cards;
        const std::size_t to = std::min(data_.channels.size(), next_ + static_cast<std::size_t>(std::max(count, 0)));
        sheets::SheetHtmlCards(cards, data_, next_, to);
        next_ = to;
        return Bytes(cards);
    }

    double Done() const { return static_cast<double>(next_); }

    val Tail() const { return Bytes(sheets::SheetHtmlTail(data_)); }

    const sheets::SheetData& Data() const { return data_; }
    const std::optional<std::string>& Error() const { return error_; }

private:
    sheets::SheetData data_;
    std::optional<std::string> error_;
    std::size_t next_ = 0;
    std::optional<sheets::PlanMaker> plan_;
    std::optional<std::vector<std::string>> planned_;
};

// The whole sheet in one call: { bytes, channels, errors, summary } or
// { error }.
val Sheet(const val& asked)
{
    const SheetJob job(asked);
    val result = job.About();
    if (!job.Error())
        result.set("bytes", Bytes(sheets::SheetHtml(job.Data())));
    return result;
}

// A list's plan, a part at a time: asked as { list, ifMHz }, the list is
// read at once; then step(count) works out at most count more channels of
// the spacing at hand, until it returns false, and result() gives the plan:
// { headline, sheetLines, everySide, best: { spacing, side, crystal } or
// null, rows: [{ spacing, side, approved, sides, crystals, refused }] }.
class PlanJob {
public:
    explicit PlanJob(const val& asked)
    {
        const double ifMHz = Figure(asked, "ifMHz");
        try {
            maker_.emplace(sheets::BuildSheet(asked["list"].as<std::string>(), Settings{.ifMHz = ifMHz}), ifMHz);
        } catch (const lists::NotAChannelList& e) {
            error_ = e.what();
        }
    }

    // { total } in channels over every spacing, or { error }.
    val About() const
    {
        val result = val::object();
        if (error_)
            result.set("error", *error_);
        else
            result.set("total", static_cast<double>(maker_->Total()));
        return result;
    }

    bool Step(int count) { return maker_ && maker_->Step(static_cast<std::size_t>(std::max(count, 1))); }

    double Done() const { return maker_ ? static_cast<double>(maker_->Done()) : 0; }

    val Result() const
    {
        const sheets::Plan& plan = maker_->Result();
        val result = val::object();
        result.set("headline", StringArray(sheets::PlanHeadline(plan)));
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
            o.set("side", std::string(SideName(row.oscillatorIndex)));
            o.set("approved", static_cast<double>(row.approved));
            o.set("sides", static_cast<double>(plan.sides));
            val crystals = val::array();
            for (const char* name : CrystalTexts(row.crystals))
                crystals.call<void>("push", std::string(name));
            o.set("crystals", crystals);
            o.set("refused", static_cast<double>(row.refused.size()));
            rows.call<void>("push", o);
        }
        result.set("rows", rows);
        return result;
    }

private:
    std::optional<sheets::PlanMaker> maker_;
    std::optional<std::string> error_;
};

val Texts(const auto& items)
{
    val array = val::array();
    for (const auto& item : items)
        array.call<void>("push", std::string(item.text));
    return array;
}

} // namespace

EMSCRIPTEN_BINDINGS(vexlo)
{
    emscripten::function("setDecimalSeparator", &SetDecimalSeparator);
    emscripten::function("readNumber", &ReadNumber);
    emscripten::function("writeNumber", &WriteNumber);
    emscripten::function("localOscillator", &LocalOscillatorMHz);
    emscripten::function("spacingSupported", &SpacingIsSupported);
    emscripten::function("calculate", &Calculate);
    emscripten::function("decode", &DecodeBoard);
    emscripten::function("sheet", &Sheet);
    emscripten::class_<SheetJob>("SheetJob")
        .constructor<const val&>()
        .function("about", &SheetJob::About)
        .function("head", &SheetJob::Head)
        .function("next", &SheetJob::Next)
        .function("done", &SheetJob::Done)
        .function("tail", &SheetJob::Tail)
        .function("plan", &SheetJob::Plan)
        .function("planned", &SheetJob::Planned)
        .function("planTotal", &SheetJob::PlanTotal)
        .function("plannedHead", &SheetJob::PlannedHead);
    emscripten::class_<PlanJob>("PlanJob")
        .constructor<const val&>()
        .function("about", &PlanJob::About)
        .function("step", &PlanJob::Step)
        .function("done", &PlanJob::Done)
        .function("result", &PlanJob::Result);
    emscripten::function("spacingItems", +[] { return Texts(kSpacingItems); });
    emscripten::function("crystalItems", +[] { return Texts(kCrystalItems); });
}
