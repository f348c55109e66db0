/*
 * Builds the program's main window and routes its menus and buttons to the helpers that do the
 * work. The constructor makes the menu bar and a body below it, then fills both; afterwards the
 * window mostly reacts to signals. Whether a file is being edited, read from the shared
 * AppContext, decides what saving means, which file items are shown and which question is asked on
 * closing. Object names tie the parts together: this class, FileEditing and the window table's
 * functions find buttons and menu items by them, so a renamed object is no longer found.
 */
#include "shell/main_menu.h"
#include "shell/center_on_screen.h"
#include "shell/screen.h"
#include "widgets/font_fit.h"
#include "widgets/form_builder.h"
#include "widgets/plain_controls.h"
#include "widgets/twips.h"
#include "widgets/whole_menu_items.h"
#include "widgets/window_scale.h"
#include "shell/window_entry.h"
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QLayout>

namespace ravonel::shell {

namespace {
constexpr int buttonWidth = widgets::twips(3255);
constexpr int buttonHeight = widgets::twips(495);
// This and the gap are unscaled pixels; buildButtons passes all four values through scaled()
// before use.
constexpr int firstButtonTop = 84;
constexpr int buttonGap = 18;

// A plain top-level QWidget is a "client" area to assistive technology
// (AT-SPI's "filler"); the main menu is a window, as a QDialog screen is.
QAccessibleInterface* mainMenuAccessible(const QString& className, QObject* object)
{
    // Qt offers the factory other classes too, so the name is compared first, and isWidgetType
    // guards the cast. Returning nullptr leaves the object to the other factories.
    if (className == QLatin1String(MainMenu::staticMetaObject.className()) && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}
} // namespace

MainMenu::MainMenu(AppContext& context)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context),
      finder_(context, *this),
      shutdown_(context, *this),
      fileEditing_(context, *this, shutdown_),
      defaultsReset_(context, *this, finder_)
{
    // Being static, this installs the factory once, however many menus are created. installFactory
    // returns nothing, so the comma expression supplies the value.
    static const bool accessibleFactoryInstalled = (QAccessible::installFactory(mainMenuAccessible), true);
    Q_UNUSED(accessibleFactoryInstalled);
    // FileEditing and lockForUnfinishedUpdate pass this name to the window table's functions to
    // get this window's buttons.
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(tr("Ravonel設定ユーティリティ"));
    auto* bar = new QMenuBar(this);
    QWidget* body = fixedBodyBelow(bar, this);
    buildMenus(bar);
    buildButtons(body);
    // Applies the layout now instead of waiting for the event loop, so the geometry is current
    // when FileEditing::start centres the window before showing it.
    layout()->activate();
}

MainMenu::~MainMenu() = default;

void MainMenu::buildMenus(QMenuBar* bar)
{
    fileMenu_ = bar->addMenu(tr("設定ファイル(&F)"));
    fileMenu_->setObjectName(QStringLiteral("FILE"));
    QAction* save = fileMenu_->addAction(tr("ファイルに保存(&S)..."));
    save->setObjectName(QStringLiteral("FILE_S"));
    QAction* restoreFile = fileMenu_->addAction(tr("ファイルから復元(&R)..."));
    restoreFile->setObjectName(QStringLiteral("FILE_R"));
    QAction* saveAs = fileMenu_->addAction(tr("名前を付けて保存(&A)..."));
    saveAs->setObjectName(QStringLiteral("FILE_A"));
    QAction* edit = fileMenu_->addAction(tr("ファイルを開いて編集(&E)..."));
    edit->setObjectName(QStringLiteral("FILE_E"));
    QAction* reconnect = fileMenu_->addAction(tr("本体に接続(&C)"));
    reconnect->setObjectName(QStringLiteral("FILE_C"));
    // The items are set afresh each time the menu opens, so changes of adapter state or file mode
    // need not update them.
    connect(fileMenu_, &QMenu::aboutToShow, this, &MainMenu::enableFileMenu);
    // Turns a pointer to a member of SettingsFileActions into a slot. The function is looked up
    // when the item is chosen, not here, so it may be assigned after the menu is built; an empty
    // one does nothing.
    const auto run = [this](std::function<void(QWidget*)> AppContext::SettingsFileActions::*action) {
        return [this, action] {
            if (const auto& function = context_.settingsFileActions.*action)
                function(this);
        };
    };
    // While a file is edited, saving writes that file; with the adapter, a file chosen.
    connect(save, &QAction::triggered, this, [this, saveAdapter = run(&AppContext::SettingsFileActions::save)] {
        if (context_.editingFile())
            fileEditing_.save();
        else
            saveAdapter();
    });
    connect(saveAs, &QAction::triggered, this, [this] { fileEditing_.saveAs(); });
    connect(reconnect, &QAction::triggered, this, [this] { fileEditing_.returnToAdapter(); });
    connect(restoreFile, &QAction::triggered, this, run(&AppContext::SettingsFileActions::restore));
    connect(edit, &QAction::triggered, this, run(&AppContext::SettingsFileActions::edit));

    QMenu* helpMenu = bar->addMenu(tr("ヘルプ(&H)"));
    helpMenu->setObjectName(QStringLiteral("HELP_MENU"));
    // The second argument tells this text apart from the menu title with the same wording, so the
    // two can be translated differently.
    QAction* help = helpMenu->addAction(tr("ヘルプ(&H)", "menu item"));
    help->setObjectName(QStringLiteral("HELP"));
    helpMenu->addSeparator()->setObjectName(QStringLiteral("HF"));
    QAction* version = helpMenu->addAction(tr("ﾊﾞｰｼﾞｮﾝ情報(&A)"));
    version->setObjectName(QStringLiteral("VERSION"));

    QMenu* init = bar->addMenu(tr("初期化(&I)"));
    init->setObjectName(QStringLiteral("INIT"));
    QAction* restore = init->addAction(tr("初期値に戻す(&F)"));
    restore->setObjectName(QStringLiteral("INIT_F"));

    for (QMenu* menu : {fileMenu_, helpMenu, init})
        widgets::keepMenuItemsWhole(menu);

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
        widgets::setPointSize(label, 20.25);
        QFont font = label->font();
        font.setItalic(true);
        label->setFont(font);
    }
    // Places and sizes as designed, grown with the desktop's text.
    using widgets::scaled;
    title->setGeometry(scaled(QRect(40, 14, 160, 40)));
    subtitle->setGeometry(scaled(QRect(200, 14, 320, 40)));

    QFrame* line = widgets::makeRule(QStringLiteral("Line1"));
    line->setParent(body);
    line->setGeometry(scaled(8), scaled(64), body->width() - scaled(16), 4);

    // The buttons stand in two columns (their places in the window table);
    // the body grows when the rows need more room than the standard body.
    const int width = scaled(buttonWidth), height = scaled(buttonHeight), gap = scaled(buttonGap);
    // The free width is split into three equal parts: left, between the columns and right. A body
    // of 520 with buttons of 200 gives 40, so the columns start at 40 and 280.
    const int left = (body->width() - 2 * width) / 3;
    int bottom = 0;
    for (const PlacedButton& placed : makeMenuButtons(context_, this)) {
        QPushButton* button = placed.button;
        button->setParent(body);
        // Rows count from 0. With a height of 40 and a gap of 18, row 2 starts 116 below the first
        // button's top.
        const int top = scaled(firstButtonTop) + placed.place.row * (height + gap);
        button->setGeometry(left + placed.place.column * (width + left), top, width, height);
        // Keeps the lowest edge reached, as the buttons need not come in row order; the body's
        // height and the editing line's place both follow from it.
        bottom = std::max(bottom, top + height);
        // Comes after setGeometry because the text is fitted to the width the button has by then.
        widgets::fitTextToWidth(button, 14.25);
        if (button->objectName() == QLatin1String("Command6")) {
            QPalette palette = button->palette();
            palette.setColor(QPalette::Button, QColor(0xC0, 0xFF, 0xFF)); // &H00FFFFC0& is BGR
            button->setPalette(palette);
            button->setAutoFillBackground(true);
        }
    }
    if (bottom + gap > body->height())
        body->setFixedHeight(bottom + gap);
    // The height without the editing line, to which showEditingLine returns when its text is
    // empty.
    bodyHeight_ = body->height();

    editingLine_ = widgets::makeLabel(QStringLiteral("EditingLine"), QString());
    editingLine_->setParent(body);
    // Placed just under the lowest button and hidden; showEditingLine sets its size once there is
    // a text to measure.
    editingLine_->move(scaled(8), bottom + scaled(6));
    editingLine_->hide();
}

QPushButton* MainMenu::button(const QString& name) const
{
    // Gives nullptr for an unknown name, so callers test the result before using it.
    return findChild<QPushButton*>(name);
}

void MainMenu::openWindowOf(const QString& buttonName)
{
    // The qualifier is needed: inside the class the plain name finds this member, which takes one
    // argument, and hides the free function.
    shell::openWindowOf(context_, this, buttonName);
}

void MainMenu::showVersion()
{
    context_.messages.show(this, tr("ﾊﾞｰｼﾞｮﾝ情報"),
                           tr("Ravonel設定ユーティリティ\r\r                 Ｖｅｒ１．３０\r"),
                           MessageStyle::Ok);
}

void MainMenu::enableFileMenu()
{
    const AppContext::SettingsFileActions& actions = context_.settingsFileActions;
    const bool editing = context_.editingFile();
    // With the adapter, saving and restoring need its settings; while a file
    // is edited, the menu saves that file, under its name or another one,
    // opens another one or goes back to the adapter.
    const bool adapterRead = !editing && context_.deviceState() == link::AdapterNormal;
    // The names must match those given in buildMenus. The result is used below without a null
    // test, so renaming an item there means renaming it here.
    auto item = [this](const char* name) { return fileMenu_->findChild<QAction*>(QLatin1String(name)); };
    QAction* save = item("FILE_S");
    // The dots announce a file dialog; while a file is edited, saving goes straight into that file
    // and they are dropped.
    save->setText(editing ? tr("ファイルに保存(&S)") : tr("ファイルに保存(&S)..."));
    save->setEnabled(editing || (adapterRead && actions.save));
    item("FILE_R")->setVisible(!editing);
    item("FILE_R")->setEnabled(adapterRead && actions.restore);
    item("FILE_A")->setVisible(editing);
    // Opening a file needs no adapter, so this depends only on whether the action was supplied.
    item("FILE_E")->setEnabled(bool(actions.edit));
    item("FILE_C")->setVisible(editing);
}

void MainMenu::showEditingLine(const QString& text)
{
    QWidget* body = editingLine_->parentWidget();
    editingLine_->setText(text);
    editingLine_->setVisible(!text.isEmpty());
    // The line stands below the buttons; the body grows to hold it.
    const int lineHeight = editingLine_->sizeHint().height();
    body->setFixedHeight(text.isEmpty() ? bodyHeight_ : std::max(bodyHeight_, editingLine_->y() + lineHeight + 4));
    // The line's left offset is used as the right margin as well: at x 8 in a body of 520 it is
    // 504 wide.
    editingLine_->resize(body->width() - 2 * editingLine_->x(), lineHeight);
}

void MainMenu::lockForUnfinishedUpdate()
{
    // This only disables. FileEditing::start and returnToAdapter enable all the menu's buttons
    // again, so a lock set earlier does not outlast them.
    for (const QString& name : buttonsLockedDuringUpdate(context_.windows, objectName()))
        if (QPushButton* locked = button(name))
            locked->setEnabled(false);
}

void MainMenu::closeEvent(QCloseEvent* event)
{
    // Just one of the two questions is asked, chosen by the mode: unsaved file edits, or leaving
    // the adapter.
    const bool leaving = context_.editingFile() ? fileEditing_.leave() : shutdown_.leaveAdapter();
    if (!leaving) {
        // The window stays open and the help window with it, since quit() is called only once
        // leaving is settled.
        event->ignore();
        return;
    }
    context_.help.quit();
    event->accept();
    // Sent last, after the help window was told to close and the event was accepted, so receivers
    // hear of the end only when nothing can cancel it any more.
    Q_EMIT ended();
}

bool MainMenu::event(QEvent* e)
{
    // A window can receive the focus without being lifted above the others, so activation also
    // raises it. The event still goes on to QWidget for its normal handling.
    if (e->type() == QEvent::WindowActivate)
        raise();
    return QWidget::event(e);
}

} // namespace ravonel::shell
