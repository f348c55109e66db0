/*
 * Gives settings screens their two buttons and the sequence that a press of the register button
 * starts. The derived screen supplies the checks and the writing through virtual methods, and this
 * code decides when they run and when the screen closes.
 */
#include "screens/register_screen.h"
#include "shell/busy_guard.h"
#include "shell/message_boxes.h"
#include <QPushButton>

namespace ravonel::screens {

namespace {
QPushButton* makeButton(const char* objectName, const QString& caption)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAccessibleName(caption);
    return button;
}
} // namespace

// held_ is initialised from the two buttons, so it must stay declared after them.
RegisterScreen::RegisterScreen(shell::AppContext& context, shell::ScreenTraits traits, QWidget* menu,
                               const RegisterButtonNames& buttons)
    : Screen(context, std::move(traits), menu),
      registerButton_(makeButton(buttons.registerButton, QStringLiteral("登録"))),
      cancelButton_(makeButton(buttons.cancelButton, QStringLiteral("ｷｬﾝｾﾙ"))),
      held_{registerButton_, cancelButton_}
{
    if (buttons.defaultButton == DefaultButton::Register)
        setDefaultButton(registerButton_);
    else if (buttons.defaultButton == DefaultButton::Cancel)
        setDefaultButton(cancelButton_);
    // Without a default button Enter presses nothing, not even the focused button.
    if (buttons.defaultButton == DefaultButton::None) {
        registerButton_->setAutoDefault(false);
        cancelButton_->setAutoDefault(false);
    }
    connect(registerButton_, &QPushButton::clicked, this, &RegisterScreen::registerSettings);
    connect(cancelButton_, &QPushButton::clicked, this, &QWidget::close);
}

// The list is read at each press, so a button added at any time before that is held too.
void RegisterScreen::holdWhileWriting(QPushButton* button)
{
    held_.append(button);
}

void RegisterScreen::registerSettings()
{
    if (!checkEntries())
        return;
    shell::AppContext& ctx = context();
    {
        // The inner block ends the busy state before close() runs, but an error message still
        // appears while the screen is held.
        const shell::BusyGuard busy(ctx, held_);
        if (!writeSettings(ctx.exchange, ctx.settings))
            shell::showCommandError(ctx, this);
    }
    close();
}

} // namespace ravonel::screens
