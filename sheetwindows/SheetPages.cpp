// SPDX-License-Identifier: MIT
#include "SheetPages.h"

#include "CardPainter.h"
#include "QtLanguage.h"
#include "SheetCards.h"
#include "Terminal.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace vexlo::sheetwindows {

using language::QTr;

namespace {

constexpr std::size_t kCardsPerPage = 4;

// The lists after the last card: the rows not read, then the channels
// left out.
enum class Listed { RowsNotRead, LeftOut };

// A part of one of them drawn on one page, under its title: entries
// [first, end), from top down.
struct ListPart {
    Listed list = Listed::RowsNotRead;
    std::size_t first = 0;
    std::size_t end = 0;
    int page = 1;
    double top = 0;
};

// Where everything goes: the band every page starts with, the first
// page's heading, the cards, and the lists after the last card, running on
// to pages of their own where they do not fit. Worked out before the first
// page is drawn, so that each can say how many there are.
struct Layout {
    QRectF page;         // within the margins
    double band = 0;     // the file, the setting and the page number
    QRectF heading;      // the first page's, under the band
    double gap = 0;      // between cards
    std::size_t cardPages = 1;
    std::vector<ListPart> lists; // in the order they are drawn
    int pages = 1;
};

const int kWrap = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// The plan's headline, a line to each of its sentences.
QString PlanLines(const sheets::SheetHeading& heading)
{
    QStringList lines;
    for (const std::string& line : heading.plan)
        lines << ShownText(line);
    return lines.join(u'\n');
}

std::string Shown(std::string_view text)
{
    return ShownText(std::string(text)).toStdString();
}

// What the pages show of the sheet beside its cards.
struct Sheet {
    const sheets::SheetDocument& document;
    sheets::SheetHeading heading;
    QString file;     // the list's, on every page
    QString settings; // the setting the sheet was made for, on every page
};

Layout LayOut(const Sheet& sheet, const PaperFonts& fonts, QPaintDevice& device, const QRectF& page)
{
    Layout layout;
    layout.page = page;
    const double mm = fonts.mm;
    layout.band = 2 * fonts.line + 2.5 * mm;
    const QFontMetricsF body(fonts.body, &device);
    const QFontMetricsF bold(fonts.bold, &device);
    double heading = QFontMetricsF(fonts.title, &device).lineSpacing() + 1 * mm;
    const QRectF wide(0, 0, page.width(), 1e6);
    if (!sheet.heading.plan.empty())
        heading += bold.boundingRect(wide, kWrap, PlanLines(sheet.heading)).height();
    heading += body.boundingRect(wide, kWrap, sheet.settings).height();
    heading += body.boundingRect(wide, kWrap, QString::fromStdString(sheets::CountLine(sheet.heading))).height();
    for (const std::string& note : sheet.heading.notes)
        heading += body.boundingRect(wide, kWrap, QTr("Note: %1").arg(ShownText(note))).height();
    layout.heading = QRectF(page.left(), page.top() + layout.band, page.width(), heading);
    // The cards spread over the page below the band, with room for the
    // heading on the first: no less than a millimetre between them.
    const double room = page.height() - layout.band - heading;
    layout.gap = std::max(1 * mm, std::min(4 * mm, (room - kCardsPerPage * fonts.cardHeight) / (kCardsPerPage - 1)));
    const std::size_t n = sheet.document.Cards();
    layout.cardPages = std::max<std::size_t>(1, (n + kCardsPerPage - 1) / kCardsPerPage);
    const std::size_t onLast = n - (layout.cardPages - 1) * kCardsPerPage;
    const double used = layout.band + (layout.cardPages == 1 ? heading : 0) +
                        static_cast<double>(onLast) * (fonts.cardHeight + layout.gap);
    const double row = fonts.line;
    const double title = QFontMetricsF(fonts.name, &device).lineSpacing() + 1 * mm;
    const auto rows = [&](double space) { return static_cast<std::size_t>(std::max(0.0, (space - title) / row)); };
    // Each list as many entries at a time as there is room for, at least
    // one on a page of its own; the next list goes on under it.
    int number = static_cast<int>(layout.cardPages);
    double top = page.top() + used;
    for (const auto& [list, count] : {std::pair(Listed::RowsNotRead, sheet.document.Errors().size()),
                                      std::pair(Listed::LeftOut, sheet.document.LeftOut().size())}) {
        for (std::size_t first = 0; first < count;) {
            std::size_t fit = std::min(count - first, rows(page.bottom() - top));
            if (fit == 0) {
                ++number;
                top = page.top() + layout.band;
                fit = std::min(count - first, std::max<std::size_t>(1, rows(page.bottom() - top)));
            }
            layout.lists.push_back({.list = list, .first = first, .end = first + fit, .page = number, .top = top});
            first += fit;
            top += title + static_cast<double>(fit) * row;
        }
    }
    layout.pages = number;
    return layout;
}

struct Page {
    QPainter& painter;
    const PaperFonts& fonts;
    const Layout& layout;
};

// What heads every page: the list's file and the page's number, and the
// setting the sheet was made for, over a rule.
void DrawBand(const Page& p, const Sheet& sheet, int number)
{
    const QRectF& page = p.layout.page;
    // TRANSLATORS: at the top right of every printed page: %1 is the page's
    // number, %2 how many there are.
    const QString count = QTr("page %1 of %2").arg(number).arg(p.layout.pages);
    const QFontMetricsF bold(p.fonts.bold, p.painter.device());
    const double baseline = page.top() + bold.ascent();
    p.painter.setPen(Qt::black);
    p.painter.setFont(p.fonts.bold);
    const double countWidth = bold.horizontalAdvance(count);
    p.painter.drawText(QPointF(page.right() - countWidth, baseline), count);
    p.painter.drawText(QPointF(page.left(), baseline),
                       bold.elidedText(sheet.file, Qt::ElideMiddle, page.width() - countWidth - 4 * p.fonts.mm));
    p.painter.setFont(p.fonts.body);
    p.painter.drawText(QPointF(page.left(), baseline + p.fonts.line), sheet.settings);
    const double rule = page.top() + 2 * p.fonts.line + 0.8 * p.fonts.mm;
    p.painter.setPen(QPen(Qt::black, 0.2 * p.fonts.mm));
    p.painter.drawLine(QPointF(page.left(), rule), QPointF(page.right(), rule));
}

// The first page's heading: the title, the plan's headline, the setting
// and the count, and the notes on what was read.
void DrawHeading(const Page& p, const Sheet& sheet)
{
    QRectF at = p.layout.heading;
    const auto say = [&](const QFont& font, const QString& text) {
        p.painter.setFont(font);
        const QRectF used = p.painter.boundingRect(at, kWrap, text);
        p.painter.drawText(at, kWrap, text);
        at.setTop(used.bottom());
    };
    p.painter.setPen(Qt::black);
    say(p.fonts.title, QString::fromStdString(sheet.heading.title));
    at.setTop(at.top() + 1 * p.fonts.mm);
    if (!sheet.heading.plan.empty())
        say(p.fonts.bold, PlanLines(sheet.heading));
    say(p.fonts.body, sheet.settings);
    say(p.fonts.body, QString::fromStdString(sheets::CountLine(sheet.heading)));
    for (const std::string& note : sheet.heading.notes)
        say(p.fonts.body, QTr("Note: %1").arg(ShownText(note)));
}

// A part of a list after the cards, one line an entry, from top down.
void DrawList(const Page& p, const Sheet& sheet, const ListPart& part)
{
    const QRectF& page = p.layout.page;
    const bool rows = part.list == Listed::RowsNotRead;
    // TRANSLATORS: the titles of the lists after the cards on a printed sheet.
    const QString name = rows ? QTr("Rows not read") : QTr("Channels left out");
    p.painter.setPen(Qt::black);
    p.painter.setFont(p.fonts.name);
    const QFontMetricsF title(p.fonts.name, p.painter.device());
    p.painter.drawText(QPointF(page.left(), part.top + title.ascent()),
                       // TRANSLATORS: a list's title on the next page: %1 is the title.
                       part.first == 0 ? name : QTr("%1, continued").arg(name));
    double y = part.top + title.lineSpacing() + 1 * p.fonts.mm + QFontMetricsF(p.fonts.body, p.painter.device()).ascent();
    p.painter.setFont(p.fonts.body);
    const QFontMetricsF body(p.fonts.body, p.painter.device());
    const sheets::RowErrorStyle style{.words = sheets::RowWords::StartingLine, .column = Shown, .message = Shown};
    for (std::size_t i = part.first; i < part.end; ++i, y += p.fonts.line) {
        const QString text = QString::fromStdString(rows ? sheets::RowErrorText(sheet.document.Errors()[i], style)
                                                         : sheets::LeftOutLine(sheet.document.LeftOut()[i], style));
        p.painter.drawText(QPointF(page.left(), y), body.elidedText(text, Qt::ElideRight, page.width()));
    }
}

} // namespace

QString ShownText(const std::string& text)
{
    QString shown = QString::fromStdString(reports::HiddenMarksShown(text));
    for (QChar& c : shown)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f))
            c = u' ';
    return shown;
}

QPageSize::PageSizeId PaperFor(const QLocale& locale)
{
    // The countries whose paper is US Letter though they measure in metres.
    static constexpr QLocale::Territory kLetter[] = {
        QLocale::Canada,    QLocale::Mexico,     QLocale::Chile,      QLocale::Colombia,
        QLocale::CostaRica, QLocale::Guatemala,  QLocale::Nicaragua,  QLocale::Panama,
        QLocale::PuertoRico, QLocale::ElSalvador, QLocale::Venezuela, QLocale::DominicanRepublic,
        QLocale::Philippines,
    };
    if (locale.measurementSystem() == QLocale::ImperialUSSystem || std::ranges::find(kLetter, locale.territory()) != std::end(kLetter))
        return QPageSize::Letter;
    return QPageSize::A4;
}

int SheetPageCount(const sheets::SheetDocument& document)
{
    return static_cast<int>(std::max<std::size_t>(1, (document.Cards() + kCardsPerPage - 1) / kCardsPerPage));
}

bool PrintSheet(const sheets::SheetDocument& document, const QString& file, QPagedPaintDevice& device,
                const PageDone& done)
{
    // Drawn on the device's own page, within its margins, four cards at a
    // time: each page's cards are worked out, drawn and let go before the
    // next, so a list of any length prints in the memory of one page.
    QPainter painter(&device);
    if (!painter.isActive())
        return false;
    const PaperFonts fonts(device);
    const QRectF page(QPointF(0, 0), device.pageLayout().paintRectPixels(device.logicalDpiX()).size());
    const sheets::SheetHeading heading = document.Heading(FormatSettings);
    const Sheet sheet{.document = document,
                      .heading = heading,
                      .file = file,
                      .settings = ShownText(heading.settings)};
    const Layout layout = LayOut(sheet, fonts, device, page);
    const Page p{.painter = painter, .fonts = fonts, .layout = layout};
    auto part = layout.lists.begin();
    for (int number = 1; number <= layout.pages; ++number) {
        if (number > 1 && !device.newPage())
            return false;
        DrawBand(p, sheet, number);
        double top = number == 1 ? layout.heading.bottom() : page.top() + layout.band;
        if (number == 1)
            DrawHeading(p, sheet);
        const std::size_t index = static_cast<std::size_t>(number - 1);
        if (index < layout.cardPages) {
            const std::size_t first = index * kCardsPerPage;
            const std::size_t end = std::min(first + kCardsPerPage, document.Cards());
            for (std::size_t i = first; i < end; ++i) {
                DrawCard(painter, fonts, document.CardAt(i, FormatSettings),
                         QRectF(page.left(), top, page.width(), fonts.cardHeight));
                top += fonts.cardHeight + layout.gap;
            }
        }
        for (; part != layout.lists.end() && part->page == number; ++part)
            DrawList(p, sheet, *part);
        if (done && !done(number, layout.pages))
            return false;
    }
    return true;
}

} // namespace vexlo::sheetwindows
