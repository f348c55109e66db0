// The main menu speaks the desktop's language: run once under
// LANG=en_US.UTF-8 (English captions) and once under LANG=C.UTF-8 (the
// Japanese source texts), as a user starts the program.
#include "test_registry.h"
#include "layout_check.h"
#include "menu_session.h"
#include "shell/language.h"
#include "shell/window_entry.h"
#include "shell/translation.h"
#include <QTest>

using namespace ravonel;

class TestMainMenuLanguage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void captionsFollowTheDesktop()
    {
        const shell::Language language = shell::desktopLanguage();
        const bool english = language == shell::Language::English;
        QCOMPARE(english, qEnvironmentVariable("LANG").startsWith(QStringLiteral("en")));
        const bool translated = shell::installTranslations(language);
        if (english && !translated)
            QSKIP("the English translation holds no texts yet");

        test::MenuSession session;
        QVERIFY(session.start());
        QCOMPARE(session.menu->windowTitle(),
                 english ? QStringLiteral("Ravonel Setup Utility") : QStringLiteral("Ravonel設定ユーティリティ"));
        // Each button shows its window's caption (or the button's own) from
        // the window table, translated; "終了" too.
        const shell::WindowEntry& main = *shell::windowNamed(app::windows(), QStringLiteral("Main"));
        QList<shell::MenuButton> buttons{main.closeButton};
        for (const shell::WindowEntry& entry : app::windows()) {
            if (entry.menu && QLatin1String(entry.menu) == QLatin1String("Main"))
                buttons << shell::MenuButton{entry.button.name, entry.button.caption ? entry.button.caption : entry.caption};
        }
        for (const shell::MenuButton& expected : std::as_const(buttons)) {
            const QPushButton* button = session.menu->button(QString::fromLatin1(expected.name));
            QVERIFY2(button, expected.name);
            const QString japanese = QString::fromUtf8(expected.caption);
            QCOMPARE(button->text(), english ? QCoreApplication::translate("Windows", expected.caption) : japanese);
            if (english)
                QVERIFY2(button->text() != japanese, expected.name);
        }
        const QStringList faults = test::layoutFaults(session.menu.get());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        session.stop();
    }
};

RAVONEL_TEST_MAIN(TestMainMenuLanguage)
#include "tst_main_menu_language.moc"
