// Every settings page of the window table on adapters of each ROM version:
// the controls of a register the adapter lacks are disabled, and so is a
// frame or labelled box that holds only such controls; what the adapter has
// stays enabled; "登録" passes the entry check and writes.
#include "test_registry.h"
#include "app/windows.h"
#include "menu_session.h"
#include "screen_driving.h"
#include "screens/settings_page.h"
#include "settings/rom_gate.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QTest>

using namespace ravonel;

namespace {

QList<QWidget*> widgetsOf(const screens::SettingsPage& page, const QString& control)
{
    if (QButtonGroup* group = page.options(control)) {
        QList<QWidget*> buttons;
        for (QAbstractButton* button : group->buttons())
            buttons << button;
        return buttons;
    }
    for (QWidget* widget : {static_cast<QWidget*>(page.checkBox(control)), static_cast<QWidget*>(page.textBox(control)),
                            static_cast<QWidget*>(page.list(control))}) {
        if (widget)
            return {widget};
    }
    return {};
}

} // namespace

class TestPageGates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        // A page left open by a failed row goes with its session.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<shell::Screen*>(window))
                window->deleteLater();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        session.stop();
    }
    void everyPageFollowsTheRom_data();
    void everyPageFollowsTheRom();

private:
    test::MenuSession session;
};

void TestPageGates::everyPageFollowsTheRom_data()
{
    QTest::addColumn<QByteArray>("rom");
    for (const char* rom : {"1.00", "1.10", "1.50", "1.60"})
        QTest::newRow(rom) << QByteArray("ROM Version V") + rom;
}

void TestPageGates::everyPageFollowsTheRom()
{
    QFETCH(QByteArray, rom);
    emulator::Config config;
    config.romText = rom;
    QVERIFY(session.start(config));
    const settings::DeviceSettings& settings = session.app->context->settings;
    for (const shell::WindowEntry& entry : app::windows()) {
        if (!entry.page)
            continue;
        const QString name = QString::fromLatin1(entry.objectName);
        QWidget* opener = nullptr;
        auto* page = qobject_cast<screens::SettingsPage*>(session.openRow(entry, &opener));
        QVERIFY2(page, entry.objectName);

        // The registers of the controls, and each control's: present or not.
        QHash<QWidget*, bool> present;
        for (const screens::Binding& b : entry.page->table(entry.port)) {
            const bool has = settings::romAtLeast(settings, settings::gateOf(b.key));
            // A box or button for a value beyond this ROM's range may be
            // disabled while its register exists (bit 4 of $A22 before 1.60).
            bool anyEnabled = false;
            for (const QString& control : b.controls) {
                const QList<QWidget*> widgets = widgetsOf(*page, control);
                QVERIFY2(!widgets.isEmpty(), qPrintable(name + u' ' + control));
                for (QWidget* widget : widgets) {
                    present.insert(widget, has);
                    anyEnabled |= widget->isEnabled();
                }
            }
            if (!b.controls.isEmpty())
                QVERIFY2(anyEnabled == has, qPrintable(name + u' ' + b.controls.join(u' ')));
        }
        auto expectedEnabled = [&present](const QList<QWidget*>& held) -> std::optional<bool> {
            std::optional<bool> any;
            for (QWidget* widget : held) {
                if (present.contains(widget))
                    any = any.value_or(false) || present.value(widget);
            }
            return any;
        };
        for (QGroupBox* frame : page->findChildren<QGroupBox*>()) {
            if (const std::optional<bool> enabled = expectedEnabled(frame->findChildren<QWidget*>()))
                QVERIFY2(frame->isEnabled() == *enabled, qPrintable(name + u' ' + frame->objectName()));
        }
        for (QLabel* label : page->findChildren<QLabel*>()) {
            if (const std::optional<bool> enabled = expectedEnabled({label->buddy()}); enabled && label->buddy())
                QVERIFY2(label->isEnabled() == *enabled, qPrintable(name + u' ' + label->objectName()));
        }

        // "登録" with what the adapter reported: no entry is refused, the
        // registers go out and the page closes.
        session.app->takeCommands();
        test::clickAndSettle(page->applyButton());
        QVERIFY2(session.app->messages.texts().isEmpty(), qPrintable(name + u' ' + session.app->messages.texts().join(u' ')));
        QVERIFY2(!session.app->takeCommands().isEmpty(), entry.objectName);
        QVERIFY2(opener->isVisible(), entry.objectName);
        // Back to the main menu from a page of another menu.
        if (opener != session.menu.get()) {
            const shell::WindowEntry* menuRow = shell::windowNamed(app::windows(), QString::fromLatin1(entry.menu));
            test::clickAndSettle(opener->findChild<QPushButton*>(QLatin1String(menuRow->closeButton.name)));
            QVERIFY2(session.menu->isVisible(), entry.objectName);
        }
    }
}

RAVONEL_TEST_MAIN(TestPageGates)
#include "tst_page_gates.moc"
