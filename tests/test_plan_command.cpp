// SPDX-License-Identifier: MIT
//
// `vexlo-links plan` as a script uses it, in each of its formats: the exit
// status says whether a setting that can be fitted sets every side, -o puts
// the plan in its file and nothing on standard output, and rows that cannot
// be read are said on standard error as `sheet` says them.
//
// Worked by hand, IF 21.4 MHz: 145.50625 MHz is 23 281 channels of
// 6.25 kHz, and 1250 Hz off the 5 kHz grid (6250 off 12.5 kHz); its
// oscillators 166.90625 MHz above and 124.10625 MHz below are 26 705 and
// 19 857 channels of 6.25 kHz. So 6.25 kHz sets both sides on either
// oscillator side, and no crystal supports 6.25 kHz: no setting that can
// be fitted sets every side. 145.5 MHz is 29 100 channels of 5 kHz, and its
// oscillator above, 166.9 MHz, 33 380 = 64 x 521 + 36 (N within 1023, A
// within N): 5 kHz above, with the 5.12 MHz crystal, sets both sides.
#include "CommandRunner.h"

#include <QTemporaryDir>

namespace {

const QStringList kFormats{"text", "csv", "json"};

} // namespace

class PlanCommandTest : public QObject {
    Q_OBJECT

private slots:
    void status_data();
    void status();
    void writesItsFileAlone();
    void saysTheRowsItCannotRead();

private:
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString file = dir.filePath(name);
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            qWarning("cannot write %s", qPrintable(file));
        return file;
    }

    QTemporaryDir dir;
};

void PlanCommandTest::status_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("status");

    QTest::newRow("only a spacing no crystal supports") << QByteArray("name,tx,rx\nG,145.50625,145.50625\n") << 1;
    QTest::newRow("5 kHz above with 5.12 MHz") << QByteArray("name,tx,rx\nA,145.5,145.5\n") << 0;
    // The two together: 6.25 kHz sets all four sides, 5 kHz two.
    QTest::newRow("both, only 6.25 kHz sets all")
        << QByteArray("name,tx,rx\nA,145.5,145.5\nG,145.50625,145.50625\n") << 1;
}

void PlanCommandTest::status()
{
    QFETCH(QByteArray, list);
    const QString file = Write(QStringLiteral("status.csv"), list);
    for (const QString& format : kFormats) {
        const CommandResult r = RunCommand({"plan", file, "--format", format});
        QVERIFY2(!r.out.isEmpty(), qPrintable(format));
        QCOMPARE(r.err, QString());
        QTEST(r.status, "status");
    }
}

void PlanCommandTest::writesItsFileAlone()
{
    const QString file = Write(QStringLiteral("fits.csv"), "name,tx,rx\nA,145.5,145.5\nG,145.50625,145.50625\n");
    for (const QString& format : kFormats) {
        const QString out = dir.filePath(QStringLiteral("plan.") + format);
        const CommandResult written = RunCommand({"plan", file, "--format", format, "-o", out});
        QCOMPARE(written.out, QString());
        QCOMPARE(written.err, QString());
        QCOMPARE(written.status, 1);
        // The file holds what standard output would have.
        const CommandResult shown = RunCommand({"plan", file, "--format", format});
        QFile plan(out);
        QVERIFY(plan.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(plan.readAll()), shown.out);
        QVERIFY(!shown.out.isEmpty());
    }
}

void PlanCommandTest::saysTheRowsItCannotRead()
{
    // Line 3's tx is no number, line 4 ends before its rx; the first row is
    // still planned.
    const QString file = Write(QStringLiteral("rows.csv"), "name,tx,rx\nA,145.5,145.5\nI,abc,145.5\nJ,145.5\n");
    const CommandResult sheet = RunCommand({"sheet", file, "--format", "csv"});
    QCOMPARE(sheet.status, 2);
    const QStringList said = sheet.err.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(said.size(), 2);
    QVERIFY2(said[0].startsWith("vexlo-links: " + file + ":3: tx: "), qPrintable(said[0]));
    QVERIFY2(said[1].startsWith("vexlo-links: " + file + ":4: rx: "), qPrintable(said[1]));
    for (const QString& format : kFormats) {
        for (const bool toFile : {false, true}) {
            QStringList arguments{"plan", file, "--format", format};
            if (toFile)
                arguments << "-o" << dir.filePath(QStringLiteral("rows-plan"));
            const CommandResult plan = RunCommand(arguments);
            QCOMPARE(plan.status, 2);
            QCOMPARE(plan.err, sheet.err);
            QCOMPARE(plan.out.isEmpty(), toFile);
        }
    }
}

QTEST_GUILESS_MAIN(PlanCommandTest)
#include "test_plan_command.moc"
