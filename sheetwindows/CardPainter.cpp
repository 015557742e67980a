// SPDX-License-Identifier: MIT
#include "CardPainter.h"

#include "QtLanguage.h"
#include "SheetPages.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

namespace vexlo::sheetwindows {

namespace {

// The sheet's colours, as the HTML sheet has them.
const QColor kBlue(0x0b, 0x3d, 0x91);    // the link boxes
const QColor kRed(0xc0, 0x00, 0x00);     // a refused side's verdict and bar
const QColor kTint(0xfd, 0xe4, 0xe4);    // a refused side's ground
const QColor kApproved(0x88, 0x88, 0x88); // an approved side's bar

// A side's rows of figures beside its links or its reasons: the heading,
// the verdict, LO and N and A, and room for a reason of five lines.
constexpr int kSideLines = 5;
// The link boxes, their spacing and the gap between the A and the N links,
// in millimetres.
constexpr double kBox = 4.4;
constexpr double kBoxStep = 5.2;
constexpr double kGroupGap = 2.6;

QFont Font(double points, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    // Letters as typed, "off" not drawn with the ff ligature, so that the
    // page's text reads and searches as the sheet's words; and the Latin
    // words of a card drawn without the shaper, which is the most of a
    // page's time.
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

struct Painting {
    QPainter& painter;
    const PaperFonts& fonts;
};

// The sixteen links in board order, A5..A0 then N9..N0, each a box filled
// for a link ON (its store entry 0) with its name inside.
void DrawLinks(const Painting& p, const LinkStore& links, QPointF at)
{
    const double mm = p.fonts.mm;
    p.painter.setFont(p.fonts.small);
    p.painter.setPen(Qt::black);
    p.painter.drawText(at + QPointF(0, p.fonts.line * 0.8), QString::fromStdString(sheets::LinksCaptionText()));
    const double top = at.y() + p.fonts.line * 1.2;
    QPen ring(kBlue, 0.3 * mm);
    ring.setJoinStyle(Qt::MiterJoin);
    for (std::size_t k = 0; k < kBoardOrder.size(); ++k) {
        const double left = at.x() + static_cast<double>(k) * kBoxStep * mm +
                            (k >= static_cast<std::size_t>(kALinks) ? kGroupGap * mm : 0.0);
        const QRectF box(left, top, kBox * mm, kBox * mm);
        const int entry = kBoardOrder[k];
        const bool on = LinkIsOn(links, entry);
        if (on) {
            p.painter.fillRect(box, kBlue);
            p.painter.setPen(Qt::white);
        } else {
            const double inset = 0.15 * mm;
            p.painter.setPen(ring);
            p.painter.setBrush(Qt::NoBrush);
            p.painter.drawRect(box.adjusted(inset, inset, -inset, -inset));
            p.painter.setPen(kBlue);
        }
        p.painter.drawText(box.topLeft() + p.fonts.linkName[static_cast<std::size_t>(entry)],
                           QString::fromLatin1(LinkName(entry)));
    }
}

// A refused side's words in the room beside its figures, in a smaller
// font where the reason is long.
void DrawReasons(const Painting& p, const sheets::CardSide& side, const QRectF& room)
{
    QString words = ShownText(side.reason) + u'\n' + ShownText(side.nearest);
    if (!side.spacings.empty())
        words += u'\n' + QString::fromStdString(side.spacings);
    QFont font = p.fonts.body;
    constexpr int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    for (int shrink = 0; shrink < 3; ++shrink) {
        if (QFontMetricsF(font, p.painter.device()).boundingRect(room, flags, words).height() <= room.height())
            break;
        font.setPointSizeF(font.pointSizeF() * 0.85);
    }
    p.painter.setFont(font);
    p.painter.setPen(Qt::black);
    p.painter.drawText(room, flags, words);
}

void DrawSide(const Painting& p, const sheets::CardSide& side, const QRectF& row)
{
    const double mm = p.fonts.mm;
    const double line = p.fonts.line;
    if (!side.approved)
        p.painter.fillRect(row, kTint);
    p.painter.fillRect(QRectF(row.left(), row.top(), 1.2 * mm, row.height()), side.approved ? kApproved : kRed);
    const double left = row.left() + 3 * mm;
    double y = row.top() + 1.2 * mm + line * 0.8;
    const auto say = [&](const QFont& font, const QColor& colour, const std::string& text) {
        p.painter.setFont(font);
        p.painter.setPen(colour);
        p.painter.drawText(QPointF(left, y), QString::fromStdString(text));
        y += line;
    };
    say(p.fonts.body, Qt::black, side.heading);
    say(p.fonts.bold, side.approved ? Qt::black : kRed, side.verdict);
    if (!side.oscillator.empty())
        say(p.fonts.body, Qt::black, side.oscillator);
    if (!side.divider.empty())
        say(p.fonts.body, Qt::black, side.divider);
    const double right = row.left() + row.width() * 0.3;
    if (side.approved)
        DrawLinks(p, side.links, QPointF(right, row.top() + 1.2 * mm));
    else
        DrawReasons(p, side, QRectF(right, row.top() + 1.2 * mm, row.right() - right - 2 * mm,
                                    row.height() - 2.4 * mm));
}

} // namespace

PaperFonts::PaperFonts(QPaintDevice& device)
    : mm(device.logicalDpiY() / 25.4), body(Font(8.5)), bold(Font(8.5, true)), name(Font(11, true)),
      small(Font(6.5, true)), title(Font(14, true)),
      line(QFontMetricsF(body, &device).lineSpacing())
{
    // The name's row, then two sides, each its lines and a margin.
    cardHeight = QFontMetricsF(name, &device).lineSpacing() + 2 * mm + 2 * (kSideLines * line + 2.4 * mm);
    const QFontMetricsF names(small, &device);
    for (int entry = 0; entry < kLinkCount; ++entry) {
        const double width = names.horizontalAdvance(QString::fromLatin1(LinkName(entry)));
        linkName[static_cast<std::size_t>(entry)] =
            QPointF((kBox * mm - width) / 2, (kBox * mm + names.ascent() - names.descent()) / 2);
    }
}

void DrawCard(QPainter& painter, const PaperFonts& fonts, const sheets::Card& card, const QRectF& where)
{
    const Painting p{.painter = painter, .fonts = fonts};
    const double mm = fonts.mm;
    const double nameRow = QFontMetricsF(fonts.name, painter.device()).lineSpacing() + 2 * mm;
    const QRectF box(where.left(), where.top(), where.width(), fonts.cardHeight);
    const double inner = box.width() - 2 * mm;
    const QString name = QFontMetricsF(fonts.name, painter.device())
                             .elidedText(ShownText(card.name), Qt::ElideRight, inner * 0.8);
    painter.setFont(fonts.name);
    painter.setPen(Qt::black);
    const QPointF baseline(box.left() + 2 * mm, box.top() + 1 * mm + QFontMetricsF(fonts.name, painter.device()).ascent());
    painter.drawText(baseline, name);
    painter.setFont(fonts.small);
    painter.drawText(baseline + QPointF(QFontMetricsF(fonts.name, painter.device()).horizontalAdvance(name) + 2 * mm, 0),
                     // TRANSLATORS: beside a card's channel name: %1 is its line in the list.
                     language::QTr("line %1").arg(card.line));
    const double sideHeight = (box.height() - nameRow) / 2;
    const QRectF rx(box.left() + 1 * mm, box.top() + nameRow, box.width() - 2 * mm, sideHeight - 0.5 * mm);
    DrawSide(p, card.rx, rx);
    const QRectF tx = rx.translated(0, sideHeight);
    if (card.tx) {
        DrawSide(p, *card.tx, tx);
    } else {
        painter.setFont(fonts.body);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(tx.left() + 3 * mm, tx.top() + 1.2 * mm + fonts.line * 0.8),
                         QString::fromStdString(sheets::ReceiveOnlyText()));
    }
    painter.setPen(QPen(Qt::black, 0.25 * mm));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
}

} // namespace vexlo::sheetwindows
