// The port choice's device list, the device it assigns to a COM number and
// remembers for the next start, and the way back to it when the device
// vanishes while the program runs.
#include "link/port_settings.h"
#include "listed_ports.h"
#include "shell/screen.h"
#include "shell/port_choice_window.h"
#include "settings/read_settings.h"
#include "startup_rig.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QTest>
#include <unistd.h>
#include "update_notes.h"
#include "test_registry.h"

using namespace ravonel;
using test::StartupRig;

namespace {
// Names under by-id follow the device itself, whereas ttyUSB numbers depend on the order of
// plugging in.
const QString byId = QStringLiteral("/dev/serial/by-id/usb-Maker_Cable_A1-if00-port0");

// COM1 to COM9 lead to /dev/ttyS0 to /dev/ttyS8, and neither of the two devices present is among
// them, so picking one is a change for whichever port is selected. The first has a lasting name
// and a description; the second has neither and goes by its device path alone.
shell::PortDevices twoCables()
{
    shell::PortDevices devices;
    for (int n = 1; n <= 9; ++n)
        devices.comPaths << QStringLiteral("/dev/ttyS%1").arg(n - 1);
    devices.present = {{"/dev/ttyUSB0", byId, "FT232R USB UART", "Maker", "A1"},
                       {"/dev/ttyACM0", "/dev/ttyACM0", "", "", ""}};
    return devices;
}

// Reads the stored assignment from the settings file rather than from the running program's port
// map. A number without an entry gives an empty string.
QString remembered(int number)
{
    return QSettings(link::userSettingsFilePath(), QSettings::IniFormat)
        .value(QStringLiteral("ports/COM%1").arg(number))
        .toString();
}

// The exchanges that follow break off: the adapter hangs up the line.
void hangUpAtTheNextCommand(emulator::EmulatedAdapter& adapter)
{
    // hangupAfter is compared with a running total, so it has to lie one above the commands
    // handled so far: after 30 commands it is set to 31.
    const int next = adapter.commandsHandled() + 1;
    adapter.updateConfig([next](emulator::Config& c) { c.hangupAfter = next; });
}
} // namespace

class TestPortChoice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void deviceListShowsDevicesPresent();
    void choiceAssignsDevices_data();
    void choiceAssignsDevices();
    void cablePickedAtStartIsFoundAtOnceNextTime();
    void deviceThatNeverAnsweredIsNotRemembered();
    void vanishedDeviceLeadsBackThroughThePortChoice();
    void cancelAfterVanishedDeviceEndsTheProgram();
    void portOfARunningUpdateIsLeftAlone();

private:
    // A member, so the folder lasts until the last test has run.
    QTemporaryDir config_;
};

void TestPortChoice::initTestCase()
{
    QVERIFY(config_.isValid());
    // Set before a test first works out the settings path, so that remembered ports go into the
    // temporary folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
}

void TestPortChoice::init()
{
    // Runs before each test: a device remembered by one must not lead the next one to it. Removing
    // a file that is not there does no harm.
    QFile::remove(link::userSettingsFilePath());
}

void TestPortChoice::deviceListShowsDevicesPresent()
{
    shell::PortChoiceWindow window(3, nullptr, twoCables());
    QComboBox* list = window.deviceList();

    QCOMPARE(list->accessibleName(), QStringLiteral("デバイス"));
    // The selected port's device, /dev/ttyS2, is none of the two list items, so only an editable
    // box can show it.
    QVERIFY(list->isEditable());
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->itemText(0), byId + "  (FT232R USB UART, Maker)");
    // The path is kept apart from the label, so the description in brackets never has to be parsed
    // off again.
    QCOMPARE(list->itemData(0).toString(), byId);
    QCOMPARE(list->itemText(1), QStringLiteral("/dev/ttyACM0"));
    // The selected COM number's device is in the box; each button names its own.
    QCOMPARE(list->currentText(), QStringLiteral("/dev/ttyS2"));
    // Button ids count from 0: id 0 is COM1 with /dev/ttyS0, id 8 is COM9 with /dev/ttyS8.
    for (int k = 0; k < 9; ++k) {
        QAbstractButton* button = window.options()->button(k);
        QCOMPARE(button->text(), QStringLiteral("COM%1").arg(k + 1));
        QCOMPARE(button->accessibleDescription(), QStringLiteral("/dev/ttyS%1").arg(k));
    }
}

void TestPortChoice::choiceAssignsDevices_data()
{
    QTest::addColumn<QString>("steps"); // "p<N>": press COMN, "i<K>": pick item K, "t<PATH>": type PATH
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("changes"); // "N=PATH;..."
    QTest::newRow("nothing changed") << "" << 1 << "";
    QTest::newRow("cable picked") << "i0" << 1 << "1=" + byId;
    QTest::newRow("path typed") << "t/dev/ravonel" << 1 << "1=/dev/ravonel";
    // The cable goes to the port selected at that moment, so COM1 stays unchanged.
    QTest::newRow("another port, its cable") << "p4,i1" << 4 << "4=/dev/ttyACM0";
    // The cable goes to COM1 and the typed path to COM2, and then COM1 is selected again. Both
    // changes are reported, although only COM1 is the answer.
    QTest::newRow("kept per port while switching") << "i0,p2,t/dev/ravonel,p1" << 1 << "1=" + byId + ";2=/dev/ravonel";
    // /dev/ttyS0 is what COM1 had at first, so the earlier pick is cancelled and no change is
    // left.
    QTest::newRow("picked, then back to its device") << "i0,t/dev/ttyS0" << 1 << "";
    // The value after "t" is empty, so the box is only cleared, and COM1 keeps its device.
    QTest::newRow("emptied box changes nothing") << "t" << 1 << "";
}

void TestPortChoice::choiceAssignsDevices()
{
    QFETCH(QString, steps);
    QFETCH(int, chosen);
    QFETCH(QString, changes);
    shell::PortChoiceWindow window(1, nullptr, twoCables());
    // Armed before ask(), which blocks until the window is answered.
    auto answered = test::answerModal(QStringLiteral("ComSel"), [steps](QWidget* modal) {
        auto* self = static_cast<shell::PortChoiceWindow*>(modal);
        for (const QString& step : steps.split(u',', Qt::SkipEmptyParts)) {
            const QString value = step.mid(1);
            if (step.startsWith(u'p')) {
                self->options()->button(value.toInt() - 1)->click();
            } else if (step.startsWith(u'i')) {
                self->deviceList()->setCurrentIndex(value.toInt());
                // setCurrentIndex() does not emit activated(), which marks a pick by the user, so
                // the signal is sent by hand.
                Q_EMIT self->deviceList()->activated(value.toInt());
            } else {
                self->deviceList()->lineEdit()->clear();
                // Sends real key events, as from a user; for an empty value there are none, and
                // the clearing above is the whole step.
                QTest::keyClicks(self->deviceList()->lineEdit(), value);
            }
        }
        // The window and its confirming button share the name "ComSel"; findChild() looks only
        // among the window's descendants and so finds the button.
        modal->findChild<QAbstractButton*>(QStringLiteral("ComSel"))->click();
    });

    QCOMPARE(window.ask(), chosen);
    QVERIFY(*answered);
    QMap<int, QString> expected;
    // Splits "1=A;2=B" into 1 to A and 2 to B. The path is everything after the first "=", so it
    // may contain that sign itself.
    for (const QString& change : changes.split(u';', Qt::SkipEmptyParts))
        expected.insert(change.section(u'=', 0, 0).toInt(), change.section(u'=', 1));
    QCOMPARE(window.changedDevices(), expected);
}

void TestPortChoice::cablePickedAtStartIsFoundAtOnceNextTime()
{
    StartupRig rig;
    const QString cable = rig.dir.filePath("usb-Maker_Cable_A1-if00-port0");
    // The link plays the part of a by-id name: a lasting path that leads to the emulator's
    // pseudo-terminal.
    QVERIFY(QFile::link(rig.app->adapter.slavePath(), cable));
    const test::ListedPorts present({{rig.app->adapter.slavePath(), cable, "USB UART", "Maker", "A1"}});
    rig.app->context->portCatalogue = &present;
    // As from the desktop menu: nothing assigned, and COM1's device is not there.
    rig.app->context->serial.portMap() = link::PortMap::forUser();
    // Nothing is created at this path, so opening COM1 fails and the port choice comes up.
    rig.app->context->serial.portMap().setRememberedPath(1, rig.dir.filePath("ttyS0"));
    auto answered = test::answerModal(QStringLiteral("ComSel"), [](QWidget* modal) {
        auto* list = static_cast<shell::PortChoiceWindow*>(modal)->deviceList();
        list->setCurrentIndex(0);
        Q_EMIT list->activated(0);
        modal->findChild<QAbstractButton*>(QStringLiteral("ComSel"))->click();
    });

    QVERIFY(rig.menu->connectToDevice());
    QVERIFY(*answered);
    QCOMPARE(test::firstLines(rig.app->messages.texts()), QStringList{test::portMessage(1)});
    QVERIFY(rig.menu->isVisible());
    // What is stored is the lasting name, not the pseudo-terminal behind it, which would differ
    // after replugging.
    QCOMPARE(remembered(1), cable);
    QCOMPARE(rig.portFile(), QByteArray("1\r\n"));

    // The next start: the settings file leads COM1 to the cable at once.
    rig.app->context->serial.closePort();
    rig.menu->hide();
    // Builds the map anew from the user's settings, dropping the assignment held in memory, so
    // COM1 can lead to the cable only through the file.
    rig.app->context->serial.portMap() = link::PortMap::forUser();
    QVERIFY(rig.menu->connectToDevice());
    // Still the one message of the first start: the second attempt added none. No answer is armed
    // for it either, since no port choice is expected.
    QCOMPARE(test::firstLines(rig.app->messages.texts()), QStringList{test::portMessage(1)});
    QVERIFY(rig.menu->isVisible());
}

void TestPortChoice::deviceThatNeverAnsweredIsNotRemembered()
{
    StartupRig rig;
    const QString missing = rig.dir.filePath("ttyUSB7");
    rig.mapPort(1, rig.dir.filePath("ttyS0"));
    std::shared_ptr<bool> cancelled;
    auto typed = test::answerModal(QStringLiteral("ComSel"), [&](QWidget* modal) {
        auto* list = static_cast<shell::PortChoiceWindow*>(modal)->deviceList();
        list->setEditText(missing);
        modal->findChild<QAbstractButton*>(QStringLiteral("ComSel"))->click();
        // Armed only after the first window has been confirmed, so that it answers the second port
        // choice, the one that follows the failed attempt.
        cancelled = test::cancelPortChoice();
    });

    QVERIFY(!rig.menu->connectToDevice());
    QVERIFY(*typed);
    // The pointer stays null if the first callback did not run, so it is tested before it is read.
    QVERIFY(cancelled && *cancelled);
    // Tried for this run (its name in the message is the port's), never written down.
    QCOMPARE(test::firstLines(rig.app->messages.texts()), (QStringList{test::portMessage(1), test::portMessage(1)}));
    QCOMPARE(rig.app->context->serial.lastPath(), missing);
    // init() removed the file, so its absence shows that the failed attempt wrote nothing at all.
    QVERIFY(!QFile::exists(link::userSettingsFilePath()));
}

void TestPortChoice::vanishedDeviceLeadsBackThroughThePortChoice()
{
    StartupRig rig;
    const QString cable = rig.dir.filePath("ravonel");
    QVERIFY(QFile::link(rig.app->adapter.slavePath(), cable));
    rig.mapPort(1, cable);
    QVERIFY(rig.menu->connectToDevice());
    auto* screen = new shell::Screen(rig.app->context->screenServices(), {"Probe", "Probe", "HELP_PROBE", shell::HelpTopic::MainMenu}, rig.menu.get());
    screen->setAttribute(Qt::WA_DeleteOnClose);
    // The screen may be deleted when it closes; the QPointer makes the later check valid in both
    // cases, deleted or only hidden.
    QPointer<shell::Screen> open(screen);
    screen->openFromMenu();

    // The cable is pulled: the next exchange fails, as it always did.
    hangUpAtTheNextCommand(rig.app->adapter);
    QVERIFY(!rig.app->context->exchange.sendCommand(QStringLiteral("AT$S")));
    // The failure has to be told apart from a refused command, because a vanished device leads
    // back to the port choice.
    QCOMPARE(rig.app->context->exchange.lastFailure(), link::ExchangeFailure::DeviceGone);
    // ... and plugged back in: the same path leads to a new pseudo-terminal.
    emulator::EmulatedAdapter replugged;
    QVERIFY(replugged.start());
    // Swaps the link while the port choice is open. The old link has to go first, since
    // QFile::link() does not overwrite an existing name.
    auto answered = test::answerModal(QStringLiteral("ComSel"), [&](QWidget* modal) {
        QVERIFY(QFile::remove(cable));
        QVERIFY(QFile::link(replugged.slavePath(), cable));
        modal->findChild<QAbstractButton*>(QStringLiteral("ComSel"))->click();
    });
    shell::showCommandError(*rig.app->context, screen);
    // Two failures may lead to only one port choice: the message list below holds two command
    // errors but a single port message.
    shell::showCommandError(*rig.app->context, screen); // a second failure before the way back

    // The way back starts after showCommandError() has returned, so the checks poll while events
    // are processed.
    QTRY_VERIFY(*answered);
    QTRY_VERIFY(rig.menu->isVisible());
    QCOMPARE(test::firstLines(rig.app->messages.texts()),
             (QStringList{QStringLiteral("ATｺﾏﾝﾄﾞｴﾗｰ"), QStringLiteral("ATｺﾏﾝﾄﾞｴﾗｰ"), test::portMessage(1)}));
    QVERIFY(!open || !open->isVisible());
    // Probed and read anew on the chosen port.
    const int probeAndRead = 1 + settings::fullReadQueryCount(rig.app->context->settings.romVersion);
    QCOMPARE(replugged.commandLines().size(), probeAndRead);
    QCOMPARE(replugged.commandLines().first(), QByteArray("ATI3"));
    QCOMPARE(rig.app->context->deviceState(), link::AdapterNormal);

    // The save question at exit still comes, and goes to the new line.
    rig.app->messages.answers.push_back(shell::MessageAnswer::Yes);
    // Closing raises the save question, which takes the Yes queued just above.
    rig.menu->close();
    QCOMPARE(rig.ended, 1);
    QVERIFY(rig.app->messages.texts().last().startsWith(QStringLiteral("設定値をRavonelの不揮発性メモリに")));
    // The one command beyond probe and read is the "AT$S" that stores the settings; the adapter is
    // given up to five seconds to receive it.
    QVERIFY(replugged.waitForCommands(probeAndRead + 1, 5000));
    QCOMPARE(replugged.commandLines().last(), QByteArray("AT$S"));
}

void TestPortChoice::cancelAfterVanishedDeviceEndsTheProgram()
{
    StartupRig rig;
    QVERIFY(rig.menu->connectToDevice());
    hangUpAtTheNextCommand(rig.app->adapter);
    QVERIFY(!rig.app->context->exchange.sendCommand(QStringLiteral("AT$S")));
    // Armed before the error is shown, so the port choice it leads to is cancelled as soon as it
    // appears.
    auto answered = test::cancelPortChoice();

    shell::showCommandError(*rig.app->context, rig.menu.get());

    QTRY_VERIFY(*answered);
    QTRY_COMPARE(rig.ended, 1);
    QCOMPARE(test::firstLines(rig.app->messages.texts()), (QStringList{QStringLiteral("ATｺﾏﾝﾄﾞｴﾗｰ"), test::portMessage(1)}));
    QVERIFY(!rig.menu->isVisible());
}

// A firmware update in another live process owns COM1's device (its note
// names the process, which holds the port's lock): start-up says so, with
// that process's id, and sends the adapter nothing. The same note naming a
// live process that holds no lock (not an update) is stale: removed, and
// the adapter is used.
void TestPortChoice::portOfARunningUpdateIsLeftAlone()
{
    QTemporaryDir state;
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
    const QString locks = state.filePath(QStringLiteral("locks"));
    qputenv("RAVONEL_TEST_LOCK_DIR", QFile::encodeName(locks));
    QProcess owner;
    // Any live process will do as the owner: the checks need a real process id that stays valid
    // through both halves.
    owner.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    QVERIFY(owner.waitForStarted());
    const qint64 pid = owner.processId();
    {
        StartupRig rig;
        // Given the lock folder, the note comes with a held lock and counts as a running update.
        QVERIFY(test::writeUpdateNote(state.path(), rig.app->adapter.slavePath(), pid, 0, locks));
        auto cancelled = test::cancelPortChoice();
        QVERIFY(!rig.menu->connectToDevice());
        QVERIFY(*cancelled);
        QCOMPARE(rig.app->messages.texts(),
                 QStringList{QStringLiteral("COMﾎﾟｰﾄ 1 はバージョンアップ実行中です（プロセス %1）。\r"
                                            "バージョンアップ実行中の目印：%2")
                                 .arg(pid)
                                 .arg(test::updateNotePath(state.path(), rig.app->adapter.slavePath()))});
        QCOMPARE(rig.app->context->serial.lastOpenError(), link::PortError::UpdateRunning);
        // Not even the probing "ATI3" may go out, as it would disturb the transfer.
        QCOMPARE(rig.app->adapter.commandsHandled(), 0);
    }
    // Takes the lock away while the process lives on, so the second half differs from the first in
    // the lock alone.
    QVERIFY(QDir(locks).removeRecursively());
    {
        StartupRig rig;
        const QString device = rig.app->adapter.slavePath();
        QVERIFY(test::writeUpdateNote(state.path(), device, pid));
        QVERIFY(rig.menu->connectToDevice());
        QVERIFY(!QFileInfo::exists(test::updateNotePath(state.path(), device)));
        QVERIFY(rig.app->adapter.commandsHandled() > 0);
    }
    // Environment variables hold for the whole test process, so they are removed before the
    // temporary folders they name.
    qunsetenv("RAVONEL_TEST_LOCK_DIR");
    qunsetenv("XDG_STATE_HOME");
    owner.kill();
    // Waits for the end, because a QProcess should not be destroyed while its program is running.
    owner.waitForFinished();
}

RAVONEL_TEST_MAIN(TestPortChoice)
#include "tst_port_choice.moc"
