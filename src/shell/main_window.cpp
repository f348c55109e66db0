/*
 * Builds the main menu window, with its menu bar, title labels and two columns of buttons, and
 * connects each item to its action. A button's object name is the key that ties it together: the
 * button table gives it, the click passes it to the window table, and the lock for an unfinished
 * update finds the button by it. The constructor also installs the deviceLost hook in the shared
 * context, which turns failed commands into one queued recovery, and the destructor takes it out
 * again. The settings-file items are enabled afresh each time their menu opens, from the state of
 * the context.
 */
#include "shell/main_window.h"
#include "shell/center_on_screen.h"
#include "shell/screen.h"
#include "widgets/font_fit.h"
#include "widgets/form_builder.h"
#include "widgets/plain_controls.h"
#include "widgets/twips.h"
#include "shell/window_entry.h"
#include <QAccessibleWidget>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QLayout>

namespace ravonel::shell {

namespace {
// name is both the button's object name and the key into the window table. caption is the
// untranslated text, marked for translation in the table and passed through tr() when the button
// is made. column and row count from 0.
struct ButtonPlace {
    const char* name;
    const char* caption;
    int column;
    int row;
};

// Where the menu's buttons stand; the windows they open are in the window
// table ("Command10" ends the program).
constexpr ButtonPlace buttonTable[] = {
    {"Command1", QT_TRANSLATE_NOOP("ravonel::shell::MainMenu", "ポート共通設定"), 0, 0},
    {"Command2", QT_TRANSLATE_NOOP("ravonel::shell::MainMenu", "ＴＥＬ１ポート設定"), 0, 1},
    {"Command3", QT_TRANSLATE_NOOP("ravonel::shell::MainMenu", "短縮ﾀﾞｲﾔﾙ(TEL1ﾎﾟｰﾄ)"), 0, 2},
    {"Command4", QT_TRANSLATE_NOOP("ravonel::shell::MainMenu", "ＴＥＬ２ポート設定"), 0, 3},
    {"Command5", QT_TRANSLATE_NOOP("ravonel::shell::MainMenu", "短縮ﾀﾞｲﾔﾙ（TEL2ﾎﾟｰﾄ)"), 0, 4},
    {"Command9", QT_TRANSLATE_NOOP("ravonel::shell::MainMenu", "ＴＥＬ１・２ポート共通設定"), 1, 0},
    {"Command6", QT_TRANSLATE_NOOP("ravonel::shell::MainMenu", "データポート設定"), 1, 1},
    {"Command7", QT_TRANSLATE_NOOP("ravonel::shell::MainMenu", "各種データ表示"), 1, 2},
    {"Command8", QT_TRANSLATE_NOOP("ravonel::shell::MainMenu", "バージョンアップ"), 1, 3},
    {"Command10", QT_TRANSLATE_NOOP("ravonel::shell::MainMenu", "終了"), 1, 4},
};

// Sizes are in twips, 1440 to the inch, and converted at compile time.
constexpr int buttonWidth = widgets::twips(3255);
constexpr int buttonHeight = widgets::twips(495);

// A plain top-level QWidget is a "client" area to assistive technology
// (AT-SPI's "filler"); the main menu is a window, as a QDialog screen is.
QAccessibleInterface* mainMenuAccessible(const QString& className, QObject* object)
{
    // The factory is asked about objects of other classes too, and null leaves those to the
    // remaining factories. The widget test guards the cast below.
    if (className == QLatin1String(MainMenu::staticMetaObject.className()) && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}
} // namespace

MainMenu::MainMenu(AppContext& context)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context)
{
    // A function-local static runs its initialiser once, so a second MainMenu does not install the
    // factory again. The comma expression only gives the void call a value to store.
    static const bool accessibleFactoryInstalled = (QAccessible::installFactory(mainMenuAccessible), true);
    Q_UNUSED(accessibleFactoryInstalled);
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(tr("Ravonel設定ユーティリティ"));
    auto* bar = new QMenuBar(this);
    QWidget* body = fixedBodyBelow(bar, this);
    buildMenus(bar);
    buildButtons(body);
    // Lays the window out now, because connectToDevice centres it before it is first shown.
    layout()->activate();
    // Queued: the screen whose command failed finishes (and lets go of
    // commBusy) before the screens close.
    context_.deviceLost = [this] {
        // Several commands may fail before the queued call runs; the flag folds them into one
        // recovery, and recoverLostDevice clears it.
        if (recoveryQueued_)
            return;
        recoveryQueued_ = true;
        QMetaObject::invokeMethod(this, &MainMenu::recoverLostDevice, Qt::QueuedConnection);
    };
}

MainMenu::~MainMenu()
{
    // The hook captures this and the context outlives the menu, so a hook left in place would call
    // into a destroyed object.
    context_.deviceLost = nullptr;
}

void MainMenu::buildMenus(QMenuBar* bar)
{
    fileMenu_ = bar->addMenu(tr("設定ファイル(&F)"));
    fileMenu_->setObjectName(QStringLiteral("FILE"));
    QAction* save = fileMenu_->addAction(tr("ファイルに保存(&S)..."));
    save->setObjectName(QStringLiteral("FILE_S"));
    QAction* restoreFile = fileMenu_->addAction(tr("ファイルから復元(&R)..."));
    restoreFile->setObjectName(QStringLiteral("FILE_R"));
    QAction* edit = fileMenu_->addAction(tr("ファイルを開いて編集(&E)..."));
    edit->setObjectName(QStringLiteral("FILE_E"));
    // The items are not updated when the mode changes, only here, just before the user can see
    // them.
    connect(fileMenu_, &QMenu::aboutToShow, this, &MainMenu::enableFileMenu);
    // Makes a slot from a pointer to a member of SettingsFileActions. The function is looked up
    // when the item is triggered, not when it is connected, so one put into the context after the
    // menu was built still works, and an empty one does nothing.
    const auto run = [this](std::function<void(QWidget*)> AppContext::SettingsFileActions::*action) {
        return [this, action] {
            if (const auto& function = context_.settingsFileActions.*action)
                function(this);
        };
    };
    connect(save, &QAction::triggered, this, run(&AppContext::SettingsFileActions::save));
    connect(restoreFile, &QAction::triggered, this, run(&AppContext::SettingsFileActions::restore));
    connect(edit, &QAction::triggered, this, run(&AppContext::SettingsFileActions::edit));

    QMenu* helpMenu = bar->addMenu(tr("ヘルプ(&H)"));
    helpMenu->setObjectName(QStringLiteral("HELP_MENU"));
    QAction* help = helpMenu->addAction(tr("ヘルプ(&H)"));
    help->setObjectName(QStringLiteral("HELP"));
    helpMenu->addSeparator()->setObjectName(QStringLiteral("HF"));
    QAction* version = helpMenu->addAction(tr("ﾊﾞｰｼﾞｮﾝ情報(&A)"));
    version->setObjectName(QStringLiteral("VERSION"));

    QMenu* init = bar->addMenu(tr("初期化(&I)"));
    init->setObjectName(QStringLiteral("INIT"));
    QAction* restore = init->addAction(tr("初期値に戻す(&F)"));
    restore->setObjectName(QStringLiteral("INIT_F"));

    connect(help, &QAction::triggered, this, [this] { context_.help.showTopic(this, HelpTopic::MainMenu); });
    connect(version, &QAction::triggered, this, &MainMenu::showVersion);
    connect(restore, &QAction::triggered, this, &MainMenu::restoreDefaults);
}

void MainMenu::buildButtons(QWidget* body)
{
    auto* title = new QLabel(QStringLiteral("Ravonel"), body);
    title->setObjectName(QStringLiteral("Label1"));
    auto* subtitle = new QLabel(tr("設定ユーティリティ"), body);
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

    // The free width is split into three equal gaps: left, between the columns and right. With a
    // body 520 wide and buttons 200 wide, left is (520 - 400) / 3 = 40, the second column starts
    // at 40 + 240 = 280 and ends at 480, which leaves 40 again.
    const int left = (body->width() - 2 * buttonWidth) / 3;
    for (const ButtonPlace& place : buttonTable) {
        QPushButton* button = widgets::makeButton(QString::fromLatin1(place.name), tr(place.caption));
        button->setParent(body);
        button->setGeometry(left + place.column * (buttonWidth + left), 84 + place.row * (buttonHeight + 18),
                            buttonWidth, buttonHeight);
        widgets::fitTextToWidth(button, 14.25);
        // A copy for the click handler, which outlives this loop.
        const QString name = button->objectName();
        // close() goes through closeEvent, so this button asks the same questions as the title
        // bar's close button.
        if (name == QLatin1String("Command10")) {
            connect(button, &QPushButton::clicked, this, &QWidget::close);
        } else {
            connect(button, &QPushButton::clicked, this, [this, name] { openWindowOf(name); });
        }
        if (name == QLatin1String("Command6")) {
            QPalette palette = button->palette();
            palette.setColor(QPalette::Button, QColor(0xC0, 0xFF, 0xFF)); // &H00FFFFC0& is BGR
            button->setPalette(palette);
            // A button's background role is QPalette::Button, so the fill uses the colour just
            // set.
            button->setAutoFillBackground(true);
        }
    }
}

// Searches all descendants by object name and gives null when there is no such button, so callers
// have to check.
QPushButton* MainMenu::button(const QString& name) const
{
    return findChild<QPushButton*>(name);
}

void MainMenu::openWindowOf(const QString& buttonName)
{
    // The qualifier is needed: without it the name would find this one-argument member instead of
    // the free function.
    shell::openWindowOf(context_, this, buttonName);
}

void MainMenu::showVersion()
{
    context_.messages.show(this, tr("ﾊﾞｰｼﾞｮﾝ情報"),
                           tr("Ravonel設定ユーティリティ\r\r                 Ｖｅｒ１．３０\r"),
                           MessageStyle::Ok);
}

// The object names must match those given in buildMenus, since the results of findChild are used
// unchecked. Opening a file for editing needs no adapter, only that no file is being edited
// already; an item whose action is empty stays disabled.
void MainMenu::enableFileMenu()
{
    const AppContext::SettingsFileActions& actions = context_.settingsFileActions;
    // Saving and restoring need the adapter's settings.
    const bool adapterRead = !context_.editingFile() && context_.deviceState() == link::AdapterNormal;
    fileMenu_->findChild<QAction*>(QStringLiteral("FILE_S"))->setEnabled(adapterRead && actions.save);
    fileMenu_->findChild<QAction*>(QStringLiteral("FILE_R"))->setEnabled(adapterRead && actions.restore);
    fileMenu_->findChild<QAction*>(QStringLiteral("FILE_E"))->setEnabled(!context_.editingFile() && actions.edit);
}

// Names from the window table that have no button here are skipped. The menu bar stays enabled,
// which is why restoreDefaults tests the state for itself.
void MainMenu::lockForUnfinishedUpdate()
{
    for (const QString& name : buttonsLockedDuringUpdate(context_.windows, objectName()))
        if (QPushButton* locked = button(name))
            locked->setEnabled(false);
}

bool MainMenu::event(QEvent* e)
{
    // Brings the menu to the front whenever it becomes the active window. The event is still
    // handed on, as closeEvent and the other handlers are reached through QWidget::event.
    if (e->type() == QEvent::WindowActivate)
        raise();
    return QWidget::event(e);
}

} // namespace ravonel::shell
