// SPDX-License-Identifier: MIT
#include "SheetPages.h"

#include "SheetCards.h"

#include <QPagedPaintDevice>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

namespace vexlo::sheetwindows {

namespace {

constexpr int kCardsPerPage = 4;

// A name or message from a list: controls become blanks, as in the text
// table, and markup is escaped.
QString Text(const std::string& text)
{
    QString shown = QString::fromStdString(text);
    for (QChar& c : shown)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f))
            c = u' ';
    return shown.toHtmlEscaped();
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

QString SheetPagesHtml(const sheets::SheetData& data)
{
    QString out = QStringLiteral("<html><body style=\"font-family:'DejaVu Sans', Tahoma, sans-serif; "
                                 "font-size:9pt\"><h1 style=\"font-size:14pt\">Vexlo link sheet</h1><p>%1</p><p>%2 %3</p>")
                      .arg(Text(sheets::SettingsText(data.settings)))
                      .arg(data.channels.size())
                      .arg(data.channels.size() == 1 ? QStringLiteral("channel") : QStringLiteral("channels"));
    if (data.encodingGuessed)
        out += QStringLiteral("<p>Note: %1</p>").arg(Text(sheets::EncodingNote(data)));
    for (std::size_t i = 0; i < data.channels.size(); ++i) {
        const sheets::Card card = sheets::CardOf(data.settings, data.channels[i]);
        // A new page every four cards, so that none is cut in two.
        const QString page = i > 0 && i % kCardsPerPage == 0 ? QStringLiteral(" page-break-before:always;") : QString();
        out += QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"4\" "
                              "style=\"border-collapse:collapse; margin-top:10px;%1\">"
                              "<tr><td colspan=\"2\"><span style=\"font-size:11pt\"><b>%2</b></span> "
                              "<small>line %3</small></td></tr>")
                   .arg(page, Text(card.name))
                   .arg(card.line);
        out += Side(card.rx);
        out += card.tx ? Side(*card.tx)
                       : QStringLiteral("<tr><td colspan=\"2\">%1</td></tr>").arg(QString::fromUtf8(sheets::kReceiveOnly));
        out += QStringLiteral("</table>");
    }
    if (!data.errors.empty()) {
        out += QStringLiteral("<h2 style=\"font-size:11pt\">Rows not read</h2><ul>");
        for (const lists::RowError& e : data.errors)
            out += QStringLiteral("<li>Line %1, %2: %3</li>").arg(e.line).arg(Text(e.column), Text(e.message));
        out += QStringLiteral("</ul>");
    }
    return out + QStringLiteral("</body></html>");
}

void PrintSheet(const sheets::SheetData& data, QPagedPaintDevice& device)
{
    // Laid out on the device's own page, within its margins: left to
    // itself, print() would add two centimetres of its own on every side.
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&device);
    document.setDocumentMargin(0);
    document.setPageSize(device.pageLayout().paintRectPixels(device.logicalDpiX()).size());
    document.setHtml(SheetPagesHtml(data));
    document.print(&device);
}

} // namespace vexlo::sheetwindows
