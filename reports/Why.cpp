// SPDX-License-Identifier: MIT
#include "Why.h"

#include "Words.h"

#include <algorithm>
#include <sstream>
#include <string_view>
#include <utility>

namespace vexlo::reports {

namespace {

// A report's "  label   value" line as its label and value; a line without
// the indent (the headline) as a value alone, at the left edge.
struct Row {
    std::string label;
    std::string value;
    bool inColumn = true;
    bool operator==(const Row&) const = default;
};

std::vector<Row> Rows(const std::string& text)
{
    std::vector<Row> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  ", 0) != 0) {
            rows.push_back({.label = {}, .value = line, .inColumn = false});
            continue;
        }
        // Labels hold single spaces ("links ON"); two end them.
        const std::size_t end = line.find("  ", 2);
        const std::size_t value = line.find_first_not_of(' ', end);
        rows.push_back({.label = line.substr(2, end - 2),
                        .value = value == std::string::npos ? std::string() : line.substr(value)});
    }
    return rows;
}

// The board's picture in two rows, the A links above the N links.
std::vector<Row> BoardInTwoRows(std::vector<Row> rows)
{
    constexpr std::string_view kBetween = " | ";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t cut = rows[i].value.find(kBetween);
        if (rows[i].label != "board" || cut == std::string::npos)
            continue;
        Row nLinks{.label = {}, .value = rows[i].value.substr(cut + kBetween.size())};
        rows[i].value.resize(cut);
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(nLinks));
        break;
    }
    return rows;
}

std::string Lines(std::vector<Row>::const_iterator from, std::vector<Row>::const_iterator to, std::size_t labelWidth)
{
    std::string text;
    for (auto row = from; row != to; ++row) {
        if (!text.empty())
            text += '\n';
        if (row->inColumn)
            text += row->label + std::string(labelWidth - row->label.size(), ' ');
        text += row->value;
    }
    return text;
}

} // namespace

Why WhyOf(const Explanation& e, const TFormatSettings& numbers)
{
    Why why;
    why.rx = e.question.rx;
    why.reason = std::string(Verdict(e)) + ": " + ExplanationText(e, numbers);
    for (const auto& [where, suggestion] : {std::pair{"below", &e.nearestBelow}, std::pair{"above", &e.nearestAbove}}) {
        if (!*suggestion)
            continue;
        const std::string mhz = MHzText((*suggestion)->mhz, numbers);
        std::string label = std::string("Nearest ") + where + ": " + mhz + " MHz";
        if (why.rx)
            label += " (oscillator " + MHzText((*suggestion)->oscillatorMHz, numbers) + " MHz)";
        why.nearest.push_back({.mhz = mhz, .label = std::move(label)});
    }
    const std::string spacings = Joined(SpacingTexts(e.workingSpacings), ", ");
    why.facts.push_back("Spacings that work: " + (spacings.empty() ? std::string("none") : spacings + " kHz"));
    if (e.otherSideWorks) {
        // "either" only where this side is refused too.
        const char* fails = e.Approved() ? "does not work" : "does not work either";
        why.facts.push_back(std::string("Oscillator ") + SideName(OtherOscillatorSide(e.question.oscillatorIndex)) +
                            " the RX frequency: " + (*e.otherSideWorks ? "works" : fails));
    }
    why.facts.push_back(std::string("Crystals for ") + kSpacingItems[e.question.spacingIndex].text +
                        " kHz: " + Joined(CrystalTexts(e.supportingCrystals), ", ", "none"));
    return why;
}

Decoded Decode(const LinkStore& store, const Settings& settings)
{
    Decoded d;
    d.store = store;
    d.links = DecodeLinks(store, IndexOf(settings.spacing), settings.rx, settings.ifMHz, IndexOf(settings.side));
    return d;
}

BoardReading ReadBoard(const LinkStore& store, const Settings& settings, const TFormatSettings& numbers)
{
    Settings tx = settings;
    tx.rx = false;
    Settings rx = settings;
    rx.rx = true;
    return {.tx = TextOf(Decode(store, tx), tx, numbers), .rx = TextOf(Decode(store, rx), rx, numbers)};
}

SharedBoardReading ReadBoardShared(const LinkStore& store, const Settings& settings, const TFormatSettings& numbers)
{
    const BoardReading reading = ReadBoard(store, settings, numbers);
    const std::vector<Row> tx = BoardInTwoRows(Rows(reading.tx));
    const std::vector<Row> rx = BoardInTwoRows(Rows(reading.rx));
    const auto [txOwn, rxOwn] = std::mismatch(tx.begin(), tx.end(), rx.begin(), rx.end());
    std::size_t labelWidth = 0;
    for (const std::vector<Row>* rows : {&tx, &rx})
        for (const Row& row : *rows)
            labelWidth = std::max(labelWidth, row.label.size() + 2);
    return {.common = Lines(tx.begin(), txOwn, labelWidth),
            .tx = Lines(txOwn, tx.end(), labelWidth),
            .rx = Lines(rxOwn, rx.end(), labelWidth)};
}

} // namespace vexlo::reports
