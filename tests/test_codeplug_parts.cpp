// SPDX-License-Identifier: MIT
//
// A qdmr codeplug's channels: list read in parts side by side reads as the
// whole codeplug read at once: the same channels in the same order, the
// same rows not read and channels left out on the same lines, or the same
// refusal, for YAML whose lines only look like the start of an entry, for
// lists that end where another begins, and for damaged codeplugs. And the
// lines a list is cut at, worked out by hand.
#include "ChannelList.h"
#include "Language.h"
#include "QdmrCodeplug.h"
#include "YamlLines.h"

#include <QtTest>

#include <string>

using namespace vexlo;
using namespace vexlo::lists;

namespace {

// Everything a reading says, one line each, or the refusal.
QStringList Said(const std::string& text, const CodeplugParts& parts)
{
    QStringList said;
    // The first line is added after the reading has returned, so a refusal leaves exactly one line
    // and can't be mistaken for a list that was read in part.
    try {
        const ChannelList list = ReadQdmrCodeplug(text, parts);
        said << QString::fromStdString(list.format);
        // Six decimals of a MHz are single hertz, so two readings that differ by a hertz differ
        // here as well.
        for (const Channel& c : list.channels)
            said << QStringLiteral("channel %1|%2|%3|%4")
                        .arg(c.line)
                        .arg(QString::fromStdString(c.name))
                        .arg(c.rxMHz, 0, 'f', 6)
                        .arg(c.txMHz ? QString::number(*c.txMHz, 'f', 6) : QStringLiteral("-"));
        for (const RowError& e : list.errors)
            said << QStringLiteral("error %1|%2|%3|%4")
                        .arg(e.line)
                        .arg(QString::fromStdString(e.column), QString::fromStdString(e.message),
                             QString::fromStdString(e.said));
        for (const LeftOut& l : list.leftOut)
            said << QStringLiteral("left out %1|%2|%3").arg(l.line).arg(QString::fromStdString(l.name),
                                                                        QString::fromStdString(l.why));
    } catch (const NotAChannelList& e) {
        said << QStringLiteral("refused: %1").arg(QString::fromUtf8(e.what()));
    }
    return said;
}

// One part means no cutting, as the row "one part is none" below shows, so this reading is the
// yardstick.
const CodeplugParts kAtOnce{.most = 1};
// A least size of one byte lets even the short texts of these tests be cut; up to four parts put
// several cuts in one list.
const CodeplugParts kSmallParts{.most = 4, .leastBytes = 1};

// Four lines an entry, with the dash in column 2 and the keys in column 6. The line numbers
// expected further down count on those four lines, and an rx such as "x" gives a row that can't be
// read.
std::string Entry(int n, const char* rx = "145.6")
{
    return "  - analog:\n      name: Ch" + std::to_string(n) + "\n      rxFrequency: " + rx +
           "\n      txFrequency: 145.0\n";
}

// The end is left out: Entries(0, 5) writes Ch0 to Ch4, so Entry(5) and Entries(6, 9) can follow
// without a gap or a repeat.
std::string Entries(int from, int to)
{
    std::string entries;
    for (int n = from; n < to; ++n)
        entries += Entry(n);
    return entries;
}

} // namespace

// inPartsAsAtOnce compares whole readings and needs no expected text of its own; cutAtEntries pins
// down the cuts themselves, which equal readings alone would not show.
class CodeplugPartsTest : public QObject {
    Q_OBJECT

private slots:
    void inPartsAsAtOnce_data();
    void inPartsAsAtOnce();
    void cutAtEntries_data();
    void cutAtEntries();
    void partsSpeakAsTheirReader();
};

void CodeplugPartsTest::inPartsAsAtOnce_data()
{
    QTest::addColumn<QByteArray>("text");
    const QDir clubs(QStringLiteral(VEXLO_LISTS "/clubs"));
    // The exports kept for the club list tests serve here too, damaged ones included, so a new
    // YAML file in that directory becomes a row by itself.
    for (const QString& name : clubs.entryList({QStringLiteral("*.yaml")}, QDir::Files, QDir::Name)) {
        QFile file(clubs.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTest::newRow(qPrintable(name)) << file.readAll();
    }
    const std::string head = "version: 0.12.0\nchannels:\n";
    // Most rows put something awkward where a cut might fall: a dash in the entries' column that
    // belongs to a quoted text or a flow list, a fault in a later part, an anchor used across
    // entries, or a list that ends before the text does.
    const std::vector<std::pair<const char*, std::string>> texts{
        {"plain", head + Entries(0, 12) + "zones: []\n"},
        {"comments between entries, left of them too", head + Entry(0) + "# the hills\n  # more\n\n" + Entry(1) +
                                                          Entry(2) + "   # deeper\n" + Entry(3)},
        {"a row not read in a later part", head + Entries(0, 5) + Entry(5, "x") + Entries(6, 9)},
        {"digital and receive-only", head + Entries(0, 3) + "  - digital:\n      name: D\n" +
                                         "  - analog:\n      name: R\n      rxFrequency: 145.6\n      rxOnly: true\n" +
                                         Entries(3, 6)},
        {"a dash inside a block text", head + Entry(0) + "  - analog:\n      name: |\n        - not an entry\n" +
                                           "      rxFrequency: 145.6\n      txFrequency: 145.0\n" + Entries(1, 4)},
        // yaml-cpp takes the quoted text on, dash and all: "abc - def".
        {"a quoted name over a line that looks like an entry",
         head + Entry(0) + "  - analog:\n      name: \"abc\n  - def\"\n      rxFrequency: 145.6\n"
                           "      txFrequency: 145.0\n" + Entries(1, 4)},
        {"a flow list over a line that looks like an entry",
         head + Entry(0) + "  - analog:\n      name: [a,\n  - b]\n" + Entries(1, 4)},
        {"entries in the key's column, another list after",
         "channels:\n- analog: {name: A, rxFrequency: 145.6, txFrequency: 145}\n- analog:\n    name: B\n"
         "    rxFrequency: 145.7\n    txFrequency: 145.1\nzones:\n- name: Z\n- name: Y\n"},
        {"an entry's anchor named in a later one", head + "  - analog: &a\n      name: A\n      rxFrequency: 145.6\n"
                                                           "      txFrequency: 145.0\n" + Entries(1, 3) + "  - analog: *a\n"},
        {"channels twice", head + Entries(0, 4) + "channels:\n" + Entries(4, 6)},
        {"a second document", head + Entries(0, 4) + "---\nchannels:\n" + Entries(4, 6)},
        {"a bad indent in a later part", head + Entries(0, 4) + "  - analog:\n      name: A\n     rxFrequency: 1\n" +
                                             Entries(4, 6)},
        {"damaged after the list", head + Entries(0, 4) + "zones: [\n"},
        {"a list in flow style", "channels: [{analog: {name: A, rxFrequency: 145.6, txFrequency: 145}},\n"
                                 "  {analog: {name: B, rxFrequency: 145.7, txFrequency: 145}}]\n"},
        {"CRLF", [&] {
             std::string crlf;
             // Each line end becomes CR LF and nothing else changes, so the entries keep their
             // line numbers.
             for (const char c : head + Entries(0, 6))
                 crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
             return crlf;
         }()},
        {"tabs where the indent would be", head + Entries(0, 3) + "\t- analog:\n" + Entries(3, 5)},
        {"a scalar entry", head + Entries(0, 3) + "  - m17\n  -\n" + Entries(3, 5)},
    };
    for (const auto& [name, text] : texts)
        QTest::newRow(name) << QByteArray::fromStdString(text);
    // One entry past the limit, short ones: refused, read at once or not.
    std::string tooMany = "channels:\n";
    // The <= makes kMaxChannels + 1 entries. Once the list is cut, no single part holds more than
    // the limit, so the refusal depends on the count over all parts.
    for (std::size_t i = 0; i <= kMaxChannels; ++i)
        tooMany += "  - x\n";
    QTest::newRow("one entry too many") << QByteArray::fromStdString(tooMany);
}

void CodeplugPartsTest::inPartsAsAtOnce()
{
    QFETCH(QByteArray, text);
    const std::string codeplug = text.toStdString();
    const QStringList atOnce = Said(codeplug, kAtOnce);
    QCOMPARE(Said(codeplug, kSmallParts), atOnce);
    // Other limits move the cuts, so a result that depends on where they fall would show up
    // against the same yardstick.
    QCOMPARE(Said(codeplug, {.most = 3, .leastBytes = 40}), atOnce);
}

void CodeplugPartsTest::cutAtEntries_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("most");
    QTest::addColumn<QList<int>>("lines"); // where the parts begin, from 0; none for no parts
    QTest::addColumn<QByteArray>("after"); // the first line that is no longer the list's
    const QByteArray list = "channels:\n"       // 0
                            "  - a\n"           // 1
                            "  # a note\n"      // 2
                            "# the hills\n"     // 3
                            "  - b\n"           // 4
                            "    - deeper\n"    // 5
                            "  -\n"             // 6
                            "  - d\r\n"         // 7
                            "\n"                // 8
                            "zones:\n"          // 9
                            "  - z\n";          // 10
    QTest::newRow("at every entry") << list << 10 << QList<int>{1, 4, 6, 7} << QByteArray("zones:\n  - z\n");
    // Halfway is the middle of line 4's entry: the next begins on line 6.
    QTest::newRow("two parts") << list << 2 << QList<int>{1, 6} << QByteArray("zones:\n  - z\n");
    QTest::newRow("one part is none") << list << 1 << QList<int>{} << QByteArray();
    // The line "b: 1" stands in the dashes' column without being an entry. No cut is made at all
    // then, not even at the entries before it.
    QTest::newRow("a line in the dashes' column") << QByteArray("channels:\n  - a\n  b: 1\n  - c\n") << 10
                                                  << QList<int>{} << QByteArray();
    // The last entry counts without a line end, and the list ends where the text does, leaving
    // nothing after it.
    QTest::newRow("to the end, no line end") << QByteArray("c:\n- a\n- b") << 10 << QList<int>{1, 2} << QByteArray();
    QTest::newRow("a tab after the dash") << QByteArray("c:\n- a\n-\tb\n") << 10 << QList<int>{1, 2} << QByteArray();
    // Bytes 3 to 19, halfway at 11: where the third line's entry begins.
    QTest::newRow("an entry just halfway") << QByteArray("c:\n- a\n- b\n- c\n- d\n") << 2 << QList<int>{1, 3}
                                           << QByteArray();
    // "-b" is a plain word, as YAML wants a blank after the dash. It is treated like any other
    // stray line in that column: no parts.
    QTest::newRow("a dash glued to its word") << QByteArray("c:\n- a\n-b\n- c\n") << 10 << QList<int>{} << QByteArray();
}

void CodeplugPartsTest::cutAtEntries()
{
    QFETCH(QByteArray, text);
    QFETCH(int, most);
    QFETCH(QList<int>, lines);
    QFETCH(QByteArray, after);
    const std::string_view view(text.constData(), static_cast<std::size_t>(text.size()));
    // Rows whose text starts with "channels" have their dashes in column 2, those starting with
    // "c:" in column 0. A new row has to keep to this.
    const std::size_t column = text.startsWith("channels") ? 2 : 0;
    const yaml::ListParts cut = yaml::CutList(view, 1, column, static_cast<std::size_t>(most), 1);
    QList<int> found;
    for (const yaml::PartStart& start : cut.starts) {
        found << static_cast<int>(start.line);
        // The part begins at its line's start.
        qsizetype lineStart = 0;
        for (std::int64_t line = 0; line < start.line; ++line)
            lineStart = text.indexOf('\n', lineStart) + 1;
        QCOMPARE(static_cast<qsizetype>(start.at), lineStart);
    }
    QCOMPARE(found, lines);
    // Without parts there is no end to compare, and the row's empty text stands for nothing.
    if (!lines.isEmpty())
        QCOMPARE(text.mid(static_cast<qsizetype>(cut.end)), after);
}

void CodeplugPartsTest::partsSpeakAsTheirReader()
{
    // The catalogue holds for the whole program and has this one message, so the German text can
    // come from nowhere else.
    language::SetProgramCatalogue(language::TableCatalogue(
        "de", {{"", "'%1' is neither true nor false", {"'%1' ist weder true noch false"}}}));
    std::string codeplug = "channels:\n" + Entries(0, 6) + "  - analog:\n      name: R\n      rxFrequency: 145.6\n"
                                                            "      rxOnly: maybe\n";
    // Any count but one gives an empty RowError, which fails the checks below without front()
    // being called on an empty list.
    const auto error = [&] {
        const ChannelList list = ReadQdmrCodeplug(codeplug, kSmallParts);
        return list.errors.size() == 1 ? list.errors.front() : RowError{};
    };
    const RowError translated = error();
    QCOMPARE(translated.line, 29);
    QCOMPARE(translated.said, std::string("'maybe' ist weder true noch false"));
    {
        // English holds while this object lives, so the codeplug is read again inside the braces.
        // The message is English either way; said is filled just for a translation.
        const language::InEnglish english;
        QCOMPARE(error().said, std::string());
        QCOMPARE(error().message, std::string("'maybe' is neither true nor false"));
    }
    // Takes the catalogue away again, so that it does not reach whatever runs after this test.
    language::SetProgramCatalogue(nullptr);
}

QTEST_GUILESS_MAIN(CodeplugPartsTest)
#include "test_codeplug_parts.moc"
