// SPDX-License-Identifier: MIT
//
// A sheet and a plan written from the document, a bounded piece at a time,
// in text, CSV and HTML: one file per format (TextWriter.cpp,
// CsvWriter.cpp, SheetHtml.cpp). The JSON, which needs Qt Core, is beside
// them in files/.
#pragma once

#include "Formats.h"
#include "SheetDocument.h"

#include <string>
#include <vector>

namespace vexlo::sheets {

// How the text and the HTML write for people: in the language this thread
// speaks, with numbers in this format. The full stop unless a front passes
// the user's (the command line's LC_NUMERIC, the desktop's FormatSettings).
// CSV and JSON are data, in English with the full stop always.
struct HumanOptions {
    TFormatSettings numbers = FullStopFormat();
};

// The text table for a terminal; the plan's table first, then at most
// kRefusedShown of the sides each setting refuses. Each is called as a
// function, with the options before the sink or without them.
struct SheetTextWriter {
    void operator()(const SheetDocument& document, const Sink& sink) const { (*this)(document, HumanOptions{}, sink); }
    void operator()(const SheetDocument& document, const HumanOptions& options, const Sink& sink) const;
};
inline constexpr SheetTextWriter WriteSheetText{};
struct PlanTextWriter {
    void operator()(const Plan& plan, const std::string& source, const Sink& sink) const
    {
        (*this)(plan, source, HumanOptions{}, sink);
    }
    void operator()(const Plan& plan, const std::string& source, const HumanOptions& options, const Sink& sink) const;
};
inline constexpr PlanTextWriter WritePlanText{};
inline constexpr std::size_t kRefusedShown = 20;

// CSV for a spreadsheet: every side, and every refused side of the plan.
void WriteSheetCsv(const SheetDocument& document, const Sink& sink);
void WritePlanCsv(const Plan& plan, const Sink& sink);

// The HTML sheet to print, with the plan's lines under its title.
struct SheetHtmlWriter {
    void operator()(const SheetDocument& document, const Sink& sink) const { (*this)(document, HumanOptions{}, sink); }
    void operator()(const SheetDocument& document, const HumanOptions& options, const Sink& sink) const;
};
inline constexpr SheetHtmlWriter WriteSheetHtml{};

// "99,980": a count as the plan's text says it, thousands apart.
std::string Grouped(std::size_t n);

// The sides one setting of a plan refuses, as people read them: a heading,
// the first kRefusedShown sides, "line 2, Name, TX: why", and for the rest
// "and 99,980 more; --format csv or json lists them all". The plan's text,
// the desktop's plan bar and the page all list refused sides so; CSV and
// JSON list every one. terminal: names escaped for a terminal.
struct RefusedListing {
    std::string heading;            // "Refused at 5 kHz, oscillator above, crystal 5.12MHz:"
    std::vector<std::string> sides; // no more than kRefusedShown
    std::string more;               // empty where every side is listed
};
// still: the heading for the setting the plan's headline names,
// "Still refused at ...:", as the plan bar and the page say it under it.
RefusedListing RefusedListingOf(const Plan& plan, std::size_t setting, bool still = false, bool terminal = false,
                                const TFormatSettings& numbers = FullStopFormat());

// What a writer wrote, whole: for a front that keeps a short sheet in
// memory anyway.
template <typename Write, typename... Args>
std::string Written(Write write, const Args&... args)
{
    std::string out;
    write(args..., Sink([&out](std::string_view piece) { out += piece; }));
    return out;
}

} // namespace vexlo::sheets
