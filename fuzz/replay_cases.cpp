// Replays every fuzz target's seeds and every input that once made it fail,
// so that what the fuzzer found once stays found in the ordinary test run.
#include "fuzz_support.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>
#include "test_registry.h"

// Each target's entry point, renamed for this executable (replay_<name>).
#define REPLAY_TARGET(name) extern "C" int replay_##name(const uint8_t* data, size_t size);
#include "replay_targets.h"
#undef REPLAY_TARGET

namespace {

using EntryPoint = int (*)(const uint8_t*, size_t);

// The name is also the target's folder under FUZZ_DIR, where its inputs are looked up.
struct ReplayTarget {
    const char* name;
    EntryPoint entry;
};

// The target list is included a second time with another meaning of the macro: first it declared
// the entry points, here it fills the table. Both therefore stay in step when a target is added to
// the list.
#define REPLAY_TARGET(name) ReplayTarget{#name, replay_##name},
constexpr ReplayTarget replayTargets[] = {
#include "replay_targets.h"
};
#undef REPLAY_TARGET

} // namespace

// QTest can carry the function pointer in a data column only once it is a known metatype.
Q_DECLARE_METATYPE(EntryPoint)

class ReplayFuzzCases : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Catches a target that has a folder with a target.cpp but was left out of the list, whose
    // inputs would otherwise go unreplayed without notice. Folders without a target.cpp are passed
    // over.
    void everyTargetFolderIsReplayed()
    {
        QStringList built;
        for (const ReplayTarget& target : replayTargets)
            built.append(QLatin1String(target.name));
        const QStringList folders = QDir(QStringLiteral(FUZZ_DIR)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& folder : folders)
            if (QFile::exists(QStringLiteral(FUZZ_DIR "/") + folder + QStringLiteral("/target.cpp")))
                QVERIFY2(built.contains(folder), qPrintable(folder + QStringLiteral(" is not among the replayed targets")));
    }
    void replay_data()
    {
        QTest::addColumn<EntryPoint>("entry");
        QTest::addColumn<QString>("path");
        for (const ReplayTarget& target : replayTargets) {
            // Counted over both folders together, so a target needs at least one input but may
            // lack a regressions folder: iterating a missing directory simply yields nothing.
            int cases = 0;
            for (const char* folder : {"seeds", "regressions"}) {
                const QString dir = QStringLiteral(FUZZ_DIR "/%1/%2").arg(QLatin1String(target.name), QLatin1String(folder));
                QDirIterator it(dir, QDir::Files);
                while (it.hasNext()) {
                    const QString path = it.next();
                    // The row name holds target, folder and file, so a failing run points at the
                    // exact input.
                    QTest::addRow("%s: %s/%s", target.name, folder, qPrintable(it.fileName())) << target.entry << path;
                    ++cases;
                }
            }
            QVERIFY2(cases > 0, qPrintable(QStringLiteral("fuzz target %1 comes with its seeds").arg(QLatin1String(target.name))));
        }
    }
    // Runs once per input file. The file is read whole, and an empty one is a valid input of size
    // 0.
    void replay()
    {
        QFETCH(EntryPoint, entry);
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray input = file.readAll();
        // A property that does not hold stops the process with its message.
        entry(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size()));
    }
};

RAVONEL_TEST_GUILESS_MAIN(ReplayFuzzCases)
#include "replay_cases.moc"
