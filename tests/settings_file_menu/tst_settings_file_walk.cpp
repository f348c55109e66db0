// The walk a user takes: save the settings, restore the factory settings
// (an automatic backup is written), restore from that backup through the
// preview, edit the saved file with no adapter, and write the edited file
// with ravonelctl apply. With RAVONEL_SCREENSHOT_DIR set, each window is
// saved there as it is shown.
#include "settings_file_menu/restore_window.h"
#include "settings_file_menu/settings_file_actions.h"
#include "menu_session.h"
#include "ravonelctl_run.h"
#include "screens/settings_page.h"
#include "settings/backup_store.h"
#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include "test_registry.h"

using namespace ravonel;
using shell::MessageAnswer;

namespace {

class AnsweringChooser final : public shell::FileChooser {
public:
    QString saveSettingsFile(QWidget*, const QString&) override { return path; }
    QString openSettingsFile(QWidget*, const QString&) override { return path; }
    QString path;
};

void screenshot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("RAVONEL_SCREENSHOT_DIR");
    if (folder.isEmpty() || !window)
        return;
    QApplication::processEvents(); // the delayed layout of lists
    window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

settings_file_menu::RestoreWindow* shownRestoreWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<settings_file_menu::RestoreWindow*>(w); window && window->isVisible())
            return window;
    return nullptr;
}

QStringList rowsOf(const settings_file_menu::RestoreWindow* window)
{
    QStringList rows;
    for (int i = 0; i < window->rowCount(); ++i)
        rows << window->row(i).join(QStringLiteral(" | "));
    return rows;
}

} // namespace

class TestSettingsFileWalk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saveResetRestoreEditApply()
    {
        QTemporaryDir dir;
        qputenv("XDG_STATE_HOME", dir.filePath(QStringLiteral("state")).toLocal8Bit());
        emulator::Config config;
        config.registerValues["$A1"] = "2";
        config.registerValues["$Z5"] = "3";
        config.registerValues["&Z105"] = "0312345678/45";
        test::MenuSession session;
        QVERIFY(session.start(config));
        shell::AppContext& c = *session.app->context;
        AnsweringChooser chooser;
        c.files = &chooser;
        c.settingsFileActions = settings_file_menu::settingsFileActions(c);
        auto action = [&session](const char* name) { return session.menu->findChild<QAction*>(QLatin1String(name)); };
        screenshot(session.menu.get(), QStringLiteral("1-main-menu"));

        // 1. Save.
        chooser.path = dir.filePath(QStringLiteral("ravonel-1.60.txt"));
        action("FILE_S")->trigger();
        QVERIFY(QFile::exists(chooser.path));

        // 2. Restore defaults: the copy goes into a backup first.
        session.app->messages.answers.push_back(MessageAnswer::Ok);
        session.menu->restoreDefaults();
        QCOMPARE(session.app->adapter.registerValue("$A1").value_or("?"), QByteArray("1"));
        const QList<settings::BackupFile> backups = settings::listBackups();
        QCOMPARE(backups.size(), 1);

        // 3. Restore from the backup: the preview shows what the reset changed.
        chooser.path = backups.first().path;
        session.app->takeCommands();
        action("FILE_R")->trigger();
        settings_file_menu::RestoreWindow* window = shownRestoreWindow();
        QVERIFY(window);
        screenshot(window, QStringLiteral("2-restore-preview"));
        const QStringList rows = rowsOf(window);
        QVERIFY2(rows.contains(QStringLiteral("ＴＥＬ１ポート設定 | 通信クラス | ＦＡＸ | なし")), qPrintable(rows.join(u'\n')));
        window->writeButton()->click();
        // Each write and its read-back.
        QCOMPARE(session.app->takeCommands().size(), 2 * rows.size());
        QCOMPARE(session.app->adapter.registerValue("$A1").value_or("?"), QByteArray("2"));
        QCOMPARE(session.app->adapter.registerValue("$Z5").value_or("?"), QByteArray("3"));

        // 4. Edit the saved file with no adapter: 通信クラス to 電話.
        chooser.path = dir.filePath(QStringLiteral("ravonel-1.60.txt"));
        session.app->messages.answers.push_back(MessageAnswer::No);
        action("FILE_E")->trigger();
        QVERIFY(c.editingFile());
        screenshot(session.menu.get(), QStringLiteral("3-main-menu-editing"));
        auto* page = session.open<screens::SettingsPage>(QStringLiteral("Command2"));
        QVERIFY(page);
        page->findChild<QAbstractButton*>(QStringLiteral("Option9_0"))->click();
        screenshot(page, QStringLiteral("4-tel1-page-editing"));
        page->applyButton()->click();
        session.app->messages.answers.push_back(MessageAnswer::Yes);
        QVERIFY(session.menu->close());

        // 5. Apply the edited file from the command line.
        const test::ChildRun apply = test::runRavonelctl(
            test::onDevice(session.app->adapter.slavePath(), {QStringLiteral("apply"), QStringLiteral("--changed"), chooser.path}),
            {.workDir = dir.path()});
        QVERIFY2(apply.exitCode == 0, qPrintable(apply.errText()));
        QCOMPARE(apply.outText().section(u'\n', 0, 0), QStringLiteral("$A1=0 ok"));
        QCOMPARE(session.app->adapter.registerValue("$A1").value_or("?"), QByteArray("0"));
    }
};

RAVONEL_TEST_MAIN(TestSettingsFileWalk)
#include "tst_settings_file_walk.moc"
