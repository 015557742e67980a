// SPDX-License-Identifier: MIT
//
// vexlo-links in the user's language: under the pseudo-language every
// sentence the command line adds is inside its marks, CSV and JSON are the
// same bytes in every language and locale, text writes numbers with the
// user's decimal separator, and LC_ALL=C is the English of every other test.
#include "CommandRunner.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <set>

namespace {

// An environment with nothing of the caller's language or locale in it,
// then the variables given.
QProcessEnvironment Environment(std::initializer_list<std::pair<const char*, const char*>> variables)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : environment.keys())
        if (name.startsWith(u"LC_") || name == u"LANG" || name == u"LANGUAGE")
            environment.remove(name);
    for (const auto& [name, value] : variables)
        environment.insert(QLatin1String(name), QLatin1String(value));
    return environment;
}

QProcessEnvironment Pseudo()
{
    return Environment({{"LANGUAGE", "qps"}, {"LANG", "en_US.UTF-8"}, {"LC_ALL", ""}});
}

QProcessEnvironment English()
{
    return Environment({{"LC_ALL", "C"}});
}

QProcessEnvironment German()
{
    return Environment({{"LC_ALL", "de_DE.UTF-8"}});
}

// German numbers, English words: what the text writes with a comma, read in
// the words these tests compare.
QProcessEnvironment GermanNumbers()
{
    return Environment({{"LANG", "C.UTF-8"}, {"LC_NUMERIC", "de_DE.UTF-8"}});
}

// The text with every ⟪...⟫ taken out, however deep.
QString OutsideMarks(const QString& text)
{
    QString outside;
    int depth = 0;
    for (const QChar c : text) {
        if (c == u'\u27EA')
            ++depth;
        else if (c == u'\u27EB')
            depth = std::max(depth - 1, 0);
        else if (depth == 0)
            outside += c;
    }
    return outside;
}

// The words of English left outside the marks: the names a user types
// (commands, options, formats, the synopsis's words, file names of the
// examples) are no sentence and stay as they are, as do the units.
QStringList EnglishOutside(const QString& text)
{
    static const std::set<QString> names{"vexlo", "links", "tx", "rx", "decode", "chart", "sheet", "plan", "help",
                                         "MHZ", "KHZ", "FILE", "LINKS", "OUT", "FORMAT", "COMMAND", "FROM_MHZ",
                                         "TO_MHZ", "text", "csv", "json", "html", "command",
                                         // units, which stay as they are in every language
                                         "MHz", "kHz", "Hz"};
    static const QRegularExpression options(QStringLiteral("(^|[\\s\\[|<'])--?[a-z][a-z-]*"));
    static const QRegularExpression files(QStringLiteral("\\S+\\.(csv|html)\\b"));
    static const QRegularExpression word(QStringLiteral("[A-Za-z_]{2,}"));
    QString left = OutsideMarks(text);
    left.replace(files, QStringLiteral(" "));
    left.replace(options, QStringLiteral(" "));
    QStringList english;
    for (auto match = word.globalMatch(left); match.hasNext();) {
        const QString w = match.next().captured();
        if (!names.contains(w))
            english << w;
    }
    return english;
}

QString WriteList(const QTemporaryDir& folder)
{
    // One side that is set, one off the grid and one row that cannot be
    // read: the data carries a reason and an error message.
    const QString path = folder.filePath(QStringLiteral("club.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the list");
    file.write("name,tx,rx\r\nRepeater,147.35,147.95\r\nOff grid,147.352,147.952\r\nBroken,abc,147.95\r\n");
    return path;
}

} // namespace

class CommandLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        list_ = WriteList(folder_);
    }

    void everySentenceMarked_data();
    void everySentenceMarked();
    void dataSameInEveryLanguage_data();
    void dataSameInEveryLanguage();
    void textFollowsNumericLocale();
    void sheetTextFollowsNumericLocale();
    void cLocaleIsEnglish();
    void speaksGerman();

private:
    QTemporaryDir folder_;
    QString list_;
};

void CommandLanguageTest::everySentenceMarked_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::newRow("global help") << QStringList{"--help"} << 0;
    QTest::newRow("help command") << QStringList{"help"} << 0;
    QTest::newRow("chart --help") << QStringList{"chart", "--help"} << 0;
    QTest::newRow("sheet --help") << QStringList{"sheet", "--help"} << 0;
    QTest::newRow("help tx") << QStringList{"help", "tx"} << 0;
    QTest::newRow("no command") << QStringList{} << 2;
    QTest::newRow("unknown command") << QStringList{"bogus"} << 2;
    QTest::newRow("unknown option") << QStringList{"tx", "--bogus", "1"} << 2;
    QTest::newRow("option of another command") << QStringList{"tx", "--format", "csv", "1"} << 2;
    QTest::newRow("switch given a value") << QStringList{"tx", "--json=1", "1"} << 2;
    QTest::newRow("option without its value") << QStringList{"tx", "--spacing"} << 2;
    QTest::newRow("value not taken") << QStringList{"tx", "--spacing", "7", "1"} << 2;
    QTest::newRow("format not taken") << QStringList{"chart", "1", "2", "--format", "pdf"} << 2;
    QTest::newRow("too many words") << QStringList{"chart", "1", "2", "3"} << 2;
    QTest::newRow("help of two") << QStringList{"help", "a", "b"} << 2;
    QTest::newRow("band upside down") << QStringList{"chart", "2", "1"} << 2;
    QTest::newRow("chart too long") << QStringList{"chart", "0", "100000"} << 2;
    QTest::newRow("no links") << QStringList{"decode"} << 2;
    QTest::newRow("unknown link") << QStringList{"decode", "A7"} << 2;
    QTest::newRow("board side alone") << QStringList{"tx", "147.35", "--board-side", "rx"} << 2;
    QTest::newRow("not a number") << QStringList{"tx", "1x"} << 2;
    QTest::newRow("out of range") << QStringList{"rx", "1e308"} << 2;
    QTest::newRow("tx refused") << QStringList{"tx", "147.352"} << 1;
    QTest::newRow("not a channel list") << QStringList{"sheet", "/nonexistent/club.csv"} << 2;
    QTest::newRow("no file") << QStringList{"plan", ""} << 2;
    QTest::newRow("write refused") << QStringList{"plan", "-", "-o", "/"} << 2;
}

void CommandLanguageTest::everySentenceMarked()
{
    QFETCH(QStringList, arguments);
    const CommandResult result = RunCommandIn(arguments, Pseudo());
    QTEST(result.status, "status");
    const QString said = result.out + result.err;
    QVERIFY2(said.contains(u'\u27EA'), qPrintable(said));
    const QStringList english = EnglishOutside(said);
    QVERIFY2(english.isEmpty(), qPrintable(english.join(u' ') + "\nin:\n" + said));
}

void CommandLanguageTest::dataSameInEveryLanguage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("sheet csv") << QStringList{"sheet", list_, "--format", "csv"};
    QTest::newRow("sheet json") << QStringList{"sheet", list_, "--format", "json"};
    QTest::newRow("plan csv") << QStringList{"plan", list_, "--format", "csv"};
    QTest::newRow("plan json") << QStringList{"plan", list_, "--format", "json"};
    QTest::newRow("tx json approved") << QStringList{"tx", "147.35", "--json"};
    QTest::newRow("tx json refused") << QStringList{"tx", "147.352", "--json", "--spacing", "12.5"};
    QTest::newRow("rx json from a board") << QStringList{"rx", "147.95", "--from", "A3 N2", "--json"};
    QTest::newRow("decode json") << QStringList{"decode", "A5 A0 N9 N5 N4 N1 N0", "--rx", "--json"};
    QTest::newRow("chart csv") << QStringList{"chart", "8.1", "8.14", "--spacing", "12.5", "--format", "csv"};
    QTest::newRow("chart json") << QStringList{"chart", "147.35", "147.36", "--rx", "--format", "json"};
}

void CommandLanguageTest::dataSameInEveryLanguage()
{
    QFETCH(QStringList, arguments);
    const CommandResult english = RunCommandIn(arguments, English());
    QVERIFY(english.status == 0 || english.status == 1 || english.status == 2);
    QVERIFY(!english.out.isEmpty());
    QVERIFY(!english.out.contains(u"147,3"));
    for (const QProcessEnvironment& other : {Pseudo(), German()}) {
        const CommandResult result = RunCommandIn(arguments, other);
        QCOMPARE(result.status, english.status);
        QCOMPARE(result.out, english.out);
    }
}

void CommandLanguageTest::textFollowsNumericLocale()
{
    // Typed with a full stop in every locale; written as the locale writes it.
    const CommandResult tx = RunCommandIn({"tx", "147.35"}, GermanNumbers());
    QCOMPARE(tx.status, 0);
    QVERIFY2(tx.out.contains(u"TX frequency        147,35 MHz\n"), qPrintable(tx.out));
    QVERIFY2(!tx.out.contains(u"147.35"), qPrintable(tx.out));
    QVERIFY(RunCommandIn({"tx", "147.35"}, English()).out.contains(u"TX frequency        147.35 MHz\n"));

    const CommandResult decode = RunCommandIn({"decode", "A5 A0 N9 N5 N4 N1 N0"}, GermanNumbers());
    QVERIFY2(decode.out.contains(u"147,35 MHz (147350000 Hz)"), qPrintable(decode.out));

    // The chart's band and every row: 8.1 MHz up in 12.5 kHz steps.
    const CommandResult chart = RunCommandIn({"chart", "8.1", "8.125", "--spacing", "12.5"}, GermanNumbers());
    QCOMPARE(chart.status, 0);
    QVERIFY2(chart.out.startsWith(u"TX channels from 8,1 to 8,125 MHz at 12,5 kHz spacing\n"), qPrintable(chart.out));
    QVERIFY2(chart.out.contains(u"\n8,1125 "), qPrintable(chart.out));
    QVERIFY2(!chart.out.contains(u"\n8.1"), qPrintable(chart.out));

    const CommandResult rx = RunCommandIn({"chart", "147.95", "147.95", "--rx", "--if", "10.7"}, GermanNumbers());
    QVERIFY2(rx.out.startsWith(u"RX channels from 147,95 to 147,95 MHz at 5 kHz spacing, IF 10,7 MHz, oscillator above\n"),
             qPrintable(rx.out));
}

void CommandLanguageTest::sheetTextFollowsNumericLocale()
{
    // The list's 147.35 and 147.352, its 21.4 MHz IF and the plan's 6.25
    // kHz and 5.12MHz as de_DE writes them; the CSV and JSON beside them are
    // the same bytes in every locale (dataSameInEveryLanguage).
    const CommandResult text = RunCommandIn({"sheet", list_}, GermanNumbers());
    QCOMPARE(text.status, 2);
    QVERIFY2(text.out.contains(u"IF 21,4 MHz"), qPrintable(text.out));
    QVERIFY2(text.out.contains(u" 147,35 "), qPrintable(text.out));
    QVERIFY2(text.out.contains(u"147,352 MHz is off the 5 kHz channel grid"), qPrintable(text.out));
    QVERIFY2(!text.out.contains(u"147.35"), qPrintable(text.out));

    const CommandResult html = RunCommandIn({"sheet", list_, "--format", "html"}, GermanNumbers());
    QVERIFY2(html.out.contains(u"147,35 MHz"), qPrintable(html.out));
    QVERIFY2(!html.out.contains(u"147.35"), qPrintable(html.out));

    const CommandResult plan = RunCommandIn({"plan", list_}, GermanNumbers());
    QVERIFY2(plan.out.contains(u"\n6,25 kHz   above"), qPrintable(plan.out));
    QVERIFY2(plan.out.contains(u"crystal 5,12MHz"), qPrintable(plan.out));
    QVERIFY2(!plan.out.contains(u"6.25") && !plan.out.contains(u"21.4"), qPrintable(plan.out));

    // Under C, the full stop of every other test.
    QVERIFY(RunCommandIn({"plan", list_}, English()).out.contains(u"\n6.25 kHz   above"));
    QVERIFY(RunCommandIn({"sheet", list_}, English()).out.contains(u"IF 21.4 MHz"));
}

void CommandLanguageTest::cLocaleIsEnglish()
{
    // LC_ALL=C is English whatever LANGUAGE says, as is a language with no
    // catalogue: the bytes of the English help and messages.
    const CommandResult english = RunCommandIn({"--help"}, English());
    QVERIFY(english.out.startsWith(u"Usage: vexlo-links tx MHZ [--spacing KHZ]"));
    QVERIFY(english.out.contains(u"\nOptions:\n  -h, --help "));
    QVERIFY(english.out.contains(u"\nArguments:\n  command "));
    for (const QProcessEnvironment& environment :
         {Environment({{"LC_ALL", "C"}, {"LANGUAGE", "qps"}}),
          Environment({{"LANGUAGE", "xx"}, {"LANG", "en_US.UTF-8"}, {"LC_ALL", ""}})}) {
        QCOMPARE(RunCommandIn({"--help"}, environment).out, english.out);
        QCOMPARE(RunCommandIn({"sheet", "--help"}, environment).out, RunCommandIn({"sheet", "--help"}, English()).out);
        const CommandResult unknown = RunCommandIn({"bogus"}, environment);
        QCOMPARE(unknown.err, QStringLiteral("vexlo-links: unknown command 'bogus'; the commands are tx, rx, decode, "
                                             "chart, sheet, plan and help\n"
                                             "Try 'vexlo-links --help' for more information.\n"));
        QCOMPARE(RunCommandIn({"tx", "--json", "1", "2"}, environment).err,
                 QStringLiteral("vexlo-links: tx takes one frequency in MHz, not 2 words\n"
                                "Try 'vexlo-links --help' for more information.\n"));
        QCOMPARE(RunCommandIn({"chart", "1", "--format", "x"}, environment).err,
                 QStringLiteral("vexlo-links: --format takes one of text, csv, json (output format), not 'x'\n"
                                "Try 'vexlo-links --help' for more information.\n"));
    }
}

// Under LANGUAGE=de, as git and coreutils take it: the help, a refusal and
// a sheet in the German catalogue's words, and under LC_ALL=C English again.
void CommandLanguageTest::speaksGerman()
{
    const QProcessEnvironment german = Environment({{"LANGUAGE", "de"}, {"LANG", "en_US.UTF-8"}});
    const CommandResult help = RunCommandIn({"tx", "--help"}, german);
    QCOMPARE(help.status, 0);
    QVERIFY2(help.out.startsWith(u"Aufruf: vexlo-links tx MHZ"), qPrintable(help.out));

    const CommandResult refused = RunCommandIn({"tx", "147.352"}, german);
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.out.startsWith(u"TX nicht möglich\n"), qPrintable(refused.out));
    QVERIFY2(refused.out.contains(u"147.352 MHz liegt nicht im 5-kHz-Kanalraster"), qPrintable(refused.out));

    const CommandResult sheet = RunCommandIn({"sheet", list_}, german);
    QVERIFY2(sheet.out.startsWith(u"Brückenblatt: Raster 5 kHz, ZF 21.4 MHz, Oszillator oberhalb\n"),
             qPrintable(sheet.out));

    QProcessEnvironment c = german;
    c.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    const CommandResult english = RunCommandIn({"tx", "147.352"}, c);
    QCOMPARE(english.out, RunCommandIn({"tx", "147.352"}, English()).out);
    QVERIFY(english.out.startsWith(u"TX not available\n"));
}

QTEST_GUILESS_MAIN(CommandLanguageTest)
#include "test_command_language.moc"
