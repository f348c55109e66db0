// The history of updates and resets: private, never through a link, and
// trimmed to the newest entries without losing one of them.
#include "link/history_file.h"
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include "test_registry.h"

using namespace ravonel;

class TestHistoryFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        qputenv("XDG_STATE_HOME", dir->path().toLocal8Bit());
    }
    void cleanup() { qunsetenv("XDG_STATE_HOME"); }

    // Past twice the kept count the file is cut to the newest ones; the
    // newest entry is always the last one added.
    void trimmedToTheNewest()
    {
        const int added = 2 * link::historyEntriesKept + 50;
        const QString padding(120, u'x');
        for (int i = 0; i < added; ++i) {
            QString error;
            QVERIFY2(link::appendHistory({{QStringLiteral("n"), i}, {QStringLiteral("pad"), padding}}, &error),
                     qPrintable(error));
        }
        const QList<QJsonObject> entries = link::readHistory();
        QVERIFY2(entries.size() >= link::historyEntriesKept && entries.size() <= 2 * link::historyEntriesKept,
                 qPrintable(QString::number(entries.size())));
        for (qsizetype i = 0; i < entries.size(); ++i)
            QCOMPARE(entries.at(i).value(QStringLiteral("n")).toInt(), int(added - entries.size() + i));
        QCOMPARE(QFile::permissions(link::historyPath()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
    }

    // A symbolic link where the history goes is refused, and what it points
    // at is left alone.
    void neverThroughALink()
    {
        QVERIFY(link::appendHistory({{QStringLiteral("n"), 0}}));
        const QString target = dir->filePath(QStringLiteral("elsewhere"));
        QFile::remove(link::historyPath());
        QVERIFY(QFile::link(target, link::historyPath()));
        QString error;
        QVERIFY(!link::appendHistory({{QStringLiteral("n"), 1}}, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(target));
    }

    // A line the file size limit (or a full disk) cuts short is taken back:
    // the append fails and the file holds the whole entries it had.
    void lineCutShortIsTakenBack()
    {
        QVERIFY(link::appendHistory({{QStringLiteral("n"), 0}}));
        const qint64 size = QFileInfo(link::historyPath()).size();
        const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous {};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &previous), 0);
        rlimit tight = previous;
        tight.rlim_cur = rlim_t(size + 10);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &tight), 0);
        QString error;
        const bool appended = link::appendHistory({{QStringLiteral("pad"), QString(200, u'x')}}, &error);
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousSignal);
        QVERIFY(!appended);
        QVERIFY(!error.isEmpty());
        QCOMPARE(QFileInfo(link::historyPath()).size(), size);
        QCOMPARE(link::readHistory().size(), 1);
    }

private:
    std::unique_ptr<QTemporaryDir> dir;
};

RAVONEL_TEST_GUILESS_MAIN(TestHistoryFile)
#include "tst_history_file.moc"
