// The desktop program without a Japanese font: it says so once on standard
// error, naming the packages that have one, and shows English.
#include "app/font_check.h"
#include "child_process.h"
#include "widgets/window_font.h"
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include "test_registry.h"

using namespace ravonel;

// Lets the enum be a test data column; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(ravonel::shell::Language)

class TestAppFonts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Only a wish for Japanese without a font changes the language and gives a notice; the other
    // rows keep the wanted language and stay silent.
    void withoutAJapaneseFontTheWindowsSpeakEnglish_data()
    {
        QTest::addColumn<shell::Language>("wanted");
        QTest::addColumn<bool>("fontInstalled");
        QTest::addColumn<shell::Language>("shown");
        QTest::addColumn<bool>("told");
        QTest::newRow("Japanese, font") << shell::Language::Japanese << true << shell::Language::Japanese << false;
        QTest::newRow("Japanese, none") << shell::Language::Japanese << false << shell::Language::English << true;
        QTest::newRow("English, none") << shell::Language::English << false << shell::Language::English << false;
    }

    void withoutAJapaneseFontTheWindowsSpeakEnglish()
    {
        QFETCH(shell::Language, wanted);
        QFETCH(bool, fontInstalled);
        // Starts non-empty, so the rows that expect no notice pass only if the call clears it.
        QString notice = QStringLiteral("left over");
        QTEST(app::languageWithFont(wanted, fontInstalled, notice), "shown");
        QFETCH(bool, told);
        QCOMPARE(!notice.isEmpty(), told);
        // Checks both ways: each package is named when the user is told, and none is otherwise.
        for (const QString& package : widgets::japaneseFontPackages())
            QCOMPARE(notice.contains(package), told);
    }

    // The program itself, on a font configuration with only DejaVu (Latin),
    // editing a settings file so that it looks for no adapter.
    void programSaysSoOnceOnStandardError()
    {
        // Holds the font cache, configuration and state of the run as well, so the user's own are
        // not touched; it is deleted when the test ends.
        QTemporaryDir dir;
        QFile config(dir.filePath(QStringLiteral("fonts.conf")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n"
                                    "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n"
                                    "  <cachedir>%1</cachedir>\n</fontconfig>\n")
                         .arg(dir.filePath(QStringLiteral("cache")))
                         .toUtf8());
        // Closing flushes the text to disk before the child process reads it.
        config.close();
        QFile settings(dir.filePath(QStringLiteral("saved.txt")));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("romText=ROM Version V1.60\n$A1=2\n");
        settings.close();
        const test::ChildRun run = test::runChild(
            QStringLiteral(RAVONEL_SETUP_PATH), {QStringLiteral("--language"), QStringLiteral("ja"), settings.fileName()},
            {.workDir = dir.path(),
             .environment = {"QT_QPA_PLATFORM=offscreen", "FONTCONFIG_FILE=" + config.fileName(),
                             "XDG_CONFIG_HOME=" + dir.filePath(QStringLiteral("config")),
                             "XDG_STATE_HOME=" + dir.filePath(QStringLiteral("state"))},
             .whileRunning = [](QProcess& process) {
                 // peek() and waitForReadyRead() work on the current read channel, which is
                 // standard output unless changed.
                 process.setReadChannel(QProcess::StandardError);
                 // Waits for the last package of japaneseFontPackages(), at most 240 times 250 ms,
                 // or about a minute; output that arrives ends a wait early. peek() leaves the
                 // bytes in the buffer, so they are not lost to the checks on errText() below.
                 for (int i = 0; i < 240 && process.state() != QProcess::NotRunning
                                 && !process.peek(1 << 16).contains("fonts-vlgothic");
                      ++i)
                     process.waitForReadyRead(250);
                 // processId() is 0 once the program has ended, and kill() with 0 would signal the
                 // test's own process group.
                 if (process.processId() > 0)
                     ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
             }});
        // The program has to be still running when the signal comes: one that exits by itself
        // after the notice fails here.
        QVERIFY2(run.signal == SIGTERM, qPrintable(run.errText()));
        // An exact count, so a notice repeated during start-up fails as well as a missing one.
        QCOMPARE(run.errText().count(QStringLiteral("no installed font has the Japanese texts' glyphs")), 1);
        for (const QString& package : widgets::japaneseFontPackages())
            QVERIFY2(run.errText().contains(package), qPrintable(run.errText()));
    }
};

RAVONEL_TEST_GUILESS_MAIN(TestAppFonts)
#include "tst_app_fonts.moc"
