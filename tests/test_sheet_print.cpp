// SPDX-License-Identifier: MIT
//
// The HTML link sheet printed by a real browser: headless Chromium makes a
// PDF, pdftoppm turns its pages into PNGs (kept in the build tree to be
// looked at), and the pages are read back: how many there are, which link
// boxes are drawn filled, and that a hostile name is shown as text.
#include "CommandRunner.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {

// Nine channels, four cards to a page: three pages on A4 and on Letter.
const QByteArray kList = "Location,Name,Frequency,Duplex,Offset\n"
                         "0,Rep north,145.600000,-,0.600000\n"
                         "1,Simplex,145.500000,,0.000000\n"
                         "2,<script>alert(1)</script> &amp;,145.550000,split,145.950000\n"
                         "3,Odd,147.952000,+,0.600000\n"
                         "4,Listen,147.950000,off,0.000000\n"
                         "5,Low,144.800000,,0.000000\n"
                         "6,Six,50.500000,-,0.500000\n"
                         "7,Two,146.520000,,0.000000\n"
                         "8,Ten,29.600000,-,0.100000\n";

const char* const kBoardOrder[] = {"A5", "A4", "A3", "A2", "A1", "A0", "N9", "N8",
                                   "N7", "N6", "N5", "N4", "N3", "N2", "N1", "N0"};

bool Run(const QString& program, const QStringList& arguments, QByteArray* out = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(90000)) {
        process.kill();
        return false;
    }
    if (out)
        *out = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool PrintToPdf(const QString& html, const QString& pdf, const QString& profile)
{
    return Run(QStringLiteral("chromium"),
               {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--user-data-dir=" + profile, "--no-pdf-header-footer", "--print-to-pdf=" + pdf, html});
}

// The link boxes' blue, #0b3d91.
bool Blue(QRgb p)
{
    return std::abs(qRed(p) - 0x0b) < 48 && std::abs(qGreen(p) - 0x3d) < 48 && std::abs(qBlue(p) - 0x91) < 48;
}

struct Box {
    QRect rect;
    bool filled;
};

// Every link box on a page: a blue square ring (OFF) or a blue square (ON).
std::vector<Box> Boxes(const QImage& page)
{
    std::vector<Box> boxes;
    std::vector<char> seen(static_cast<std::size_t>(page.width() * page.height()), 0);
    const auto at = [&](int x, int y) { return static_cast<std::size_t>(y * page.width() + x); };
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (seen[at(x, y)] || !Blue(page.pixel(x, y)))
                continue;
            QRect bounds(x, y, 1, 1);
            std::vector<QPoint> todo{{x, y}};
            seen[at(x, y)] = 1;
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                bounds |= QRect(p, QSize(1, 1));
                for (const QPoint& n : {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)}) {
                    if (page.rect().contains(n) && !seen[at(n.x(), n.y())] && Blue(page.pixel(n))) {
                        seen[at(n.x(), n.y())] = 1;
                        todo.push_back(n);
                    }
                }
            }
            if (bounds.width() >= 12 && bounds.width() <= 30 && std::abs(bounds.width() - bounds.height()) <= 3)
                boxes.push_back({bounds, Blue(page.pixel(bounds.center()))});
        }
    }
    return boxes;
}

// Rows of sixteen boxes, top to bottom, each as the links ON in board order.
QStringList LinkRows(std::vector<Box> boxes)
{
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
        return std::abs(a.rect.center().y() - b.rect.center().y()) > 6 ? a.rect.center().y() < b.rect.center().y()
                                                                          : a.rect.x() < b.rect.x();
    });
    QStringList rows;
    for (std::size_t first = 0; first < boxes.size(); first += 16) {
        QStringList on;
        for (std::size_t k = 0; k < 16 && first + k < boxes.size(); ++k) {
            if (boxes[first + k].filled)
                on << QLatin1String(kBoardOrder[k]);
        }
        rows << (first + 16 <= boxes.size() ? on.join(u' ') : QStringLiteral("<an incomplete row>"));
    }
    return rows;
}

} // namespace

class SheetPrintTest : public QObject {
    Q_OBJECT

private slots:
    void printedSheet();
};

void SheetPrintTest::printedSheet()
{
    QTemporaryDir work;
    const QString list = work.filePath(QStringLiteral("list.csv"));
    QFile file(list);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kList);
    file.close();
    const QString html = work.filePath(QStringLiteral("sheet.html"));
    QCOMPARE(RunCommand({"sheet", list, "--format", "html", "-o", html}).status, 1);
    const QJsonObject sheet = RunCommand({"sheet", list, "--format", "json"}).Json();

    // Nothing the sheet shows is fetched from anywhere or run.
    QFile page(html);
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString source = QString::fromUtf8(page.readAll());
    for (const char* outside : {"<script", "src=", "href=", "url(", "@import", "<link"})
        QVERIFY2(!source.contains(QLatin1String(outside), Qt::CaseInsensitive), outside);

    // Letter, the browser's own paper, and A4.
    const QString pdf = work.filePath(QStringLiteral("sheet.pdf"));
    QVERIFY(PrintToPdf(html, pdf, work.filePath(QStringLiteral("profile"))));
    QString a4Source = source;
    a4Source.replace(QLatin1String("</head>"), QLatin1String("<style>@page { size: A4; }</style></head>"));
    const QString a4Html = work.filePath(QStringLiteral("sheet-a4.html"));
    QFile a4(a4Html);
    QVERIFY(a4.open(QIODevice::WriteOnly));
    a4.write(a4Source.toUtf8());
    a4.close();
    const QString a4Pdf = work.filePath(QStringLiteral("sheet-a4.pdf"));
    QVERIFY(PrintToPdf(a4Html, a4Pdf, work.filePath(QStringLiteral("profile"))));

    QDir kept(QStringLiteral(VEXLO_SHEET_DIR));
    kept.removeRecursively();
    QVERIFY(QDir().mkpath(kept.path()));
    QVERIFY(Run(QStringLiteral("pdftoppm"), {"-r", "100", "-png", pdf, kept.filePath(QStringLiteral("letter"))}));
    QVERIFY(Run(QStringLiteral("pdftoppm"), {"-r", "100", "-png", a4Pdf, kept.filePath(QStringLiteral("a4"))}));
    const QStringList letterPages = kept.entryList({"letter-*.png"}, QDir::Files, QDir::Name);
    QCOMPARE(letterPages.size(), 3);
    QCOMPARE(kept.entryList({"a4-*.png"}, QDir::Files).size(), 3);
    qInfo("pages kept in %s", qPrintable(kept.path()));

    // Each approved side, in the order of the list, draws its links.
    QStringList expected;
    for (const QJsonValue& channel : sheet["channels"].toArray()) {
        for (const char* side : {"rx", "tx"}) {
            const QJsonObject o = channel[QLatin1String(side)].toObject();
            if (o["approved"].toBool())
                expected << o["links_on"].toVariant().toStringList().join(u' ');
        }
    }
    QCOMPARE(expected.size(), 15); // nine channels: Odd refused twice, Listen has no TX
    QStringList drawn;
    for (const QString& name : letterPages)
        drawn << LinkRows(Boxes(QImage(kept.filePath(name))));
    QCOMPARE(drawn, expected);

    // The hostile name is text on the page, exactly as typed.
    QByteArray text;
    QVERIFY(Run(QStringLiteral("pdftotext"), {pdf, "-"}, &text));
    QVERIFY(QString::fromUtf8(text).contains(QLatin1String("<script>alert(1)</script> &amp;")));
}

QTEST_GUILESS_MAIN(SheetPrintTest)
#include "test_sheet_print.moc"
