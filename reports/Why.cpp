// SPDX-License-Identifier: MIT
#include "Why.h"

#include "Language.h"
#include "Words.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace vexlo::reports {

namespace {

using language::Fill;
using language::Tr;

// A report's line as a pane lays it out: a label and its value, or a value
// alone at the left edge (the headline).
struct Row {
    std::string label;
    std::string value;
    bool inColumn = true;
    bool board = false;
    bool operator==(const Row&) const = default;
};

std::vector<Row> Rows(const ReportLines& lines)
{
    std::vector<Row> rows{{.label = {}, .value = lines.headline, .inColumn = false}};
    for (const ReportRow& row : lines.rows)
        rows.push_back({.label = row.label, .value = row.value, .board = row.board});
    return rows;
}

// The board's picture in two rows, the A links above the N links.
std::vector<Row> BoardInTwoRows(std::vector<Row> rows)
{
    constexpr std::string_view kBetween = " | ";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t cut = rows[i].value.find(kBetween);
        if (!rows[i].board || cut == std::string::npos)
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
            text += row->label + std::string(labelWidth - TextWidth(row->label), ' ');
        text += row->value;
    }
    return text;
}

} // namespace

namespace {

// "TX not available: ...": the verdict and its explanation in one sentence.
std::string VerdictSentence(const Explanation& e, const std::string& explanation)
{
    if (e.question.rx)
        // TRANSLATORS: a verdict and, %1, why: the reason with its figures
        // and the nearest channels on a line of their own.
        return Fill(e.Approved() ? Tr("RX approved: %1") : Tr("RX not available: %1"), {explanation});
    return Fill(e.Approved() ? Tr("TX approved: %1") : Tr("TX not available: %1"), {explanation});
}

// The nearest channel's button: %1 the frequency, %2 its oscillator in MHz.
std::string NearestLabel(bool above, bool rx, const std::string& mhz, const std::string& oscillator)
{
    if (rx)
        // TRANSLATORS: a button that calculates the nearest working channel
        // again: %1 its frequency and, for RX, %2 its local oscillator in MHz.
        return Fill(above ? Tr("Nearest above: %1 MHz (oscillator %2 MHz)")
                          : Tr("Nearest below: %1 MHz (oscillator %2 MHz)"),
                    {mhz, oscillator});
    return Fill(above ? Tr("Nearest above: %1 MHz") : Tr("Nearest below: %1 MHz"), {mhz});
}

// Whether the other oscillator side would work, whole, for each side.
std::string OtherSideFact(bool above, bool works, bool thisSideWorks)
{
    // TRANSLATORS: whether the local oscillator on the other side of the RX
    // frequency would be approved; "either" where this side is refused too.
    if (works)
        return above ? Tr("Oscillator above the RX frequency: works") : Tr("Oscillator below the RX frequency: works");
    if (thisSideWorks)
        return above ? Tr("Oscillator above the RX frequency: does not work")
                     : Tr("Oscillator below the RX frequency: does not work");
    return above ? Tr("Oscillator above the RX frequency: does not work either")
                 : Tr("Oscillator below the RX frequency: does not work either");
}

} // namespace

Why WhyOf(const Explanation& e, const TFormatSettings& numbers)
{
    Why why;
    why.rx = e.question.rx;
    why.reason = VerdictSentence(e, ExplanationText(e, numbers));
    for (const auto& [above, suggestion] : {std::pair{false, &e.nearestBelow}, std::pair{true, &e.nearestAbove}}) {
        if (!*suggestion)
            continue;
        const std::string mhz = MHzText((*suggestion)->mhz, numbers);
        std::string label = NearestLabel(above, why.rx, mhz, MHzText((*suggestion)->oscillatorMHz, numbers));
        why.nearest.push_back({.mhz = mhz, .label = std::move(label)});
    }
    const std::string spacings = Joined(SpacingWords(e.workingSpacings, numbers), FigureListSeparator());
    // TRANSLATORS: the spacing items that approve this frequency, %1, in kHz.
    why.facts.push_back(spacings.empty() ? Tr("Spacings that work: none")
                                         : Fill(Tr("Spacings that work: %1 kHz"), {spacings}));
    if (e.otherSideWorks) {
        const bool above = OtherOscillatorSide(e.question.oscillatorIndex) == kOscillatorAbove;
        why.facts.push_back(OtherSideFact(above, *e.otherSideWorks, e.Approved()));
    }
    const std::string spacing = ItemText(kSpacingItems[e.question.spacingIndex].text, numbers);
    const std::string crystals = Joined(CrystalWords(e.supportingCrystals, numbers), FigureListSeparator());
    // TRANSLATORS: %1 the channel spacing in kHz, %2 the crystals (as the
    // form names them) that support it.
    why.facts.push_back(crystals.empty() ? Fill(Tr("Crystals for %1 kHz: none"), {spacing})
                                         : Fill(Tr("Crystals for %1 kHz: %2"), {spacing, crystals}));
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
    // Copies, so the caller's rx choice stays untouched. Decode and TextOf must receive the same
    // copy, or the figures and their labels would be for different directions.
    Settings tx = settings;
    tx.rx = false;
    Settings rx = settings;
    rx.rx = true;
    return {.tx = TextOf(Decode(store, tx), tx, numbers), .rx = TextOf(Decode(store, rx), rx, numbers)};
}

SharedBoardReading ReadBoardShared(const LinkStore& store, const Settings& settings, const TFormatSettings& numbers)
{
    Settings txSettings = settings;
    txSettings.rx = false;
    Settings rxSettings = settings;
    rxSettings.rx = true;
    const std::vector<Row> tx = BoardInTwoRows(Rows(LinesOf(Decode(store, txSettings), txSettings, numbers)));
    const std::vector<Row> rx = BoardInTwoRows(Rows(LinesOf(Decode(store, rxSettings), rxSettings, numbers)));
    const auto [txOwn, rxOwn] = std::mismatch(tx.begin(), tx.end(), rx.begin(), rx.end());
    std::size_t labelWidth = 0;
    for (const std::vector<Row>* rows : {&tx, &rx})
        for (const Row& row : *rows)
            labelWidth = std::max(labelWidth, TextWidth(row.label) + 2);
    return {.common = Lines(tx.begin(), txOwn, labelWidth),
            .tx = Lines(txOwn, tx.end(), labelWidth),
            .rx = Lines(rxOwn, rx.end(), labelWidth)};
}

} // namespace vexlo::reports
