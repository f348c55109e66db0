/*
 * Drives the TEL12Comm settings page as a user would, against an emulated adapter, and compares
 * the command lines that reach it. A test calls start() to load the adapter's registers into
 * app->context->settings, then open() to fill the controls from those entries, and applyPage() to
 * register the page and collect the lines sent. A test that needs an unusual entry therefore
 * changes the settings between start() and open(). The position of a command in factoryCommands is
 * its index in the write order, and the data tables refer to commands by that index.
 */
#include "test_registry.h"
#include "app/windows.h"
#include "page_test_base.h"
#include "screen_session.h"
#include "screens/settings_page.h"
#include "settings/device_settings.h"
#include "settings/register_catalogue.h"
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
using TelCommonScreen = screens::SettingsPage;
using test::numberEntry;
using test::textEntry;
using test::commandLines;
using test::typeInto;

namespace {

using RegisterValues = QMap<QByteArray, QByteArray>;

// The emulated adapter's factory values as the screen sends them back.
const QStringList factoryCommands{
    "AT$D2=1", "AT$D3=1", "AT$D11=0312345678", "AT$D5=1", "AT$D6=1", "AT$D8=5", "AT$D7=1",
    "AT$Z5=2", "AT$Y0=09012345678", "AT$Y1=#", "AT$Y2=#", "AT$Z0=0451112222/3", "AT$Z1=0452223333", "AT$Z2=#"};

// The controls that only an adapter from ROM 1.10 has.
const QStringList fromRom110{"Option3_0", "Option3_1", "Option4_0", "Option4_1", "Option5_0", "Option5_1",
                             "Combo1",    "Combo2",    "Text2",     "Label1",    "Label2",    "Label3",
                             "Label4",    "Label5",    "Label6",    "Label7",    "Text3_0",   "Text3_1",
                             "Text3_2",   "Text4_0",   "Text4_1",   "Text4_2",   "Text5_0",   "Text5_1",
                             "Text5_2",   "FrameOption3", "FrameOption4", "FrameOption5", "FrameCombo1",
                             "FrameCombo2", "FrameText2", "FrameForwarding"};

} // namespace

// QObject has to be the first base for moc. Qt Test runs the private slots as tests and takes the
// rows of each from the slot of the same name ending in _data.
class TestTelCommonPage : public QObject, private test::PageTestBase {
    Q_OBJECT
public:
    TestTelCommonPage() : PageTestBase({QStringLiteral("TEL12Comm")}) {}

private Q_SLOTS:
    void cleanup();
    void optionsAndFrames_data();
    void optionsAndFrames();
    void lists();
    void textBoxes();
    void romGate_data();
    void romGate();
    void loadsTheEntries();
    void announcementOutsideItsListShowsTheFirstEntry_data();
    void announcementOutsideItsListShowsTheFirstEntry();
    void valueNoControlShowsIsSentBackUnchanged_data();
    void valueNoControlShowsIsSentBackUnchanged();
    void changesAreSentAndStored_data();
    void changesAreSentAndStored();
    void subaddressWithoutAddressIsRefused_data();
    void subaddressWithoutAddressIsRefused();

private:
    // Finds a control by object name and type at any depth of the page. The result is null when
    // the name belongs to another type, which valueNoControlShowsIsSentBackUnchanged uses to tell
    // a list from an option group. The page must be open, as screen is dereferenced unchecked.
    template <typename T>
    T* child(const QString& name) const
    {
        return screen->findChild<T*>(name);
    }
    QLineEdit* box(const QString& name) const { return child<QLineEdit>(name); }
};

// Qt Test calls this after each data row, also after one that a failed check ended early, so the
// next row starts without the old session.
void TestTelCommonPage::cleanup()
{
    session.reset();
}

void TestTelCommonPage::optionsAndFrames_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("frame");
    // Captions stand in button order: the position in the list is both the suffix of the object
    // name and the id in the group.
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("Option2") << "Option2" << "優先着信ポート指定" << QStringList{"指定しない", "ＴＥＬ１ポート"};
    QTest::newRow("Option1") << "Option1" << "停電時 ＴＥＬ１の鳴動"
                             << QStringList{"ブザー鳴動  （ＴＡが鳴動）", "リンガ鳴動"};
    QTest::newRow("Option3") << "Option3" << "三者通話" << QStringList{"使用しない", "使用する"};
    QTest::newRow("Option4") << "Option4" << "通信中転送" << QStringList{"使用しない", "使用する"};
    QTest::newRow("Option5") << "Option5" << "着信転送" << QStringList{"使用しない", "使用する"};
}

void TestTelCommonPage::optionsAndFrames()
{
    QFETCH(QString, group);
    QFETCH(QString, frame);
    QFETCH(QStringList, captions);
    QVERIFY(start());
    QVERIFY(open());
    for (int i = 0; i < captions.size(); ++i) {
        // Group Option3 with i = 1 gives the name Option3_1.
        auto* option = child<QRadioButton>(group + u'_' + QString::number(i));
        QVERIFY(option);
        QCOMPARE(option->text(), captions[i]);
        QCOMPARE(option->accessibleName(), captions[i]);
        QCOMPARE(option->group()->objectName(), group);
        // The id is the number that goes to the adapter: Option1_0 leads to AT$D2=0 in
        // changesAreSentAndStored.
        QCOMPARE(option->group()->id(option), i);
        // The cast gives null if the button sits in anything but a group box, hence the check
        // before the title is read.
        auto* box = qobject_cast<QGroupBox*>(option->parentWidget());
        QVERIFY(box);
        QCOMPARE(box->title(), frame);
        QCOMPARE(box->accessibleName(), frame);
    }
    // The loop would miss a surplus button, so the size of the group is compared as well.
    QCOMPARE(child<QButtonGroup>(group)->buttons().size(), captions.size());
}

void TestTelCommonPage::lists()
{
    QVERIFY(start());
    QVERIFY(open());
    // Collects the entries in list order, so that one comparison covers their texts, number and
    // order.
    auto entries = [](const QComboBox* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    };
    auto* timer = child<QComboBox>(QStringLiteral("Combo1"));
    QVERIFY(!timer->isEditable());
    // The list starts at 2, so the index is the number of seconds less 2: index 0 is 2 seconds and
    // index 7 is 9.
    QCOMPARE(entries(timer), (QStringList{"2", "3", "4", "5", "6", "7", "8", "9"}));
    QCOMPARE(timer->accessibleName(), QStringLiteral("話者切替タイマ"));
    QCOMPARE(qobject_cast<QGroupBox*>(timer->parentWidget())->title(), QStringLiteral("話者切替タイマ"));
    QCOMPARE(child<QLabel>(QStringLiteral("Label1"))->text(), QStringLiteral("秒"));
    // The unit only makes sense beside its list, so both must share one frame.
    QCOMPARE(child<QLabel>(QStringLiteral("Label1"))->parentWidget(), timer->parentWidget());

    auto* announcement = child<QComboBox>(QStringLiteral("Combo2"));
    QVERIFY(!announcement->isEditable());
    // Here the index itself is the register value, 0 to 4, so moving an entry would change what
    // the adapter is told.
    QCOMPARE(entries(announcement), (QStringList{"転送ﾄｰｷなし、転送元ﾄｰｷなし、ﾕｰｻﾞ情報なし",
                                                 "転送ﾄｰｷあり、転送元ﾄｰｷなし、ﾕｰｻﾞ情報なし",
                                                 "転送ﾄｰｷなし、転送元ﾄｰｷあり、ﾕｰｻﾞ情報あり",
                                                 "転送ﾄｰｷあり、転送元ﾄｰｷあり、ﾕｰｻﾞ情報あり",
                                                 "転送ﾄｰｷなし、転送元ﾄｰｷなし、ﾕｰｻﾞ情報あり"}));
    QCOMPARE(announcement->accessibleName(), QStringLiteral("着信転送トーキ設定"));
    QCOMPARE(qobject_cast<QGroupBox*>(announcement->parentWidget())->title(), QStringLiteral("着信転送トーキ設定"));
}

void TestTelCommonPage::textBoxes()
{
    QVERIFY(start());
    QVERIFY(open());
    struct Box {
        QString name;
        QString accessibleName;
        int maxLength;
    };
    // The loop below adds three boxes for each of three rows, which makes ten in all.
    QList<Box> boxes{{"Text2", "契約者回線番号", 20}};
    const QStringList rows{"契約者回線番号用", "ﾀﾞｲﾔﾙｲﾝ1/i・ﾅﾝﾊﾞｰ1用", "ﾀﾞｲﾔﾙｲﾝ2/i・ﾅﾝﾊﾞｰ2用"};
    for (int r = 0; r < 3; ++r) {
        const QString n = QString::number(r);
        // An accessible name joins the column heading and the row heading, since neither alone
        // tells the nine boxes apart.
        boxes << Box{"Text3_" + n, "転送元アドレス " + rows[r], 32} << Box{"Text4_" + n, "転送元ｻﾌﾞｱﾄﾞﾚｽ " + rows[r], 19}
              << Box{"Text5_" + n, "転送先アドレス " + rows[r], 32};
        // Row captions start at Label2: r = 0, 1, 2 gives Label2, Label3 and Label4. The column
        // headings follow as Label5 to Label7.
        QCOMPARE(child<QLabel>(QStringLiteral("Label%1").arg(2 + r))->text(), rows[r]);
        QCOMPARE(child<QLabel>(QStringLiteral("Label%1").arg(2 + r))->buddy(), box("Text3_" + n));
    }
    QCOMPARE(child<QLabel>(QStringLiteral("Label5"))->text(), QStringLiteral("転送元アドレス"));
    QCOMPARE(child<QLabel>(QStringLiteral("Label6"))->text(), QStringLiteral("転送元ｻﾌﾞｱﾄﾞﾚｽ"));
    QCOMPARE(child<QLabel>(QStringLiteral("Label7"))->text(), QStringLiteral("転送先アドレス"));
    QCOMPARE(child<QGroupBox>(QStringLiteral("FrameText2"))->title(), QStringLiteral("契約者回線番号"));
    QCOMPARE(child<QGroupBox>(QStringLiteral("FrameForwarding"))->title(),
             QStringLiteral("着信転送　転送元アドレス・転送先アドレス設定"));

    for (const Box& b : boxes) {
        QLineEdit* edit = box(b.name);
        // The name goes into the failure message because all ten boxes pass through the same line.
        QVERIFY2(edit, qPrintable(b.name));
        QCOMPARE(edit->accessibleName(), b.accessibleName);
        QCOMPARE(edit->maxLength(), b.maxLength);
        // The numeric entry filter runs on every box.
        typeInto(edit, QStringLiteral("1a-2"));
        // The letter and the hyphen are dropped and the digits stay in order.
        QCOMPARE(edit->text(), QStringLiteral("12"));
    }
}

void TestTelCommonPage::romGate_data()
{
    QTest::addColumn<QByteArray>("romText");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("commands");
    QTest::newRow("1.00: the first two settings only") << QByteArray("ROM Version V1.00") << false
                                                       << QStringList{"AT$D2=1", "AT$D3=1"};
    // The nearest version below the limit; together with 1.10 exactly it pins the comparison to
    // "1.10 or later".
    QTest::newRow("1.09") << QByteArray("ROM Version V1.09") << false << QStringList{"AT$D2=1", "AT$D3=1"};
    QTest::newRow("1.10 exactly: all fourteen") << QByteArray("ROM Version V1.10") << true << factoryCommands;
}

void TestTelCommonPage::romGate()
{
    QFETCH(QByteArray, romText);
    QFETCH(bool, enabled);
    emulator::Config config;
    config.romText = romText;
    QVERIFY(start(config));
    // A full copy, taken before the page opens, so that a change made by opening or by applying
    // would show.
    const settings::DeviceSettings loaded = app->context->settings;
    QVERIFY(open());

    // These two groups belong to the registers that both older and newer adapters have, so they
    // are enabled in every row.
    for (const char* name : {"Option1_0", "Option1_1", "Option2_0", "Option2_1"})
        QVERIFY2(child<QWidget>(QLatin1String(name))->isEnabled(), name);
    QVERIFY(child<QRadioButton>(QStringLiteral("Option1_1"))->isChecked());
    QVERIFY(child<QRadioButton>(QStringLiteral("Option2_1"))->isChecked());
    for (const QString& name : fromRom110) {
        // Looked up as a plain QWidget because the names cover buttons, lists, boxes, labels and
        // frames.
        QWidget* w = child<QWidget>(name);
        QVERIFY2(w, qPrintable(name));
        QVERIFY2(w->isEnabled() == enabled, qPrintable(name));
        // A disabled control must not show a value either, as the adapter has no such register.
        if (auto* option = qobject_cast<QRadioButton*>(w); option && !enabled)
            QVERIFY2(!option->isChecked(), qPrintable(name));
        if (auto* edit = qobject_cast<QLineEdit*>(w); edit && !enabled)
            QVERIFY2(edit->text().isEmpty(), qPrintable(name));
    }
    if (enabled) {
        // These are the factory values seen from the screen: $D11, then $D8=5 as a text, then
        // $Z5=2 as an index.
        QCOMPARE(box(QStringLiteral("Text2"))->text(), QStringLiteral("0312345678"));
        QCOMPARE(child<QComboBox>(QStringLiteral("Combo1"))->currentText(), QStringLiteral("5"));
        QCOMPARE(child<QComboBox>(QStringLiteral("Combo2"))->currentIndex(), 2);
    } else {
        // Index -1 is a combo box with nothing selected.
        QCOMPARE(child<QComboBox>(QStringLiteral("Combo1"))->currentIndex(), -1);
        QCOMPARE(child<QComboBox>(QStringLiteral("Combo2"))->currentIndex(), -1);
    }

    // Applying untouched sends the adapter's values back, and only the registers it has.
    QFETCH(QStringList, commands);
    QCOMPARE(applyPage(), commandLines(commands));
    // Holds below 1.10 too: the blank disabled controls must not overwrite their entries.
    QCOMPARE(app->context->settings, loaded);
    QVERIFY(app->messages.shown.isEmpty());
    // After a complete write the page object is gone, not just hidden, and the menu is back.
    QVERIFY(screen.isNull());
    QVERIFY(menu->isVisible());
}

void TestTelCommonPage::loadsTheEntries()
{
    emulator::Config config;
    // Registers not named here keep their factory value; $Y0 is one, and shows up as 09012345678
    // below. $Z0 is empty, $Z1 has both parts and $Z2 an address alone, which covers the ways a
    // pair is split over two boxes.
    config.registerValues = RegisterValues{{"$D2", "0"}, {"$D3", "0"}, {"$D5", "0"}, {"$D6", "1"}, {"$D7", "0"},
                                           {"$D8", "9"}, {"$Z5", "4"}, {"$Z0", ""},  {"$Z1", "123/45"},
                                           {"$Z2", "6"}, {"$Y1", "0901"}, {"$Y2", "77"}};
    QVERIFY(start(config));
    // Blanks around the subscriber line number are not shown.
    textEntry(app->context->settings, QStringLiteral("$D11")) = QStringLiteral("  0312 ");
    // The entry has to be changed before this call, because opening is what fills the controls.
    QVERIFY(open());
    // $D2, $D3, $D5, $D6 and $D7 feed Option1 to Option5 in that order; only $D6 is 1, hence
    // Option4_1 among the zeros.
    for (const char* name : {"Option1_0", "Option2_0", "Option3_0", "Option4_1", "Option5_0"})
        QVERIFY2(child<QRadioButton>(QLatin1String(name))->isChecked(), name);
    QCOMPARE(child<QComboBox>(QStringLiteral("Combo1"))->currentText(), QStringLiteral("9"));
    QCOMPARE(child<QComboBox>(QStringLiteral("Combo2"))->currentIndex(), 4);
    QCOMPARE(box(QStringLiteral("Text2"))->text(), QStringLiteral("0312"));
    QStringList texts;
    // Goes row by row through address, subaddress and destination, so $Z1=123/45 with $Y1=0901
    // gives the middle three texts 123, 45, 0901.
    for (int row = 0; row < 3; ++row)
        for (const char* column : {"Text3_", "Text4_", "Text5_"})
            texts << box(QLatin1String(column) + QString::number(row))->text();
    QCOMPARE(texts, (QStringList{"", "", "09012345678", "123", "45", "0901", "6", "", "77"}));
}

void TestTelCommonPage::announcementOutsideItsListShowsTheFirstEntry_data()
{
    QTest::addColumn<int>("value");
    QTest::newRow("0") << 0;
    QTest::newRow("7") << 7;
    // The list has five entries, 0 to 4, so 5 is the first value past its end.
    QTest::newRow("5") << 5;
    QTest::newRow("-1") << -1;
}

void TestTelCommonPage::announcementOutsideItsListShowsTheFirstEntry()
{
    QFETCH(int, value);
    QVERIFY(start());
    // Set directly in the settings, after loading, so the value does not depend on what the
    // emulated adapter accepts.
    numberEntry(app->context->settings, QStringLiteral("$Z5")) = static_cast<qint16>(value);
    QVERIFY(open());
    QCOMPARE(child<QComboBox>(QStringLiteral("Combo2"))->currentIndex(), 0);
    // $Z5 is the eighth command, index 7. value() gives an empty array if fewer lines were sent,
    // so the comparison fails instead of reading past the end.
    QCOMPARE(applyPage().value(7), QByteArray("AT$Z5=0"));
    // Unlike the controls in the next test, this list replaces an unknown value: a 7 is
    // overwritten with 0 in the adapter and in the entry.
    QCOMPARE(numberEntry(app->context->settings, QStringLiteral("$Z5")), 0);
}

void TestTelCommonPage::valueNoControlShowsIsSentBackUnchanged_data()
{
    QTest::addColumn<QString>("reg");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("control"); // an option group, or the list
    // The index of the register's command in factoryCommands; $D8 comes before $D7 there, hence 5
    // and 6.
    QTest::addColumn<int>("command");
    QTest::newRow("$D2 2") << "$D2" << 2 << "Option1" << 0;
    // -1 is also what QButtonGroup reports as the checked id when no button is checked, so it must
    // not be mixed up with a real choice.
    QTest::newRow("$D3 -1") << "$D3" << -1 << "Option2" << 1;
    QTest::newRow("$D5 3") << "$D5" << 3 << "Option3" << 3;
    QTest::newRow("$D6 9") << "$D6" << 9 << "Option4" << 4;
    QTest::newRow("$D7 2") << "$D7" << 2 << "Option5" << 6;
    // 1 and 12 lie on either side of the timer list, which runs from 2 to 9.
    QTest::newRow("$D8 1") << "$D8" << 1 << "Combo1" << 5;
    QTest::newRow("$D8 12") << "$D8" << 12 << "Combo1" << 5;
}

// A value that no control stands for shows nothing, so that registering
// without touching the control leaves the adapter's setting as it is.
void TestTelCommonPage::valueNoControlShowsIsSentBackUnchanged()
{
    QFETCH(QString, reg);
    QFETCH(int, value);
    QFETCH(QString, control);
    QFETCH(int, command);
    QVERIFY(start());
    numberEntry(app->context->settings, reg) = static_cast<qint16>(value);
    QVERIFY(open());
    // An option group is not a QComboBox, so the lookup gives null for it and the other branch
    // runs.
    if (auto* list = child<QComboBox>(control)) {
        QCOMPARE(list->currentIndex(), -1);
    } else {
        QCOMPARE(child<QButtonGroup>(control)->checkedButton(), nullptr);
    }
    // The adapter refuses the value, which ends the write there.
    const QList<QByteArray> sent = applyPage();
    // The refused command is itself among the lines: $D7 has index 6, so seven lines are sent and
    // the seventh is AT$D7=2.
    QCOMPARE(sent.size(), command + 1);
    QCOMPARE(sent.last(), QStringLiteral("AT%1=%2").arg(reg).arg(value).toLatin1());
    // The refusal does not touch the entry, which still holds the odd value.
    QCOMPARE(numberEntry(app->context->settings, reg), value);
    QCOMPARE(app->messages.texts(), QStringList{"ATｺﾏﾝﾄﾞｴﾗｰ"});
}

void TestTelCommonPage::changesAreSentAndStored_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QMap<QString, QString>>("typed"); // box name: text
    QTest::addColumn<QMap<QString, int>>("picked");    // list name: index
    // Only the lines that differ from factoryCommands need naming; a line may also be named
    // although it stays the same, as AT$Y2=# does below.
    QTest::addColumn<QMap<int, QString>>("changed");   // command index: command

    using Typed = QMap<QString, QString>;
    using Picked = QMap<QString, int>;
    using Changed = QMap<int, QString>;
    // The factory values are all 1, so every click here is a real change.
    QTest::newRow("options to 0")
        << QStringList{"Option1_0", "Option2_0", "Option3_0", "Option4_0", "Option5_0"} << Typed{} << Picked{}
        << Changed{{0, "AT$D2=0"}, {1, "AT$D3=0"}, {3, "AT$D5=0"}, {4, "AT$D6=0"}, {6, "AT$D7=0"}};
    QTest::newRow("empty subscriber number") << QStringList{} << Typed{{"Text2", ""}} << Picked{}
                                             << Changed{{2, "AT$D11=#"}};
    // The hyphen is lost to the entry filter while the leading zero stays, as the number is kept
    // as text.
    QTest::newRow("subscriber number") << QStringList{} << Typed{{"Text2", "0-12"}} << Picked{}
                                       << Changed{{2, "AT$D11=012"}};
    QTest::newRow("lists") << QStringList{} << Typed{} << Picked{{"Combo1", 0}, {"Combo2", 4}}
                           << Changed{{5, "AT$D8=2"}, {7, "AT$Z5=4"}};
    QTest::newRow("lists, other end") << QStringList{} << Typed{} << Picked{{"Combo1", 7}, {"Combo2", 0}}
                                      << Changed{{5, "AT$D8=9"}, {7, "AT$Z5=0"}};
    QTest::newRow("empty destination of row 2, destination of row 1")
        << QStringList{} << Typed{{"Text5_1", "123"}, {"Text5_2", ""}} << Picked{}
        << Changed{{9, "AT$Y1=123"}, {10, "AT$Y2=#"}};
    // The two boxes of a row go out as one value, joined by a slash.
    QTest::newRow("row 1: 123/45") << QStringList{} << Typed{{"Text3_1", "123"}, {"Text4_1", "45"}} << Picked{}
                                   << Changed{{12, "AT$Z1=123/45"}};
    // Without a subaddress the slash is left out too.
    QTest::newRow("row 1: 123") << QStringList{} << Typed{{"Text3_1", "123"}, {"Text4_1", ""}} << Picked{}
                                << Changed{{12, "AT$Z1=123"}};
    QTest::newRow("row 1: both empty") << QStringList{} << Typed{{"Text3_1", ""}, {"Text4_1", ""}} << Picked{}
                                       << Changed{{12, "AT$Z1=#"}};
    // Emptying row 0 and filling row 2 in one go shows that the rows are not shifted up: each
    // keeps its own register.
    QTest::newRow("row 0 emptied, row 2 filled")
        << QStringList{} << Typed{{"Text3_0", ""}, {"Text4_0", ""}, {"Text3_2", "9"}, {"Text4_2", "8"}} << Picked{}
        << Changed{{11, "AT$Z0=#"}, {13, "AT$Z2=9/8"}};
}

void TestTelCommonPage::changesAreSentAndStored()
{
    QFETCH(QStringList, clicks);
    using Typed = QMap<QString, QString>;
    using Picked = QMap<QString, int>;
    using Changed = QMap<int, QString>;
    // The aliases are needed because the comma in a QMap type would split the arguments of QFETCH.
    QFETCH(Typed, typed);
    QFETCH(Picked, picked);
    QFETCH(Changed, changed);
    QVERIFY(start());
    QVERIFY(open());
    for (const QString& name : clicks)
        QTest::mouseClick(child<QRadioButton>(name), Qt::LeftButton);
    for (auto it = typed.cbegin(); it != typed.cend(); ++it)
        typeInto(box(it.key()), it.value());
    for (auto it = picked.cbegin(); it != picked.cend(); ++it)
        child<QComboBox>(it.key())->setCurrentIndex(it.value());

    // Starting from the full factory list means that the commands of untouched controls are
    // checked as well: one change still sends all fourteen.
    QStringList expected = factoryCommands;
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        expected[it.key()] = it.value();
    QCOMPARE(applyPage(), commandLines(expected));
    QVERIFY(app->messages.shown.isEmpty());
    QVERIFY(screen.isNull());

    // Each entry holds what was sent for it: the same screen opened again sends the same.
    settings::DeviceSettings& s = app->context->settings;
    // AT$D11= is seven characters, so mid(7) leaves the value. The # that stands for an empty
    // number on the line is an empty text in the entry.
    QCOMPARE(textEntry(s, QStringLiteral("$D11")), expected[2].mid(7).replace(u'#', QString()));
    QVERIFY(open());
    QCOMPARE(applyPage(), commandLines(expected));
}

void TestTelCommonPage::subaddressWithoutAddressIsRefused_data()
{
    QTest::addColumn<QList<int>>("offending");
    QTest::addColumn<int>("focused");
    QTest::newRow("row 0") << QList<int>{0} << 0;
    QTest::newRow("row 1") << QList<int>{1} << 1;
    QTest::newRow("row 2") << QList<int>{2} << 2;
    // Both rows are wrong, but one message and one focus change are expected, for the lowest row.
    QTest::newRow("rows 0 and 2: row 0 is reported") << QList<int>{0, 2} << 0;
}

void TestTelCommonPage::subaddressWithoutAddressIsRefused()
{
    QFETCH(QList<int>, offending);
    QFETCH(int, focused);
    QVERIFY(start());
    // Kept to show that a refused page has stored nothing, not even the settings whose controls
    // are fine.
    const settings::DeviceSettings loaded = app->context->settings;
    QVERIFY(open());
    screen->activateWindow();
    for (int row = 0; row < 3; ++row) {
        const QString r = QString::number(row);
        // An offending row is left with the subaddress 45 alone; the other rows are complete with
        // 123 and 45.
        typeInto(box("Text3_" + r), offending.contains(row) ? QString() : QStringLiteral("123"));
        typeInto(box("Text4_" + r), QStringLiteral("45"));
    }
    // Puts the focus on a box that is not under test, so that the later focus check can only pass
    // if the page moved it.
    box(QStringLiteral("Text2"))->setFocus();

    // The check comes before the first command, so not even $D2 is sent.
    QVERIFY(applyPage().isEmpty());
    QCOMPARE(app->messages.shown.size(), 1);
    QCOMPARE(app->messages.shown[0].title, QStringLiteral("ｴﾗｰﾒｯｾｰｼﾞ"));
    QCOMPARE(app->messages.shown[0].text, QStringLiteral("入力ｴﾗｰ"));
    QCOMPARE(app->messages.shown[0].style, shell::MessageStyle::OkExclamation);
    QVERIFY(!screen.isNull());
    QVERIFY(screen->isVisible());
    // focusWidget() is the page's own focus child, so this does not hang on the window being
    // active on the desktop.
    QCOMPARE(screen->focusWidget(), box("Text3_" + QString::number(focused)));
    QCOMPARE(app->context->settings, loaded);
    // A refusal must leave no trace of a started write: with the busy mark or a disabled button
    // left behind the user could not try again.
    QVERIFY(!app->context->commBusy);
    QVERIFY(child<QPushButton>(QStringLiteral("Command2"))->isEnabled());

    // Once the rows are mended the same button writes.
    for (const int row : offending)
        typeInto(box("Text3_" + QString::number(row)), QStringLiteral("1"));
    // All fourteen commands go out now, and the page closes as after any complete write.
    QCOMPARE(applyPage().size(), 14);
    QVERIFY(screen.isNull());
}

RAVONEL_TEST_MAIN(TestTelCommonPage)
#include "tst_tel_common_page.moc"
