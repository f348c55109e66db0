// The three programs' command lines alike: -h/--help, -V/--version, "--"
// and one wording for a usage error (exit 2), all before any display is
// needed.
#include "child_process.h"
#include <QDir>
#include <QFile>
#include <QTest>
#include "test_registry.h"

using namespace ravonel;

class TestCommandLines : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sameConventionsWithoutDisplay_data();
    void sameConventionsWithoutDisplay();
};

void TestCommandLines::sameConventionsWithoutDisplay_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out"); // what standard output starts with
    QTest::addColumn<QString>("err"); // standard error, whole

    const QList<std::pair<const char*, QString>> programs = {
        {"ravonel-setup", QStringLiteral(RAVONEL_SETUP_PATH)},
        {"ravonelctl", QStringLiteral(RAVONELCTL_PATH)},
        {"ravonel-sim", QStringLiteral(RAVONEL_SIM_PATH)},
    };
    const QString version = QStringLiteral(" " RAVONEL_VERSION "\n");
    for (const auto& [name, path] : programs) {
        const QString n = QString::fromLatin1(name);
        const QString tryHelp = QStringLiteral("Try '%1 --help'.\n").arg(n);
        QTest::addRow("%s -h", name) << path << QStringList{"-h"} << 0 << QStringLiteral("Usage: ") << QString("");
        QTest::addRow("%s --help", name) << path << QStringList{"--help"} << 0 << QStringLiteral("Usage: ") << QString("");
        QTest::addRow("%s -V", name) << path << QStringList{"-V"} << 0 << n + version << QString("");
        QTest::addRow("%s --version", name) << path << QStringList{"--version"} << 0 << n + version << QString("");
        QTest::addRow("%s --bogus", name) << path << QStringList{"--bogus"} << 2 << QString()
                                          << QString(n + ": unknown option 'bogus'\n" + tryHelp);
        QTest::addRow("%s --trace without value", name) << path << QStringList{"--trace"} << 2 << QString()
                                                      << QString(n + ": missing value after '--trace'\n" + tryHelp);
        // After "--" an option is an argument like any other (for
        // ravonel-setup a settings file to edit, which is not there).
        QTest::addRow("%s -- --help", name)
            << path << QStringList{"--", "--help"} << 2 << QString()
            << (n == QLatin1String("ravonel-setup") ? QStringLiteral("ravonel-setup: --help: no such file\n") : QString());
    }
    const QString setup = programs[0].second;
    const QString ctl = programs[1].second;
    QTest::newRow("ravonel-setup, stray argument")
        << setup << QStringList{"a.txt", "now"} << 2 << QString()
        << QStringLiteral("ravonel-setup: unexpected argument 'now'\nTry 'ravonel-setup --help'.\n");
    // A settings file to edit is checked before any display is needed.
    const QString badFile = QDir(QDir::tempPath()).filePath(QStringLiteral("ravonel-setup-bad-settings.txt"));
    QFile bad(badFile);
    if (bad.open(QIODevice::WriteOnly))
        bad.write("romText=ROM Version V1.60\n$Q1=1\n");
    QTest::newRow("ravonel-setup, settings file with a bad line")
        << setup << QStringList{badFile} << 2 << QString()
        << QStringLiteral("ravonel-setup: %1 line 2: unknown register \"$Q1\"\n").arg(badFile);
    QTest::newRow("ravonel-setup, bad --com")
        << setup << QStringList{"--com", "0=/dev/null"} << 2 << QString()
        << QStringLiteral("ravonel-setup: --com takes N=PATH with N from 1 to 9, not '0=/dev/null'\n"
                          "Try 'ravonel-setup --help'.\n");
    QTest::newRow("ravonelctl, no command")
        << ctl << QStringList{} << 2 << QString() << QStringLiteral("ravonelctl: no command given\nTry 'ravonelctl --help'.\n");
    QTest::newRow("ravonelctl, switch of another command")
        << ctl << QStringList{"read", "--strict"} << 2 << QString()
        << QStringLiteral("ravonelctl: --strict does not go with read\nTry 'ravonelctl --help'.\n");
}

void TestCommandLines::sameConventionsWithoutDisplay()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    test::ChildOptions options;
    options.withoutDisplay = true;
    options.workDir = QDir::tempPath();
    const test::ChildRun run = test::runChild(program, args, options);
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.errText()));
    QVERIFY2(QString::fromUtf8(run.out).startsWith(out), run.out.constData());
    if (!err.isNull())
        QCOMPARE(run.errText(), err);
    else
        QVERIFY2(run.errText().endsWith("--help'.\n"), qPrintable(run.errText()));
}

RAVONEL_TEST_GUILESS_MAIN(TestCommandLines)
#include "tst_command_lines.moc"
