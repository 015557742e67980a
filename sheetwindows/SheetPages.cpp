// SPDX-License-Identifier: MIT
#include "SheetPages.h"

#include "Plan.h"
#include "SheetCards.h"
#include "Terminal.h"

#include <QPagedPaintDevice>
#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>

namespace vexlo::sheetwindows {

namespace {

constexpr int kCardsPerPage = 4;

// A name or message from a list, shown as text: markup is escaped.
QString Text(const std::string& text)
{
    return ShownText(text).toHtmlEscaped();
}

QString Links(const LinkStore& links)
{
    QString out = QStringLiteral("<p style=\"font-size:7pt; margin:0\"><b>%1</b></p>"
                                 "<table cellspacing=\"2\" cellpadding=\"1\"><tr>")
                      .arg(QString::fromUtf8(sheets::kLinksCaption));
    for (std::size_t k = 0; k < kBoardOrder.size(); ++k) {
        if (k == static_cast<std::size_t>(kALinks))
            out += QStringLiteral("<td width=\"6\"></td>");
        const int entry = kBoardOrder[k];
        const QString name = QString::fromLatin1(LinkName(entry));
        out += links[static_cast<std::size_t>(entry)] == 0
                   ? QStringLiteral("<td align=\"center\" bgcolor=\"#0b3d91\" style=\"color:#ffffff; "
                                    "font-size:7pt\"><b>%1</b></td>")
                         .arg(name)
                   : QStringLiteral("<td align=\"center\" style=\"border:1px solid #0b3d91; font-size:7pt\">%1</td>")
                         .arg(name);
    }
    return out + QStringLiteral("</tr></table>");
}

QString Side(const sheets::CardSide& side)
{
    const QString tint = side.approved ? QString() : QStringLiteral(" bgcolor=\"#fde4e4\"");
    QString figures = QString::fromStdString(side.heading) + QStringLiteral("<br><b%1>%2</b>")
                          .arg(side.approved ? QString() : QStringLiteral(" style=\"color:#c00000\""),
                               QString::fromStdString(side.verdict));
    if (!side.oscillator.empty())
        figures += QStringLiteral("<br>") + QString::fromStdString(side.oscillator);
    if (!side.divider.empty())
        figures += QStringLiteral("<br>") + QString::fromStdString(side.divider);
    QString detail;
    if (side.approved) {
        detail = Links(side.links);
    } else {
        detail = Text(side.reason) + QStringLiteral("<br>") + Text(side.nearest);
        if (!side.spacings.empty())
            detail += QStringLiteral("<br>") + QString::fromStdString(side.spacings);
    }
    return QStringLiteral("<tr><td width=\"30%\"%1>%2</td><td%1>%3</td></tr>").arg(tint, figures, detail);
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

namespace {

// The cards from first up to end as Qt rich text, under the sheet's heading
// and the list's plan where they are the first, and over the rows not read
// where they are the last.
QString PageHtml(const sheets::SheetData& data, const std::vector<std::string>& planned, std::size_t first,
                 std::size_t end)
{
    QString out = QStringLiteral("<html><body style=\"font-family:'DejaVu Sans', Tahoma, sans-serif; "
                                 "font-size:9pt\">");
    if (first == 0) {
        out += QStringLiteral("<h1 style=\"font-size:14pt\">Vexlo link sheet</h1>");
        for (const std::string& line : planned)
            out += QStringLiteral("<p><b>%1</b></p>").arg(Text(line));
        out += QStringLiteral("<p>%1</p><p>%2 %3</p>")
                   .arg(Text(sheets::SettingsText(data.settings)))
                   .arg(data.channels.size())
                   .arg(data.channels.size() == 1 ? QStringLiteral("channel") : QStringLiteral("channels"));
        if (data.encodingGuessed)
            out += QStringLiteral("<p>Note: %1</p>").arg(Text(sheets::EncodingNote(data)));
        if (const std::string note = sheets::ListNote(data); !note.empty())
            out += QStringLiteral("<p>Note: %1</p>").arg(Text(note));
    }
    for (std::size_t i = first; i < end; ++i) {
        const sheets::Card card = sheets::CardOf(data.settings, data.channels[i]);
        out += QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"4\" "
                              "style=\"border-collapse:collapse; margin-top:10px;\">"
                              "<tr><td colspan=\"2\"><span style=\"font-size:11pt\"><b>%1</b></span> "
                              "<small>line %2</small></td></tr>")
                   .arg(Text(card.name))
                   .arg(card.line);
        out += Side(card.rx);
        out += card.tx ? Side(*card.tx)
                       : QStringLiteral("<tr><td colspan=\"2\">%1</td></tr>").arg(QString::fromUtf8(sheets::kReceiveOnly));
        out += QStringLiteral("</table>");
    }
    if (end == data.channels.size() && !data.errors.empty()) {
        out += QStringLiteral("<h2 style=\"font-size:11pt\">Rows not read</h2><ul>");
        for (const lists::RowError& e : data.errors)
            out += QStringLiteral("<li>Line %1, %2: %3</li>").arg(e.line).arg(Text(e.column), Text(e.message));
        out += QStringLiteral("</ul>");
    }
    if (end == data.channels.size() && !data.leftOut.empty()) {
        out += QStringLiteral("<h2 style=\"font-size:11pt\">Channels left out</h2><ul>");
        for (const lists::LeftOut& c : data.leftOut)
            out += QStringLiteral("<li>Line %1, %2: %3</li>").arg(c.line).arg(Text(c.name), Text(sheets::LeftOutText(c)));
        out += QStringLiteral("</ul>");
    }
    return out + QStringLiteral("</body></html>");
}

} // namespace

int SheetPageCount(const sheets::SheetData& data)
{
    return static_cast<int>(std::max<std::size_t>(1, (data.channels.size() + kCardsPerPage - 1) / kCardsPerPage));
}

bool PrintSheet(const sheets::SheetData& data, QPagedPaintDevice& device, const PageDone& done)
{
    // Laid out on the device's own page, within its margins, four cards at
    // a time: each page's cards are laid out, drawn and let go before the
    // next, so a list of any length prints in the memory of one page. A
    // page whose cards do not fit runs on to a page of its own.
    QPainter painter(&device);
    if (!painter.isActive())
        return false;
    const QSizeF page = device.pageLayout().paintRectPixels(device.logicalDpiX()).size();
    const int pages = SheetPageCount(data);
    // The paper says which setting sets the list, as the saved sheet does.
    const std::vector<std::string> planned = sheets::SheetPlanLines(data);
    bool firstSheet = true;
    for (int p = 0; p < pages; ++p) {
        const std::size_t first = static_cast<std::size_t>(p) * kCardsPerPage;
        QTextDocument document;
        document.documentLayout()->setPaintDevice(&device);
        document.setDocumentMargin(0);
        document.setPageSize(page);
        document.setHtml(PageHtml(data, planned, first, std::min(first + kCardsPerPage, data.channels.size())));
        for (int part = 0; part < document.pageCount(); ++part) {
            if (!firstSheet && !device.newPage())
                return false;
            firstSheet = false;
            const QRectF shown(0, part * page.height(), page.width(), page.height());
            painter.save();
            painter.translate(0, -shown.top());
            painter.setClipRect(shown);
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = shown;
            document.documentLayout()->draw(&painter, context);
            painter.restore();
        }
        if (done && !done(p + 1, pages))
            return false;
    }
    return true;
}

} // namespace vexlo::sheetwindows
