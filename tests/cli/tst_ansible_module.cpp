// The Ansible module ravonel_settings as an administrator runs it: the
// playbook of data/ansible's kind, run by ansible-playbook against the
// emulated adapter in check mode, in diff mode, for real, and again.
#include "emulator/emulated_adapter.h"
#include "ravonelctl_run.h"
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include "test_registry.h"

using namespace ravonel;

namespace {
// The task's result for localhost, from the json callback's document.
QJsonObject taskResult(const QByteArray& out)
{
    // Parsing starts at the first brace, so text printed ahead of the json document does no harm.
    // Output that does not parse gives an empty object, and every lookup after it yields an empty
    // or undefined value instead of a crash.
    const QJsonObject document = QJsonDocument::fromJson(out.mid(out.indexOf('{'))).object();
    const QJsonArray tasks = document.value("plays").toArray().at(0).toObject().value("tasks").toArray();
    // The playbook has one task, so the last entry is the module's. If it is missing, "changed"
    // comes back undefined, which equals neither true nor false, so the comparisons in the test
    // fail either way.
    return tasks.last().toObject().value("hosts").toObject().value("localhost").toObject();
}
} // namespace

class TestAnsibleModule : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // All four runs use the same adapter, and their order matters: the two check runs must leave
    // $A1 at 1 and $D3 at 0 for the real run to have something to write, and the last run finds
    // nothing to do only because the real one has written both.
    void checkDiffRealAndAgain()
    {
        // This gives an absolute path found through the test's own PATH, so the narrower PATH set
        // for the child below does not affect which ansible-playbook is started.
        const QString playbook = QStandardPaths::findExecutable(QStringLiteral("ansible-playbook"));
        if (playbook.isEmpty())
            QSKIP("ansible-playbook is not installed (ansible-core)");
        emulator::Config config;
        // Both values differ from those in office.txt, which is why the real run must report two
        // written settings and the repeated one two unchanged.
        config.registerValues = {{"$A1", "1"}, {"$D3", "0"}};
        emulator::EmulatedAdapter adapter(config);
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        QTemporaryDir dir;
        const QString src = dir.filePath(QStringLiteral("office.txt"));
        QFile file(src);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("$A1=2\n$D3=1\n");
        // Closing flushes the buffered text to disk before another process reads the file.
        file.close();
        const QString play = dir.filePath(QStringLiteral("play.yml"));
        QFile playFile(play);
        QVERIFY(playFile.open(QIODevice::WriteOnly));
        playFile.write(QStringLiteral("- hosts: localhost\n"
                                      "  gather_facts: false\n"
                                      "  tasks:\n"
                                      "    - ravonel_settings:\n"
                                      "        device: %1\n"
                                      "        src: %2\n"
                                      "        store: true\n")
                           .arg(adapter.slavePath(), src)
                           .toUtf8());
        playFile.close();
        // The directory of the ravonelctl under test comes first in PATH, ahead of a copy
        // installed in the system. The json callback is what taskResult parses, and home,
        // temporary and state folders lie in the test's own directory.
        const QStringList environment =
            test::ravonelctlClock()
            + QStringList{QStringLiteral("ANSIBLE_LIBRARY=" RAVONEL_SOURCE_DIR "/data/ansible"),
                          QStringLiteral("PATH=") + QFileInfo(QStringLiteral(RAVONELCTL_PATH)).absolutePath()
                              + QStringLiteral(":/usr/bin:/bin"),
                          QStringLiteral("HOME=") + dir.path(),
                          QStringLiteral("ANSIBLE_LOCAL_TEMP=") + dir.filePath(QStringLiteral("tmp")),
                          QStringLiteral("ANSIBLE_STDOUT_CALLBACK=json"),
                          QStringLiteral("ANSIBLE_PYTHON_INTERPRETER=/usr/bin/python3"),
                          QStringLiteral("ANSIBLE_NOCOLOR=1"),
                          QStringLiteral("XDG_STATE_HOME=") + dir.filePath(QStringLiteral("state"))};
        const auto run = [&](const QStringList& extra) {
            // The comma after localhost makes Ansible read the argument as a list of hosts and not
            // as the path of an inventory file.
            return test::runChild(playbook, QStringList{"-i", "localhost,", "-c", "local", play} + extra,
                                  {.workDir = dir.path(), .environment = environment, .timeoutMs = 120000});
        };

        // Check mode: it would change, and nothing is written.
        const test::ChildRun check = run({QStringLiteral("--check")});
        QVERIFY2(check.exitCode == 0, check.out.constData());
        QCOMPARE(taskResult(check.out).value("changed"), QJsonValue(true));
        // The register is read from the emulator itself, so the module's own report is not taken
        // on trust. A register without a value becomes "?" and fails the comparison.
        QCOMPARE(adapter.registerValue("$A1").value_or("?"), QByteArray("1"));

        // Diff mode: before and after by window and setting.
        const test::ChildRun diff = run({QStringLiteral("--check"), QStringLiteral("--diff")});
        QVERIFY2(diff.exitCode == 0, diff.out.constData());
        const QJsonObject shown = taskResult(diff.out).value("diff").toObject();
        QVERIFY2(shown.value("before").toString().contains(QStringLiteral("TEL1 Port Settings / ")), diff.out.constData());
        QVERIFY2(shown.value("before").toString().contains(QStringLiteral("($A1): 1\n")), diff.out.constData());
        QVERIFY2(shown.value("after").toString().contains(QStringLiteral("($A1): 2\n")), diff.out.constData());
        QCOMPARE(adapter.registerValue("$A1").value_or("?"), QByteArray("1"));

        // For real: written, read back and stored.
        const test::ChildRun real = run({QStringLiteral("--diff")});
        QVERIFY2(real.exitCode == 0, real.out.constData());
        const QJsonObject written = taskResult(real.out);
        QCOMPARE(written.value("changed"), QJsonValue(true));
        QCOMPARE(written.value("written").toArray().size(), 2);
        QCOMPARE(written.value("stored"), QJsonValue(true));
        QVERIFY2(written.value("diff").toObject().value("before").toString().contains(QStringLiteral("($D3): 0\n")),
                 real.out.constData());
        QCOMPARE(adapter.registerValue("$A1").value_or("?"), QByteArray("2"));
        QCOMPARE(adapter.registerValue("$D3").value_or("?"), QByteArray("1"));
        QVERIFY(adapter.commandLines().contains("AT$S"));

        // Again: nothing to change.
        const int before = adapter.commandsHandled();
        const test::ChildRun again = run({});
        QVERIFY2(again.exitCode == 0, again.out.constData());
        QCOMPARE(taskResult(again.out).value("changed"), QJsonValue(false));
        QCOMPARE(taskResult(again.out).value("unchanged"), QJsonValue(2));
        QVERIFY(!adapter.commandLines().mid(before).contains("AT$S"));
    }
};

RAVONEL_TEST_GUILESS_MAIN(TestAnsibleModule)
#include "tst_ansible_module.moc"
