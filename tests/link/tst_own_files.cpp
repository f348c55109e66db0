// The program's own files: a whole file or none, never through a link,
// private folders, and files read from folders others can write without
// ever opening what is no regular file.
#include "link/port_lock.h"
#include "link/small_file.h"
#include "link/state_folder.h"
#include "link/update_record.h"
#include "link/whole_file.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include "test_registry.h"

using namespace ravonel;

namespace {
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

mode_t modeOf(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// writeWholeFile in a child whose files may grow to limitBytes at most, as
// on a full disk (EFBIG instead of ENOSPC; SIGXFSZ ignored): whether it
// reported the file written, and its reason through the pipe.
std::pair<bool, QByteArray> writeUnderSizeLimit(const QString& path, const QByteArray& content, rlim_t limitBytes)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return {true, "no pipe"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{limitBytes, limitBytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const link::FileWrite write = link::writeWholeFile(path, content);
        const QByteArray report = (write.written ? "1" : "0") + write.reason.toUtf8();
        (void)!::write(ends[1], report.constData(), size_t(report.size()));
        ::_exit(0);
    }
    ::close(ends[1]);
    QByteArray report;
    char buffer[512];
    ssize_t got = 0;
    while ((got = ::read(ends[0], buffer, sizeof buffer)) > 0)
        report.append(buffer, got);
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return {report.startsWith('1'), report.mid(1)};
}
} // namespace

class TestOwnFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A new file is 0600; one that exists is replaced whole, keeping its mode.
    void wholeFileReplacesOrCreatesPrivately()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("record"));
        const link::FileWrite first = link::writeWholeFile(path, "one\n");
        QVERIFY2(first.written, qPrintable(first.reason));
        QCOMPARE(modeOf(path), mode_t(0600));
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);
        QVERIFY(link::writeWholeFile(path, "two\n").written);
        QCOMPARE(contentOf(path), QByteArray("two\n"));
        QCOMPARE(modeOf(path), mode_t(0640));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("record")});
    }

    // A write that fails half-way (the file may not grow past 100 bytes):
    // false with the system's reason, the old file as it was, nothing else
    // left in the folder; a new file is not made at all.
    void failedWriteLeavesNothingBehind()
    {
        QTemporaryDir dir;
        const QString old = dir.filePath(QStringLiteral("old"));
        QVERIFY(writeFile(old, "the old record\n"));
        const QByteArray large(64 * 1024, 'x');
        const auto [replaced, reason] = writeUnderSizeLimit(old, large, 100);
        QVERIFY(!replaced);
        QVERIFY2(reason.contains("File too large"), reason.constData());
        QCOMPARE(contentOf(old), QByteArray("the old record\n"));
        const auto [created, why] = writeUnderSizeLimit(dir.filePath(QStringLiteral("new")), large, 100);
        QVERIFY(!created);
        QVERIFY(!why.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old")});
    }

    // A symbolic link or a FIFO where the file goes: refused with the
    // reason; the link's target is never written, nothing waits.
    void neverThroughALinkOrIntoAFifo()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("target"));
        QVERIFY(writeFile(target, "someone else's\n"));
        const QString link = dir.filePath(QStringLiteral("update-running"));
        QVERIFY(QFile::link(target, link));
        const link::FileWrite viaLink = link::writeWholeFile(link, "pid=1\n");
        QVERIFY(!viaLink.written);
        QCOMPARE(viaLink.reason, QStringLiteral("it is a symbolic link"));
        QCOMPARE(contentOf(target), QByteArray("someone else's\n"));
        const QString fifo = dir.filePath(QStringLiteral("fifo"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(!link::writeWholeFile(fifo, "x").written);
    }

    // The state folder and what it already holds lose group and other
    // permissions on first use; new folders are 0700.
    void stateFolderIsMadeAndTightenedPrivate()
    {
        QTemporaryDir dir;
        const QString state = dir.filePath(QStringLiteral("state/ravonel"));
        QVERIFY(QDir().mkpath(state + QStringLiteral("/backups")));
        QVERIFY(writeFile(state + QStringLiteral("/backups/20270104-163005-1.60.txt"), "romText=V1.60\n"));
        QVERIFY(writeFile(state + QStringLiteral("/update-result"), "result=succeeded\n"));
        for (const QString& path : {state, state + QStringLiteral("/backups")})
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0755), 0);
        for (const QString& path : {state + QStringLiteral("/backups/20270104-163005-1.60.txt"),
                                    state + QStringLiteral("/update-result")})
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0644), 0);
        qputenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("state"))));
        QString reason;
        QVERIFY2(link::prepareStateFolder(&reason), qPrintable(reason));
        const link::FileWrite note = link::writeStateFile(state + QStringLiteral("/devices/ttyUSB0/update-running"), "x");
        qunsetenv("XDG_STATE_HOME");
        QVERIFY2(note.written, qPrintable(note.reason));
        QCOMPARE(modeOf(state), mode_t(0700));
        QCOMPARE(modeOf(state + QStringLiteral("/backups")), mode_t(0700));
        QCOMPARE(modeOf(state + QStringLiteral("/backups/20270104-163005-1.60.txt")), mode_t(0600));
        QCOMPARE(modeOf(state + QStringLiteral("/update-result")), mode_t(0600));
        QCOMPARE(modeOf(state + QStringLiteral("/devices")), mode_t(0700));
        QCOMPARE(modeOf(state + QStringLiteral("/devices/ttyUSB0")), mode_t(0700));
        QCOMPARE(modeOf(note.path), mode_t(0600));
    }

    // A program that only reads the state folder (every port it opens asks
    // for a running update) tightens it all the same, creating nothing.
    void stateFolderIsTightenedByAReader()
    {
        QTemporaryDir dir;
        const QString state = dir.filePath(QStringLiteral("state/ravonel"));
        QVERIFY(QDir().mkpath(state + QStringLiteral("/backups")));
        const QString backup = state + QStringLiteral("/backups/20270104-163005-COM1-1.60.txt");
        QVERIFY(writeFile(backup, "romText=V1.60\n"));
        QCOMPARE(::chmod(QFile::encodeName(state).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(backup).constData(), 0644), 0);
        qputenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("state"))));
        QVERIFY(!link::runningUpdateOn(QStringLiteral("/dev/null")));
        qunsetenv("XDG_STATE_HOME");
        QCOMPARE(modeOf(state), mode_t(0700));
        QCOMPARE(modeOf(backup), mode_t(0600));
        QVERIFY(!QFileInfo::exists(state + QStringLiteral("/devices")));
    }

    void stateFolderThatCannotBeMade()
    {
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath(QStringLiteral("state")), "a file"));
        qputenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("state"))));
        const link::FileWrite write = link::writeStateFile(link::stateFolder() + QStringLiteral("/x"), "x");
        qunsetenv("XDG_STATE_HOME");
        QVERIFY(!write.written);
        QVERIFY2(write.reason.contains(QStringLiteral("Not a directory")), qPrintable(write.reason));
    }

    // What the reader makes of each kind of file; only a regular one is
    // opened, and no more than the limit is read.
    void readsOnlyRegularFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("described");
        using K = link::SmallFile::Kind;
        QTest::newRow("regular") << "regular" << int(K::Regular) << "a file";
        QTest::newRow("too large") << "too large" << int(K::TooLarge) << "a file too large to be one";
        QTest::newRow("missing") << "missing" << int(K::Missing) << "missing";
        QTest::newRow("fifo") << "fifo" << int(K::Fifo) << "a FIFO";
        QTest::newRow("directory") << "directory" << int(K::Directory) << "a directory";
        QTest::newRow("link to a file") << "link" << int(K::SymbolicLink) << "a symbolic link";
        QTest::newRow("device") << "device" << int(K::Device) << "a device";
    }

    void readsOnlyRegularFiles()
    {
        QFETCH(QString, kind);
        QFETCH(int, expected);
        QFETCH(QString, described);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("file"));
        const QByteArray native = QFile::encodeName(path);
        if (kind == "regular")
            QVERIFY(writeFile(path, "1234\n"));
        else if (kind == "too large")
            QVERIFY(writeFile(path, QByteArray(100, 'x')));
        else if (kind == "fifo")
            QCOMPARE(::mkfifo(native.constData(), 0600), 0);
        else if (kind == "directory")
            QVERIFY(QDir().mkdir(path));
        else if (kind == "link") {
            QVERIFY(writeFile(dir.filePath(QStringLiteral("target")), "1234\n"));
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("target")), path));
        } else if (kind == "device")
            path = QStringLiteral("/dev/null");
        const link::SmallFile file = link::readSmallFile(path, 10);
        QCOMPARE(int(file.kind), expected);
        QCOMPARE(link::describeFileKind(file), described);
        if (kind == "regular")
            QCOMPARE(file.bytes, QByteArray("1234\n"));
        if (kind == "too large")
            QCOMPARE(file.bytes, QByteArray(10, 'x'));
        if (kind != "regular" && kind != "too large")
            QVERIFY(file.bytes.isEmpty());
    }

    // A device's file name is the same whichever path names it, and holds
    // no "/".
    // QLockFile creates the file, then writes the pid into it: a lock read in
    // between is being taken, and removing it as stale would give the port
    // to two programs.
    void lockBeingTakenIsNotStale()
    {
        QTemporaryDir locks;
        qputenv("RAVONEL_TEST_LOCK_DIR", QFile::encodeName(locks.path()));
        const QString device = QStringLiteral("/dev/ttyUSB7");
        const QString lockFile = link::portLockFile(device);
        QFile empty(lockFile);
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        std::thread taker([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            QFile file(lockFile);
            if (file.open(QIODevice::WriteOnly))
                file.write(QByteArray::number(::getpid()) + "\ntests_link\nhost\n");
        });
        const link::PortLock lock = link::readPortLock(device);
        taker.join();
        qunsetenv("RAVONEL_TEST_LOCK_DIR");
        QCOMPARE(lock.pid, qint64(::getpid()));
        QVERIFY(lock.running);
        QVERIFY(!lock.stale());
    }

    void deviceFileNames()
    {
        QTemporaryDir dir;
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), dir.filePath(QStringLiteral("alias"))));
        QCOMPARE(link::deviceFileName(dir.filePath(QStringLiteral("alias"))), QStringLiteral("null"));
        QCOMPARE(link::deviceFileName(QStringLiteral("/dev/pts/3")), QStringLiteral("pts_3"));
        QCOMPARE(link::deviceFileName(QStringLiteral("/dev/odd name")), QStringLiteral("odd%20name"));
        QCOMPARE(link::deviceFileName(QStringLiteral("/dev/.hidden")), QStringLiteral("%2Ehidden"));
        QCOMPARE(link::deviceFileName(QStringLiteral("/dev/..")), QStringLiteral("%2F"));
        QVERIFY(link::deviceFileName({}).isEmpty());
    }
};

RAVONEL_TEST_GUILESS_MAIN(TestOwnFiles)
#include "tst_own_files.moc"
