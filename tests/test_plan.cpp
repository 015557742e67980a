// SPDX-License-Identifier: MIT
//
// `vexlo-links plan` on small lists worked by hand. A frequency is set at a
// spacing when it is a whole number of channels (the links hold every
// 2 m channel's N and A at every spacing); an RX side's oscillator is the
// RX frequency plus the IF above, or minus it below. With the IF 21.4 MHz,
// a multiple of 5, 6.25, 10, 12.5 and 25 kHz, an RX side is set there
// exactly when it is on the grid, on either side; 21.4 MHz leaves 10 kHz
// over at 15 and 30 kHz. With 21.4025 MHz, 2500 Hz over at 12.5 kHz, the
// oscillator is on the grid above when RX leaves 10 000 Hz over, and below
// when it leaves 2500 Hz. 5.12 MHz supports 5 and 10 kHz, 7.68 MHz 30 kHz,
// 12.8 MHz 12.5 and 25 kHz; no crystal supports 6.25 or 15 kHz.
#include "CommandRunner.h"
#include "Plan.h"

#include <QTemporaryDir>

namespace {

QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString file = dir.filePath(name);
    QFile out(file);
    if (out.open(QIODevice::WriteOnly))
        out.write(bytes);
    return file;
}

CommandResult Plan(const QString& file, const QString& ifMHz, const QString& format)
{
    // The text follows LC_NUMERIC: its full stops are C's; the data's are
    // the same in a comma locale.
    return RunCommand({"plan", file, "--if", ifMHz, "--format", format},
                      format == u"text" ? QStringLiteral("C.UTF-8") : QStringLiteral("de_DE.UTF-8"));
}

// "5 above 2" for each spacing and side of a JSON plan, in its order.
QStringList Rows(const QJsonObject& plan)
{
    QStringList rows;
    for (const QJsonValue& row : plan["settings"].toArray())
        rows << QStringLiteral("%1 %2 %3").arg(row["spacing_khz"].toString(), row["oscillator"].toString())
                    .arg(row["sides_set"].toInt());
    return rows;
}

} // namespace

class PlanTest : public QObject {
    Q_OBJECT

private slots:
    void plansAListWorkedByHand_data();
    void plansAListWorkedByHand();
    void keepsAHostileNameText();
    void refusesWhatIsNoList();

private:
    QTemporaryDir dir;
};

void PlanTest::plansAListWorkedByHand_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("ifMHz");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("headline");
    QTest::addColumn<QStringList>("setCounts"); // sides set, row by row in the table's order

    // TX 145.5 MHz is on every grid. RX 145.515 MHz leaves 2500 Hz over at
    // 12.5 kHz (set below only), 0 at 5 kHz (where 2500 is wanted either
    // side), 5000 at 10, 15 000 at 25 and at 30, 2500 at 6.25 kHz (below
    // again, 3750 wanted above), and 0 at 15 kHz (2500 or 12 500 wanted).
    QTest::newRow("one setting") << QByteArray("name,tx,rx\nA,145.5,145.515\n") << "21.4025" << 0
        << QStringList{"Every channel can be set with: 12.5 kHz, oscillator below, crystal 12.8MHz",
                       "Every channel could also be set at a spacing no crystal supports: 6.25 kHz, oscillator "
                       "below."}
        << QStringList{"1", "1", "1", "2", "1", "1", "1", "2", "1", "1", "1", "1", "1", "1"};
    // 145.5125 MHz, TX and RX: 11 641 channels of 12.5 kHz and 23 282 of
    // 6.25 kHz, and off every other grid.
    QTest::newRow("two settings") << QByteArray("name,tx,rx\nC,145.5125,145.5125\n") << "21.4" << 0
        << QStringList{"Every channel can be set with: 12.5 kHz, oscillator above, crystal 12.8MHz; 12.5 kHz, "
                       "oscillator below, crystal 12.8MHz",
                       "Every channel could also be set at a spacing no crystal supports: 6.25 kHz, oscillator "
                       "above; 6.25 kHz, oscillator below."}
        << QStringList{"0", "0", "2", "2", "0", "0", "2", "2", "0", "0", "0", "0", "0", "0"};
    // D as C; E, 145.505 MHz, on the 5 kHz grid only, and 5000 Hz over at
    // 15 kHz, which its RX side wants above. Two of four sides at most; the
    // first such in the table is 5 kHz above.
    QTest::newRow("none") << QByteArray("name,tx,rx\nD,145.5125,145.5125\nE,145.505,145.505\n") << "21.4" << 1
        << QStringList{"No setting sets every channel. The most is 2 of 4 sides, with 5 kHz, oscillator above, "
                       "crystal 5.12MHz. Still refused:",
                       "  line 2, D, RX: oscillator off the 5 kHz grid by 2500 Hz",
                       "  line 2, D, TX: off the 5 kHz grid by 2500 Hz"}
        << QStringList{"2", "2", "2", "2", "0", "0", "2", "2", "1", "0", "0", "0", "0", "0"};
    // Receive only, 145.52 MHz: on the 5 and 10 kHz grids; 5000 Hz over at
    // 15 kHz and 20 000 at 30 kHz, both wanted above.
    QTest::newRow("receive only") << QByteArray("name,tx,rx\nF,,145.52\n") << "21.4" << 0
        << QStringList{"Every channel can be set with: 5 kHz, oscillator above, crystal 5.12MHz; 5 kHz, oscillator "
                       "below, crystal 5.12MHz; 10 kHz, oscillator above, crystal 5.12MHz; 10 kHz, oscillator "
                       "below, crystal 5.12MHz; 30 kHz, oscillator above, crystal 7.68MHz",
                       "Every channel could also be set at a spacing no crystal supports: 15 kHz, oscillator "
                       "above."}
        << QStringList{"1", "1", "0", "0", "1", "1", "0", "0", "1", "0", "0", "0", "1", "0"};
    // A row that cannot be read is reported, and the rest planned.
    QTest::newRow("a row error") << QByteArray("name,tx,rx\nH,145.5125,145.5125\nI,abc,145.5\n") << "21.4" << 2
        << QStringList{"Every channel can be set with: 12.5 kHz, oscillator above, crystal 12.8MHz; 12.5 kHz, "
                       "oscillator below, crystal 12.8MHz",
                       "Every channel could also be set at a spacing no crystal supports: 6.25 kHz, oscillator "
                       "above; 6.25 kHz, oscillator below."}
        << QStringList{"0", "0", "2", "2", "0", "0", "2", "2", "0", "0", "0", "0", "0", "0"};
}

void PlanTest::plansAListWorkedByHand()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, ifMHz);
    QFETCH(QStringList, headline);
    QFETCH(QStringList, setCounts);
    const QString file = Write(dir, QStringLiteral("list.csv"), list);
    const CommandResult json = Plan(file, ifMHz, QStringLiteral("json"));
    QTEST(json.status, "status");
    const QJsonObject plan = json.Json();
    QStringList said;
    for (const QJsonValue& line : plan["headline"].toArray())
        said << line.toString();
    QCOMPARE(said, headline);
    // The table: every spacing as the form lists them, above before below.
    const QStringList rows = Rows(plan);
    QCOMPARE(rows.size(), 14);
    const char* const order[] = {"5", "6.25", "10", "12.5", "15", "25", "30"};
    for (int i = 0; i < 14; ++i)
        QCOMPARE(rows[i], QStringLiteral("%1 %2 %3").arg(QLatin1String(order[i / 2]),
                                                         QLatin1String(i % 2 ? "below" : "above"), setCounts[i]));

    // The text and the CSV say the same, with the same status.
    const CommandResult text = Plan(file, ifMHz, QStringLiteral("text"));
    QCOMPARE(text.status, json.status);
    // The text's headline holds the headline alone: the sides left refused
    // are listed under their setting, after the table.
    for (QString line : headline)
        QVERIFY2(text.out.contains(line.replace(QLatin1String(" Still refused:"), QString()) + u'\n'),
                 qPrintable(text.out));
    QVERIFY(text.out.contains("A TX side does not depend on the oscillator side"));
    const CommandResult csv = Plan(file, ifMHz, QStringLiteral("csv"));
    QCOMPARE(csv.status, json.status);
    const QList<QStringList> table = ParseCsv(csv.out.toUtf8());
    QCOMPARE(table.size(), 15);
    QCOMPARE(table[0], QStringList({"spacing_khz", "oscillator", "sides_set", "sides", "crystals", "refused"}));
    for (int i = 0; i < 14; ++i) {
        QCOMPARE(table[i + 1][0] + u' ' + table[i + 1][1] + u' ' + table[i + 1][2], rows[i]);
        QCOMPARE(table[i + 1][3].toInt(), plan["sides"].toInt());
        const QJsonArray refused = plan["settings"][i]["refused"].toArray();
        QCOMPARE(table[i + 1][5].isEmpty(), refused.isEmpty());
    }

    // The HTML sheet of the same list with the same IF says the headline
    // under its title, all but the sides left refused, which its cards show.
    QString planned;
    for (QString line : headline) {
        if (!line.startsWith(u"  "))
            planned += QStringLiteral("<p class=\"plan\">") + line.replace(QLatin1String(" Still refused:"), QString()) +
                       QStringLiteral("</p>");
    }
    const CommandResult html = RunCommand({"sheet", file, "--if", ifMHz, "--format", "html"}, QStringLiteral("C.UTF-8"));
    QVERIFY2(html.out.contains(QStringLiteral("<header><h1>Vexlo link sheet</h1>") + planned + QStringLiteral("<p>")),
             qPrintable(html.out.left(3000)));

    // Made a channel at a time, as the page makes it, the plan is the same.
    const double mhz = ifMHz.toDouble();
    vexlo::sheets::PlanMaker maker(vexlo::sheets::BuildSheet(list.toStdString(), {.ifMHz = mhz}), mhz);
    std::size_t steps = 1;
    while (maker.Step(1))
        ++steps;
    QCOMPARE(maker.Done(), maker.Total());
    QCOMPARE(steps, maker.Total());
    QStringList stepped;
    for (const std::string& line : PlanHeadline(maker.Result()))
        stepped << QString::fromStdString(line);
    QCOMPARE(stepped, headline);
    QCOMPARE(PlanText(maker.Result(), "list.csv"), PlanText(vexlo::sheets::PlanOf(list.toStdString(), mhz), "list.csv"));

    // Side by side, a channel a part, as the desktop works it out: the same
    // plan, told how far it is up to the whole; and none once told to stop.
    const auto shared = vexlo::sheets::ListOf(vexlo::sheets::BuildSheet(list.toStdString(), {.ifMHz = mhz}));
    std::size_t lastDone = 0;
    std::size_t total = 0;
    const std::optional<vexlo::sheets::Plan> sideBySide =
        vexlo::sheets::PlanSideBySide(shared, mhz, 1, [&](std::size_t done, std::size_t all) {
            lastDone = done;
            total = all;
            return true;
        });
    QVERIFY(sideBySide);
    QCOMPARE(lastDone, maker.Total());
    QCOMPARE(total, maker.Total());
    QCOMPARE(PlanText(*sideBySide, "list.csv"), PlanText(maker.Result(), "list.csv"));
    QVERIFY(!vexlo::sheets::PlanSideBySide(shared, mhz, 1, [](std::size_t, std::size_t) { return false; }));
}

void PlanTest::keepsAHostileNameText()
{
    // Off every grid at 5 kHz: the name is among the refused sides there.
    QByteArray name = "=HYPERLINK(\"x\")\x1b[2J<b>";
    const QString file = Write(dir, QStringLiteral("hostile.csv"),
                               "name,tx,rx\n\"" + name.replace('"', "\"\"") + "\",145.5125,145.5125\n");
    const CommandResult json = Plan(file, QStringLiteral("21.4"), QStringLiteral("json"));
    const QJsonObject refused = json.Json()["settings"][0]["refused"][0].toObject();
    QCOMPARE(refused["name"].toString(), QString::fromUtf8("=HYPERLINK(\"x\")\x1b[2J<b>"));
    const CommandResult text = Plan(file, QStringLiteral("21.4"), QStringLiteral("text"));
    QVERIFY(!text.out.contains(QChar(0x1b)));
    QVERIFY(text.out.contains("=HYPERLINK(\"x\")\\x1b[2J<b>"));
    const CommandResult csv = Plan(file, QStringLiteral("21.4"), QStringLiteral("csv"));
    const QList<QStringList> table = ParseCsv(csv.out.toUtf8());
    // The refused sides' field starts with their line, never with the name,
    // so a spreadsheet cannot take it for a formula.
    QVERIFY2(table[1][5].startsWith("line 2, =HYPERLINK(\"x\")"), qPrintable(table[1][5]));
}

void PlanTest::refusesWhatIsNoList()
{
    const CommandResult missing = Plan(dir.filePath(QStringLiteral("none.csv")), QStringLiteral("21.4"),
                                       QStringLiteral("text"));
    QCOMPARE(missing.status, 2);
    QVERIFY(missing.err.contains("not a channel list: cannot be read"));
    QVERIFY(missing.out.isEmpty());
    const CommandResult format = Plan(Write(dir, QStringLiteral("ok.csv"), "name,tx,rx\nA,145.5,145.5\n"),
                                      QStringLiteral("21.4"), QStringLiteral("html"));
    QCOMPARE(format.status, 2);
    // From standard input, as sheet reads it.
    const CommandResult piped = RunCommand({"plan", "-"}, QStringLiteral("C.UTF-8"), "name,tx,rx\nA,145.5,145.5\n");
    QCOMPARE(piped.status, 0);
    QVERIFY(piped.out.startsWith("Plan for standard input: 1 channel, 2 sides, IF 21.4 MHz\n"));
}

QTEST_MAIN(PlanTest)
#include "test_plan.moc"
