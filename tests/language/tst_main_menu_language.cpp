// The main menu speaks the desktop's language: run once under
// LANG=en_US.UTF-8 (English captions) and once under LANG=C.UTF-8 (the
// Japanese source texts), as a user starts the program.
#include "test_registry.h"
#include "layout_check.h"
#include "menu_session.h"
#include "shell/language.h"
#include "shell/translation.h"
#include <QTest>

using namespace ravonel;

namespace {

struct MenuCaption {
    const char* button;
    const char* japanese;
    const char* english;
};

const MenuCaption menuCaptions[] = {
    {"Command1", "ポート共通設定", "Common Port Settings"},
    {"Command2", "ＴＥＬ１ポート設定", "TEL1 Port Settings"},
    {"Command3", "短縮ﾀﾞｲﾔﾙ(TEL1ﾎﾟｰﾄ)", "Speed Dial (TEL1 Port)"},
    {"Command4", "ＴＥＬ２ポート設定", "TEL2 Port Settings"},
    {"Command5", "短縮ﾀﾞｲﾔﾙ（TEL2ﾎﾟｰﾄ)", "Speed Dial (TEL2 Port)"},
    {"Command6", "データポート設定", "Data Port Settings"},
    {"Command7", "各種データ表示", "View Data"},
    {"Command8", "バージョンアップ", "Firmware Update"},
    {"Command9", "ＴＥＬ１・２ポート共通設定", "TEL1/TEL2 Common Settings"},
    {"Command10", "終了", "Exit"},
};

} // namespace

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
        for (const MenuCaption& caption : menuCaptions) {
            const QPushButton* button = session.menu->button(QString::fromLatin1(caption.button));
            QVERIFY2(button, caption.button);
            QCOMPARE(button->text(), QString::fromUtf8(english ? caption.english : caption.japanese));
        }
        const QStringList faults = test::layoutFaults(session.menu.get());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        session.stop();
    }
};

RAVONEL_TEST_MAIN(TestMainMenuLanguage)
#include "tst_main_menu_language.moc"
