// SPDX-License-Identifier: MIT
//
// The page's typed values (PageTypes.h) registered with embind, each as a
// plain object of its fields; web/core.d.ts gives TypeScript the same.
#include "PageTypes.h"

#include <emscripten/bind.h>

using namespace vexlo::web;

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
    emscripten::value_object<Setting>("Setting")
        .field("spacing", &Setting::spacing)
        .field("side", &Setting::side)
        .field("crystal", &Setting::crystal);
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
