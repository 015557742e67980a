// SPDX-License-Identifier: MIT
//
// A channel list read a part at a time, as the page reads a long one
// between its other work, is the list read at once: the same channels, row
// errors and encoding, and the same refusal, whether the parts are a line
// or a few bytes long and wherever a part ends: inside a quoted field that
// runs over lines, between a CR and its LF, or at the last row.
#include "ChannelList.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace vexlo::lists;

namespace {

// Everything a list read says, or why it is no list, as one text.
QString Said(const std::function<ChannelList()>& read)
{
    try {
        const ChannelList list = read();
        QString said = QStringLiteral("%1 %2\n").arg(QLatin1String(list.encoding.c_str())).arg(list.encodingGuessed);
        for (const Channel& c : list.channels)
            said += QStringLiteral("%1|%2|%3|%4\n").arg(c.line).arg(QString::fromStdString(c.name))
                        .arg(c.rxMHz, 0, 'g', 17).arg(c.txMHz ? QString::number(*c.txMHz, 'g', 17) : QStringLiteral("-"));
        for (const RowError& e : list.errors)
            said += QStringLiteral("line %1, %2: %3\n").arg(e.line).arg(QString::fromStdString(e.column),
                                                                       QString::fromStdString(e.message));
        return said;
    } catch (const NotAChannelList& e) {
        return QStringLiteral("not a list: ") + QString::fromUtf8(e.what());
    }
}

QString InParts(const std::string& bytes, std::size_t part)
{
    return Said([&] {
        ChannelListReader reader(bytes);
        std::size_t done = 0;
        while (reader.Read(part)) {
            // Each part moves on by at least what was asked, and the text
            // is not yet all read.
            if (reader.Done() < done + part || reader.Done() >= reader.Size())
                throw NotAChannelList("a part did not move on as asked");
            done = reader.Done();
        }
        return reader.Take();
    });
}

} // namespace

class ListPartsTest : public QObject {
    Q_OBJECT

private slots:
    void readInPartsIsReadAtOnce_data();
    void readInPartsIsReadAtOnce();
};

void ListPartsTest::readInPartsIsReadAtOnce_data()
{
    QTest::addColumn<QByteArray>("bytes");
    for (const char* folder : {VEXLO_LISTS, VEXLO_WEB_LISTS}) {
        const QDir dir(QString::fromLatin1(folder));
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QTest::newRow(qPrintable(name)) << file.readAll();
        }
    }
    QTest::newRow("a quoted name over two lines, CRLF") << QByteArray("name,tx,rx\r\n\"North\r\nend\",145.5,145.5\r\nB,1,x\r\n");
    QTest::newRow("lone CRs, blank lines") << QByteArray("name,tx,rx\r\rA,145.5,145.5\r\rB,,145.6\r");
    QTest::newRow("no line end at the last row") << QByteArray("name,tx,rx\nA,145.5,145.5");
    QTest::newRow("an unclosed quote") << QByteArray("name,tx,rx\nA,145.5,145.5\n\"B,145.5,145.5\n");
    QTest::newRow("every row short") << QByteArray("name,tx,rx\nA,145.5\nB,145.6\n");
    QByteArray tooLong = "name,tx,rx\n";
    for (std::size_t i = 0; i <= kMaxChannels; ++i)
        tooLong += "C,145.5,145.5\n";
    QTest::newRow("one channel too many") << tooLong;
}

void ListPartsTest::readInPartsIsReadAtOnce()
{
    QFETCH(QByteArray, bytes);
    const std::string text = bytes.toStdString();
    const QString atOnce = Said([&] { return ReadChannelList(text); });
    QVERIFY(!atOnce.isEmpty());
    for (const std::size_t part : {std::size_t{1}, std::size_t{7}, std::size_t{4096}})
        QCOMPARE(InParts(text, part), atOnce);
}

QTEST_GUILESS_MAIN(ListPartsTest)
#include "test_list_parts.moc"
