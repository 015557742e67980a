// SPDX-License-Identifier: MIT
//
// The page's typed values (PageTypes.h) registered with embind, each as a
// plain object of its fields; web/core.d.ts gives TypeScript the same.
#include "PageTypes.h"

#include "Asked.h"

#include <emscripten/bind.h>

using namespace vexlo::web;

namespace vexlo::web {

// Copies the IF and the side even for a TX question, leaving it to the reader of the settings to
// pass over them. The casts check no range, so the page must send places of items that exist.
reports::Settings SettingsOf(const FormQuestion& asked)
{
    // The fields have to be named in the order Settings declares them, or this does not compile.
    reports::Settings settings{.spacing = static_cast<Spacing>(asked.spacing),
                               .ifMHz = asked.ifMHz,
                               .side = static_cast<OscillatorSide>(asked.side),
                               .crystal = std::nullopt,
                               .rx = asked.rx};
    // Place 0 is a real crystal, so only a negative number means none: the default -1 leaves the
    // optional empty, while 0 fills it with the first item.
    if (asked.crystal >= 0)
        settings.crystal = static_cast<Crystal>(asked.crystal);
    return settings;
}

// The question carries no crystal, so the optional stays empty. The pattern has no place in the
// settings and must be taken from the question itself.
reports::Settings SettingsOf(const BoardQuestion& asked)
{
    return {.spacing = static_cast<Spacing>(asked.spacing),
            .ifMHz = asked.ifMHz,
            .side = static_cast<OscillatorSide>(asked.side),
            .crystal = std::nullopt,
            .rx = asked.rx};
}

// The crystal is set whatever its number, with no test for a negative one as a form question has.
// A sheet question names no direction, so rx is fixed at false.
reports::Settings SettingsOf(const SheetQuestion& asked)
{
    return {.spacing = static_cast<Spacing>(asked.spacing),
            .ifMHz = asked.ifMHz,
            .side = static_cast<OscillatorSide>(asked.side),
            .crystal = static_cast<Crystal>(asked.crystal),
            .rx = false};
}

Setting PageSetting(const reports::Setting& setting)
{
    // A setting without a crystal comes out as place 0, the same as one with the first crystal, so
    // the page cannot tell the two apart.
    return {.spacing = IndexOf(setting.spacing),
            .side = IndexOf(setting.side),
            .crystal = setting.crystal ? IndexOf(*setting.crystal) : 0};
}

// Takes a plain val and looks its fields up by name, so these keys must match the page's spelling.
// The three texts pass on as typed, not yet read as numbers.
reports::Entries EntriesOf(const emscripten::val& asked)
{
    return {
        .tx = asked["tx"].as<std::string>(),
        .rx = asked["rx"].as<std::string>(),
        .ifText = asked["ifText"].as<std::string>(),
        .side = static_cast<OscillatorSide>(Index(asked, "side")),
        .spacing = static_cast<Spacing>(Index(asked, "spacing")),
    };
}

} // namespace vexlo::web

// Runs as the module starts, before the page can call in. Each quoted name is the property the
// page sees. Embind throws on an object that lacks a registered field, so a default such as
// crystal = -1 never stands in for one left out.
EMSCRIPTEN_BINDINGS(vexlo_types)
{
    emscripten::value_object<FormQuestion>("FormQuestion")
        .field("rx", &FormQuestion::rx)
        .field("mhz", &FormQuestion::mhz)
        .field("spacing", &FormQuestion::spacing)
        .field("ifMHz", &FormQuestion::ifMHz)
        .field("side", &FormQuestion::side)
        .field("crystal", &FormQuestion::crystal);
    emscripten::value_object<BoardQuestion>("BoardQuestion")
        .field("pattern", &BoardQuestion::pattern)
        .field("spacing", &BoardQuestion::spacing)
        .field("rx", &BoardQuestion::rx)
        .field("ifMHz", &BoardQuestion::ifMHz)
        .field("side", &BoardQuestion::side);
    // As a val, planned can hold either null or an array, but the property itself must be there.
    emscripten::value_object<SheetQuestion>("SheetQuestion")
        .field("list", &SheetQuestion::list)
        .field("spacing", &SheetQuestion::spacing)
        .field("ifMHz", &SheetQuestion::ifMHz)
        .field("side", &SheetQuestion::side)
        .field("crystal", &SheetQuestion::crystal)
        .field("planned", &SheetQuestion::planned);
    emscripten::value_object<PlanQuestion>("PlanQuestion")
        .field("list", &PlanQuestion::list)
        .field("ifMHz", &PlanQuestion::ifMHz);
    // Plan holds its best setting as a val so that it can be null; this registration is what lets
    // a Setting be turned into an object for it.
    emscripten::value_object<vexlo::web::Setting>("Setting")
        .field("spacing", &vexlo::web::Setting::spacing)
        .field("side", &vexlo::web::Setting::side)
        .field("crystal", &vexlo::web::Setting::crystal);
    emscripten::value_object<Cards>("Cards")
        .field("bytes", &Cards::bytes)
        .field("ends", &Cards::ends)
        .field("done", &Cards::done);
    emscripten::value_object<PlanRow>("PlanRow")
        .field("spacing", &PlanRow::spacing)
        .field("side", &PlanRow::side)
        .field("fittable", &PlanRow::fittable)
        .field("approved", &PlanRow::approved)
        .field("sides", &PlanRow::sides)
        .field("refused", &PlanRow::refused)
        .field("crystals", &PlanRow::crystals)
        .field("cells", &PlanRow::cells);
    emscripten::value_object<Plan>("Plan")
        .field("headline", &Plan::headline)
        .field("refusedHeading", &Plan::refusedHeading)
        .field("refused", &Plan::refused)
        .field("more", &Plan::more)
        .field("everySide", &Plan::everySide)
        .field("best", &Plan::best)
        .field("rows", &Plan::rows)
        .field("sheetLines", &Plan::sheetLines);
    emscripten::value_object<CatalogueEntry>("CatalogueEntry")
        .field("context", &CatalogueEntry::context)
        .field("source", &CatalogueEntry::source)
        .field("forms", &CatalogueEntry::forms);
}
