// SPDX-License-Identifier: MIT
//
// A list is read in bounded memory: an endless input to `vexlo-links sheet`
// or `plan` is refused at the byte limit with exit status 2 and a message
// naming it, and a list at the limit, however its bytes are shaped, costs
// a few times its bytes at most. Each program runs under an address-space
// limit, so that a reader that holds too much fails here rather than
// taking the machine down; its peak memory is its own, from wait4.
#include "ChannelList.h"

#include <QTemporaryFile>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using vexlo::lists::kMaxListBytes;

namespace {

// An address-space limit where the sanitizers' shadow memory and an
// emulator's reservations do not make one meaningless.
#if defined(__SANITIZE_ADDRESS__) || defined(VEXLO_EMULATED)
constexpr bool kMemoryChecked = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMemoryChecked = false;
#else
constexpr bool kMemoryChecked = true;
#endif
#else
constexpr bool kMemoryChecked = true;
#endif
constexpr rlim_t kAddressSpace = rlim_t{1} << 30;
// "A few times the limit": the bytes read, and the reader's work on them.
constexpr long kMostKiB = 3 * static_cast<long>(kMaxListBytes >> 10);

struct Ran {
    int status = -1; // -1: ended by a signal
    std::string err;
    long peakKiB = 0;
};

void Limit()
{
    if (kMemoryChecked) {
        const rlimit limit{kAddressSpace, kAddressSpace};
        setrlimit(RLIMIT_AS, &limit);
    }
}

// Writes head, then unit over and over until the reader goes.
pid_t Generator(int out, const std::string& head, const std::string& unit)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    std::signal(SIGPIPE, SIG_DFL);
    std::string part = head;
    if (write(out, part.data(), part.size()) < 0)
        _exit(0);
    part.clear();
    while (part.size() < (std::size_t{1} << 16))
        part += unit;
    while (write(out, part.data(), part.size()) > 0)
        ;
    _exit(0);
}

// vexlo-links with these words, its standard input from `input` (a file)
// or, where unit is given, from a generator.
Ran Run(const std::vector<std::string>& words, const std::string& input, const std::string& head = {},
        const std::string& unit = {})
{
    QTemporaryFile err;
    if (!err.open())
        qFatal("no room for standard error");
    int pipeEnds[2] = {-1, -1};
    pid_t generator = -1;
    if (!unit.empty()) {
        if (pipe(pipeEnds) != 0)
            qFatal("no pipe");
        generator = Generator(pipeEnds[1], head, unit);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = unit.empty() ? open(input.c_str(), O_RDONLY) : pipeEnds[0];
        dup2(in, 0);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(err.handle(), 2);
        if (pipeEnds[1] >= 0)
            close(pipeEnds[1]);
        Limit();
        std::vector<char*> argv{const_cast<char*>("vexlo-links")};
        for (const std::string& word : words)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execv(VEXLO_LINKS, argv.data());
        _exit(127);
    }
    if (pipeEnds[0] >= 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
    }
    Ran ran;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (generator > 0) {
        kill(generator, SIGKILL);
        waitpid(generator, nullptr, 0);
    }
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ran.peakKiB = usage.ru_maxrss;
    err.seek(0);
    ran.err = err.readAll().toStdString();
    return ran;
}

// The peak memory of a child that reads `list`, made in the child.
long PeakReading(const std::function<std::string()>& list)
{
    const pid_t pid = fork();
    if (pid == 0) {
        Limit();
        try {
            const std::string bytes = list();
            vexlo::lists::ReadChannelList(bytes);
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

const std::string kHeader = "name,tx,rx\n";

} // namespace

class ListBoundsTest : public QObject {
    Q_OBJECT

private slots:
    void endlessInput_data();
    void endlessInput();
    void atTheLimit_data();
    void atTheLimit();
    void emptyFieldsCostTheirBytes();
};

void ListBoundsTest::endlessInput_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file"); // "-": the generator's
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("unit");

    for (const char* command : {"sheet", "plan"}) {
        QTest::addRow("%s /dev/zero", command) << command << "/dev/zero" << "" << "";
        QTest::addRow("%s - from /dev/zero", command) << command << "-" << "" << "";
    }
    QTest::newRow("endless lines") << "sheet" << "-" << QString::fromStdString(kHeader) << "A,145.5,145.5\n";
    QTest::newRow("an endless line") << "sheet" << "-" << QString::fromStdString(kHeader + "A,145.5,145.5") << ",";
    QTest::newRow("an endless field") << "sheet" << "-" << QString::fromStdString(kHeader + "A,145.5,") << "1";
    QTest::newRow("endless quoted text") << "plan" << "-" << QString::fromStdString(kHeader + "\"A") << "x\n";
}

void ListBoundsTest::endlessInput()
{
    QFETCH(QString, command);
    QFETCH(QString, file);
    QFETCH(QString, head);
    QFETCH(QString, unit);
    const bool fromZero = unit.isEmpty();
    const Ran ran = Run({command.toStdString(), fromZero && file == u"-" ? "-" : file.toStdString()},
                        fromZero ? "/dev/zero" : "", head.toStdString(), unit.toStdString());
    QCOMPARE(ran.status, 2);
    const std::string source = file == u"-" ? "standard input" : file.toStdString();
    QCOMPARE(ran.err, "vexlo-links: " + source +
                          ": not a channel list: a list of more than 64 MiB (67108864 bytes) is more than this "
                          "program takes\n");
    qInfo("peak %ld KiB", ran.peakKiB);
    if (kMemoryChecked)
        QVERIFY2(ran.peakKiB < kMostKiB, qPrintable(QString::number(ran.peakKiB)));
}

void ListBoundsTest::atTheLimit_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<char>("fill");   // to the size, after head
    QTest::addColumn<qint64>("size"); // of the whole file
    QTest::addColumn<int>("status");
    QTest::addColumn<long>("mostKiB");

    const auto limit = static_cast<qint64>(kMaxListBytes);
    // Every field after the row's third is empty, so the row is read.
    QTest::newRow("a row's empty fields to the limit") << QByteArray("name,tx,rx\nA,145.5,145.5") << ',' << limit << 0
                                                       << kMostKiB;
    // A column not read costs its bytes, however long its field.
    QTest::newRow("a note to the limit") << QByteArray("tx,rx,note\n145.5,145.5,A") << 'A' << limit << 0 << kMostKiB;
    // A file known to be larger is refused unread: the program's own
    // memory, well under the file's.
    QTest::newRow("a file a byte past the limit")
        << QByteArray("name,tx,rx\nA,145.5,145.5") << ',' << limit + 1 << 2 << long{32 << 10};
}

void ListBoundsTest::atTheLimit()
{
    QFETCH(QByteArray, head);
    QFETCH(char, fill);
    QFETCH(qint64, size);
    QFETCH(long, mostKiB);
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(head);
    const QByteArray part(1 << 20, fill);
    for (qint64 left = size - head.size(); left > 0; left -= part.size())
        file.write(part.constData(), std::min<qint64>(left, part.size()));
    file.close();
    QCOMPARE(QFileInfo(file.fileName()).size(), size);
    const Ran ran = Run({"sheet", "--format", "json", file.fileName().toStdString()}, "");
    QTEST(ran.status, "status");
    QCOMPARE(ran.err.find("64 MiB") != std::string::npos, size > static_cast<qint64>(kMaxListBytes));
    qInfo("peak %ld KiB", ran.peakKiB);
    if (kMemoryChecked)
        QVERIFY2(ran.peakKiB < mostKiB, qPrintable(QString::number(ran.peakKiB)));
}

void ListBoundsTest::emptyFieldsCostTheirBytes()
{
    // Eight million empty fields after a channel: each kept would cost a
    // string's room, some 32 bytes, a quarter of a gigabyte in all.
    constexpr std::size_t kCommas = 8'000'000;
    if (!kMemoryChecked)
        QSKIP("memory is not measured under the sanitizers or an emulator");
    const long small = PeakReading([] { return kHeader + "A,145.5,145.5\n"; });
    const long large = PeakReading([] {
        std::string list;
        list.reserve(kHeader.size() + 64 + kCommas);
        list += kHeader + "A,145.5,145.5";
        list.append(kCommas, ',');
        return list;
    });
    qInfo("peak %ld KiB, against %ld KiB for the channel alone", large, small);
    QVERIFY(small > 0);
    QVERIFY2(large > 0, "the list was not read");
    // The list's bytes, and some room.
    QVERIFY2(large - small < 3 * static_cast<long>(kCommas >> 10), qPrintable(QString::number(large - small)));
}

QTEST_GUILESS_MAIN(ListBoundsTest)
#include "test_list_bounds.moc"
