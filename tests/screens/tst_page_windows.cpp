// Every settings page of the window table, opened from the main menu as its
// row says: its name, caption, size and place, its buttons and which one
// Enter presses, its help, and "ｷｬﾝｾﾙ" giving the menu back where the page
// stood. A page added to the table is a row here by itself.
#include "test_registry.h"
#include "app/windows.h"
#include "screen_session.h"
#include "screens/settings_page.h"
#include "shell/main_menu.h"
#include <QAction>
#include <QButtonGroup>
#include <QLineEdit>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace ravonel;

class TestPageWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void opensFromTheMainMenu_data();
    void opensFromTheMainMenu();

private:
    // Owns what one data row works on: the running application, the menu and the page opened from
    // it. cleanup() resets it after each row, so a failed row hands no open window to the next.
    test::ScreenSession<screens::SettingsPage> session;
};

void TestPageWindows::cleanup()
{
    session.reset();
}

namespace {

// Texts the design spells unevenly, pinned here: the two speed-dial pages'
// menu buttons, and a control whose caption differs by port. Every other
// expectation comes from the page's row of the window table.
struct PinnedText {
    const char* page;
    const char* control; // null: the menu button that opens the page
    const char* text;
};

constexpr PinnedText pinnedTexts[] = {
    {"Tan_A", nullptr, "短縮ﾀﾞｲﾔﾙ(TEL1ﾎﾟｰﾄ)"},
    {"Tan_B", nullptr, "短縮ﾀﾞｲﾔﾙ（TEL2ﾎﾟｰﾄ)"},
    {"Ana_A", "Option1_1", "疑似キャッチホン"},
    {"Ana_B", "Option1_1", "擬似キャッチホン"},
};

QList<const shell::WindowEntry*> pageEntries()
{
    QList<const shell::WindowEntry*> pages;
    for (const shell::WindowEntry& entry : app::windows()) {
        if (entry.page)
            pages << &entry;
    }
    return pages;
}

// The first control the page made from its table (an option group's first
// button) that is not a text box (Enter in a text box moves on), else its
// first control.
QWidget* enterTarget(const screens::SettingsPage& page, const screens::PageTable& table)
{
    QWidget* first = nullptr;
    for (const screens::Binding& binding : table) {
        for (const QString& name : binding.controls) {
            QWidget* control = page.findChild<QWidget*>(name);
            if (const QButtonGroup* group = page.options(name); !control && group && !group->buttons().isEmpty())
                control = group->buttons().first();
            if (control && !qobject_cast<QLineEdit*>(control))
                return control;
            first = first ? first : control;
        }
    }
    return first;
}

} // namespace

void TestPageWindows::opensFromTheMainMenu_data()
{
    QTest::addColumn<int>("page"); // its index in pageEntries()
    const QList<const shell::WindowEntry*> pages = pageEntries();
    for (int i = 0; i < pages.size(); ++i)
        QTest::newRow(pages[i]->objectName) << i;
}

void TestPageWindows::opensFromTheMainMenu()
{
    QFETCH(int, page);
    const shell::WindowEntry& entry = *pageEntries().at(page);
    const screens::ApplyButtonNames& buttons = entry.page->buttons;
    const QString menuButton = QString::fromLatin1(entry.button.name);
    const bool enterCancels = buttons.defaultButton == screens::DefaultButton::Cancel;
    // The first page on the whole program's start-up, the others with the
    // adapter in process.
    if (page == 0)
        QVERIFY(session.start());
    else
        QVERIFY(session.startInProcess());
    QPointer<screens::SettingsPage>& screen = session.screen;
    QWidget* opener = nullptr; // the menu whose button opens the page
    QVERIFY(session.openRow(entry, &opener));
    QCOMPARE(screen->port(), entry.port);
    QCOMPARE(screen->objectName(), QString::fromLatin1(entry.objectName));
    QCOMPARE(screen->windowTitle(), QCoreApplication::translate("Windows", entry.caption));
    for (const PinnedText& pinned : pinnedTexts) {
        if (QLatin1String(pinned.page) != QLatin1String(entry.objectName))
            continue;
        if (pinned.control)
            QCOMPARE(screen->findChild<QAbstractButton*>(QLatin1String(pinned.control))->text(), QString::fromUtf8(pinned.text));
        else
            QCOMPARE(opener->findChild<QPushButton*>(menuButton)->text(), QString::fromUtf8(pinned.text));
    }
    QCOMPARE(screen->body()->size(), QSize(563, 352));
    QCOMPARE(screen->size(), opener->size());
    QCOMPARE(screen->pos(), QPoint(100, 80));
    QVERIFY(!opener->isVisible());

    auto* applyButton = screen->findChild<QPushButton*>(QLatin1String(buttons.applyButton));
    auto* cancelButton = screen->findChild<QPushButton*>(QLatin1String(buttons.cancelButton));
    QVERIFY(applyButton && cancelButton);
    QCOMPARE(applyButton->text(), QStringLiteral("登録"));
    QCOMPARE(cancelButton->text(), QStringLiteral("ｷｬﾝｾﾙ"));
    for (QPushButton* b : screen->findChildren<QPushButton*>()) {
        if (b == cancelButton && enterCancels)
            QVERIFY(b->isDefault());
        else
            QVERIFY2(!b->isDefault() && (enterCancels || !b->autoDefault()), qPrintable(b->objectName()));
    }

    QAction* help = screen->findChild<QAction*>(QLatin1String(entry.helpItem));
    QVERIFY(help);
    QCOMPARE(help->text(), QStringLiteral("ヘルプ(&H)"));
    help->trigger();
    QCOMPARE(session.app->help.contexts, QList<int>{shell::contextNumber(entry.topic)});

    // Enter in a control presses "ｷｬﾝｾﾙ" or nothing; "ｷｬﾝｾﾙ" gives the menu
    // back where the page stands, sending nothing.
    screen->move(240, 170);
    QWidget* target = enterTarget(*screen, entry.page->table(entry.port));
    QVERIFY(target);
    QTest::keyClick(target, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!enterCancels) {
        QVERIFY(!screen.isNull() && screen->isVisible());
        test::clickAndSettle(cancelButton);
    }
    QVERIFY(screen.isNull());
    QVERIFY(opener->isVisible());
    QCOMPARE(opener->pos(), QPoint(240, 170));
    QVERIFY(session.app->takeCommands().isEmpty());
}

// The moc output is included after the class because a Q_OBJECT class defined in a .cpp file needs
// it in the same translation unit.
RAVONEL_TEST_MAIN(TestPageWindows)
#include "tst_page_windows.moc"
