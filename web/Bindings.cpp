// SPDX-License-Identifier: MIT
//
// The calculator's C++ as the page sees it: a handful of functions taking and
// giving plain numbers, texts and objects. Every verdict, link, number text,
// reason and sheet the page shows comes through here from the same code the
// window and vexlo-links run; the page itself only shows and asks.
#include "AnswerNotes.h"
#include "Asked.h"
#include "Explanation.h"
#include "Language.h"
#include "LinkArithmetic.h"
#include "ListJobs.h"
#include "NumberTexts.h"
#include "ReportFields.h"
#include "SpacingAdvisory.h"
#include "Terminal.h"
#include "Why.h"
#include "Words.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <optional>

using emscripten::val;
using namespace vexlo;
using namespace vexlo::reports;
using namespace vexlo::web;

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
        array.call<void>("push", LinkIsOn(store, entry));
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

// The language the page's user reads: its table of sentences, as the page
// carries it, for every sentence the core says from now on (explanations,
// notes, sheets, plans). English, with no table, puts the source back.
void SetCatalogue(const std::string& code, const val& entries)
{
    std::vector<language::Entry> table;
    for (const CatalogueEntry& entry : emscripten::vecFromJSArray<CatalogueEntry>(entries))
        table.push_back({entry.context, entry.source, emscripten::vecFromJSArray<std::string>(entry.forms)});
    language::SetProgramCatalogue(code == "en" && table.empty() ? nullptr
                                                                : language::TableCatalogue(code, std::move(table)));
}

// Which of a sentence's forms a language takes for a count, for the page's
// own sentences with a count: the same table as the core's.
unsigned PluralFormOf(const std::string& code, double n)
{
    return language::PluralForm(code, static_cast<language::Count>(n < 0 ? -n : n));
}

// A text read as the window reads it: { value } or { error } with the
// error box's words, a mark in the text that could turn them around shown
// escaped (\u202e).
val ReadNumber(const std::string& text)
{
    val result = val::object();
    try {
        result.set("value", static_cast<double>(StrToFloat(text)));
    } catch (const EConvertError& e) {
        result.set("error", reports::HiddenMarksShown(SentenceText(e.Message())));
    }
    return result;
}

// A built-in text, stored with a full stop, as the user reads and types it:
// each full stop written as their decimal separator, as the window writes
// its entries' first texts and its items when it makes them.
std::string LocalNumberText(const std::string& stored)
{
    std::string text;
    for (const char c : stored) {
        if (c == '.')
            text += FormatSettings.DecimalSeparator;
        else
            text += c;
    }
    return text;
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


// Calculate TX or Calculate RX on figures already read: the window's own
// steps through the calculator state decide the verdict and the links, and
// the explanation is worked out beside them.
val Calculate(const FormQuestion& asked)
{
    const Settings settings = web::SettingsOf(asked);
    const double mhz = asked.mhz;
    CalculatorState& c = Calculator;
    if (settings.rx) {
        c.ApplyLocalOscillatorRule(mhz, settings.ifMHz, IndexOf(settings.side));
        c.RXfreq = TimesThousand(c.RXfreq);
    } else {
        c.TXfreq = TimesThousand(mhz);
    }
    c.Item1 = IndexOf(settings.spacing);
    c.Spacing = reports::SpacingKHz(settings.spacing);
    c.FromTX = !settings.rx;
    const bool approved = c.CheckIfPossible() && c.SplitDivider();

    const Explanation e = Explain(Question(settings, mhz));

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

// Links as the page gives them: sixteen '1' (ON) or '0' in board order.
LinkStore StoreOf(const std::string& pattern)
{
    LinkStore store{};
    for (std::size_t k = 0; k < kBoardOrder.size() && k < pattern.size(); ++k)
        store[static_cast<std::size_t>(kBoardOrder[k])] = LinkEntry(pattern[k] == '1');
    return store;
}

// A board read back from its links, the pattern as StoreOf takes it.
val DecodeBoard(const BoardQuestion& asked)
{
    const Settings settings = web::SettingsOf(asked);
    const LinkStore store = StoreOf(asked.pattern);
    const Decoded d = reports::Decode(store, settings);
    const TFormatSettings& numbers = FormatSettings;
    val result = val::object();
    result.set("fields", Object(FieldsOf(d, settings, numbers)));
    result.set("text", TextOf(d, settings, numbers));
    // The board's picture as its two rows, A5..A0 and N9..N0, as the text
    // has them side by side, for a screen too narrow for one line.
    const std::string picture = LinkPicture(store);
    const std::size_t bar = picture.find(" | ");
    result.set("rows", StringArray({picture.substr(0, bar), picture.substr(bar + 3)}));
    return result;
}

const auto SideOf = [](bool rx) { return rx ? Side::Rx : Side::Tx; };

// The notes on the answer on show, asked as { answer: { rx, approved, links,
// entries: those it was worked out from }, now: the entries as they stand,
// ticks, reading: "Read a board" on, board and boardRx: the board as read
// and the side it was read for, where there are }. Each note is "" where
// it has nothing to say: the ticks say nothing while they are a board being
// read, and a board as read nothing to an answer with no links to make.
val AnswerNotes(const val& asked)
{
    const val answer = asked["answer"];
    const Answered answered{.side = SideOf(Flag(answer, "rx")), .entries = EntriesOf(answer["entries"])};
    const LinkStore links = StoreOf(answer["links"].as<std::string>());
    const TFormatSettings& numbers = FormatSettings;
    val result = val::object();
    result.set("workedOutFor", WorkedOutFor(answered, numbers));
    result.set("entries", EntriesChanged(answered, EntriesOf(asked["now"]), numbers)
                              ? EntriesChangedNote(answered.side) : std::string());
    result.set("ticks", Flag(asked, "reading") ? std::string()
                                               : TicksChangedNote(links, StoreOf(asked["ticks"].as<std::string>())));
    const val board = asked["board"];
    const bool fromBoard = Flag(answer, "approved") && !board.isUndefined();
    result.set("fromBoard", fromBoard ? FromBoardText(ChangesFrom(StoreOf(board.as<std::string>()), links))
                                      : std::string());
    const val boardRx = asked["boardRx"];
    result.set("boardSide", fromBoard && !boardRx.isUndefined()
                                ? BoardSideNote(SideOf(boardRx.as<bool>()), answered.side) : std::string());
    result.set("readTicks", ReadTicksAsBoardText());
    return result;
}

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
    emscripten::function("setCatalogue", &SetCatalogue);
    emscripten::function("pluralForm", &PluralFormOf);
    emscripten::function("readNumber", &ReadNumber);
    emscripten::function("localNumberText", &LocalNumberText);
    emscripten::function("writeNumber", &WriteNumber);
    emscripten::function("localOscillator", &LocalOscillatorMHz);
    emscripten::function("spacingSupported", &SpacingIsSupported);
    emscripten::function("calculate", &Calculate);
    emscripten::function("decode", &DecodeBoard);
    emscripten::function("answerNotes", &AnswerNotes);
    emscripten::function("sheet", &Sheet);
    emscripten::class_<SheetJob>("SheetJob")
        .constructor<const SheetQuestion&>()
        .function("read", &SheetJob::Read)
        .function("readDone", &SheetJob::ReadDone)
        .function("readSize", &SheetJob::ReadSize)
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
        .constructor<const PlanQuestion&>()
        .function("read", &PlanJob::Read)
        .function("readDone", &PlanJob::ReadDone)
        .function("readSize", &PlanJob::ReadSize)
        .function("about", &PlanJob::About)
        .function("step", &PlanJob::Step)
        .function("done", &PlanJob::Done)
        .function("result", &PlanJob::Result);
    emscripten::function("spacingItems", +[] { return Texts(kSpacingItems); });
    emscripten::function("crystalItems", +[] { return Texts(kCrystalItems); });
    // The most bytes of list the core takes, and why a larger one is
    // refused: the page refuses such a file before it reads it.
    emscripten::function("listLimit", +[] {
        val limit = val::object();
        limit.set("bytes", static_cast<double>(lists::kMaxListBytes));
        limit.set("message", lists::TooManyBytes());
        return limit;
    });
}
