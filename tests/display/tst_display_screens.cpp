// The data display against the emulated adapter: the menu and its three
// screens, what each sends and shows, the clearing flows and their failures.
#include "test_registry.h"
#include "layout_check.h"
#include "app/windows.h"
#include "display/adapter_text.h"
#include "display/charges_screen.h"
#include "display/display_menu.h"
#include "display/log_screen.h"
#include "display/product_info_screen.h"
#include "emulated_app.h"
#include "screen_driving.h"
#include "shell/main_menu.h"
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace ravonel;
using display::ChargesScreen;
using display::DisplayMenu;
using display::LogScreen;
using display::ProductInfoScreen;
using shell::MessageAnswer;
using shell::MessageStyle;

namespace {
// The one message text these tests expect for a failed command, whichever command it was.
const QString commandError = QStringLiteral("ATｺﾏﾝﾄﾞｴﾗｰ");
// In the order the charges screen sends them on opening and again after a clear. Tests take the
// start of this list with mid() where a query fails partway.
const QList<QByteArray> chargeQueries{"AT\\Y0", "AT\\Y1", "AT\\Y2", "AT\\C00", "AT\\C10", "AT\\C20"};
// TEL1, TEL2, data port: the order of the rows on the screen, not that of the port digits.
const QList<QByteArray> clearCommands{"AT\\C11", "AT\\C21", "AT\\C01"};

// Looks at visible windows only, because the display menu stays alive but hidden while one of its
// screens is open. Returns null when there is none, which callers check.
template <typename T>
T* visibleWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<T*>(w); window && window->isVisible())
            return window;
    return nullptr;
}

// The texts of the amount boxes Text1 to Text7.
QStringList amountTexts(QWidget* screen)
{
    QStringList texts;
    for (int i = 1; i <= 7; ++i)
        texts << screen->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(i))->text();
    return texts;
}

// Gives null if the screen has no button of that name.
QPushButton* button(QWidget* screen, const char* name)
{
    return screen->findChild<QPushButton*>(QString::fromLatin1(name));
}

// The log with a header line, a line of 69 characters, one of 150 and one
// holding NUL bytes.
QByteArray sampleLog()
{
    // The two NULs come from a sized array, since a C string would end at the first one.
    return "HEAD\r\n" + QByteArray(69, 'a') + "\r\n" + QByteArray(150, 'b') + "\r\nx" + QByteArray(2, '\0') + "y\r\n";
}
} // namespace

class TestDisplayScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void menuOpensItsScreensInItsPlace_data();
    void menuOpensItsScreensInItsPlace();
    void menuButtons();
    void productInformation_data();
    void productInformation();
    void chargesInRowOrder_data();
    void chargesInRowOrder();
    void failedQueryOnOpening_data();
    void failedQueryOnOpening();
    void clearingCharges_data();
    void clearingCharges();
    void chargesHeldBusyWhileClearing();
    void cancelSendsNothing_data();
    void cancelSendsNothing();
    void logOnOpening_data();
    void logOnOpening();
    void logClearing_data();
    void logClearing();
    void logHeldBusyUntilReadAgain();
    void layoutFitsTheWindow_data();
    void layoutFitsTheWindow();

private:
    // Connects to an emulated adapter with this configuration and shows the main menu. Tests call
    // it first, because openMenu and openScreen use the main menu it creates.
    bool start(emulator::Config config = {});
    DisplayMenu* openMenu();
    template <typename T>
    T* openScreen(const char* buttonName);

    // Declared before the main menu, so that it is destroyed after it: the menu is built on the
    // context that app owns.
    std::unique_ptr<test::EmulatedApp> app;
    std::unique_ptr<shell::MainMenu> mainMenu;
};

bool TestDisplayScreens::start(emulator::Config config)
{
    app = std::make_unique<test::EmulatedApp>(std::move(config));
    if (!app->connectAndRead())
        return false;
    // The table of windows is set before the main menu exists, so it is in place by the time a
    // button asks for a screen.
    app->context->windows = app::windows();
    mainMenu = std::make_unique<shell::MainMenu>(*app->context);
    // A fixed place to start from. The tests compare the positions of later windows with it, since
    // each window takes the place of the one before.
    mainMenu->move(100, 80);
    mainMenu->show();
    return true;
}

// Runs after each test function and each data row, also after a failed one, which may have left
// screens open.
void TestDisplayScreens::cleanup()
{
    // Guarded pointers, because deleting one screen may take another with it. Its pointer then
    // turns null, and deleting null does nothing.
    QList<QPointer<shell::Screen>> screens;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* screen = qobject_cast<shell::Screen*>(w))
            screens << screen;
    for (const QPointer<shell::Screen>& screen : screens)
        delete screen.data();
    // The main menu goes before app for the same reason as in the member order: its context must
    // outlive it.
    mainMenu.reset();
    app.reset();
    // Takes back the font size set by layoutFitsTheWindow, which would otherwise reach the tests
    // and rows after it.
    QApplication::setFont(QFont());
}

DisplayMenu* TestDisplayScreens::openMenu()
{
    // The menu opens within the click, so it can be looked up at once. The result is null if it
    // did not open.
    mainMenu->button(QStringLiteral("Command7"))->click();
    return visibleWindow<DisplayMenu>();
}

// Opens a screen from the display menu and waits until its reading on
// opening has ended.
template <typename T>
T* TestDisplayScreens::openScreen(const char* buttonName)
{
    // A display menu already on view is used again; otherwise it is opened from the main menu
    // first.
    DisplayMenu* menu = visibleWindow<DisplayMenu>();
    if (!menu && !(menu = openMenu()))
        return nullptr;
    button(menu, buttonName)->click();
    T* screen = visibleWindow<T>();
    // Product information asks nothing of the adapter when it opens, so it has no reading to wait
    // for. The condition is decided at compile time and the wait is not compiled for that type.
    if constexpr (!std::is_same_v<T, ProductInfoScreen>) {
        // The wait runs the event loop, which the reading needs to go on. After 30 s the result is
        // null, so that the caller's check fails instead of going on with a half-filled screen.
        if (screen && !QTest::qWaitFor([screen] { return !screen->isOpening(); }, 30000))
            return nullptr;
    }
    return screen;
}

void TestDisplayScreens::menuOpensItsScreensInItsPlace_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("helpItem");
    QTest::addColumn<int>("helpContext");
    QTest::addColumn<QString>("back");
    // The column back names the button that returns to the menu. It is Command2 on the two screens
    // that also have a clear button and Command1 on product information.
    QTest::newRow("charges") << "Command2" << "Kakin" << "通信料金" << "HELP_KAKIN" << 7 << "Command2";
    QTest::newRow("log") << "Command3" << "Kousin" << "通信記録" << "HELP_KOUSIN" << 8 << "Command2";
    QTest::newRow("product information") << "Command1" << "Dsp_Inf" << "製品情報" << "HELP_DSP_INF" << 9 << "Command1";
}

void TestDisplayScreens::menuOpensItsScreensInItsPlace()
{
    QFETCH(QString, opener);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, helpItem);
    QFETCH(int, helpContext);
    QFETCH(QString, back);
    QVERIFY(start());

    // Guarded, so that the test can tell a menu that is hidden from one that was deleted.
    QPointer<DisplayMenu> menu = openMenu();
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QStringLiteral("Dsp_Main"));
    QCOMPARE(menu->windowTitle(), QStringLiteral("各種データ表示"));
    QCOMPARE(menu->pos(), QPoint(100, 80));
    QVERIFY(!mainMenu->isVisible());
    // The help call is recorded with the menu's context, 6; the screen's own context is expected
    // after it below.
    menu->findChild<QAction*>(QStringLiteral("HELP_DSP_MAIN"))->trigger();

    menu->findChild<QPushButton*>(opener)->click();
    QPointer<shell::Screen> screen;
    // The class differs by row, so the screen is looked up by object name. Being visible is not
    // enough: the buttons can be used only after the reading on opening has released the line,
    // hence the wait for commBusy.
    QVERIFY(QTest::qWaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible())
                screen = qobject_cast<shell::Screen*>(w);
        return screen && !app->context->commBusy;
    }, 30000));
    QCOMPARE(screen->windowTitle(), caption);
    QCOMPARE(screen->pos(), QPoint(100, 80));
    QVERIFY(!menu->isVisible());
    QVERIFY(!mainMenu->isVisible());
    screen->findChild<QAction*>(helpItem)->trigger();
    QCOMPARE(app->help.contexts, (QList<int>{6, helpContext}));

    // Back to the display menu where the screen was moved, then to the main menu.
    screen->move(260, 150);
    // Returning deletes the screen but brings back the same menu object that was hidden, now at
    // the place the screen was moved to.
    test::clickAndSettle(screen->findChild<QPushButton*>(back));
    QVERIFY(screen.isNull());
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->pos(), QPoint(260, 150));
    // The second step hands on a new position in the same way, from the menu to the main menu, and
    // this time the menu itself is deleted.
    menu->move(220, 140);
    test::clickAndSettle(button(menu, "Command4"));
    QVERIFY(menu.isNull());
    QVERIFY(mainMenu->isVisible());
    QCOMPARE(mainMenu->pos(), QPoint(220, 140));
}

void TestDisplayScreens::menuButtons()
{
    QVERIFY(start());
    DisplayMenu* menu = openMenu();
    QVERIFY(menu);
    QCOMPARE(menu->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("各種データ表示"));
    QCOMPARE(menu->findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("選択メニュー"));
    QPushButton* charges = button(menu, "Command2");
    QPushButton* log = button(menu, "Command3");
    QPushButton* info = button(menu, "Command1");
    QPushButton* back = button(menu, "Command4");
    QCOMPARE(charges->text(), QStringLiteral("通信料金"));
    QCOMPARE(log->text(), QStringLiteral("通信記録"));
    QCOMPARE(info->text(), QStringLiteral("製品情報"));
    QCOMPARE(back->text(), QStringLiteral("戻る"));
    // One below the other in the order charges, log, product information;
    // "戻る" to the right of the first; all of the same size and larger than
    // the window's own font; none pressed by Enter.
    QCOMPARE(log->x(), charges->x());
    QCOMPARE(info->x(), charges->x());
    QVERIFY(charges->y() < log->y() && log->y() < info->y());
    QCOMPARE(back->y(), charges->y());
    // Compared with the right edge of the first button, so the two may not overlap.
    QVERIFY(back->x() > charges->x() + charges->width());
    for (QPushButton* b : {log, info, back}) {
        QCOMPARE(b->size(), charges->size());
        QVERIFY(!b->isDefault() && !b->autoDefault());
        QCOMPARE(b->accessibleName(), b->text());
    }
    // QFontInfo reports the font really in use, so the comparison holds for what is drawn and not
    // just for what was asked for.
    QVERIFY(QFontInfo(charges->font()).pointSizeF() > QFontInfo(menu->font()).pointSizeF());
}

void TestDisplayScreens::productInformation_data()
{
    QTest::addColumn<QByteArray>("romText");
    QTest::addColumn<QByteArray>("productName");
    QTest::addColumn<QString>("shownRom");
    QTest::addColumn<QString>("shownName");
    QTest::newRow("as read, inner blanks kept") << QByteArray("ROM Version V1.50") << QByteArray("Ravonel  TA 128")
                                                << "ROM Version V1.50" << "Ravonel  TA 128";
    // Five bytes give five half-width characters: the voicing mark 0xDE remains a character of its
    // own after 0xCE.
    QTest::newRow("half-width katakana") << QByteArray("ROM Version V1.10") << QByteArray("\xD7\xCE\xDE\xC8\xD9 TA")
                                         << "ROM Version V1.10" << "ﾗﾎﾞﾈﾙ TA";
}

void TestDisplayScreens::productInformation()
{
    QFETCH(QByteArray, romText);
    QFETCH(QByteArray, productName);
    QFETCH(QString, shownRom);
    QFETCH(QString, shownName);
    emulator::Config config;
    config.romText = romText;
    config.productName = productName;
    QVERIFY(start(config));
    // Throws away the commands sent while connecting, so that the check for an empty list further
    // down speaks of this screen alone.
    app->takeCommands();

    ProductInfoScreen* info = openScreen<ProductInfoScreen>("Command1");
    QVERIFY(info);
    auto* rom = info->findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* name = info->findChild<QLineEdit*>(QStringLiteral("Text2"));
    QCOMPARE(rom->text(), shownRom);
    QCOMPARE(name->text(), shownName);
    QCOMPARE(rom->accessibleName(), QStringLiteral("バージョン"));
    QCOMPARE(name->accessibleName(), QStringLiteral("製品名称"));
    QCOMPARE(info->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("バージョン"));
    QCOMPARE(info->findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("製品名称"));
    // Both boxes only show text: they are read-only, larger than the window's font, and drawn on
    // the window's own background colour.
    for (QLineEdit* box : {rom, name}) {
        QVERIFY(box->isReadOnly());
        QVERIFY(QFontInfo(box->font()).pointSizeF() > QFontInfo(info->font()).pointSizeF());
        QCOMPARE(box->palette().color(QPalette::Base), box->palette().color(QPalette::Window));
    }
    // Nothing is asked of the adapter; Enter presses "戻る".
    QVERIFY(app->takeCommands().isEmpty());
    QVERIFY(button(info, "Command1")->isDefault());
    QPointer<ProductInfoScreen> guard(info);
    // The key goes to the text box, not to the button, which shows that a read-only box leaves
    // Enter to the default button.
    QTest::keyClick(rom, Qt::Key_Return);
    // A closed screen is deleted later, through a posted event. Sending these events now makes the
    // deletion visible to the check that follows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
    QVERIFY(visibleWindow<DisplayMenu>());
}

// The adapter's amounts go by port digit but the screen starts with TEL1, so last charges of 5, 7,
// 9 appear as 7, 9, 5. The total is the sum of the accumulated amounts alone: 120 + 30 + 0 = 150.
void TestDisplayScreens::chargesInRowOrder_data()
{
    // Amounts by port digit: data port, TEL1, TEL2.
    QTest::addColumn<QByteArrayList>("last");
    QTest::addColumn<QByteArrayList>("accumulated");
    QTest::addColumn<QStringList>("shown"); // Text1 to Text7
    QTest::newRow("120, 30, 0") << QByteArrayList{"5", "7", "9"} << QByteArrayList{"0", "120", "30"}
                                << QStringList{"7", "9", "5", "120", "30", "0", "150"};
    // The boxes keep the zeros as sent, while the total is a computed number and has none.
    QTest::newRow("leading zeros kept") << QByteArrayList{"000", "010", "020"} << QByteArrayList{"0", "000120", "30"}
                                        << QStringList{"010", "020", "000", "000120", "30", "0", "150"};
    QTest::newRow("above a million") << QByteArrayList{"1", "2", "3"} << QByteArrayList{"1000000", "2345678", "0"}
                                     << QStringList{"2", "3", "1", "2345678", "0", "1000000", "3345678"};
    // A one-line box shows the amount's own line, decoded as the adapter's
    // other texts are; the total still counts each leading number.
    QTest::newRow("extra line and 8-bit bytes")
        << QByteArrayList{"5", "12\r\nX", "9\xb1\x01"} << QByteArrayList{"0", "30\r\nY\r\nZ", "7"}
        << QStringList{"12", "9ｱ\uFFFD", "5", "30", "7", "0", "37"};
}

// In the row with extra lines, "30", CR LF and more text shows as 30, because the amount ends with
// its line. The bytes 0xB1 and 0x01 after the 9 become a katakana letter and a replacement mark,
// and the total is still 30 + 7 + 0 = 37.
void TestDisplayScreens::chargesInRowOrder()
{
    QFETCH(QByteArrayList, last);
    QFETCH(QByteArrayList, accumulated);
    QFETCH(QStringList, shown);
    emulator::Config config;
    // Both arrays of the configuration are indexed by port digit: 0 is the data port, 1 is TEL1, 2
    // is TEL2.
    config.lastCharges = {last[0], last[1], last[2]};
    config.accumulatedCharges = {accumulated[0], accumulated[1], accumulated[2]};
    QVERIFY(start(config));

    ChargesScreen* charges = openScreen<ChargesScreen>("Command2");
    QVERIFY(charges);
    QCOMPARE(app->takeCommands(), chargeQueries);
    QCOMPARE(amountTexts(charges), shown);
    // The line must be free again once the screen has opened, or no other screen could use it.
    QVERIFY(!app->context->commBusy);
    QVERIFY(app->messages.shown.isEmpty());
    QVERIFY(button(charges, "Command1")->isEnabled() && button(charges, "Command2")->isEnabled());
    QVERIFY(button(charges, "Command2")->isDefault());

    // Each box is named by its frame and its row, since the row labels alone occur twice on the
    // screen.
    const QStringList names{"直前の料金情報 ＴＥＬ１ポート", "直前の料金情報 ＴＥＬ２ポート", "直前の料金情報 データポート",
                            "累積料金情報 ＴＥＬ１ポート",   "累積料金情報 ＴＥＬ２ポート",   "累積料金情報 データポート",
                            "累積料金情報 合計"};
    // Both frames label their rows.
    const QStringList rows{"ＴＥＬ１ポート", "ＴＥＬ２ポート", "データポート"};
    for (int row = 0; row < 3; ++row) {
        for (const QString& name : {QStringLiteral("Label%1"), QStringLiteral("LabelAccumulated%1")}) {
            auto* label = charges->findChild<QLabel*>(name.arg(row + 1));
            QVERIFY2(label, qPrintable(name.arg(row + 1)));
            QCOMPARE(label->text(), rows[row]);
            QVERIFY(label->isVisible());
        }
        // The labels of the lower frame belong to Text4 to Text6, so row 0 goes with Text4.
        QCOMPARE(charges->findChild<QLabel*>(QStringLiteral("LabelAccumulated%1").arg(row + 1))->buddy(),
                 charges->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(row + 4)));
    }
    for (int i = 0; i < 7; ++i) {
        auto* box = charges->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(i + 1));
        QCOMPARE(box->accessibleName(), names[i]);
        QVERIFY(box->isReadOnly());
        // The alignment also carries a vertical part, so only the bit for the right side is
        // tested.
        QVERIFY(box->alignment() & Qt::AlignRight);
    }
}

void TestDisplayScreens::failedQueryOnOpening_data()
{
    QTest::addColumn<QByteArray>("failing");
    QTest::addColumn<int>("sent");
    QTest::addColumn<QStringList>("shown");
    // AT\Y0 was answered, yet its amount shows 0 as well: the three last charges are taken over
    // together or not at all. The accumulated ones are not asked for any more.
    QTest::newRow("last charge of TEL1") << QByteArray("AT\\Y1") << 2
                                         << QStringList{"0", "0", "0", "0", "0", "0", "0"};
    // The last charges were complete and stay on view; they are the emulator's default amounts. Of
    // the accumulated ones AT\C00 was answered, but the group failed at AT\C10, so it shows 0
    // throughout.
    QTest::newRow("accumulated charge of TEL1") << QByteArray("AT\\C10") << 5
                                                << QStringList{"120", "10", "30", "0", "0", "0", "0"};
}

void TestDisplayScreens::failedQueryOnOpening()
{
    QFETCH(QByteArray, failing);
    QFETCH(int, sent);
    QFETCH(QStringList, shown);
    emulator::Config config;
    // The adapter answers ERROR to exactly this command and handles the others as usual.
    config.errorOn.insert(failing);
    QVERIFY(start(config));

    QPointer<ChargesScreen> charges = openScreen<ChargesScreen>("Command2");
    QVERIFY(charges);
    QCOMPARE(app->takeCommands(), chargeQueries.mid(0, sent));
    // One message for the whole opening, although several amounts are missing.
    QCOMPARE(app->messages.texts(), QStringList{commandError});
    // The amounts not read show "0"; the message came before the screen
    // was ready to use.
    QCOMPARE(amountTexts(charges), shown);
    QVERIFY(!app->context->commBusy);
    // A screen whose reading failed must still be able to close.
    test::clickAndSettle(button(charges, "Command2"));
    QVERIFY(charges.isNull());
}

void TestDisplayScreens::clearingCharges_data()
{
    QTest::addColumn<QByteArray>("failing"); // empty: nothing fails
    QTest::addColumn<QList<QByteArray>>("sent");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("error");
    // After the clear the adapter reports 0 for each port it cleared.
    QTest::newRow("all cleared, read again") << QByteArray() << clearCommands + chargeQueries
                                             << QStringList{"120", "10", "30", "0", "0", "0", "0"} << false;
    // Before the clear TEL1 has 4380, TEL2 60 and the data port 1250, 5690 together. Only TEL1 was
    // cleared when the second command failed, so its box alone changes to 0. There is no reading
    // again after a failed clear, and the total stays at 5690.
    QTest::newRow("TEL2 fails: TEL1 shows 0, the total the sum from before")
        << QByteArray("AT\\C21") << clearCommands.mid(0, 2)
        << QStringList{"120", "10", "30", "0", "60", "1250", "5690"} << true;
    QTest::newRow("data port fails") << QByteArray("AT\\C01") << clearCommands
                                     << QStringList{"120", "10", "30", "0", "0", "1250", "5690"} << true;
    // All three clears succeeded, so the four accumulated boxes show 0 although the new reading
    // stopped at AT\C00. The last charges were read again before that and are shown.
    QTest::newRow("reading again fails") << QByteArray("AT\\C00") << clearCommands + chargeQueries.mid(0, 4)
                                         << QStringList{"120", "10", "30", "0", "0", "0", "0"} << true;
}

void TestDisplayScreens::clearingCharges()
{
    QFETCH(QByteArray, failing);
    QFETCH(QList<QByteArray>, sent);
    QFETCH(QStringList, shown);
    QFETCH(bool, error);
    emulator::Config config;
    config.lastCharges = {"30", "120", "10"};
    config.accumulatedCharges = {"1250", "4380", "60"};
    QVERIFY(start(config));
    ChargesScreen* charges = openScreen<ChargesScreen>("Command2");
    QVERIFY(charges);
    QCOMPARE(amountTexts(charges).last(), QStringLiteral("5690"));
    app->takeCommands();
    // The error is set only now, after the screen has opened, because the failing command may be
    // one that the opening sends too.
    if (!failing.isEmpty())
        app->adapter.updateConfig([failing](emulator::Config& c) { c.errorOn.insert(failing); });

    // The click returns only after the question, the clears and the new reading are over, so the
    // checks below need no waiting. With no answer prepared, the question counts as confirmed.
    button(charges, "Command1")->click();
    QCOMPARE(app->takeCommands(), sent);
    // The question is the first message and the error, if there is one, the second.
    QCOMPARE(app->messages.shown.size(), error ? 2 : 1);
    const auto& confirmation = app->messages.shown.first();
    QCOMPARE(confirmation.title, QStringLiteral("ｸﾘｱ"));
    QCOMPARE(confirmation.text, QStringLiteral("累積料金情報をｸﾘｱします。"));
    QCOMPARE(confirmation.style, MessageStyle::OkCancelExclamation);
    if (error)
        QCOMPARE(app->messages.shown.last().text, commandError);
    QCOMPARE(amountTexts(charges), shown);
    // Everything is usable again.
    QVERIFY(!app->context->commBusy);
    // Goes through all the widgets in the body, so a box left disabled after a failure is caught
    // as well as a button.
    for (QWidget* w : charges->body()->findChildren<QWidget*>())
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
}

void TestDisplayScreens::chargesHeldBusyWhileClearing()
{
    QVERIFY(start());
    QPointer<ChargesScreen> charges = openScreen<ChargesScreen>("Command2");
    QVERIFY(charges);
    app->takeCommands();

    // Handled while the first clear command is about to go out.
    bool ran = false, busy = false, anyEnabled = true, stillOpen = false;
    // A queued call waits in the event queue until the clearing started by the click below runs
    // the event loop. Called directly, it would run before the click and see an idle screen.
    QMetaObject::invokeMethod(
        charges,
        [&] {
            ran = true;
            busy = app->context->commBusy;
            // Boxes and buttons are gathered into one flag: a single widget still enabled makes it
            // true.
            anyEnabled = false;
            for (QWidget* w : charges->body()->findChildren<QLineEdit*>())
                anyEnabled = anyEnabled || w->isEnabled();
            anyEnabled = anyEnabled || button(charges, "Command1")->isEnabled() || button(charges, "Command2")->isEnabled();
            // Closing the window and pressing Escape must both be refused while commands are under
            // way. Pending deletions are carried out at once, so a screen that did accept would be
            // gone when the next line looks.
            charges->close();
            QTest::keyClick(charges, Qt::Key_Escape);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            stillOpen = !charges.isNull() && charges->isVisible();
        },
        Qt::QueuedConnection);
    button(charges, "Command1")->click();
    QVERIFY(ran);
    QVERIFY(busy);
    QVERIFY(!anyEnabled);
    QVERIFY(stillOpen);
    // One full clear and one full reading, neither cut short nor repeated by the attempts to
    // leave.
    QCOMPARE(app->takeCommands(), clearCommands + chargeQueries);
    // The refusal lasts only as long as the work: now the same screen closes and is deleted.
    test::clickAndSettle(button(charges, "Command2"));
    QVERIFY(charges.isNull());
}

void TestDisplayScreens::cancelSendsNothing_data()
{
    QTest::addColumn<bool>("log");
    QTest::newRow("charges") << false;
    QTest::newRow("log") << true;
}

void TestDisplayScreens::cancelSendsNothing()
{
    QFETCH(bool, log);
    QVERIFY(start());
    // The cast gives both branches of the conditional a common type; the screens are unrelated
    // except for their base class.
    shell::Screen* screen = log ? static_cast<shell::Screen*>(openScreen<LogScreen>("Command3"))
                                : openScreen<ChargesScreen>("Command2");
    QVERIFY(screen);
    // The state of either screen as a list of texts, a single one for the log, so that one
    // comparison serves both rows.
    const QStringList before = log ? QStringList{static_cast<LogScreen*>(screen)->logText()} : amountTexts(screen);
    app->takeCommands();
    // Placed in the queue before the click, because the question is asked and answered within it.
    app->messages.answers.push_back(MessageAnswer::Cancel);
    button(screen, "Command1")->click();
    QCOMPARE(app->messages.shown.size(), 1);
    QCOMPARE(app->messages.shown.first().style, MessageStyle::OkCancelExclamation);
    QVERIFY(app->takeCommands().isEmpty());
    // Cancelling must leave what is shown as it was, not just keep the commands from going out.
    QCOMPARE(log ? QStringList{static_cast<LogScreen*>(screen)->logText()} : amountTexts(screen), before);
    QVERIFY(button(screen, "Command1")->isEnabled() && button(screen, "Command2")->isEnabled());
    QVERIFY(!app->context->commBusy);
}

void TestDisplayScreens::logOnOpening_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("logText");
    QTest::addColumn<QString>("shown");
    const QString a69(69, u'a');
    const QString b150(150, u'b');
    // Two texts are expected: logText keeps one character for each byte and the CR LF breaks,
    // while the box shows the decoded form with LF only. The 150 letters are split into 70, 70 and
    // 10, and the two NULs become two blanks.
    QTest::newRow("breaks at 70 columns") << sampleLog() << false
                                          << "HEAD\r\n" + a69 + "\r\r\n\n" + b150.left(70) + "\r\n" + b150.mid(70, 70)
                                                 + "\r\n" + b150.mid(140) + "\r\nx  y\r\n"
                                          << "HEAD\n" + a69 + "\n\n" + b150.left(70) + "\n" + b150.mid(70, 70) + "\n"
                                                 + b150.mid(140) + "\nx  y\n";
    // In logText the bytes are still the Latin-1 characters of the same number, 0xB2 as U+00B2.
    // They turn into katakana only in the box.
    QTest::newRow("half-width katakana") << QByteArray("\xB2\xDD\xC0\xB0\xCD\xDF\xB0\xBD\r\n") << false
                                         << "\u00B2\u00DD\u00C0\u00B0\u00CD\u00DF\u00B0\u00BD\r\n" << "ｲﾝﾀｰﾍﾟｰｽ\n";
    QTest::newRow("empty log") << QByteArray() << false << "" << "";
    // The adapter does hold a log here, but the failed query leaves the screen empty, just as an
    // empty log does, and only the message tells the two apart.
    QTest::newRow("failed query") << sampleLog() << true << "" << "";
}

void TestDisplayScreens::logOnOpening()
{
    QFETCH(QByteArray, log);
    QFETCH(bool, fails);
    QFETCH(QString, logText);
    QFETCH(QString, shown);
    emulator::Config config;
    config.log = log;
    if (fails)
        config.errorOn.insert("AT\\H0");
    QVERIFY(start(config));

    LogScreen* screen = openScreen<LogScreen>("Command3");
    QVERIFY(screen);
    QCOMPARE(app->takeCommands(), QList<QByteArray>{"AT\\H0"});
    QCOMPARE(app->messages.texts(), fails ? QStringList{commandError} : QStringList{});
    // Checks the text behind the box first, then the box, so a failure shows whether breaking or
    // decoding went wrong.
    QCOMPARE(screen->logText(), logText);
    auto* box = screen->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    QCOMPARE(box->toPlainText(), shown);
    QVERIFY(box->isReadOnly());
    QCOMPARE(box->accessibleName(), QStringLiteral("通信記録"));
    QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(box->font().pointSizeF(), 9.0);
    // The 70 columns line up: Latin, digits and half-width katakana advance
    // alike in the box's font, whatever the desktop's monospace font is
    // (Noto Sans Mono, beside the suite, has no katakana).
    const QFontMetricsF metrics(box->font());
    const QString row = QStringLiteral("ATD 0312345678 Ravonel 12:05 ﾃﾞｰﾀ ｿｳｼﾝ ｶﾞﾊﾟｰ｡｢ｱ｣､･ｦﾝ");
    // The digit 0 sets the width of a column; each character of the row may differ from it by less
    // than 0.02 pixels.
    const qreal cell = metrics.horizontalAdvance(QStringLiteral("0"));
    for (const QChar c : row)
        QVERIFY2(qAbs(metrics.horizontalAdvance(QString(c)) - cell) < 0.02,
                 qPrintable(QStringLiteral("%1 advances %2, 0 advances %3 (%4)")
                                .arg(c).arg(metrics.horizontalAdvance(QString(c))).arg(cell).arg(box->font().family())));
    // The row is measured as a whole too, since a font can space neighbouring characters
    // differently from single ones. The tolerance grows with the number of characters.
    QVERIFY(qAbs(metrics.horizontalAdvance(row) - cell * row.size()) < 0.02 * row.size());
    QCOMPARE(box->palette().color(QPalette::Base), box->palette().color(QPalette::Window));
    QVERIFY(!app->context->commBusy);
    QVERIFY(button(screen, "Command1")->isEnabled() && button(screen, "Command2")->isEnabled());
}

void TestDisplayScreens::logClearing_data()
{
    QTest::addColumn<QByteArray>("failing"); // empty: nothing fails
    QTest::addColumn<QList<QByteArray>>("sent");
    QTest::addColumn<bool>("error");
    QTest::addColumn<bool>("keepsLog");
    QTest::newRow("cleared, read again") << QByteArray() << QList<QByteArray>{"AT%Z", "AT\\H0"} << false << false;
    // A failed clear is not followed by a reading, so the text and its breaks remain as on
    // opening.
    QTest::newRow("clear fails: the log stays") << QByteArray("AT%Z") << QList<QByteArray>{"AT%Z"} << true << true;
    // The adapter's log was already cleared when the reading failed, so the old text may not come
    // back.
    QTest::newRow("reading again fails: the box stays empty") << QByteArray("AT\\H0")
                                                              << QList<QByteArray>{"AT%Z", "AT\\H0"} << true << false;
}

void TestDisplayScreens::logClearing()
{
    QFETCH(QByteArray, failing);
    QFETCH(QList<QByteArray>, sent);
    QFETCH(bool, error);
    QFETCH(bool, keepsLog);
    // The adapter keeps answering with the same long line, so that what is
    // shown after the clear can be compared with what was shown before.
    const QByteArray line(150, 'c');
    emulator::Config config;
    // A fixed reply in place of the emulator's own log, so AT%Z does not change what the next
    // AT\H0 returns.
    config.rawBody["AT\\H0"] = "\r\nAT\\H0 =\r\n" + line + "\r\n";
    QVERIFY(start(config));
    LogScreen* screen = openScreen<LogScreen>("Command3");
    QVERIFY(screen);
    const QString opened = screen->logText();
    // 150 characters get two added breaks, after 70 and 140, and the line's own CR LF makes three.
    // After a successful clear only that last one is expected.
    QCOMPARE(opened.count(QStringLiteral("\r\n")), 3);
    app->takeCommands();
    if (!failing.isEmpty())
        app->adapter.updateConfig([failing](emulator::Config& c) { c.errorOn.insert(failing); });

    button(screen, "Command1")->click();
    QCOMPARE(app->takeCommands(), sent);
    const auto& confirmation = app->messages.shown.first();
    QCOMPARE(confirmation.title, QStringLiteral("ｸﾘｱ"));
    QCOMPARE(confirmation.text, QStringLiteral("通信記録ををｸﾘｱします。"));
    QCOMPARE(confirmation.style, MessageStyle::OkCancelExclamation);
    QCOMPARE(app->messages.shown.size(), error ? 2 : 1);
    if (error)
        QCOMPARE(app->messages.shown.last().text, commandError);
    auto* box = screen->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    // Three outcomes: the clear failed and the old text stays, the reading failed and the text is
    // empty, or both worked and the line is shown unbroken.
    if (keepsLog)
        QCOMPARE(screen->logText(), opened);
    else if (error)
        QCOMPARE(screen->logText(), QString());
    else
        QCOMPARE(screen->logText(), QString::fromLatin1(line + "\r\n")); // no breaks after a clear
    // Whatever the outcome, the box must match the text behind it, so neither may be changed
    // without the other.
    QCOMPARE(box->toPlainText(), display::decodeAdapterLines(screen->logText()));
    QVERIFY(!app->context->commBusy);
    QVERIFY(box->isEnabled() && button(screen, "Command1")->isEnabled() && button(screen, "Command2")->isEnabled());
}

void TestDisplayScreens::logHeldBusyUntilReadAgain()
{
    QVERIFY(start());
    QPointer<LogScreen> screen = openScreen<LogScreen>("Command3");
    QVERIFY(screen);
    app->takeCommands();

    // The first handler runs before "AT%Z" goes out and hands a second one
    // to the events that run before the log is read again.
    struct Seen {
        bool ran = false, busy = false, enabled = true, open = false;
    } beforeClear, beforeRead;
    // Tries to close the screen and to start a second clear while the first is under way. A click
    // on a disabled button does nothing; if it did get through, it would show as a further
    // question or further commands.
    auto attempt = [this, &screen](Seen& seen) {
        seen.ran = true;
        seen.busy = app->context->commBusy;
        seen.enabled = button(screen, "Command1")->isEnabled() || button(screen, "Command2")->isEnabled();
        screen->close();
        button(screen, "Command1")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        seen.open = !screen.isNull() && screen->isVisible();
    };
    // Posted before the click, so it waits for the event loop that the clear runs. The inner call
    // is queued from there and so comes up at a later turn, which shows that the screen is held
    // busy between the two commands and not only before the first.
    QMetaObject::invokeMethod(
        screen,
        [&] {
            attempt(beforeClear);
            QMetaObject::invokeMethod(screen, [&] { attempt(beforeRead); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    button(screen, "Command1")->click();
    // The braces copy both records, which is right only here, after the click has returned and
    // both handlers have filled them in.
    for (const Seen& seen : {beforeClear, beforeRead}) {
        QVERIFY(seen.ran);
        QVERIFY(seen.busy);
        QVERIFY(!seen.enabled);
        QVERIFY(seen.open);
    }
    // One clear, one reading and one question: the second click had no effect.
    QCOMPARE(app->takeCommands(), (QList<QByteArray>{"AT%Z", "AT\\H0"}));
    QCOMPARE(app->messages.shown.size(), 1);
    QVERIFY(!app->context->commBusy);
    QVERIFY(screen);
}

void TestDisplayScreens::layoutFitsTheWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<double>("pointSize");
    // Four windows at three sizes make twelve rows, each with a name such as "Kakin at 11 pt".
    for (const char* window : {"Dsp_Main", "Dsp_Inf", "Kakin", "Kousin"})
        for (const double size : {8.0, 11.0, 14.0})
            QTest::addRow("%s at %g pt", window, size) << QString::fromLatin1(window) << size;
}

void TestDisplayScreens::layoutFitsTheWindow()
{
    QFETCH(QString, window);
    QFETCH(double, pointSize);
    // The font is set before start(), so that the windows are laid out with it from the beginning;
    // cleanup() restores the default.
    QFont font = QApplication::font();
    font.setPointSizeF(pointSize);
    QApplication::setFont(font);
    emulator::Config config;
    // Wide amounts put the boxes to the test: three times 99999999 gives a total of 299999997, one
    // digit longer than its parts.
    config.accumulatedCharges = {"99999999", "99999999", "99999999"};
    QVERIFY(start(config));

    // The display menu is opened in any case and is itself the window under test for Dsp_Main. For
    // the other three, openScreen finds it on view and uses it.
    shell::Screen* screen = openMenu();
    if (window == QLatin1String("Dsp_Inf"))
        screen = openScreen<ProductInfoScreen>("Command1");
    else if (window == QLatin1String("Kakin"))
        screen = openScreen<ChargesScreen>("Command2");
    else if (window == QLatin1String("Kousin"))
        screen = openScreen<LogScreen>("Command3");
    QVERIFY(screen);
    // Makes sure that the window measured is the one the row names, not the menu left over from a
    // name that matched nothing.
    QCOMPARE(screen->objectName(), window);
    // For a look by eye: RAVONEL_GRAB_DIR=/tmp/grabs tst_display_screens layoutFitsTheWindow
    if (const QString dir = qEnvironmentVariable("RAVONEL_GRAB_DIR"); !dir.isEmpty())
        screen->grab().save(QStringLiteral("%1/%2-%3pt.png").arg(dir, window).arg(pointSize));
    // The faults come back as a list of texts, so a failure prints all of them at once.
    const QStringList faults = test::layoutFaults(screen);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

RAVONEL_TEST_MAIN(TestDisplayScreens)
#include "tst_display_screens.moc"
