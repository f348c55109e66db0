#include "screens/tel_port_screen.h"
#include "screens/digit_filter.h"
#include "screens/program_text.h"
#include "settings/rom_gate.h"
#include "shell/message_boxes.h"
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ravonel::screens {

using settings::AddressKey;
using settings::AddressReg;
using settings::NumberKey;
using shell::indexedName;

namespace {

// What differs between the TEL1 and the TEL2 screen besides the port index.
struct PortDesign {
    const char* name;
    const char* caption;
    const char* helpMenu;
    const char* simulatedCallWaiting; // the caption of Option1(1)
};
constexpr PortDesign portDesigns[] = {
    {"Ana_A", "ＴＥＬ１ポート設定", "HELP_ANA_A", "疑似キャッチホン"},
    {"Ana_B", "ＴＥＬ２ポート設定", "HELP_ANA_B", "擬似キャッチホン"},
};
constexpr int helpContext = 3;

const PortDesign& portDesign(int port)
{
    Q_ASSERT(port == 1 || port == 2);
    return portDesigns[port == 2 ? 1 : 0];
}

// The option groups as designed, in the order of TelPortGroup: frame
// caption, button captions by index, and the button selected before loading.
struct GroupDesign {
    TelPortGroup group;
    const char* name;
    const char* caption;
    const char* buttons[3];
    int initial;
};
constexpr GroupDesign groupDesigns[] = {
    {TelPortGroup::Option9, "Option9", "通信クラス", {"電話", "ＦＡＸ", "なし"}, 2},
    {TelPortGroup::Option13, "Option13", "識別着信", {"しない", "する"}, 0},
    {TelPortGroup::Option6, "Option6", "受話音量調整", {"小", "標準"}, 1},
    {TelPortGroup::Option19, "Option19", "呼出信号設定", {"呼出信号１", "呼出信号２"}, 1},
    {TelPortGroup::Option3, "Option3", "発信電話番号通知", {"しない", "する"}, 0},
    {TelPortGroup::Option5, "Option5", "着信電話番号通知", {"しない", "する"}, 0},
    {TelPortGroup::Option8, "Option8", "転送元電話番号通知", {"しない", "する"}, 0},
    {TelPortGroup::Option11, "Option11", "発ｻﾌﾞｱﾄﾞﾚｽ付加設定", {"しない", "する"}, 0},
    {TelPortGroup::Option14, "Option14", "着ｻﾌﾞｱﾄﾞﾚｽ付加設定", {"しない", "する"}, 0},
    {TelPortGroup::Option1, "Option1", "キャッチホン", {"使用しない", nullptr, "Zelanキャッチホン"}, 0},
    {TelPortGroup::Option2, "Option2", "着信拒否", {"しない", "する"}, 0},
};

// The order in which loading selects the groups' buttons.
constexpr TelPortGroup loadOrder[] = {
    TelPortGroup::Option9, TelPortGroup::Option13, TelPortGroup::Option6, TelPortGroup::Option19,
    TelPortGroup::Option1, TelPortGroup::Option2,  TelPortGroup::Option3, TelPortGroup::Option5,
    TelPortGroup::Option8, TelPortGroup::Option11, TelPortGroup::Option14,
};

constexpr int index(TelPortGroup group)
{
    return static_cast<int>(group);
}

QString caption(const char* text)
{
    return QString::fromUtf8(text);
}

QGroupBox* frame(const QString& name, const QString& title)
{
    auto* box = new QGroupBox(title);
    box->setObjectName(name);
    box->setAccessibleName(title);
    return box;
}

} // namespace

shell::ScreenSpec TelPortScreen::specFor(int port)
{
    const PortDesign& design = portDesign(port);
    return {caption(design.name), caption(design.caption), caption(design.helpMenu), helpContext, true};
}

TelPortScreen::TelPortScreen(shell::AppContext& context, int port, QWidget* menu)
    : Screen(context, specFor(port), menu), port_(port)
{
    build();
    load();
}

QButtonGroup* TelPortScreen::group(TelPortGroup group) const
{
    return groups_[index(group)];
}

void TelPortScreen::build()
{
    // The option groups, each in a frame with its buttons side by side
    // (call waiting's longer captions one below the other).
    std::array<QGroupBox*, telPortGroupCount> frames{};
    for (const GroupDesign& design : groupDesigns) {
        Q_ASSERT(&design == &groupDesigns[index(design.group)]);
        const QString name = caption(design.name);
        QGroupBox* box = frame(QStringLiteral("Frame") + name, caption(design.caption));
        QBoxLayout* row = design.group == TelPortGroup::Option1 ? static_cast<QBoxLayout*>(new QVBoxLayout(box))
                                                               : new QHBoxLayout(box);
        row->setContentsMargins(8, 2, 8, 4);
        auto* buttons = new QButtonGroup(this);
        buttons->setObjectName(name);
        for (int i = 0; i < buttonCount(design.group); ++i) {
            const QString text = design.buttons[i] ? caption(design.buttons[i])
                                                   : caption(portDesign(port_).simulatedCallWaiting);
            auto* option = new QRadioButton(text);
            option->setObjectName(indexedName(name, i));
            option->setAccessibleName(text);
            buttons->addButton(option, i);
            row->addWidget(option);
        }
        row->addStretch(1);
        buttons->button(design.initial)->setChecked(true);
        groups_[index(design.group)] = buttons;
        frames[index(design.group)] = box;
    }

    auto nested = [&frames](const char* name, const char* title, TelPortGroup first, TelPortGroup second) {
        QGroupBox* outer = frame(caption(name), caption(title));
        auto* column = new QVBoxLayout(outer);
        column->setContentsMargins(6, 2, 6, 6);
        column->setSpacing(4);
        column->addWidget(frames[index(first)]);
        column->addWidget(frames[index(second)]);
        return outer;
    };
    QGroupBox* numberDisplay =
        nested("FrameNumberDisplay", "ﾅﾝﾊﾞｰ･ﾃﾞｨｽﾌﾟﾚｲ", TelPortGroup::Option3, TelPortGroup::Option11);
    QGroupBox* modemDialIn = nested("FrameModemDialIn", "ﾓﾃﾞﾑﾀﾞｲﾔﾙｲﾝ", TelPortGroup::Option5, TelPortGroup::Option14);

    // The own address and subaddress.
    QGroupBox* addressFrame = frame(QStringLiteral("FrameAddress"), QStringLiteral("アドレス"));
    auto* fields = new QGridLayout(addressFrame);
    fields->setContentsMargins(8, 2, 8, 6);
    fields->setVerticalSpacing(4);
    auto field = [fields](int row, const QString& labelText, int maxLength) {
        auto* label = new QLabel(labelText);
        label->setObjectName(QStringLiteral("Label%1").arg(row + 1));
        auto* box = new QLineEdit;
        box->setObjectName(QStringLiteral("Text%1").arg(row + 1));
        box->setAccessibleName(labelText);
        box->setMaxLength(maxLength);
        label->setBuddy(box);
        installDigitFilter(box);
        fields->addWidget(label, row, 0);
        fields->addWidget(box, row, 1);
        return box;
    };
    text1_ = field(0, QStringLiteral("自己ｱﾄﾞﾚｽ"), 32);
    text2_ = field(1, QStringLiteral("自己ｻﾌﾞｱﾄﾞﾚｽ"), 19);
    fields->setColumnStretch(1, 1);

    command1_ = new QPushButton(QStringLiteral("登録"));
    command1_->setObjectName(QStringLiteral("Command1"));
    command2_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"));
    command2_->setObjectName(QStringLiteral("Command2"));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(8);
    for (QPushButton* button : {command1_, command2_}) {
        button->setAccessibleName(button->text());
        button->setMinimumHeight(30);
        buttonRow->addWidget(button);
    }
    setDefaultButton(command2_);
    connect(command1_, &QPushButton::clicked, this, &TelPortScreen::registerSettings);
    connect(command2_, &QPushButton::clicked, this, &QWidget::close);

    // Three columns: the port's basic settings on top, the caller
    // information services below them, the own address and the buttons last.
    auto* grid = new QGridLayout(body());
    grid->setContentsMargins(8, 4, 8, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    grid->addWidget(frames[index(TelPortGroup::Option9)], 0, 0);
    grid->addWidget(frames[index(TelPortGroup::Option13)], 0, 1);
    grid->addWidget(frames[index(TelPortGroup::Option6)], 0, 2);
    grid->addWidget(frames[index(TelPortGroup::Option19)], 1, 0);
    grid->addWidget(frames[index(TelPortGroup::Option8)], 1, 1);
    grid->addWidget(frames[index(TelPortGroup::Option2)], 1, 2);
    grid->addWidget(numberDisplay, 2, 0);
    grid->addWidget(modemDialIn, 2, 1);
    grid->addWidget(frames[index(TelPortGroup::Option1)], 2, 2);
    grid->addWidget(addressFrame, 3, 0, 1, 2);
    grid->addLayout(buttonRow, 3, 2, Qt::AlignBottom);
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column, 1);
}

void TelPortScreen::load()
{
    const settings::DeviceSettings& settings = context().settings;
    for (const TelPortGroup g : loadOrder) {
        // A value the group cannot show selects nothing: the designed
        // initial button stays selected.
        const int value = settings.number(NumberKey{registerOf(g), port_});
        if (const std::optional<int> button = buttonOfValue(g, value))
            group(g)->button(*button)->setChecked(true);
    }
    const settings::AddressPair& own = settings.address(AddressKey{AddressReg::OwnAddress, port_});
    setTextFromProgram(text1_, own.address);
    setTextFromProgram(text2_, own.subaddress);
    // The line's own call-waiting service needs ROM 1.10; an older adapter
    // that reported it keeps it shown selected.
    if (!settings::romAtLeast(settings, settings::RomGate::V110))
        group(TelPortGroup::Option1)->button(2)->setEnabled(false);
}

void TelPortScreen::registerSettings()
{
    shell::AppContext& ctx = context();
    ctx.commBusy = true;
    command1_->setEnabled(false);
    command2_->setEnabled(false);
    if (!WriteTelPortSettings(ctx.exchange, ctx.settings, port_, *this))
        shell::ShowCommandError(ctx.messages, this);
    command1_->setEnabled(true);
    command2_->setEnabled(true);
    ctx.commBusy = false;
    close();
}

std::optional<int> TelPortScreen::selectedButton(TelPortGroup g) const
{
    const QButtonGroup* buttons = group(g);
    for (int i = 0; i < buttonCount(g); ++i) {
        if (buttons->button(i)->isChecked())
            return i;
    }
    return std::nullopt;
}

QString TelPortScreen::address() const
{
    return text1_->text();
}

QString TelPortScreen::subaddress() const
{
    return text2_->text();
}

} // namespace ravonel::screens
