#include "shell/main_window.h"
#include "shell/center_on_screen.h"
#include "shell/screen.h"
#include "widgets/font_fit.h"
#include "widgets/form_builder.h"
#include "widgets/plain_controls.h"
#include "widgets/twips.h"
#include <QAccessibleWidget>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QLayout>

namespace ravonel::shell {

namespace {
struct ButtonPlace {
    const char* name;
    const char* caption;
    const char* screen;
    bool refused;
    int column;
    int row;
};

// The table of the menu's buttons: where each stands, the screen it opens,
// and whether it is refused while a firmware update is unfinished.
constexpr ButtonPlace buttonTable[] = {
    {"Command1", "ポート共通設定", "CommDat", true, 0, 0},
    {"Command2", "ＴＥＬ１ポート設定", "Ana_A", true, 0, 1},
    {"Command3", "短縮ﾀﾞｲﾔﾙ(TEL1ﾎﾟｰﾄ)", "Tan_A", true, 0, 2},
    {"Command4", "ＴＥＬ２ポート設定", "Ana_B", true, 0, 3},
    {"Command5", "短縮ﾀﾞｲﾔﾙ（TEL2ﾎﾟｰﾄ)", "Tan_B", true, 0, 4},
    {"Command9", "ＴＥＬ１・２ポート共通設定", "TEL12Comm", true, 1, 0},
    {"Command6", "データポート設定", "Data_1", true, 1, 1},
    {"Command7", "各種データ表示", "Dsp_Main", true, 1, 2},
    {"Command8", "バージョンアップ", "DLOAD", false, 1, 3},
    {"Command10", "終了", "", false, 1, 4},
};

constexpr int buttonWidth = widgets::twips(3255);
constexpr int buttonHeight = widgets::twips(495);

// A plain top-level QWidget is a "client" area to assistive technology
// (AT-SPI's "filler"); the main menu is a window, as a QDialog screen is.
QAccessibleInterface* mainMenuAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(Main::staticMetaObject.className()) && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}
} // namespace

QStringList buttonsLockedDuringUpdate()
{
    QStringList names;
    for (const ButtonPlace& place : buttonTable)
        if (place.refused)
            names << QString::fromLatin1(place.name);
    return names;
}

Main::Main(AppContext& context)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context)
{
    static const bool accessibleFactoryInstalled = (QAccessible::installFactory(mainMenuAccessible), true);
    Q_UNUSED(accessibleFactoryInstalled);
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Ravonel設定ユーティリティ"));
    auto* bar = new QMenuBar(this);
    QWidget* body = fixedBodyBelow(bar, this);
    buildMenus(bar);
    buildButtons(body);
    layout()->activate();
    // Queued: the screen whose command failed finishes (and lets go of
    // commBusy) before the screens close.
    context_.deviceLost = [this] {
        if (recoveryQueued_)
            return;
        recoveryQueued_ = true;
        QMetaObject::invokeMethod(this, &Main::recoverLostDevice, Qt::QueuedConnection);
    };
}

Main::~Main()
{
    context_.deviceLost = nullptr;
}

void Main::buildMenus(QMenuBar* bar)
{
    QMenu* helpMenu = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
    helpMenu->setObjectName(QStringLiteral("HELP_MENU"));
    QAction* help = helpMenu->addAction(QStringLiteral("ヘルプ(&H)"));
    help->setObjectName(QStringLiteral("HELP"));
    helpMenu->addSeparator()->setObjectName(QStringLiteral("HF"));
    QAction* version = helpMenu->addAction(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"));
    version->setObjectName(QStringLiteral("VERSION"));

    QMenu* init = bar->addMenu(QStringLiteral("初期化(&I)"));
    init->setObjectName(QStringLiteral("INIT"));
    QAction* restore = init->addAction(QStringLiteral("初期値に戻す(&F)"));
    restore->setObjectName(QStringLiteral("INIT_F"));

    connect(help, &QAction::triggered, this, [this] { context_.help.showContext(this, 1); });
    connect(version, &QAction::triggered, this, &Main::showVersion);
    connect(restore, &QAction::triggered, this, &Main::restoreDefaults);
}

void Main::buildButtons(QWidget* body)
{
    auto* title = new QLabel(QStringLiteral("Ravonel"), body);
    title->setObjectName(QStringLiteral("Label1"));
    auto* subtitle = new QLabel(QStringLiteral("設定ユーティリティ"), body);
    subtitle->setObjectName(QStringLiteral("Label2"));
    for (QLabel* label : {title, subtitle}) {
        QFont font = label->font();
        font.setPointSizeF(20.25);
        font.setItalic(true);
        label->setFont(font);
    }
    title->setGeometry(40, 14, 160, 40);
    subtitle->setGeometry(200, 14, 320, 40);

    QFrame* line = widgets::makeRule(QStringLiteral("Line1"));
    line->setParent(body);
    line->setGeometry(8, 64, body->width() - 16, 4);

    const int left = (body->width() - 2 * buttonWidth) / 3;
    for (const ButtonPlace& place : buttonTable) {
        QPushButton* button = widgets::makeButton(QString::fromLatin1(place.name), QString::fromUtf8(place.caption));
        button->setParent(body);
        button->setGeometry(left + place.column * (buttonWidth + left), 84 + place.row * (buttonHeight + 18),
                            buttonWidth, buttonHeight);
        widgets::fitTextToWidth(button, 14.25);
        const QString name = button->objectName();
        if (name == QLatin1String("Command10")) {
            connect(button, &QPushButton::clicked, this, &QWidget::close);
        } else {
            buttons_.append({name, QString::fromLatin1(place.screen), place.refused});
            connect(button, &QPushButton::clicked, this, [this, name] { openScreenOf(name); });
        }
        if (name == QLatin1String("Command6")) {
            QPalette palette = button->palette();
            palette.setColor(QPalette::Button, QColor(0xC0, 0xFF, 0xFF)); // &H00FFFFC0& is BGR
            button->setPalette(palette);
            button->setAutoFillBackground(true);
        }
    }
}

QPushButton* Main::button(const QString& name) const
{
    return findChild<QPushButton*>(name);
}

void Main::registerScreen(const QString& screenName, ScreenFactory factory)
{
    factories_[screenName] = std::move(factory);
}

void Main::openScreenOf(const QString& buttonName)
{
    for (const MenuButton& entry : std::as_const(buttons_)) {
        if (entry.name != buttonName)
            continue;
        if (entry.refusedWhileUpdateUnfinished && context_.deviceState() == link::UpdateUnfinished) {
            ShowUpdateIncomplete(context_.messages, this);
            return;
        }
        const auto factory = factories_.constFind(entry.screen);
        if (factory == factories_.cend() || !*factory)
            return;
        if (Screen* screen = (*factory)(context_, this))
            screen->openFromMenu();
        return;
    }
}

void Main::showVersion()
{
    context_.messages.show(this, QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"),
                           QStringLiteral("Ravonel設定ユーティリティ\r\r                 Ｖｅｒ１．３０\r"),
                           MessageStyle::Ok);
}

void Main::lockForUnfinishedUpdate()
{
    for (const QString& name : buttonsLockedDuringUpdate())
        button(name)->setEnabled(false);
}

bool Main::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        raise();
    return QWidget::event(e);
}

} // namespace ravonel::shell
