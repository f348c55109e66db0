#include "display/log_screen.h"
#include "display/adapter_text.h"
#include "shell/message_boxes.h"
#include "widgets/column_font.h"
#include "widgets/plain_controls.h"
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ravonel::display {

namespace {
constexpr double logPointSize = 9;
}

LogScreen::LogScreen(shell::ScreenServices services, shell::AdapterCommands commands, const shell::ScreenTraits& traits,
                     QWidget* menu)
    : ReadingScreen(services, commands, traits, menu)
{
    build();
    readWhenOpened({clearButton(), backButton()});
}

void LogScreen::build()
{
    logBox_ = new QPlainTextEdit;
    logBox_->setObjectName(QStringLiteral("Text1"));
    logBox_->setAccessibleName(tr("通信記録"));
    logBox_->setReadOnly(true);
    logBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    logBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The log's 70 columns line up only where Latin and half-width katakana
    // advance alike, which the desktop's fixed font need not do.
    logBox_->setFont(widgets::columnFont(logPointSize));
    widgets::setGreyBackground(logBox_);

    QHBoxLayout* buttons = makeButtonRow();

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(logBox_, 1);
    layout->addLayout(buttons);
}

void LogScreen::readOnOpen()
{
    readAndShow(LineBreaks::EveryLine70);
}

void LogScreen::readAndShow(LineBreaks breaks)
{
    QString rawLog;
    if (!readLog(commands().session.exchange, rawLog)) {
        showCommandError();
        return;
    }
    showLog(logTextOf(rawLog, breaks));
}

void LogScreen::showLog(const QString& text)
{
    logText_ = text;
    logBox_->setPlainText(decodeAdapterLines(text));
}

void LogScreen::clearInAdapter()
{
    if (!confirmClearing(tr("通信記録ををｸﾘｱします。")))
        return;
    // The screen stays busy until the log has been read again, so that it
    // cannot be closed or cleared once more in the middle of that query.
    const ClearingHold hold(*this, {clearButton(), backButton()}, {logBox_});

    if (!clearLog(commands().session.exchange)) {
        showCommandError();
        return;
    }
    showLog(QString());
    readAndShow(LineBreaks::None);
}

} // namespace ravonel::display
