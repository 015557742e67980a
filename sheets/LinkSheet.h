// SPDX-License-Identifier: MIT
//
// A link sheet: a channel list in, every channel's RX side and, where it
// transmits, its TX side out, exactly as `rx` and `tx` give them for the
// same numbers. Plain C++, so that every front end writes the same sheet.
// A sheet's numbers are always written with a full stop, whatever the
// user's own separator: it is a file, read by other programs and people.
#pragma once

#include "ChannelList.h"
#include "Settings.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo::sheets {

using reports::Settings;

// A list read once, shared by everything made from it and never changed:
// a sheet's document, its plan and the workers that count its sides.
using SharedList = std::shared_ptr<const lists::ChannelList>;

struct SheetData {
    Settings settings;
    std::vector<lists::Channel> channels;
    std::vector<lists::RowError> errors;
    std::string encoding = "UTF-8"; // the list's
    bool encodingGuessed = false;
    std::string format;                  // the export it was read as, if any
    std::vector<lists::LeftOut> leftOut; // its digital channels
};

// A channel's RX side and, where it transmits, its TX side. Worked out as
// each is written rather than kept, so that a long list is not held twice.
struct SheetSides {
    Explanation rx;
    std::optional<Explanation> tx;
};
SheetSides SidesOf(const Settings& settings, const lists::Channel& channel, bool alternatives = true);

// Reads a channel list with the settings to work it out by; or takes one
// read already.
SheetData BuildSheet(std::string_view list, const Settings& settings);
SheetData SheetOf(lists::ChannelList list, const Settings& settings);
// A sheet's list, moved into one to share.
SharedList ListOf(SheetData data);

// One line on what was read: "3 channels, 2 rows not read." with the
// encoding note where there is one.
std::string SheetSummary(const SheetData& data);

// Whether any side of any channel is refused.
bool AnySideRefused(const SheetData& data);

// The settings in one line, as the sheet's heading gives them, in the
// user's language with the numbers in the format given.
std::string SettingsText(const Settings& settings, const TFormatSettings& numbers = FullStopFormat());

// What the sheet says of the list's encoding: a note where it was guessed,
// otherwise nothing.
std::string EncodingNote(const SheetData& data);

// What the sheet says of the list's kind and the channels left out of it:
// "read as an RT Systems export; 2 digital channels left out", or nothing.
std::string ListNote(const SheetData& data);
std::string ListNote(const lists::ChannelList& list);
// A channel left out, as the sheet lists it: "left out: a digital channel (DMR)".
std::string LeftOutText(const lists::LeftOut& channel);

// The spacing advisory for the settings' crystal, which must be chosen.
const char* Advisory(const Settings& settings);

std::string SheetText(const SheetData& data);
std::string SheetCsv(const SheetData& data);
std::string SheetHtml(const SheetData& data, const TFormatSettings& numbers = FullStopFormat());

// The HTML sheet in three parts, which put together are SheetHtml: its
// head and heading, with the lines of the list's plan under its title
// (SheetPlanLines), the cards of channels [from, to) appended to out, and
// what follows the last card. A long sheet is written a part at a time, so
// that the page shows its first cards while the rest are worked out, and
// its heading once the plan is in. Numbers in the format given: the
// page's own.
std::string SheetHtmlHead(const SheetData& data, const std::vector<std::string>& planned,
                          const TFormatSettings& numbers = FullStopFormat());
void SheetHtmlCards(std::string& out, const SheetData& data, std::size_t from, std::size_t to,
                    const TFormatSettings& numbers = FullStopFormat());
std::string SheetHtmlTail(const SheetData& data);

} // namespace vexlo::sheets
