#include "display/log_screen.h"
#include "display/adapter_text.h"
#include "display/display_controls.h"
#include "shell/message_boxes.h"
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace ravonel::display {

namespace {
constexpr double logPointSize = 9;
}

shell::ScreenTraits LogScreen::traits()
{
    return {QStringLiteral("Kousin"), QStringLiteral("通信記録"), QStringLiteral("HELP_KOUSIN"), 8, true};
}

LogScreen::LogScreen(shell::AppContext& context, QWidget* menu) : Screen(context, traits(), menu)
{
    build();
    opening_.emplace(context, QList<QPushButton*>{clearButton_, backButton_});
    QMetaObject::invokeMethod(this, &LogScreen::readOnOpen, Qt::QueuedConnection);
}

void LogScreen::build()
{
    logBox_ = new QPlainTextEdit;
    logBox_->setObjectName(QStringLiteral("Text1"));
    logBox_->setAccessibleName(QStringLiteral("通信記録"));
    logBox_->setReadOnly(true);
    logBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    logBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(logPointSize);
    logBox_->setFont(fixed);
    setGreyBackground(logBox_);

    clearButton_ = makeButton(QStringLiteral("Command1"), QStringLiteral("クリア"));
    backButton_ = makeButton(QStringLiteral("Command2"), QStringLiteral("戻る"));
    connect(clearButton_, &QPushButton::clicked, this, &LogScreen::clearLog);
    connect(backButton_, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {clearButton_, backButton_}) {
        button->setMinimumSize(110, 30);
        buttons->addWidget(button);
    }

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(logBox_, 1);
    layout->addLayout(buttons);
}

void LogScreen::readOnOpen()
{
    readAndShow(LineBreaks::EveryLine70);
    opening_.reset();
    Q_EMIT openingEnded();
}

void LogScreen::readAndShow(LineBreaks breaks)
{
    shell::AppContext& ctx = context();
    QString rawLog;
    if (!ReadLog(ctx.exchange, rawLog)) {
        shell::ShowCommandError(ctx.messages, this);
        return;
    }
    showLog(logTextOf(rawLog, breaks));
}

void LogScreen::showLog(const QString& text)
{
    logText_ = text;
    logBox_->setPlainText(decodeAdapterLines(text));
}

void LogScreen::clearLog()
{
    shell::AppContext& ctx = context();
    if (ctx.messages.show(this, QStringLiteral("ｸﾘｱ"), QStringLiteral("通信記録ををｸﾘｱします。"),
                          shell::MessageStyle::OkCancelExclamation)
        != shell::MessageAnswer::Ok)
        return;

    // The screen stays busy until the log has been read again, so that it
    // cannot be closed or cleared once more in the middle of that query.
    const shell::BusyGuard busy(ctx, {clearButton_, backButton_});
    logBox_->setEnabled(false);
    const auto enableBox = qScopeGuard([this] { logBox_->setEnabled(true); });

    if (!ClearLog(ctx.exchange)) {
        shell::ShowCommandError(ctx.messages, this);
        return;
    }
    showLog(QString());
    readAndShow(LineBreaks::None);
}

} // namespace ravonel::display
