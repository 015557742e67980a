// SPDX-License-Identifier: MIT
//
// One card of the printed sheet drawn with QPainter from its data, in
// sheets/SheetCards: the channel's name and line, then each side's heading,
// verdict, LO, N and A beside the sixteen link boxes, filled for the links
// ON, or a refused side in red with its reason, the nearest that work and
// the spacings that do. Every card has the same height, so that a sheet's
// pages are known before the first is drawn.
#pragma once

#include "SheetCards.h"

#include <array>

#include <QFont>
#include <QPointF>
#include <QRectF>

class QPaintDevice;
class QPainter;

namespace vexlo::sheetwindows {

// The fonts and measures of the printed sheet on one device, in its pixels.
struct PaperFonts {
    explicit PaperFonts(QPaintDevice& device);

    double mm;       // one millimetre
    QFont body;      // the figures
    QFont bold;      // the verdicts and headings
    QFont name;      // a card's channel name
    QFont small;     // "line 2", the link names and their caption
    QFont title;     // "Vexlo link sheet"
    double line;     // the body's line spacing
    double cardHeight;
    // Each link's name centred in its box, measured once: from the box's
    // top left to the name's baseline, by store entry.
    std::array<QPointF, kLinkCount> linkName;
};

// The card at the top of a rectangle of the page's width and the card's
// height.
void DrawCard(QPainter& painter, const PaperFonts& fonts, const sheets::Card& card, const QRectF& where);

} // namespace vexlo::sheetwindows
