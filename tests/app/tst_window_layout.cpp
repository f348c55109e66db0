// Every window of the program holds at every desktop font size: each
// control whole, clickable and inside its window. The windows are those of
// the program's window table, so a new window is checked once it is there.
#include "test_registry.h"
#include "app/windows.h"
#include "layout_check.h"
#include "listed_ports.h"
#include "recording_messages.h"
#include "scripted_port.h"
#include "shell/help_window.h"
#include "shell/main_menu.h"
#include "shell/message_dialog.h"
#include "shell/translation.h"
#include "widgets/window_font.h"
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QFontInfo>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <algorithm>
#include <functional>

using namespace ravonel;

// The language column below is carried by QMetaType. This macro has to stand at global scope,
// outside any namespace.
Q_DECLARE_METATYPE(ravonel::shell::Language)

namespace {

// The port choice offers a cable of the longest kind of name, for COM9.
const QString longestDevice =
    QStringLiteral("/dev/serial/by-id/usb-Prolific_Technology_Inc._USB-Serial_Controller_D_AB0123456789-if00-port0");

// The settings at their widest: the newest ROM (every control shown) and
// every address and subaddress as long as the adapter takes them.
void fillToTheBrim(settings::DeviceSettings& s)
{
    // The text and the number are set directly, with no adapter behind them, so they must be kept
    // naming the same version.
    s.romText = QStringLiteral("ROM Version V1.60");
    s.romVersion = 1.6f;
    s.productName = QStringLiteral("Ravonel");
    for (const settings::AddressReg reg :
         {settings::AddressReg::OwnAddress, settings::AddressReg::ForwardingSource, settings::AddressReg::SpeedDial}) {
        // Both ranges include their last index, hence the <= in the loops. Each register brings
        // its own ports and rows.
        const settings::IndexRange ports = settings::portsOf(reg), rows = settings::rowsOf(reg);
        for (int port = ports.first; port <= ports.last; ++port) {
            for (int row = rows.first; row <= rows.last; ++row)
                s.address({reg, port, row}) = {QString(32, u'8'), QString(19, u'8')};
        }
    }
}

const char* languageTag(shell::Language language)
{
    return language == shell::Language::English ? "en" : "ja";
}

// The desktop's font for applications and for menu bars.
void setDesktopFont(const QFont& font, int points)
{
    QFont desktop = font;
    desktop.setPointSize(points);
    QApplication::setFont(desktop);
    QApplication::setFont(desktop, "QMenuBar");
}

// Every drop-down menu of the window's menu bars.
QList<QMenu*> dropDownMenus(QWidget* window)
{
    QList<QMenu*> menus;
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        for (QAction* action : bar->actions()) {
            if (action->menu())
                menus << action->menu();
        }
    }
    return menus;
}

} // namespace

class TestWindowLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void holdsAtEveryDesktopFontSize_data();
    void holdsAtEveryDesktopFontSize();
    void checkFindsEachKindOfFault_data();
    void checkFindsEachKindOfFault();
    void messageBoxesKeepTheirLines_data();
    void messageBoxesKeepTheirLines();
    void helpWindowHoldsItsTopicNames_data();
    void helpWindowHoldsItsTopicNames();

private:
    // The boxes the main menu and the shared message procedures show, at
    // their longest, in the language installed.
    QList<test::RecordingMessageBoxes::Shown> programMessages();

    // Order matters here: the port is constructed from the clock, and the context, declared after
    // everything it is given, is destroyed before it.
    test::VirtualClock clock;
    test::ScriptedPort port{clock};
    link::NoEventPump pump;
    test::RecordingMessageBoxes messages;
    test::RecordingHelp help;
    test::ListedPorts cables{{{QStringLiteral("/dev/ttyUSB0"), longestDevice, QStringLiteral("USB-Serial Controller D"),
                               QStringLiteral("Prolific Technology Inc."), QStringLiteral("AB0123456789")}}};
    std::unique_ptr<shell::AppContext> context;
    // The font in force before any row changed it; cleanup returns to it.
    QFont desktopFont;
};

void TestWindowLayout::initTestCase()
{
    context = std::make_unique<shell::AppContext>(port, clock, pump, link::PortMap{}, messages, help);
    fillToTheBrim(context->settings);
    context->windows = app::windows();
    context->portCatalogue = &cables;
    context->serial.portMap().setPath(9, longestDevice);
    context->choosePort(9);
    desktopFont = QApplication::font();
    // The sizes hold for the font the windows ask for (fonts-ipafont-gothic).
    qInfo("windows drawn in %s", qPrintable(QFontInfo(widgets::windowFont()).family()));
}

// Runs after every row, failed ones included. Translations and fonts belong to the whole
// application, so a row's choice would otherwise reach the next one.
void TestWindowLayout::cleanup()
{
    shell::installTranslations(shell::Language::Japanese);
    QApplication::setFont(desktopFont);
    QApplication::setFont(desktopFont, "QMenuBar");
}

// One row for each language, window and size from 8 to 14 points, seven sizes in all; a row is
// called, for example, "en Main 14pt". The window travels as its index, so app::windows() must
// give the same order when the test asks again.
void TestWindowLayout::holdsAtEveryDesktopFontSize_data()
{
    QTest::addColumn<shell::Language>("language");
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("points");
    const shell::WindowTable windows = app::windows();
    for (const auto& [language, name] : {std::pair{shell::Language::Japanese, "ja"}, std::pair{shell::Language::English, "en"}}) {
        for (int i = 0; i < int(windows.size()); ++i) {
            for (int points = 8; points <= 14; ++points)
                QTest::addRow("%s %s %dpt", name, windows[i].objectName, points) << language << i << points;
        }
    }
}

void TestWindowLayout::holdsAtEveryDesktopFontSize()
{
    QFETCH(shell::Language, language);
    QFETCH(int, window);
    QFETCH(int, points);
    QVERIFY(shell::installTranslations(language));
    setDesktopFont(desktopFont, points);

    const shell::WindowEntry& entry = app::windows()[window];
    std::unique_ptr<QWidget> shown(entry.make(*context, entry, nullptr));
    shown->show();
    const QString name = QStringLiteral("%1-%2-%3pt").arg(QLatin1String(languageTag(language)),
                                                          QLatin1String(entry.objectName)).arg(points);
    test::saveScreenshot(shown.get(), name);
    QStringList faults = test::layoutFaults(shown.get());
    // The main menu and the screens follow the desktop's text size: at the
    // default font their body has the design's size, at a larger one it
    // grows in proportion, as far as the screen holds the window.
    if (const auto* body = shown->findChild<QWidget*>(QStringLiteral("body"), Qt::FindDirectChildrenOnly)) {
        const QRect room = shown->screen()->availableGeometry();
        const double grown = std::min(points / 9.0, std::min((room.width() - 16) / 563.0, (room.height() - 80) / 352.0));
        if (points <= 9 && body->size() != QSize(563, 352) && language == shell::Language::Japanese)
            faults << QStringLiteral("body: %1x%2 at the default font").arg(body->width()).arg(body->height());
        if (grown > 1.0 && body->width() < int(563 * grown) - 1)
            faults << QStringLiteral("body: %1 wide, not grown by %2").arg(body->width()).arg(grown);
        if (grown >= 1.0 && !room.contains(shown->geometry()))
            faults << QStringLiteral("window: %1x%2 does not fit the screen").arg(shown->width()).arg(shown->height());
    }
    // Its menus show every item whole.
    for (QMenu* menu : dropDownMenus(shown.get())) {
        if (!qEnvironmentVariableIsEmpty("RAVONEL_SCREENSHOT_DIR")) {
            menu->popup(QPoint(0, 0));
            test::saveScreenshot(menu, name + u'-' + menu->objectName());
            menu->hide();
        }
        faults << test::menuFaults(menu);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QList<test::RecordingMessageBoxes::Shown> TestWindowLayout::programMessages()
{
    messages.shown.clear();
    // The context is never probed: its adapter counts as in normal
    // operation, so closing the menu asks the store question.
    {
        const std::unique_ptr<shell::MainMenu> menu =
            shell::buildWindowAs<shell::MainMenu>(*context, QStringLiteral("Main"), nullptr);
        menu->showVersion();
        messages.answers = {shell::MessageAnswer::Cancel};
        menu->restoreDefaults(); // the reset question
        messages.answers = {shell::MessageAnswer::Cancel};
        menu->close(); // the store question
    }
    shell::showUpdateIncomplete(messages, nullptr);
    shell::showPortOpenError(messages, nullptr, 9,
                             {.path = QStringLiteral("/dev/ttyUSB0"),
                              .error = link::PortError::StaleLock,
                              .lock = {.file = QStringLiteral("/run/lock/LCK..ttyUSB0"), .exists = true, .pid = 4242,
                                       .program = QStringLiteral("ravonel-setup"), .owner = QStringLiteral("root"),
                                       .running = false}});
    shell::showPortOpenError(messages, nullptr, 9,
                             {.path = QStringLiteral("/dev/ttyUSB0"),
                              .noAnswer = true,
                              .refusedSpeeds = {230400},
                              .lineHints = {link::LineHint::CtsLow, link::LineHint::DsrLow}});
    // Paths without a space, which may break only inside.
    const QString byId = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A12345678-if00-port0");
    shell::showPortOpenError(messages, nullptr, 9, {.path = byId, .error = link::PortError::Busy});
    shell::showUpdateRunning(messages, nullptr, 9, 4242,
                             QStringLiteral("/home/someone/.local/state/ravonel/devices/")
                                 + byId.mid(18) + QStringLiteral("/update-running"));
    messages.answers.clear();
    return messages.shown;
}

// Each box as wide as its longest line, its lines as given (wrapped only
// where a line is wider than the screen), every text whole.
void TestWindowLayout::messageBoxesKeepTheirLines_data()
{
    QTest::addColumn<shell::Language>("language");
    QTest::addColumn<int>("message");
    QTest::addColumn<int>("points");
    const int count = int(programMessages().size());
    for (const auto language : {shell::Language::Japanese, shell::Language::English}) {
        for (int message = 0; message < count; ++message) {
            for (int points = 8; points <= 14; ++points)
                QTest::addRow("%s message %d %dpt", languageTag(language), message, points)
                    << language << message << points;
        }
    }
}

void TestWindowLayout::messageBoxesKeepTheirLines()
{
    QFETCH(shell::Language, language);
    QFETCH(int, message);
    QFETCH(int, points);
    QVERIFY(shell::installTranslations(language));
    setDesktopFont(desktopFont, points);
    const QList<test::RecordingMessageBoxes::Shown> shown = programMessages();
    QVERIFY(message < shown.size());
    const test::RecordingMessageBoxes::Shown& m = shown[message];
    shell::MessageDialog box(nullptr, m.title, m.text, m.style);
    box.show();
    test::saveScreenshot(&box, QStringLiteral("%1-message%2-%3pt").arg(QLatin1String(languageTag(language))).arg(message).arg(points));
    const QStringList faults = test::layoutFaults(&box);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    const int room = box.screen()->availableGeometry().width();
    QVERIFY(box.width() <= room);
    if (box.textLabel()->wordWrap()) {
        // Only a box that would not fit the screen with its lines as given.
        box.textLabel()->setMinimumWidth(0);
        box.textLabel()->setMaximumWidth(QWIDGETSIZE_MAX);
        box.textLabel()->setWordWrap(false);
        box.layout()->activate();
        QVERIFY2(box.sizeHint().width() > room, qPrintable(m.text));
    }
}

// The contents list is as wide as its longest topic name, at every desktop
// font size, and the rest of the window holds too.
void TestWindowLayout::helpWindowHoldsItsTopicNames_data()
{
    QTest::addColumn<shell::Language>("language");
    QTest::addColumn<int>("points");
    for (const auto language : {shell::Language::Japanese, shell::Language::English}) {
        for (int points = 8; points <= 14; ++points)
            QTest::addRow("%s %dpt", languageTag(language), points) << language << points;
    }
}

void TestWindowLayout::helpWindowHoldsItsTopicNames()
{
    QFETCH(shell::Language, language);
    QFETCH(int, points);
    QVERIFY(shell::installTranslations(language));
    setDesktopFont(desktopFont, points);
    shell::HelpWindow help(shell::helpContents(app::windows()));
    help.showTopic(nullptr, shell::HelpTopic::MainMenu);
    shell::HelpPane* pane = help.pane();
    QVERIFY(pane && pane->isVisible());
    QApplication::processEvents();
    test::saveScreenshot(pane, QStringLiteral("%1-help-%2pt").arg(QLatin1String(languageTag(language))).arg(points));
    QStringList faults = test::layoutFaults(pane);
    QListWidget* contents = pane->contents();
    for (int row = 0; row < contents->count(); ++row) {
        const QRect item = contents->visualItemRect(contents->item(row));
        // The text stands inside the focus frame's margins.
        const int needed = contents->fontMetrics().horizontalAdvance(contents->item(row)->text())
            + 2 * (contents->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, contents) + 1);
        if (item.left() < 0 || item.left() + needed > contents->viewport()->width())
            faults << QStringLiteral("topic \"%1\" needs %2 but the list shows %3")
                          .arg(contents->item(row)->text())
                          .arg(needed)
                          .arg(contents->viewport()->width() - std::max(item.left(), 0));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A window of 200 x 100 pixels with one control placed by the row; the
// check must name that control.
void TestWindowLayout::checkFindsEachKindOfFault_data()
{
    using Place = std::function<void(QWidget* window)>;
    QTest::addColumn<Place>("place");
    QTest::addColumn<QString>("fault");
    QTest::newRow("squeezed to no height") << Place([](QWidget* w) {
        (new QPushButton(QStringLiteral("する"), w))->setGeometry(10, 10, 80, 0);
    }) << "QPushButton: has no size";
    // Only the width falls short here; in the next row 150 pixels are ample and the height of 6 is
    // at fault.
    QTest::newRow("caption cut") << Place([](QWidget* w) {
        (new QRadioButton(QStringLiteral("ＦＡＸ"), w))->setGeometry(10, 10, 30, 24);
    }) << "QRadioButton: caption needs";
    QTest::newRow("caption too tall") << Place([](QWidget* w) {
        (new QRadioButton(QStringLiteral("呼出信号１"), w))->setGeometry(10, 10, 150, 6);
    }) << "QRadioButton: caption needs";
    // Thirteen characters in 60 pixels leave less than 5 for each.
    QTest::newRow("label cut") << Place([](QWidget* w) {
        (new QLabel(QStringLiteral("プログラムを終了する場合は"), w))->setGeometry(10, 10, 60, 20);
    }) << "QLabel: text needs";
    QTest::newRow("frame title cut") << Place([](QWidget* w) {
        (new QGroupBox(QStringLiteral("ﾅﾝﾊﾞｰ･ﾃﾞｨｽﾌﾟﾚｲ"), w))->setGeometry(10, 10, 30, 60);
    }) << "QGroupBox: title";
    // 32 digits in 100 pixels leave about 3 for each.
    QTest::newRow("digits cut") << Place([](QWidget* w) {
        (new QLineEdit(QString(32, u'8'), w))->setGeometry(10, 10, 100, 24);
    }) << "QLineEdit: text needs";
    // Past both edges: 150 + 80 = 230 of 200 across, 80 + 30 = 110 of 100 down.
    QTest::newRow("outside the window") << Place([](QWidget* w) {
        (new QPushButton(QStringLiteral("登録"), w))->setGeometry(150, 80, 80, 30);
    }) << "QPushButton: lies outside";
    // The first button reaches x = 90 and the second starts at 60, so they share 30 pixels across
    // and 20 down while both stay inside the window.
    QTest::newRow("overlapping") << Place([](QWidget* w) {
        (new QPushButton(QStringLiteral("登録"), w))->setGeometry(10, 10, 80, 30);
        (new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), w))->setGeometry(60, 20, 80, 30);
    }) << "QPushButton: overlaps QPushButton";
}

void TestWindowLayout::checkFindsEachKindOfFault()
{
    using Place = std::function<void(QWidget* window)>;
    QFETCH(Place, place);
    QFETCH(QString, fault);
    QWidget window;
    window.setFixedSize(200, 100);
    // The control comes before show(), because a child added to a visible window stays hidden
    // until shown itself.
    place(&window);
    window.show();
    const QStringList faults = test::layoutFaults(&window);
    // Only the start of the first fault is compared, so measured sizes may follow it. The test for
    // an empty list comes first because first() needs an element.
    QVERIFY2(!faults.isEmpty() && faults.first().startsWith(fault), qPrintable(faults.join(QLatin1Char('\n'))));
}

RAVONEL_TEST_MAIN(TestWindowLayout)
#include "tst_window_layout.moc"
