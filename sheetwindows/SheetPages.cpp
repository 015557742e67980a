// SPDX-License-Identifier: MIT
#include "SheetPages.h"

#include "CardPainter.h"
#include "SheetCards.h"
#include "Terminal.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace vexlo::sheetwindows {

namespace {

constexpr std::size_t kCardsPerPage = 4;

// Where everything goes: the band every page starts with, the first
// page's heading, the cards, and the rows not read after the last card,
// running on to pages of their own where they do not fit. Worked out
// before the first page is drawn, so that each can say how many there are.
struct Layout {
    QRectF page;         // within the margins
    double band = 0;     // the file, the setting and the page number
    QRectF heading;      // the first page's, under the band
    double gap = 0;      // between cards
    std::size_t cardPages = 1;
    std::size_t errorsOnLast = 0; // rows not read under the last card
    std::size_t errorsPerPage = 1;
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
        heading += body.boundingRect(wide, kWrap, QStringLiteral("Note: ") + ShownText(note)).height();
    layout.heading = QRectF(page.left(), page.top() + layout.band, page.width(), heading);
    // The cards spread over the page below the band, with room for the
    // heading on the first: no less than a millimetre between them.
    const double room = page.height() - layout.band - heading;
    layout.gap = std::max(1 * mm, std::min(4 * mm, (room - kCardsPerPage * fonts.cardHeight) / (kCardsPerPage - 1)));
    const std::size_t n = sheet.document.Cards();
    const std::size_t errors = sheet.document.Errors().size();
    layout.cardPages = std::max<std::size_t>(1, (n + kCardsPerPage - 1) / kCardsPerPage);
    const std::size_t onLast = n - (layout.cardPages - 1) * kCardsPerPage;
    const double used = layout.band + (layout.cardPages == 1 ? heading : 0) +
                        static_cast<double>(onLast) * (fonts.cardHeight + layout.gap);
    const double row = fonts.line;
    const double title = QFontMetricsF(fonts.name, &device).lineSpacing() + 1 * mm;
    const auto rows = [&](double space) { return static_cast<std::size_t>(std::max(0.0, (space - title) / row)); };
    layout.errorsOnLast = std::min(errors, rows(page.height() - used));
    layout.errorsPerPage = std::max<std::size_t>(1, rows(page.height() - layout.band));
    const std::size_t left = errors - layout.errorsOnLast;
    layout.pages = static_cast<int>(layout.cardPages + (left + layout.errorsPerPage - 1) / layout.errorsPerPage);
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
    const QString count = QStringLiteral("page %1 of %2").arg(number).arg(p.layout.pages);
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
// and the count, and the note on the list's encoding.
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
        say(p.fonts.body, QStringLiteral("Note: ") + ShownText(note));
}

// Rows not read, from first up to end, one line each, from top down.
void DrawErrors(const Page& p, const Sheet& sheet, std::size_t first, std::size_t end, double top)
{
    const QRectF& page = p.layout.page;
    p.painter.setPen(Qt::black);
    p.painter.setFont(p.fonts.name);
    const QFontMetricsF title(p.fonts.name, p.painter.device());
    p.painter.drawText(QPointF(page.left(), top + title.ascent()),
                       first == 0 ? QStringLiteral("Rows not read") : QStringLiteral("Rows not read, continued"));
    double y = top + title.lineSpacing() + 1 * p.fonts.mm + QFontMetricsF(p.fonts.body, p.painter.device()).ascent();
    p.painter.setFont(p.fonts.body);
    const QFontMetricsF body(p.fonts.body, p.painter.device());
    for (std::size_t i = first; i < end; ++i, y += p.fonts.line) {
        const sheets::RowErrorStyle style{.line = "Line ", .after = ", ", .column = Shown, .message = Shown};
        const QString line = QString::fromStdString(sheets::RowErrorText(sheet.document.Errors()[i], style));
        p.painter.drawText(QPointF(page.left(), y), body.elidedText(line, Qt::ElideRight, page.width()));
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
    const sheets::SheetHeading heading = document.Heading();
    const Sheet sheet{.document = document,
                      .heading = heading,
                      .file = file,
                      .settings = ShownText(heading.settings)};
    const Layout layout = LayOut(sheet, fonts, device, page);
    const Page p{.painter = painter, .fonts = fonts, .layout = layout};
    std::size_t errorsDrawn = 0;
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
                DrawCard(painter, fonts, document.CardAt(i),
                         QRectF(page.left(), top, page.width(), fonts.cardHeight));
                top += fonts.cardHeight + layout.gap;
            }
        }
        const std::size_t errors = index + 1 < layout.cardPages ? 0
                                   : index + 1 == layout.cardPages ? layout.errorsOnLast
                                                                   : std::min(layout.errorsPerPage,
                                                                              document.Errors().size() - errorsDrawn);
        if (errors > 0) {
            DrawErrors(p, sheet, errorsDrawn, errorsDrawn + errors, top);
            errorsDrawn += errors;
        }
        if (done && !done(number, layout.pages))
            return false;
    }
    return true;
}

} // namespace vexlo::sheetwindows
