// SPDX-License-Identifier: MIT
#include "CardView.h"

#include "QtLanguage.h"
#include "SheetPages.h"

#include <QAbstractItemView>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <array>
#include <optional>
#include <unordered_map>
#include <utility>

namespace vexlo::sheetwindows {

using language::QTr;

namespace {

// Shows a sheet as a list whose rows are measured and painted by the same code. SheetModel maps
// row numbers to cards, a heading and errors, and makes a card anew on each request. CardDelegate
// sends both sizeHint and paint to Row, which picks a layout by kind; from there down, each
// function takes a painter that may be null, does the same sums either way and returns a height.
// Both calls must therefore use the same width and font, or text would wrap into more or fewer
// lines than the row has room for.
constexpr int kPad = 4;      // within a cell, as on the printed sheet
constexpr int kCardGap = 10; // above each card
constexpr int kBoxGap = 6;   // between the A and the N links
const QColor kBlue(0x0b, 0x3d, 0x91);
const QColor kRefusedTint(0xfd, 0xe4, 0xe4);
const QColor kRefusedText(0xc0, 0x00, 0x00);
const QColor kRule(0x80, 0x80, 0x80);

// A font with its measurements, which cost more to find than a card's
// answers: found once for all the cards, and each character's advance once.
struct Font {
    explicit Font(const QFont& f) : font(f), metrics(f)
    {
        // Filled in advance for the 128 ASCII codes, so that wrapping plain English text makes no
        // calls to the metrics.
        for (char16_t c = 0; c < ascii.size(); ++c)
            ascii[c] = metrics.horizontalAdvance(QChar(c));
    }
    int Advance(QChar c) const
    {
        if (c.unicode() < ascii.size())
            return ascii[c.unicode()];
        auto found = other.find(c.unicode());
        if (found == other.end())
            found = other.emplace(c.unicode(), metrics.horizontalAdvance(c)).first;
        return found->second;
    }

    QFont font;
    QFontMetrics metrics;
    std::array<int, 128> ascii{};
    // Mutable so that Advance can add to it through the const Fonts that are handed round. It has
    // no lock: FontsFor keeps a separate set for each thread.
    mutable std::unordered_map<char16_t, int> other;
};

struct Fonts {
    Font body, bold, title, small, smallBold;
};

// The printed sheet's sizes (9, 11 and 7 points), scaled to the view's own
// font; the last asked for is kept.
const Fonts& FontsFor(const QFont& base)
{
    // The reference returned from here lasts only until the same thread asks for a different font.
    static thread_local std::optional<std::pair<QFont, Fonts>> kept;
    if (!kept || kept->first != base) {
        const auto sized = [&](double points, bool bold) {
            QFont font = base;
            // With a 12 point base the title is 12 * 11 / 9, about 14.7 points.
            font.setPointSizeF(base.pointSizeF() * points / 9.0);
            font.setBold(bold);
            return Font(font);
        };
        // The arguments of emplace are built before it drops the old value, so without this two
        // sets of fonts would be held for a moment.
        kept.reset();
        kept.emplace(base, Fonts{sized(9, false), sized(9, true), sized(11, true), sized(7, false), sized(7, true)});
    }
    return kept->second;
}

// Text broken into lines at blanks to fit width, each line given to
// onLine(start, length). The breaks are the card's own, so that a card is
// as tall when drawn as when measured, and measuring is a sum of advances
// rather than a layout: a tenth of the font's average character is left
// spare for kerning.
template <typename OnLine>
int Wrap(const Font& font, const QString& text, int width, OnLine&& onLine)
{
    // Half an average character is held back: with a width of 100 and an average of 7, the room is
    // 97. The floor of 1 covers a width that has come out at zero or below.
    const int room = std::max(1, width - font.metrics.averageCharWidth() / 2);
    int lines = 0;
    qsizetype start = 0;
    while (start < text.size()) {
        int used = 0;
        qsizetype end = start;
        qsizetype lastBreak = -1;
        while (end < text.size()) {
            used += font.Advance(text[end]);
            // The first character of a line is taken even if it is wider than the room, so each
            // pass moves on and the loop ends.
            if (used > room && end > start)
                break;
            if (text[end] == u' ')
                lastBreak = end;
            ++end;
        }
        // With room for nine equal characters, "aaa bbb ccc" overflows at index 9; the last blank
        // is at 7, so the next line starts at 8. A word with no blank before the overflow is cut
        // where it stands.
        if (end < text.size() && lastBreak > start)
            end = lastBreak + 1; // the blank ends the line
        qsizetype length = end - start;
        // Blanks at the end are left out of what is drawn, but start still moves past them.
        while (length > 0 && text[start + length - 1] == u' ')
            --length;
        onLine(start, length);
        ++lines;
        start = end;
    }
    // Empty text gives no call to onLine yet counts as one line, so its paragraph keeps a line's
    // height.
    return std::max(lines, 1);
}

// Text wrapped into the room's width at its top, drawn where there is a
// painter; its height either way.
int Paragraph(QPainter* painter, const Font& font, const QString& text, QRect room, const QColor& colour = Qt::black)
{
    if (painter) {
        painter->setFont(font.font);
        painter->setPen(colour);
    }
    // Drawing text at a point sets its baseline there, so the first line sits an ascent below the
    // top. The room's height is not used, and callers pass 0.
    int y = room.y() + font.metrics.ascent();
    const int lines = Wrap(font, text, room.width(), [&](qsizetype start, qsizetype length) {
        if (painter)
            painter->drawText(QPoint(room.x(), y), text.mid(start, length));
        y += font.metrics.lineSpacing();
    });
    return lines * font.metrics.lineSpacing();
}

// The caption and the sixteen boxes, filled where the link is ON.
int Links(QPainter* painter, const Fonts& fonts, const LinkStore& links, QRect room)
{
    int y = room.y() + Paragraph(painter, fonts.smallBold, QString::fromStdString(sheets::LinksCaptionText()),
                                 room) + 2;
    const QFontMetrics& metrics = fonts.smallBold.metrics;
    const int width = metrics.horizontalAdvance(QStringLiteral("N0")) + 6;
    const int height = metrics.height() + 2;
    int x = room.x();
    for (std::size_t k = 0; k < kBoardOrder.size(); ++k) {
        if (k == static_cast<std::size_t>(kALinks))
            x += kBoxGap;
        const int entry = kBoardOrder[k];
        const bool on = LinkIsOn(links, entry);
        if (painter) {
            const QRect box(x, y, width, height);
            painter->setPen(kBlue);
            if (on)
                painter->fillRect(box, kBlue);
            else
                painter->drawRect(box.adjusted(0, 0, -1, -1));
            painter->setFont(on ? fonts.smallBold.font : fonts.small.font);
            painter->setPen(on ? Qt::white : Qt::black);
            painter->drawText(box, Qt::AlignCenter, QString::fromLatin1(LinkName(entry)));
        }
        x += width + 2;
    }
    return y + height - room.y();
}

// One side's row: its figures at the left, its links or why not at the
// right; drawn where there is a painter, measured either way.
int Side(QPainter* painter, const Fonts& fonts, const sheets::CardSide& side, QRect row)
{
    // In a row 600 wide the figures get 180, which leaves 172 for their text; the detail starts
    // 184 from the left and is 412 wide.
    const int left = row.width() * 3 / 10;
    const QRect figures(row.x() + kPad, row.y() + kPad, left - 2 * kPad, 0);
    const QRect detail(row.x() + left + kPad, row.y() + kPad, row.width() - left - 2 * kPad, 0);
    // The two columns run down separately from the same top, and the taller one sets the row's
    // height.
    const auto draw = [&](QPainter* p) {
        int y = figures.y();
        y += Paragraph(p, fonts.body, QString::fromStdString(side.heading), figures.translated(0, y - figures.y()));
        y += Paragraph(p, fonts.bold, QString::fromStdString(side.verdict), figures.translated(0, y - figures.y()),
                       side.approved ? Qt::black : kRefusedText);
        for (const std::string* line : {&side.oscillator, &side.divider})
            if (!line->empty())
                y += Paragraph(p, fonts.body, QString::fromStdString(*line), figures.translated(0, y - figures.y()));
        int right = detail.y();
        if (side.approved) {
            right += Links(p, fonts, side.links, detail);
        } else {
            for (const std::string* line : {&side.reason, &side.nearest, &side.spacings})
                if (!line->empty())
                    right += Paragraph(p, fonts.body, ShownText(*line), detail.translated(0, right - detail.y()));
        }
        return std::max(y, right) + kPad - row.y();
    };
    // Measured first even when painting: the tint needs the full height and must be down before
    // the text goes over it.
    const int height = draw(nullptr);
    if (painter) {
        const QRect cell(row.x(), row.y(), row.width(), height);
        if (!side.approved)
            painter->fillRect(cell, kRefusedTint);
        draw(painter);
        painter->setPen(kRule);
        // The bottom edge falls on the first pixel of whatever follows, so neighbouring cells
        // share one rule instead of showing two.
        painter->drawRect(cell.adjusted(0, 0, -1, 0));
        painter->drawLine(cell.x() + left, cell.y(), cell.x() + left, cell.bottom());
    }
    return height;
}

// A whole card: its name and line, then its RX and TX sides.
int CardHeight(QPainter* painter, const Fonts& fonts, const sheets::Card& card, QRect room)
{
    int y = room.y() + kCardGap;
    const QRect inner(room.x() + kPad, y + kPad, room.width() - 2 * kPad, 0);
    const QString name = ShownText(card.name);
    const int nameWidth = fonts.title.metrics.horizontalAdvance(name) + 8;
    // TRANSLATORS: beside a card's channel name: %1 is its line in the list.
    const QString line = QTr("line %1").arg(card.line);
    const int header = std::max(Paragraph(painter, fonts.title, name, inner),
                                Paragraph(painter, fonts.small, line, inner.adjusted(nameWidth, 3, 0, 0)) + 3) +
                       2 * kPad;
    if (painter) {
        painter->setPen(kRule);
        painter->drawRect(QRect(room.x(), y, room.width(), header).adjusted(0, 0, -1, 0));
    }
    y += header;
    y += Side(painter, fonts, card.rx, QRect(room.x(), y, room.width(), 0));
    if (card.tx) {
        y += Side(painter, fonts, *card.tx, QRect(room.x(), y, room.width(), 0));
    } else {
        const int height =
            Paragraph(painter, fonts.body, QString::fromStdString(sheets::ReceiveOnlyText()),
                      QRect(room.x() + kPad, y + kPad, room.width() - 2 * kPad, 0)) + 2 * kPad;
        if (painter) {
            painter->setPen(kRule);
            painter->drawRect(QRect(room.x(), y, room.width(), height).adjusted(0, 0, -1, -1));
        }
        y += height;
    }
    return y - room.y() + 1;
}

// Any row, drawn where there is a painter; its height.
int Row(QPainter* painter, const QFont& font, const SheetModel& model, int row, QRect room)
{
    const Fonts& fonts = FontsFor(font);
    switch (model.KindOf(row)) {
    case SheetModel::Kind::Card:
        return CardHeight(painter, fonts, model.CardAt(row), room);
    case SheetModel::Kind::ErrorsHeading:
        // The gap is counted in the height and also moves the text down; the two must stay equal.
        return kCardGap * 2 + Paragraph(painter, fonts.title, model.RowText(row), room.adjusted(0, kCardGap * 2, 0, 0));
    case SheetModel::Kind::Error:
        return 2 + Paragraph(painter, fonts.body, QStringLiteral("\u2022 ") + model.RowText(row),
                             room.adjusted(kPad, 1, -kPad, 0));
    }
    return 0;
}

} // namespace

std::string Shown(std::string_view text)
{
    return ShownText(std::string(text)).toStdString();
}

void SheetModel::SetDocument(std::shared_ptr<const sheets::SheetDocument> document)
{
    beginResetModel();
    document_ = std::move(document);
    endResetModel();
}

int SheetModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !document_)
        return 0;
    const std::size_t errors = document_->Errors().size();
    const std::size_t leftOut = document_->LeftOut().size();
    return static_cast<int>(document_->Cards() + (errors ? errors + 1 : 0) + (leftOut ? leftOut + 1 : 0));
}

// After the cards, the rows not read and then the channels left out, each
// list under its heading: the list a row is in, and its place there (0 for
// the heading).
std::pair<bool, std::size_t> SheetModel::ListPlace(int row) const
{
    const std::size_t after = static_cast<std::size_t>(row) - document_->Cards();
    const std::size_t errors = document_->Errors().empty() ? 0 : document_->Errors().size() + 1;
    return after < errors ? std::pair(true, after) : std::pair(false, after - errors);
}

SheetModel::Kind SheetModel::KindOf(int row) const
{
    const int cards = static_cast<int>(document_->Cards());
    return row < cards ? Kind::Card : ListPlace(row).second == 0 ? Kind::ErrorsHeading : Kind::Error;
}

sheets::Card SheetModel::CardAt(int row) const
{
    // In the user's numbers, as the form beside it writes them.
    return document_->CardAt(static_cast<std::size_t>(row), FormatSettings);
}

QString SheetModel::ErrorText(int row) const
{
    const auto [error, at] = ListPlace(row);
    const sheets::RowErrorStyle style{.words = sheets::RowWords::StartingLine, .column = Shown, .message = Shown};
    if (!error)
        return QString::fromStdString(sheets::LeftOutLine(document_->LeftOut()[at - 1], style));
    return QString::fromStdString(sheets::RowErrorText(document_->Errors()[at - 1], style));
}

QString SheetModel::RowText(int row) const
{
    switch (KindOf(row)) {
    case Kind::ErrorsHeading:
        // TRANSLATORS: the titles of the lists after the cards in a sheet window.
        return ListPlace(row).first ? QTr("Rows not read") : QTr("Channels left out");
    case Kind::Error:
        return ErrorText(row);
    case Kind::Card:
        break;
    }
    const sheets::Card card = CardAt(row);
    // TRANSLATORS: a card as a screen reader reads it: %1 is the channel's
    // name, %2 its line in the list.
    QStringList lines{QTr("%1 line %2").arg(ShownText(card.name)).arg(card.line)};
    const auto side = [&](const sheets::CardSide& s) {
        for (const std::string* line : {&s.heading, &s.verdict, &s.oscillator, &s.divider})
            if (!line->empty())
                lines << QString::fromStdString(*line);
        if (s.approved) {
            QStringList on;
            for (const char* name : LinksOn(s.links))
                on << QString::fromLatin1(name);
            // TRANSLATORS: a card's links as a screen reader reads them: %1 is
            // the link names, as A5 N9 N0; ON stays as the form writes it.
            lines << QTr("Links ON: %1").arg(on.isEmpty() ? language::QTrC("links on", "none") : on.join(u' '));
            return;
        }
        for (const std::string* line : {&s.reason, &s.nearest, &s.spacings})
            if (!line->empty())
                lines << ShownText(*line);
    };
    side(card.rx);
    if (card.tx)
        side(*card.tx);
    else
        lines << QString::fromStdString(sheets::ReceiveOnlyText());
    return lines.join(u'\n');
}

QVariant SheetModel::data(const QModelIndex& index, int role) const
{
    if (!document_ || !index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    return RowText(index.row());
}

void CardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The view must use a SheetModel directly: with a proxy between them, index.model() would be
    // the proxy and the cast would give null.
    const auto* model = qobject_cast<const SheetModel*>(index.model());
    painter->save();
    painter->fillRect(option.rect, Qt::white);
    // Inset by kPad on both sides, just as sizeHint measures, so that lines break in the same
    // places.
    Row(painter, option.font, *model, index.row(), option.rect.adjusted(kPad, 0, -kPad, 0));
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(option.palette.highlight(), 2));
        // The focus frame starts halfway down the gap above the card, clear of the card's own top
        // rule.
        painter->drawRect(option.rect.adjusted(1, kCardGap / 2, -1, -1));
    }
    painter->restore();
}

QSize CardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const SheetModel*>(index.model());
    // A tree view asks without a width: the cards are as wide as its
    // viewport.
    int width = option.rect.width();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget); view && width <= 0)
        width = view->viewport()->width();
    // A view narrower than 320, or one with no width yet, is measured as 320, which leaves 312 for
    // the card.
    width = std::max(width, 320);
    return {width, Row(nullptr, option.font, *model, index.row(), QRect(kPad, 0, width - 2 * kPad, 0)) + 1};
}

} // namespace vexlo::sheetwindows

// Compiled here, with the headers this file has read already.
#include "moc_CardView.cpp"
