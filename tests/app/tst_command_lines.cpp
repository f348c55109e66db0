// The three programs' command lines alike: -h/--help, -V/--version, "--"
// and one wording for a usage error (exit 2), all before any display is
// needed; the desktop program without a display, and Qt's own options.
#include "app/display_check.h"
#include "child_process.h"
#include <QDir>
#include <QFile>
#include <QTest>
#include <optional>
#include "test_registry.h"

using namespace ravonel;

// Most tests start a real program as a child process and compare its exit code and output with the
// row's. displayNeeded is the exception: it calls app::missingDisplay in this process and
// therefore has to change and restore the environment itself.
class TestCommandLines : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sameConventionsWithoutDisplay_data();
    void sameConventionsWithoutDisplay();
    void qtOptionsPassThrough_data();
    void qtOptionsPassThrough();
    void platformThatCannotStart_data();
    void platformThatCannotStart();
    void displayNeeded_data();
    void displayNeeded();
};

// The loop gives every program the same nine rows, so a convention added there is checked for all
// three. The rows after it hold for one program each. The row's err has three meanings: a text is
// compared whole, QString("") demands silence, and a null QString() asks only for the closing hint
// at the help option.
void TestCommandLines::sameConventionsWithoutDisplay_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out"); // what standard output starts with
    QTest::addColumn<QString>("err"); // standard error, whole

    // The order matters: the rows after the loop take ravonel-setup and ravonelctl from here by
    // position.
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
        // An unknown option is named as it was typed.
        QTest::addRow("%s --bogus", name) << path << QStringList{"--bogus"} << 2 << QString()
                                          << QString(n + ": unknown option '--bogus'\n" + tryHelp);
        // Only the name is reported, without "=1", so the expected text equals that of the row
        // before.
        QTest::addRow("%s --bogus=1", name) << path << QStringList{"--bogus=1"} << 2 << QString()
                                            << QString(n + ": unknown option '--bogus'\n" + tryHelp);
        QTest::addRow("%s -x", name) << path << QStringList{"-x"} << 2 << QString()
                                     << QString(n + ": unknown option '-x'\n" + tryHelp);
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
    // /dev/null exists on a Linux system, so the number 0, outside 1 to 9, is what the message is
    // about.
    QTest::newRow("ravonel-setup, bad --com")
        << setup << QStringList{"--com", "0=/dev/null"} << 2 << QString()
        << QStringLiteral("ravonel-setup: --com takes N=PATH with N from 1 to 9, not '0=/dev/null'\n"
                          "Try 'ravonel-setup --help'.\n");
    QTest::newRow("ravonel-setup, unknown language")
        << setup << QStringList{"--language", "xx"} << 2 << QString()
        << QStringLiteral("ravonel-setup: unknown language 'xx' (ja or en)\nTry 'ravonel-setup --help'.\n");
    QTest::newRow("ravonel-setup, trace in a missing folder")
        << setup << QStringList{"--trace", "/nonexistent-folder/t"} << 2 << QString()
        << QStringLiteral("ravonel-setup: the trace file /nonexistent-folder/t cannot be opened: "
                          "No such file or directory\n");
    // The display is looked for only once the command line is right.
    QTest::newRow("ravonel-setup, no display")
        << setup << QStringList{} << 1 << QString()
        << QStringLiteral("ravonel-setup: no display (DISPLAY and WAYLAND_DISPLAY are not set); "
                          "ravonelctl works without one\n");
    // Naming the platform on the command line does not get round the display check: the message is
    // the same as in the row without arguments.
    QTest::newRow("ravonel-setup, X11 asked for without a display")
        << setup << QStringList{"-platform", "xcb", "--language", "en"} << 1 << QString()
        << QStringLiteral("ravonel-setup: no display (DISPLAY and WAYLAND_DISPLAY are not set); "
                          "ravonelctl works without one\n");
    // "-yx" is read as "-y" and "-x"; the first is accepted, so only "-x" is named.
    QTest::newRow("ravonelctl, short options run together")
        << ctl << QStringList{"-yx", "reset"} << 2 << QString()
        << QStringLiteral("ravonelctl: unknown option '-x'\nTry 'ravonelctl --help'.\n");
    QTest::newRow("ravonelctl, no command")
        << ctl << QStringList{} << 2 << QString() << QStringLiteral("ravonelctl: no command given\nTry 'ravonelctl --help'.\n");
    // The option is known to the program, so the message speaks of the command it does not suit
    // and not of an unknown option.
    QTest::newRow("ravonelctl, switch of another command")
        << ctl << QStringList{"read", "--strict"} << 2 << QString()
        << QStringLiteral("ravonelctl: --strict does not go with read\nTry 'ravonelctl --help'.\n");
}

// The exit code is compared first, and a mismatch prints the child's standard error, which usually
// tells why.
void TestCommandLines::sameConventionsWithoutDisplay()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    test::ChildOptions options;
    // Set for every row, so help, version and usage errors have to come out before the program
    // needs a display.
    options.withoutDisplay = true;
    options.workDir = QDir::tempPath();
    const test::ChildRun run = test::runChild(program, args, options);
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.errText()));
    // A prefix is enough here: the help text may grow without touching the rows, and an empty out
    // accepts any output.
    QVERIFY2(QString::fromUtf8(run.out).startsWith(out), run.out.constData());
    // This must stay isNull(): isEmpty() would also catch QString("") and send the help and
    // version rows to the other branch, where their silent standard error would fail.
    if (!err.isNull())
        QCOMPARE(run.errText(), err);
    else
        QVERIFY2(run.errText().endsWith("--help'.\n"), qPrintable(run.errText()));
}

// Qt's standard options, as its documentation lists them for
// QGuiApplication, QApplication and X11, are Qt's: ravonel-setup leaves them
// to Qt rather than refusing them.
void TestCommandLines::qtOptionsPassThrough_data()
{
    QTest::addColumn<QStringList>("args");
    // The list mixes options with a separate value, options joined to it by "=", flags without
    // one, and a spelling with two dashes, since each form has to be recognised.
    const QList<QStringList> documented = {
        {"-platform", "offscreen"}, {"-platformpluginpath", "/tmp"}, {"-platformtheme", "gtk3"},
        {"-plugin", "evdevmouse"}, {"-qmljsdebugger=port:3768"}, {"-qwindowgeometry", "800x600"},
        {"-qwindowicon", "x.png"}, {"-qwindowtitle", "Title"}, {"-reverse"}, {"-session", "abc"},
        {"-style", "fusion"}, {"-style=fusion"}, {"-stylesheet", "x.qss"}, {"-widgetcount"},
        {"-display", ":0"}, {"-geometry", "800x600"}, {"-title", "Title"}, {"-icon", "x.png"},
        {"-name", "ravonel"}, {"-nograb"}, {"-dograb"}, {"-sync"}, {"-visual", "TrueColor"}, {"-cmap"},
        {"--platform", "offscreen"},
    };
    // The joined arguments name the row, which keeps "-style fusion" and "-style=fusion" apart in
    // the test log.
    for (const QStringList& args : documented)
        QTest::newRow(qPrintable(args.join(' '))) << args;
}

void TestCommandLines::qtOptionsPassThrough()
{
    QFETCH(QStringList, args);
    // --version goes last on purpose. If a flag such as "-reverse" were taken to want a value, it
    // would swallow --version and the version line would not appear.
    const test::ChildRun run = test::runChild(QStringLiteral(RAVONEL_SETUP_PATH), args + QStringList{"--version"},
                                              {.workDir = QDir::tempPath(), .withoutDisplay = true});
    QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
    QCOMPARE(run.outText(), QStringLiteral("ravonel-setup " RAVONEL_VERSION "\n"));
}

// A display that is named but does not answer (an X server that went away),
// or a platform Qt does not have: one line and exit 1, never Qt's abort.
void TestCommandLines::platformThatCannotStart_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("environment");
    // The same display number is given by environment here and by option in the next row, so both
    // ways of naming a display reach the failing connection.
    QTest::newRow("X server gone") << QStringList{} << QStringList{"QT_QPA_PLATFORM=xcb", "DISPLAY=:97"};
    QTest::newRow("-display of no server") << QStringList{"-platform", "xcb", "-display", ":97"} << QStringList{};
    QTest::newRow("unknown platform") << QStringList{"-platform", "no-such-platform"} << QStringList{};
}

void TestCommandLines::platformThatCannotStart()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, environment);
    // The row's variables are joined by an XAUTHORITY that points to no file, so the desktop
    // user's own X credentials play no part.
    const test::ChildRun run = test::runChild(
        QStringLiteral(RAVONEL_SETUP_PATH), args,
        {.workDir = QDir::tempPath(), .withoutDisplay = true, .environment = environment + QStringList{"XAUTHORITY=/nonexistent"}});
    // Checked before the exit code because Qt's own answer to a platform that cannot start is to
    // abort, which would show here as a signal.
    QCOMPARE(run.signal, 0);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errText().startsWith("ravonel-setup: the windows cannot open: "), qPrintable(run.errText()));
    QVERIFY2(run.errText().endsWith("; ravonelctl works without a display\n"), qPrintable(run.errText()));
    // Together with the two checks above, one line break means the message is the whole of
    // standard error, with no lines from Qt around it.
    QCOMPARE(run.errText().count('\n'), 1);
}

// Which platform needs which display: the check before QApplication lets
// through every platform that needs none, and X11 or Wayland only with theirs.
void TestCommandLines::displayNeeded_data()
{
    QTest::addColumn<QString>("platformOption");
    QTest::addColumn<QString>("displayOption");
    QTest::addColumn<QStringList>("environment"); // NAME=VALUE; the others unset
    QTest::addColumn<bool>("missing");
    // With no platform named and no display set, the answer is that one is missing; either
    // variable in the next two rows is enough to change that.
    QTest::newRow("nothing") << "" << "" << QStringList{} << true;
    QTest::newRow("X11") << "" << "" << QStringList{"DISPLAY=:0"} << false;
    QTest::newRow("Wayland") << "" << "" << QStringList{"WAYLAND_DISPLAY=wayland-0"} << false;
    QTest::newRow("offscreen by environment") << "" << "" << QStringList{"QT_QPA_PLATFORM=offscreen"} << false;
    // What follows the colon is arguments for the platform, so this still counts as offscreen.
    QTest::newRow("offscreen with options") << "offscreen:fontengine=freetype" << "" << QStringList{} << false;
    // The option wins: xcb needs DISPLAY, which is unset here, although the environment alone
    // would have passed.
    QTest::newRow("-platform over the environment")
        << "xcb" << "" << QStringList{"QT_QPA_PLATFORM=offscreen"} << true;
    // The -display value stands in for an unset DISPLAY.
    QTest::newRow("xcb with -display") << "xcb" << ":1" << QStringList{} << false;
    // An X11 display does not help when Wayland alone is asked for.
    QTest::newRow("wayland without its display") << "wayland" << "" << QStringList{"DISPLAY=:0"} << true;
    // One usable platform in the list is enough: wayland lacks its display, but xcb finds ":0".
    QTest::newRow("a list, the second has one") << "wayland;xcb" << "" << QStringList{"DISPLAY=:0"} << false;
    QTest::newRow("frame buffer") << "linuxfb" << "" << QStringList{} << false;
}

// Runs in three steps that must keep their order: save and clear the variables, set the row's and
// ask, then restore before anything is compared.
void TestCommandLines::displayNeeded()
{
    QFETCH(QString, platformOption);
    QFETCH(QString, displayOption);
    QFETCH(QStringList, environment);
    QFETCH(bool, missing);
    // A row may set only variables listed here; another one would not be restored and would leak
    // into later rows.
    const QByteArrayList names{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    QList<std::pair<QByteArray, std::optional<QByteArray>>> saved;
    for (const QByteArray& name : names) {
        // The optional keeps an unset variable apart from one set to an empty value, so each goes
        // back exactly as it was.
        saved.append({name, qEnvironmentVariableIsSet(name.constData()) ? std::optional(qgetenv(name.constData()))
                                                                         : std::nullopt});
        qunsetenv(name.constData());
    }
    // The name is what stands before the first "=" and the value is everything after it, so a
    // value may itself contain "=".
    for (const QString& entry : environment)
        qputenv(entry.section('=', 0, 0).toLatin1().constData(), entry.section('=', 1).toLatin1());
    // Kept in a variable because a failing QCOMPARE returns from the function at once, which would
    // skip the restoring below.
    const QString reason = app::missingDisplay({platformOption, displayOption});
    for (const auto& [name, value] : saved)
        value ? qputenv(name.constData(), *value) : qunsetenv(name.constData());
    // An empty reason means that no display is missing.
    QCOMPARE(!reason.isEmpty(), missing);
}

RAVONEL_TEST_GUILESS_MAIN(TestCommandLines)
#include "tst_command_lines.moc"
