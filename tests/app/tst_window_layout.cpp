// Every window of the program holds at every desktop font size: each
// control whole, clickable and inside its window. The windows are those of
// the program's window table, so a new window is checked once it is there.
#include "test_registry.h"
#include "app/windows.h"
#include "layout_check.h"
#include "listed_ports.h"
#include "recording_messages.h"
#include "scripted_port.h"
#include "shell/translation.h"
#include "widgets/window_font.h"
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QFontInfo>
#include <QMenuBar>
#include <QTest>
#include <functional>

using namespace ravonel;

Q_DECLARE_METATYPE(ravonel::shell::Language)

namespace {

// The port choice offers a cable of the longest kind of name, for COM9.
const QString longestDevice =
    QStringLiteral("/dev/serial/by-id/usb-Prolific_Technology_Inc._USB-Serial_Controller_D_AB0123456789-if00-port0");

// The settings at their widest: the newest ROM (every control shown) and
// every address and subaddress as long as the adapter takes them.
void fillToTheBrim(settings::DeviceSettings& s)
{
    s.romText = QStringLiteral("ROM Version V1.60");
    s.romVersion = 1.6f;
    s.productName = QStringLiteral("Ravonel");
    for (const settings::AddressReg reg :
         {settings::AddressReg::OwnAddress, settings::AddressReg::ForwardingSource, settings::AddressReg::SpeedDial}) {
        const settings::IndexRange ports = settings::portsOf(reg), rows = settings::rowsOf(reg);
        for (int port = ports.first; port <= ports.last; ++port) {
            for (int row = rows.first; row <= rows.last; ++row)
                s.address({reg, port, row}) = {QString(32, u'8'), QString(19, u'8')};
        }
    }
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

private:
    test::VirtualClock clock;
    test::ScriptedPort port{clock};
    link::NoEventPump pump;
    test::RecordingMessageBoxes messages;
    test::RecordingHelp help;
    test::ListedPorts cables{{{QStringLiteral("/dev/ttyUSB0"), longestDevice, QStringLiteral("USB-Serial Controller D"),
                               QStringLiteral("Prolific Technology Inc."), QStringLiteral("AB0123456789")}}};
    std::unique_ptr<shell::AppContext> context;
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

void TestWindowLayout::cleanup()
{
    shell::installTranslations(shell::Language::Japanese);
    QApplication::setFont(desktopFont);
    QApplication::setFont(desktopFont, "QMenuBar");
}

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
    // The desktop's font for applications and for menu bars.
    QFont desktop = desktopFont;
    desktop.setPointSize(points);
    QApplication::setFont(desktop);
    QApplication::setFont(desktop, "QMenuBar");

    const shell::WindowEntry& entry = app::windows()[window];
    std::unique_ptr<QWidget> shown(entry.make(*context, entry, nullptr));
    shown->show();
    const QStringList faults = test::layoutFaults(shown.get());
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
    QTest::newRow("caption cut") << Place([](QWidget* w) {
        (new QRadioButton(QStringLiteral("ＦＡＸ"), w))->setGeometry(10, 10, 30, 24);
    }) << "QRadioButton: caption needs";
    QTest::newRow("caption too tall") << Place([](QWidget* w) {
        (new QRadioButton(QStringLiteral("呼出信号１"), w))->setGeometry(10, 10, 150, 6);
    }) << "QRadioButton: caption needs";
    QTest::newRow("label cut") << Place([](QWidget* w) {
        (new QLabel(QStringLiteral("プログラムを終了する場合は"), w))->setGeometry(10, 10, 60, 20);
    }) << "QLabel: text needs";
    QTest::newRow("frame title cut") << Place([](QWidget* w) {
        (new QGroupBox(QStringLiteral("ﾅﾝﾊﾞｰ･ﾃﾞｨｽﾌﾟﾚｲ"), w))->setGeometry(10, 10, 30, 60);
    }) << "QGroupBox: title";
    QTest::newRow("digits cut") << Place([](QWidget* w) {
        (new QLineEdit(QString(32, u'8'), w))->setGeometry(10, 10, 100, 24);
    }) << "QLineEdit: text needs";
    QTest::newRow("outside the window") << Place([](QWidget* w) {
        (new QPushButton(QStringLiteral("登録"), w))->setGeometry(150, 80, 80, 30);
    }) << "QPushButton: lies outside";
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
    place(&window);
    window.show();
    const QStringList faults = test::layoutFaults(&window);
    QVERIFY2(!faults.isEmpty() && faults.first().startsWith(fault), qPrintable(faults.join(QLatin1Char('\n'))));
}

RAVONEL_TEST_MAIN(TestWindowLayout)
#include "tst_window_layout.moc"
