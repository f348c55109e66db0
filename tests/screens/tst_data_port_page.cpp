/*
 * Drives the data port settings screen against an emulated adapter. A test calls start(), which
 * loads the adapter's registers into app->context->settings, then open(), which shows them in the
 * controls, and applyPage(), which registers the page and returns the commands that were sent. The
 * tests compare those commands, the stored settings and the messages shown. Registering closes the
 * screen on success, so a test that goes on has to call open() again; a refused entry leaves it
 * open.
 */
#include "test_registry.h"
#include "app/windows.h"
#include "page_test_base.h"
#include "screen_session.h"
#include "screens/settings_page.h"
#include "settings/device_settings.h"
#include "shell/main_menu.h"
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace ravonel;
using DataPortScreen = screens::SettingsPage;
using test::addressEntry;
using test::numberEntry;
using test::commandLines;
using test::typeInto;

namespace {

using RegisterValues = QMap<QByteArray, QByteArray>;

// The emulated adapter's factory values as the screen sends them back.
const QStringList factoryCommands{"AT$N9=10", "AT&D2",   "AT#Z0312345679/15", "AT$M1=1", "AT$M3=1",
                                  "AT$M2=1",  "AT$M4=30", "AT$M5=20",         "AT$M6=80", "AT$M7=30"};

// The controls that only an adapter from ROM 1.10 has.
const QStringList bodControls{"Option2_0", "Option2_1", "Option2_2", "Option2_3", "Option4_0", "Option4_1",
                              "Option4_2", "Combo1",    "Combo2",    "Combo3",    "Combo4",    "LabelCombo1Unit",
                              "LabelCombo2Unit", "LabelCombo3Unit", "LabelCombo4Unit", "FrameOption2",
                              "FrameOption4", "FrameCombo1", "FrameCombo2", "FrameCombo3", "FrameCombo4"};

// Clicks the option on its indicator: a button stretched across its frame
// takes clicks on the indicator and caption only.
void clickOption(QRadioButton* option)
{
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

} // namespace

// QObject has to stay the first base, as moc requires. The session, the screen and the start, open
// and applyPage calls come from PageTestBase.
class TestDataPortPage : public QObject, private test::PageTestBase {
    Q_OBJECT
public:
    TestDataPortPage() : PageTestBase({QStringLiteral("Data_1")}) {}

private Q_SLOTS:
    void cleanup();
    void options_data();
    void options();
    void listsAndBoxes();
    void romGate_data();
    void romGate();
    void loadsTheEntries_data();
    void loadsTheEntries();
    void valueNoControlShowsIsSentBackUnchanged_data();
    void valueNoControlShowsIsSentBackUnchanged();
    void supervisionTime_data();
    void supervisionTime();
    void changesAreSentAndStored_data();
    void changesAreSentAndStored();

private:
    template <typename T>
    T* child(const QString& name) const
    {
        // Looks in the screen open at this moment, so one must be open, and a pointer got earlier
        // must not be used after the page has been registered. The result is null when no child
        // has this type and name, which one test uses to tell a list from a button group.
        return screen->findChild<T*>(name);
    }
};

void TestDataPortPage::cleanup()
{
    // Qt Test calls this after every row, so each row has to start a session of its own.
    session.reset();
}

void TestDataPortPage::options_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QList<int>>("indexes"); // as shown, top to bottom
    QTest::addColumn<QStringList>("captions");
    // The indexes are the values sent for &D: 2 is shown first and gives AT&D2, 0 gives AT&D0. No
    // button stands for 1.
    QTest::newRow("Option3") << "Option3" << "ＥＲ信号制御" << QList<int>{2, 0}
                             << QStringList{"パソコンのＥＲ信号を監視する", "常時 ＯＮ"};
    QTest::newRow("Option2") << "Option2" << "リソースＢＯＤ" << QList<int>{0, 1, 2, 3}
                             << QStringList{"使用しない", "発信／着信時に使用する", "発信時に使用する", "着信時に使用する"};
    // These indexes are not register values but combine two registers: 0 is $M3 0, 1 is $M3 1 with
    // $M1 0, and 2 is $M3 1 with $M1 1.
    QTest::newRow("Option4") << "Option4" << "スループットＢＯＤ" << QList<int>{0, 1, 2}
                             << QStringList{"使用しない", "使用する", "使用する（ＢＡＣＰ）"};
}

void TestDataPortPage::options()
{
    QFETCH(QString, group);
    QFETCH(QString, frame);
    QFETCH(QList<int>, indexes);
    QFETCH(QStringList, captions);
    QVERIFY(start());
    QVERIFY(open());
    auto* buttons = child<QButtonGroup>(group);
    QCOMPARE(buttons->buttons().size(), indexes.size());
    QWidget* previous = nullptr;
    for (int i = 0; i < indexes.size(); ++i) {
        auto* option = child<QRadioButton>(group + u'_' + QString::number(indexes[i]));
        QVERIFY(option);
        QCOMPARE(option->text(), captions[i]);
        QCOMPARE(option->accessibleName(), captions[i]);
        QCOMPARE(buttons->id(option), indexes[i]);
        auto* box = qobject_cast<QGroupBox*>(option->parentWidget());
        QVERIFY(box);
        QCOMPARE(box->title(), frame);
        // Shown in this order, reading left to right and top to bottom.
        if (previous) {
            // pos() is relative to the parent, so the comparison relies on a group's options
            // sharing one frame.
            const QPoint a = previous->pos();
            const QPoint b = option->pos();
            QVERIFY(b.y() > a.y() || (b.y() == a.y() && b.x() > a.x()));
        }
        previous = option;
    }
}

void TestDataPortPage::listsAndBoxes()
{
    QVERIFY(start());
    QVERIFY(open());
    // Each list has its own register, but not in the order of the names: Combo1 sets $M4, Combo2
    // $M6, Combo3 $M5 and Combo4 $M7.
    const struct {
        const char* name;
        const char* frame;
        const char* unit;
        QStringList entries;
    } lists[] = {
        {"Combo1", "リンク追加算出時間", "秒", {"10", "20", "30", "40", "50", "60"}},
        {"Combo2", "リンク追加しきい値", "％", {"60", "70", "80", "90"}},
        {"Combo3", "リンク削除算出時間", "秒", {"10", "20", "30", "40", "50", "60"}},
        {"Combo4", "リンク削除しきい値", "％", {"10", "20", "30", "40"}},
    };
    for (const auto& l : lists) {
        auto* list = child<QComboBox>(QLatin1String(l.name));
        QVERIFY(!list->isEditable());
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->itemText(i);
        QCOMPARE(entries, l.entries);
        QCOMPARE(list->accessibleName(), QString::fromUtf8(l.frame));
        QCOMPARE(qobject_cast<QGroupBox*>(list->parentWidget())->title(), QString::fromUtf8(l.frame));
        auto* unit = child<QLabel>(QStringLiteral("Label%1Unit").arg(QLatin1String(l.name)));
        QCOMPARE(unit->text(), QString::fromUtf8(l.unit));
        QCOMPARE(unit->parentWidget(), list->parentWidget());
    }

    const struct {
        const char* name;
        const char* accessibleName;
        const char* frame;
        int maxLength;
    } boxes[] = {{"Text3", "無通信監視時間", "無通信監視時間", 2},
                 {"Text4", "自己ｱﾄﾞﾚｽ", "アドレス", 32},
                 {"Text2", "自己ｻﾌﾞｱﾄﾞﾚｽ", "アドレス", 19}};
    for (const auto& b : boxes) {
        auto* box = child<QLineEdit>(QLatin1String(b.name));
        QCOMPARE(box->accessibleName(), QString::fromUtf8(b.accessibleName));
        QCOMPARE(box->maxLength(), b.maxLength);
        QCOMPARE(qobject_cast<QGroupBox*>(box->parentWidget())->title(), QString::fromUtf8(b.frame));
        // The letter is dropped and the digits stay. Two digits fit the shortest box, so the
        // length limit plays no part, and the factory entries the boxes held are replaced.
        typeInto(box, QStringLiteral("1a2"));
        QCOMPARE(box->text(), QStringLiteral("12"));
    }
    QStringList labels;
    for (QLabel* label : child<QGroupBox>(QStringLiteral("FrameText3"))->findChildren<QLabel*>())
        labels << label->text();
    QCOMPARE(labels, (QStringList{"分　（0～10）", "0：監視しない"}));
    QCOMPARE(child<QLabel>(QStringLiteral("LabelText4"))->buddy(), child<QLineEdit>(QStringLiteral("Text4")));
    QCOMPARE(child<QLabel>(QStringLiteral("LabelText4"))->text(), QStringLiteral("自己ｱﾄﾞﾚｽ"));
    QCOMPARE(child<QLabel>(QStringLiteral("LabelText2"))->buddy(), child<QLineEdit>(QStringLiteral("Text2")));
    QCOMPARE(child<QLabel>(QStringLiteral("LabelText2"))->text(), QStringLiteral("自己ｻﾌﾞｱﾄﾞﾚｽ"));
}

void TestDataPortPage::romGate_data()
{
    QTest::addColumn<QByteArray>("romText");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("commands");
    // On the two older ROMs only $N9, &D and #Z are sent; the seven $M commands belong to the
    // controls that are disabled there.
    QTest::newRow("1.00: three commands") << QByteArray("ROM Version V1.00") << false << factoryCommands.mid(0, 3);
    // 1.09 and 1.10 stand on either side of the limit, which includes 1.10.
    QTest::newRow("1.09") << QByteArray("ROM Version V1.09") << false << factoryCommands.mid(0, 3);
    QTest::newRow("1.10 exactly: all ten") << QByteArray("ROM Version V1.10") << true << factoryCommands;
}

void TestDataPortPage::romGate()
{
    QFETCH(QByteArray, romText);
    QFETCH(bool, enabled);
    emulator::Config config;
    config.romText = romText;
    QVERIFY(start(config));
    // Taken before the screen opens, to compare with the settings after registering. On an older
    // ROM the disabled controls show nothing, and that must not overwrite the stored $M values.
    const settings::DeviceSettings loaded = app->context->settings;
    QVERIFY(open());

    for (const char* name : {"Text3", "Option3_2", "Option3_0", "Text4", "Text2"})
        QVERIFY2(child<QWidget>(QLatin1String(name))->isEnabled(), name);
    for (const QString& name : bodControls) {
        QWidget* w = child<QWidget>(name);
        QVERIFY2(w, qPrintable(name));
        QVERIFY2(w->isEnabled() == enabled, qPrintable(name));
        // On an older ROM the options are unchecked and the lists have no current entry, although
        // the settings still hold values for them.
        if (auto* option = qobject_cast<QRadioButton*>(w); option && !enabled)
            QVERIFY2(!option->isChecked(), qPrintable(name));
        if (auto* list = qobject_cast<QComboBox*>(w); list && !enabled)
            QCOMPARE(list->currentIndex(), -1);
    }

    QFETCH(QStringList, commands);
    QCOMPARE(applyPage(), commandLines(commands));
    QCOMPARE(app->context->settings, loaded);
    QVERIFY(app->messages.shown.isEmpty());
    QVERIFY(screen.isNull());
    QVERIFY(menu->isVisible());
}

void TestDataPortPage::loadsTheEntries_data()
{
    QTest::addColumn<RegisterValues>("values");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QStringList>("shown"); // Text3, Text4, Text2, Combo1 to Combo4

    // With $M3 at 0 the throughput option is 0 although $M1 is 1. The lists show $M4, $M6, $M5 and
    // $M7 in that order, so 90 comes from $M6 and 60 from $M5.
    QTest::newRow("always on, BOD off")
        << RegisterValues{{"$N9", "0"}, {"&D", "0"}, {"#Z", ""}, {"$M2", "0"}, {"$M3", "0"}, {"$M1", "1"},
                          {"$M4", "10"}, {"$M6", "90"}, {"$M5", "60"}, {"$M7", "10"}}
        << QStringList{"Option3_0", "Option2_0", "Option4_0"} << QStringList{"0", "", "", "10", "90", "60", "10"};
    QTest::newRow("throughput BOD on without BACP")
        << RegisterValues{{"$N9", "7"}, {"&D", "2"}, {"#Z", "123"}, {"$M2", "2"}, {"$M3", "1"}, {"$M1", "0"},
                          {"$M4", "60"}, {"$M6", "60"}, {"$M5", "10"}, {"$M7", "40"}}
        << QStringList{"Option3_2", "Option2_2", "Option4_1"} << QStringList{"7", "123", "", "60", "60", "10", "40"};
    // A #Z that starts with a slash holds a subaddress only. Registers the row leaves out keep the
    // factory values: Text3 shows 10 and the lists 30, 80, 20 and 30.
    QTest::newRow("with BACP")
        << RegisterValues{{"#Z", "/45"}, {"$M2", "3"}, {"$M3", "1"}, {"$M1", "1"}}
        << QStringList{"Option3_2", "Option2_3", "Option4_2"} << QStringList{"10", "", "45", "30", "80", "20", "30"};
}

void TestDataPortPage::loadsTheEntries()
{
    QFETCH(RegisterValues, values);
    QFETCH(QStringList, checked);
    QFETCH(QStringList, shown);
    emulator::Config config;
    config.registerValues = values;
    QVERIFY(start(config));
    QVERIFY(open());
    for (const QString& name : checked)
        QVERIFY2(child<QRadioButton>(name)->isChecked(), qPrintable(name));
    QStringList texts;
    for (const char* name : {"Text3", "Text4", "Text2"})
        texts << child<QLineEdit>(QLatin1String(name))->text();
    for (const char* name : {"Combo1", "Combo2", "Combo3", "Combo4"})
        texts << child<QComboBox>(QLatin1String(name))->currentText();
    QCOMPARE(texts, shown);
}

void TestDataPortPage::valueNoControlShowsIsSentBackUnchanged_data()
{
    QTest::addColumn<QString>("reg");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("command");
    // Each row picks a value its control cannot show: 1 lies between the two &D options, and 35
    // between the entries 30 and 40 of Combo1.
    QTest::newRow("&D 1") << "&D" << 1 << "Option3" << "AT&D1";
    QTest::newRow("$M2 4") << "$M2" << 4 << "Option2" << "AT$M2=4";
    // $M3 is 1 from the factory, so $M1 decides between options 1 and 2, and a value of 2 fits
    // neither.
    QTest::newRow("$M1 2 with $M3 1") << "$M1" << 2 << "Option4" << "AT$M1=2";
    QTest::newRow("$M3 2") << "$M3" << 2 << "Option4" << "AT$M3=2";
    QTest::newRow("$M4 35") << "$M4" << 35 << "Combo1" << "AT$M4=35";
    QTest::newRow("$M6 50") << "$M6" << 50 << "Combo2" << "AT$M6=50";
    QTest::newRow("$M5 0") << "$M5" << 0 << "Combo3" << "AT$M5=0";
    QTest::newRow("$M7 100") << "$M7" << 100 << "Combo4" << "AT$M7=100";
}

// A value that no control stands for shows nothing, so that registering
// without touching the control leaves the adapter's setting as it is.
void TestDataPortPage::valueNoControlShowsIsSentBackUnchanged()
{
    QFETCH(QString, reg);
    QFETCH(int, value);
    QFETCH(QString, control);
    QFETCH(QString, command);
    QVERIFY(start());
    // The value goes straight into the loaded settings, as the adapter refuses it; open() then
    // fills the controls from there.
    numberEntry(app->context->settings, reg) = static_cast<qint16>(value);
    QVERIFY(open());
    // A name that finds no list belongs to a button group.
    if (auto* list = child<QComboBox>(control))
        QCOMPARE(list->currentIndex(), -1);
    else
        QCOMPARE(child<QButtonGroup>(control)->checkedButton(), nullptr);
    // The adapter refuses the value, which ends the write there.
    const QList<QByteArray> sent = applyPage();
    QCOMPARE(sent.last(), command.toLatin1());
    // The commands before the refused one are the factory ones. For $M4 at 35 seven are sent: six
    // factory commands, then AT$M4=35.
    QCOMPARE(sent.mid(0, sent.size() - 1), commandLines(factoryCommands.mid(0, sent.size() - 1)));
    QCOMPARE(numberEntry(app->context->settings, reg), value);
    QCOMPARE(app->messages.texts(), QStringList{"ATｺﾏﾝﾄﾞｴﾗｰ"});
}

void TestDataPortPage::supervisionTime_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("command"); // empty: refused
    QTest::newRow("10") << "10" << "AT$N9=10";
    // The entry is read as a number, so the leading zero is not sent.
    QTest::newRow("05") << "05" << "AT$N9=5";
    QTest::newRow("0") << "0" << "AT$N9=0";
    // 11 is the first value above the range 0 to 10 and still fits the two digits the box takes.
    QTest::newRow("11 refused") << "11" << "";
    QTest::newRow("99 refused") << "99" << "";
    // Empty is not taken as 0, which would switch the supervision off.
    QTest::newRow("empty refused") << "" << "";
}

void TestDataPortPage::supervisionTime()
{
    QFETCH(QString, typed);
    QFETCH(QString, command);
    QVERIFY(start());
    const settings::DeviceSettings loaded = app->context->settings;
    QVERIFY(open());
    auto* box = child<QLineEdit>(QStringLiteral("Text3"));
    typeInto(box, typed);
    // The focus is moved off the box first; finding it there again after the refusal shows that
    // the screen put it back.
    child<QLineEdit>(QStringLiteral("Text4"))->setFocus();

    const QList<QByteArray> sent = applyPage();
    if (command.isEmpty()) {
        // The check comes before the first command, so nothing is sent and the stored settings
        // stay as loaded.
        QVERIFY(sent.isEmpty());
        QCOMPARE(app->messages.texts(), QStringList{"入力ｴﾗｰ"});
        QCOMPARE(app->messages.shown[0].title, QStringLiteral("ｴﾗｰﾒｯｾｰｼﾞ"));
        QVERIFY(!screen.isNull());
        QCOMPARE(screen->focusWidget(), box);
        QCOMPARE(app->context->settings, loaded);
        QVERIFY(!app->context->commBusy);
        QVERIFY(child<QPushButton>(QStringLiteral("Command1"))->isEnabled());
    } else {
        // value(0) gives an empty array when nothing was sent, so the comparison fails instead of
        // running past the end.
        QCOMPARE(sent.value(0), command.toLatin1());
        QCOMPARE(sent.size(), 10);
        QVERIFY(app->messages.shown.isEmpty());
        QVERIFY(screen.isNull());
    }
}

void TestDataPortPage::changesAreSentAndStored_data()
{
    QTest::addColumn<RegisterValues>("values");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("address"); // Text4, Text2; empty list: untouched
    QTest::addColumn<QMap<QString, int>>("picked");
    QTest::addColumn<QMap<int, QString>>("changed"); // command index: command

    using Picked = QMap<QString, int>;
    using Changed = QMap<int, QString>;
    const RegisterValues factory;
    // The keys count from 0 in the order of factoryCommands, so 1 is the &D command.
    QTest::newRow("常時 ＯＮ") << factory << QStringList{"Option3_0"} << QStringList{} << Picked{}
                              << Changed{{1, "AT&D0"}};
    QTest::newRow("ER signal followed")
        << RegisterValues{{"&D", "0"}} << QStringList{"Option3_2"} << QStringList{} << Picked{}
        << Changed{{1, "AT&D2"}};
    QTest::newRow("address and subaddress") << factory << QStringList{} << QStringList{"123", "45"} << Picked{}
                                            << Changed{{2, "AT#Z123/45"}};
    // Both boxes are emptied here, unlike with the empty list, which leaves them alone; what goes
    // out is a lone # after #Z.
    QTest::newRow("both empty") << factory << QStringList{} << QStringList{"", ""} << Picked{} << Changed{{2, "AT#Z#"}};
    QTest::newRow("address alone") << factory << QStringList{} << QStringList{"123", ""} << Picked{}
                                   << Changed{{2, "AT#Z123"}};
    QTest::newRow("subaddress alone") << factory << QStringList{} << QStringList{"", "45"} << Picked{}
                                      << Changed{{2, "AT#Z/45"}};
    // Option 0 only sets $M3 to 0 and leaves $M1 as loaded: 0 stays 0 here, and 1 stays 1 in the
    // next row.
    QTest::newRow("使用しない from $M3 1, $M1 0")
        << RegisterValues{{"$M3", "1"}, {"$M1", "0"}} << QStringList{"Option4_0"} << QStringList{} << Picked{}
        << Changed{{3, "AT$M1=0"}, {4, "AT$M3=0"}};
    QTest::newRow("使用しない from $M3 1, $M1 1")
        << RegisterValues{{"$M3", "1"}, {"$M1", "1"}} << QStringList{"Option4_0"} << QStringList{} << Picked{}
        << Changed{{3, "AT$M1=1"}, {4, "AT$M3=0"}};
    // Option 1 sets both registers, so $M1 goes from 1 to 0 as $M3 goes to 1.
    QTest::newRow("使用する from 使用しない")
        << RegisterValues{{"$M3", "0"}, {"$M1", "1"}} << QStringList{"Option4_1"} << QStringList{} << Picked{}
        << Changed{{3, "AT$M1=0"}, {4, "AT$M3=1"}};
    QTest::newRow("resource BOD on incoming calls") << factory << QStringList{"Option2_3"} << QStringList{}
                                                    << Picked{} << Changed{{5, "AT$M2=3"}};
    // The picks are entry positions: Combo2 at 3 is 90 and Combo3 at 5 is 60. $M5 is sent before
    // $M6, so Combo3 gives command 7 and Combo2 command 8.
    QTest::newRow("lists") << factory << QStringList{} << QStringList{}
                           << Picked{{"Combo1", 2}, {"Combo2", 3}, {"Combo3", 5}, {"Combo4", 1}}
                           << Changed{{6, "AT$M4=30"}, {7, "AT$M5=60"}, {8, "AT$M6=90"}, {9, "AT$M7=20"}};
    QTest::newRow("lists, first entries") << factory << QStringList{} << QStringList{}
                                          << Picked{{"Combo1", 0}, {"Combo2", 0}, {"Combo3", 0}, {"Combo4", 0}}
                                          << Changed{{6, "AT$M4=10"}, {7, "AT$M5=10"}, {8, "AT$M6=60"}, {9, "AT$M7=10"}};
}

void TestDataPortPage::changesAreSentAndStored()
{
    QFETCH(RegisterValues, values);
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, address);
    using Picked = QMap<QString, int>;
    using Changed = QMap<int, QString>;
    // QFETCH is a macro, so the comma inside a QMap type would split its arguments; the aliases
    // avoid that.
    QFETCH(Picked, picked);
    QFETCH(Changed, changed);
    emulator::Config config;
    config.registerValues = values;
    QVERIFY(start(config));

    // What registering unchanged sends, then this row's change.
    QVERIFY(open());
    // The first pass registers the loaded values untouched and gives the baseline for this row's
    // registers. Only the commands the row lists are then replaced, so a change anywhere else
    // fails the comparison.
    QList<QByteArray> expected = applyPage();
    QCOMPARE(expected.size(), 10);
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        expected[it.key()] = it.value().toLatin1();

    QVERIFY(open());
    for (const QString& name : clicks)
        clickOption(child<QRadioButton>(name));
    if (!address.isEmpty()) {
        typeInto(child<QLineEdit>(QStringLiteral("Text4")), address[0]);
        typeInto(child<QLineEdit>(QStringLiteral("Text2")), address[1]);
    }
    for (auto it = picked.cbegin(); it != picked.cend(); ++it)
        child<QComboBox>(it.key())->setCurrentIndex(it.value());
    QCOMPARE(applyPage(), expected);
    QVERIFY(app->messages.shown.isEmpty());
    QVERIFY(screen.isNull());
    // #Z is stored as the two texts, not as the joined form that was sent.
    if (!address.isEmpty())
        QCOMPARE(addressEntry(app->context->settings, QStringLiteral("#Z")), (settings::AddressPair{address[0], address[1]}));

    // Opening the screen again shows what was registered, so it sends the same.
    QVERIFY(open());
    // The clicked option has to come back from the stored registers, for example $M3 1 with $M1 0
    // as Option4_1.
    for (const QString& name : clicks)
        QVERIFY(child<QRadioButton>(name)->isChecked());
    QCOMPARE(applyPage(), expected);
}

RAVONEL_TEST_MAIN(TestDataPortPage)
#include "tst_data_port_page.moc"
