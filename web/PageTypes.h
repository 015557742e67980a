// SPDX-License-Identifier: MIT
//
// What the page asks the core and what it is answered, as typed values:
// embind hands each over as a plain object with exactly these fields
// (Types.cpp registers them, web/core.d.ts says the same for TypeScript),
// rather than the core looking fields up by name.
#pragma once

#include "AnswerNotes.h"
#include "Settings.h"

#include <emscripten/val.h>

#include <string>

namespace vexlo::web {

// Calculate TX or Calculate RX on figures already read. crystal < 0: none
// chosen. A TX question's IF and side are not looked at.
struct FormQuestion {
    bool rx = false;
    double mhz = 0;
    int spacing = 0;
    double ifMHz = 0;
    int side = 0;
    int crystal = -1;
};

// A board read back from its links: pattern, sixteen '1' (ON) or '0' in
// board order, A5..A0 then N9..N0. A TX board's IF and side are not looked at.
struct BoardQuestion {
    std::string pattern;
    int spacing = 0;
    bool rx = false;
    double ifMHz = 0;
    int side = 0;
};

// A channel list's sheet: the list's bytes and the form's choices;
// planned: the heading's lines (string[]) where the page has planned this
// list with this IF already, else null.
struct SheetQuestion {
    std::string list;
    int spacing = 0;
    double ifMHz = 0;
    int side = 0;
    int crystal = 0;
    emscripten::val planned = emscripten::val::null();
};

// A channel list's plan with the IF given.
struct PlanQuestion {
    std::string list;
    double ifMHz = 0;
};

// A spacing, an oscillator side and a crystal, by their items' places in
// the form, as "Use this setting" clicks them in.
struct Setting {
    int spacing = 0;
    int side = 0;
    int crystal = 0;
};

// The cards of some more channels of a sheet: their bytes, one after
// another, and where each card ends in them, so that the page takes in as
// many cards as it likes without looking into them; done: the channels
// worked out so far.
struct Cards {
    emscripten::val bytes = emscripten::val::null(); // Uint8Array
    emscripten::val ends = emscripten::val::null();  // Uint32Array, a card's end each
    double done = 0;
};

// One spacing and side of a plan's table, as data and as the core words
// its cells.
struct PlanRow {
    int spacing = 0;
    int side = 0;
    bool fittable = false;   // some crystal supports the spacing
    double approved = 0;     // the sides it sets
    double sides = 0;        // of all the list's sides
    double refused = 0;
    emscripten::val crystals = emscripten::val::null(); // string[]: those that support the spacing
    emscripten::val cells = emscripten::val::null();    // string[]: the table's cells, in its columns' order
};

// A list's plan as the page shows it: the headline (as the sheet carries it
// under its title), the first sides the best setting leaves refused with a
// line for the rest, the setting to use, and every row.
struct Plan {
    emscripten::val headline = emscripten::val::null();   // string[]
    std::string refusedHeading; // "Still refused:", or "" where none is
    emscripten::val refused = emscripten::val::null();    // string[]: the first of them
    std::string more;           // "and 3,990 more sides", or ""
    bool everySide = false;
    emscripten::val best = emscripten::val::null();       // Setting, or null where there is no channel
    emscripten::val rows = emscripten::val::null();       // PlanRow[]
    emscripten::val sheetLines = emscripten::val::null(); // string[]: what a sheet of the list puts under its title
};

// The page's items as the core's typed setting, and back: the one place
// the page's plain numbers meet the spacing, side and crystal. A form
// question's crystal below 0 is none chosen.
reports::Settings SettingsOf(const FormQuestion& asked);
reports::Settings SettingsOf(const BoardQuestion& asked);
reports::Settings SettingsOf(const SheetQuestion& asked);
Setting PageSetting(const reports::Setting& setting);
// The form's entries as the page gives them: { tx, rx, ifText, side, spacing }.
reports::Entries EntriesOf(const emscripten::val& asked);

// One sentence of the page's catalogue table (web/tools/catalogue.mjs):
// its context ("" for none), its English source (the singular where it has
// a count) and its forms in the language, one for a plain sentence.
struct CatalogueEntry {
    std::string context;
    std::string source;
    emscripten::val forms = emscripten::val::null(); // string[]
};

} // namespace vexlo::web
