// SPDX-License-Identifier: MIT
//
// Where vexlo-links writes, run from a shell as a script would: a write the
// system refuses fails the run and leaves no part of a sheet, whatever was
// at the name stays as it was, and a FIFO or a device is written into, never
// replaced. And its messages: each names the argument it is about.
#include "CommandRunner.h"

#include <QTemporaryDir>

#include <csignal>

#include <unistd.h>

namespace {

// A sheet of one channel, and one of 3000 channels whose CSV (two sides of
// about 150 bytes a channel) is well past the 256 KiB of a small disk.
const QByteArray kList = "name,tx,rx\nA,145.5,145.5\n";

QByteArray BigList()
{
    QByteArray list = "name,tx,rx\n";
    for (int i = 0; i < 3000; ++i)
        list += "A,145.5,145.5\n";
    return list;
}

const QString kTry = QStringLiteral("Try 'vexlo-links --help'");

} // namespace

class CommandWritesTest : public QObject {
    Q_OBJECT

private slots:
    void writes_data();
    void writes();
    void messages_data();
    void messages();
    void helpSaysHowToGiveNoLinks();
};

void CommandWritesTest::writes_data()
{
    QTest::addColumn<QString>("script"); // run by sh in a fresh folder, $VL the program
    QTest::addColumn<bool>("root");      // needs root: a mount of its own, or mknod
    QTest::addColumn<int>("status");     // the script's, which passes on the program's
    QTest::addColumn<QString>("error");  // in standard error; empty: nothing there
    QTest::addColumn<QByteArray>("got"); // the whole of the file "got" afterwards; null: no such file

    // A disk of 256 KiB in a mount namespace of the script's own, gone when
    // it ends; what is left on it is listed into "got" first.
    const QString small = QStringLiteral("mkdir small && unshare -m sh -c 'mount -t tmpfs -o size=256k none small && %1; "
                                         "s=$?; ls -A small > got; cat small/keep.csv >> got 2> /dev/null; exit $s'");
    QTest::newRow("a full disk leaves no file") << small.arg("\"$VL\" sheet big.csv --format csv -o small/new.csv")
                                                << true << 2
                                                << "vexlo-links: small/new.csv: cannot write: No space left on device"
                                                << QByteArray("");
    QTest::newRow("a full disk keeps the file there")
        << small.arg("printf old > small/keep.csv && \"$VL\" sheet big.csv --format csv -o small/keep.csv") << true
        << 2 << "small/keep.csv: cannot write: No space left on device" << QByteArray("keep.csv\nold");

    QTest::newRow("/dev/full, a sheet") << "\"$VL\" sheet big.csv > /dev/full" << false << 2
                                        << "vexlo-links: standard output: No space left on device" << QByteArray();
    QTest::newRow("/dev/full, one answer") << "\"$VL\" tx 147.35 > /dev/full" << false << 2
                                           << "standard output: No space left on device" << QByteArray();
    QTest::newRow("/dev/full, the help") << "\"$VL\" --help > /dev/full" << false << 2
                                         << "standard output: No space left on device" << QByteArray();
    // The devices are the test's own, made beside the list: a program that
    // replaced its OUT must never get to replace the system's.
    QTest::newRow("-o a full device") << "mknod full c 1 7 && \"$VL\" sheet list.csv -o full; s=$?; "
                                         "[ -c full ] && echo device > got; exit $s"
                                      << true << 2 << "vexlo-links: full: cannot write: No space left on device"
                                      << QByteArray("device\n");
    QTest::newRow("standard output closed") << "\"$VL\" tx 147.35 >&-" << false << 2
                                            << "vexlo-links: standard output: Bad file descriptor" << QByteArray();
    QTest::newRow("standard output closed, -o a file")
        << "\"$VL\" sheet list.csv -o out.txt >&-; s=$?; head -c 11 out.txt > got; exit $s" << false << 0 << ""
        << QByteArray("Link sheet:");

    // Standard output is a pipe here, which no file could stand for.
    const QString piped = QStringLiteral("{ \"$VL\" sheet list.csv %1; echo $? > status; } | head -c 11 > got; "
                                         "exit $(cat status)");
    QTest::newRow("-o /dev/stdout, a pipe") << piped.arg("-o /dev/stdout") << false << 0 << ""
                                            << QByteArray("Link sheet:");
    // Added to what the file held, as a shell's >> does; a file put in its
    // place would lose the first line.
    QTest::newRow("-o /dev/stdout, appended")
        << "echo first > got && \"$VL\" sheet list.csv -o /dev/stdout >> got; s=$?; head -c 17 got > first; "
           "mv first got; exit $s"
        << false << 0 << "" << QByteArray("first\nLink sheet:");
    QTest::newRow("-o -") << piped.arg("-o -") << false << 0 << "" << QByteArray("Link sheet:");

    // The reader gives up after a while, should the program never open it.
    QTest::newRow("a FIFO with a reader") << "mkfifo f && { timeout 10 cat f > whole & } && \"$VL\" sheet list.csv -o f; s=$?; "
                                             "wait; [ -p f ] || s=9; head -c 11 whole > got; exit $s"
                                          << false << 0 << "" << QByteArray("Link sheet:");
    QTest::newRow("a character device of our own")
        << "mknod null c 1 3 && \"$VL\" sheet list.csv -o null; s=$?; [ -c null ] && echo device > got; exit $s"
        << true << 0 << "" << QByteArray("device\n");
    QTest::newRow("a directory") << "mkdir d && \"$VL\" sheet list.csv -o d; s=$?; ls -A d > got; exit $s" << false
                                 << 2 << "vexlo-links: d: cannot write: it is a directory" << QByteArray("");
    QTest::newRow("a symbolic link keeps the link")
        << "printf old > target && ln -s target link && \"$VL\" sheet list.csv -o link; s=$?; "
           "[ -L link ] && head -c 11 target > got; exit $s"
        << false << 0 << "" << QByteArray("Link sheet:");
    QTest::newRow("a link to nothing is left")
        << "ln -s nowhere link && \"$VL\" sheet list.csv -o link; s=$?; [ -L link ] && ls -A > got; exit $s" << false
        << 2 << "vexlo-links: link: cannot write: it is a symbolic link to nothing"
        << QByteArray("big.csv\ngot\nlink\nlist.csv\n");

    // caf\xe9 is Latin-1, and no UTF-8: the program must open these bytes;
    // \xed\xb2\x80 is how CESU-8 writes the surrogate U+DC80, no UTF-8 either.
    QTest::newRow("names that are not UTF-8")
        << "f=$(printf 'caf\\351.csv') && o=$(printf 'out\\351\\355\\262\\200.txt') && cp list.csv \"$f\" && "
           "\"$VL\" sheet \"$f\" -o \"$o\"; s=$?; head -c 11 \"$o\" > got; rm -f \"$f\" \"$o\"; exit $s"
        << false << 0 << "" << QByteArray("Link sheet:");
    QTest::newRow("a name that is not UTF-8, shown") << "\"$VL\" sheet list.csv -o \"$(printf 'no\\351/out.txt')\""
                                                     << false << 2
                                                     << "vexlo-links: no\\xe9/out.txt: cannot write: No such file or "
                                                        "directory"
                                                     << QByteArray();
    QTest::newRow("a list named not in UTF-8, shown")
        << "\"$VL\" sheet \"$(printf 'no\\351.csv')\"" << false << 2
        << "vexlo-links: no\\xe9.csv: not a channel list: cannot be read: No such file or directory" << QByteArray();

    // A reader that has all it wants: the chart (33 334 rows, megabytes)
    // stops as it always has, killed by SIGPIPE (128 + 13) and quiet, or
    // with SIGPIPE ignored quiet and with its own status.
    const QString headed = QStringLiteral("%1 { \"$VL\" chart 0 1000 --spacing 30; echo $? > status; } | head -c 2 > got; "
                                          "cat status >> got");
    QTest::newRow("a broken pipe") << headed.arg("") << false << 0 << "" << QByteArray("TX141\n");
    QTest::newRow("a broken pipe, SIGPIPE ignored") << headed.arg("trap '' PIPE;") << false << 0 << ""
                                                    << QByteArray("TX0\n");
}

void CommandWritesTest::writes()
{
    QFETCH(bool, root);
    if (root && ::geteuid() != 0)
        QSKIP("needs root, for a small disk of its own or a device node");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const auto& [name, bytes] : {std::pair{"list.csv", kList}, std::pair{"big.csv", BigList()}}) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    QFETCH(QString, script);
    QProcess sh;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VL"), QStringLiteral(VEXLO_LINKS));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    sh.setProcessEnvironment(environment);
    sh.setWorkingDirectory(dir.path());
    // A group of its own, so that a program that hangs goes with the shell.
    sh.setChildProcessModifier([] { ::setpgid(0, 0); });
    sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
    if (!sh.waitForFinished(60000)) {
        ::kill(-static_cast<pid_t>(sh.processId()), SIGKILL);
        QFAIL("the script did not finish");
    }
    QCOMPARE(sh.exitStatus(), QProcess::NormalExit);
    const QString err = QString::fromUtf8(sh.readAllStandardError());
    QTEST(sh.exitCode(), "status");
    QFETCH(QString, error);
    if (error.isEmpty())
        QCOMPARE(err, QString());
    QVERIFY2(err.contains(error), qPrintable(err));
    // The hint is for a command line that does not say what it means.
    QVERIFY2(!err.contains(kTry), qPrintable(err));
    QFile file(dir.filePath(QStringLiteral("got")));
    QFETCH(QByteArray, got);
    if (got.isNull())
        QVERIFY(!file.exists());
    else
        QCOMPARE(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)"), got);
    // Nothing half-written stays behind beside the sheet.
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral(".vexlo-links-*")}, QDir::Hidden | QDir::Files), QStringList());
}

void CommandWritesTest::messages_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message"); // standard error's first line, after "vexlo-links: "
    QTest::addColumn<bool>("hint");       // followed by the hint to --help

    QTest::newRow("--spacing, last") << QStringList{"tx", "145", "--spacing"} << 2
                                     << "--spacing needs a value in kHz" << true;
    QTest::newRow("--crystal, last") << QStringList{"tx", "145", "--crystal"} << 2
                                     << "--crystal needs a value in MHz" << true;
    QTest::newRow("--if, last") << QStringList{"rx", "145", "--if"} << 2 << "--if needs a value in MHz" << true;
    QTest::newRow("--format, last") << QStringList{"chart", "1", "2", "--format"} << 2
                                    << "--format needs a value: text, csv or json, or html for a sheet" << true;
    QTest::newRow("-o, last") << QStringList{"sheet", "-", "-o"} << 2
                              << "-o needs a file name, or - for standard output" << true;
    QTest::newRow("--output, last") << QStringList{"sheet", "-", "--output"} << 2
                                    << "--output needs a file name, or - for standard output" << true;

    QTest::newRow("TX not a number") << QStringList{"tx", "abc"} << 2
                                     << "the TX frequency 'abc' is not a number in MHz" << false;
    QTest::newRow("RX not a number") << QStringList{"rx", "abc"} << 2
                                     << "the RX frequency 'abc' is not a number in MHz" << false;
    QTest::newRow("IF not a number") << QStringList{"decode", "A5", "--if", "1O.7"} << 2
                                     << "the IF '1O.7' is not a number in MHz" << false;
    QTest::newRow("FROM not a number") << QStringList{"chart", "x", "2"} << 2
                                       << "the FROM frequency 'x' is not a number in MHz" << false;
    QTest::newRow("TO not a number") << QStringList{"chart", "1", "y"} << 2
                                     << "the TO frequency 'y' is not a number in MHz" << false;
    const QString sixty(60, u'9');
    QTest::newRow("a long argument, cut") << QStringList{"tx", sixty + "x"} << 2
                                          << "the TX frequency '" + sixty + "\u2026' is not a number in MHz" << false;
    QTest::newRow("sixty characters, whole") << QStringList{"tx", sixty.first(59) + "x"} << 2
                                             << "the TX frequency '" + sixty.first(59) + "x' is not a number in MHz"
                                             << false;

    // The largest double is 1.797...e308: 1e308 MHz is 1e314 Hz, past it;
    // 1e302 MHz is 1e308 Hz, within it, and only too high for the links.
    QTest::newRow("RX 1e308 MHz") << QStringList{"rx", "1e308"} << 2
                                  << "the RX frequency '1e308' is out of range: beyond any figure in hertz" << false;
    QTest::newRow("TX 1.8e302 MHz") << QStringList{"tx", "1.8e302"} << 2
                                    << "the TX frequency '1.8e302' is out of range: beyond any figure in hertz"
                                    << false;
    QTest::newRow("TX 1e302 MHz, refused") << QStringList{"tx", "1e302"} << 1 << "" << false;
    QTest::newRow("TX past a double") << QStringList{"tx", "-1e400"} << 2
                                      << "the TX frequency '-1e400' is out of range: beyond any figure in hertz"
                                      << false;
    // 1e302 + 1e302 MHz is 2e308 Hz.
    QTest::newRow("an oscillator out of range") << QStringList{"rx", "1e302", "--if", "1e302"} << 2
                                                << "the local oscillator for the RX frequency '1e302' is out of "
                                                   "range: beyond any figure in hertz"
                                                << false;

    QTest::newRow("sheet ''") << QStringList{"sheet", ""} << 2
                              << "no file named: sheet takes one file, or - for standard input" << true;
    QTest::newRow("plan ''") << QStringList{"plan", ""} << 2
                             << "no file named: plan takes one file, or - for standard input" << true;
    QTest::newRow("-o ''") << QStringList{"sheet", "-", "-o", ""} << 2
                           << "-o names no file: give a file name, or - for standard output" << true;
    QTest::newRow("decode ''") << QStringList{"decode", ""} << 2
                               << "'' names no links; for a board with no links ON, give sixteen 0 digits "
                                  "(0000000000000000)"
                               << true;
    QTest::newRow("decode ' , '") << QStringList{"decode", " , "} << 2
                                  << "' , ' names no links; for a board with no links ON, give sixteen 0 digits "
                                     "(0000000000000000)"
                                  << true;
    // Every link OFF: N = 1023, A = 63, 65535 * 5000 Hz = 327.675 MHz.
    QTest::newRow("no links ON, as digits") << QStringList{"decode", "0000000000000000"} << 0 << "" << false;
}

void CommandWritesTest::messages()
{
    QFETCH(QStringList, arguments);
    const CommandResult r = RunCommand(arguments);
    QTEST(r.status, "status");
    QFETCH(QString, message);
    const QStringList lines = r.err.split(u'\n', Qt::SkipEmptyParts);
    if (message.isEmpty()) {
        QCOMPARE(r.err, QString());
        QVERIFY(!r.out.isEmpty());
        return;
    }
    QVERIFY(r.out.isEmpty());
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines[0], "vexlo-links: " + message);
    QFETCH(bool, hint);
    QCOMPARE(lines.size(), hint ? 2 : 1);
    if (hint)
        QVERIFY(lines[1].startsWith(kTry));
}

void CommandWritesTest::helpSaysHowToGiveNoLinks()
{
    // Wrapped as the help's column falls: the words, whatever the lines.
    for (const QStringList& arguments : {QStringList{"--help"}, QStringList{"decode", "--help"}}) {
        const CommandResult r = RunCommand(arguments);
        QCOMPARE(r.status, 0);
        QVERIFY2(r.out.simplified().contains("a board with no links ON is sixteen 0 digits"), qPrintable(r.out));
    }
}

QTEST_GUILESS_MAIN(CommandWritesTest)
#include "test_command_writes.moc"
