// Replays a fuzz target's seeds and every input that once made it fail, so
// that what the fuzzer found once stays found in the ordinary test run.
#include "fuzz_support.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>
#include "test_registry.h"

class ReplayFuzzCases : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void replay_data()
    {
        QTest::addColumn<QString>("path");
        int cases = 0;
        for (const char* folder : {"seeds", "regressions"}) {
            QDirIterator it(QStringLiteral(FUZZ_CASES_DIR "/") + QLatin1String(folder), QDir::Files);
            while (it.hasNext()) {
                const QString path = it.next();
                QTest::newRow(qPrintable(QLatin1String(folder) + u'/' + it.fileName())) << path;
                ++cases;
            }
        }
        QVERIFY2(cases > 0, "a fuzz target comes with its seeds");
    }
    void replay()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray input = file.readAll();
        // A property that does not hold stops the process with its message.
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size()));
    }
};

RAVONEL_TEST_GUILESS_MAIN(ReplayFuzzCases)
#include "replay_cases.moc"
