/*
 * Words the program's shared error messages and shows them through the MessageBoxes interface
 * passed in. The fixed texts and the ones with numbers all end in showError, which sets the common
 * title and style, so a change there reaches every error box here. Texts are translated in the
 * context "Messages" before placeholders are filled.
 */
#include "shell/message_boxes.h"
#include "link/printable_text.h"
#include <QCoreApplication>

namespace ravonel::shell {

namespace {
// Looks the text up at run time; the literal itself has to be marked with QT_TRANSLATE_NOOP at the
// call, or the translation tools do not collect it.
QString text(const char* source)
{
    return QCoreApplication::translate("Messages", source);
}
} // namespace

QString errorTitle()
{
    return text(QT_TRANSLATE_NOOP("Messages", "ｴﾗｰﾒｯｾｰｼﾞ"));
}

namespace {
// Takes a finished text: the parameter hides the function text(), so translation is the caller's
// part.
void showError(MessageBoxes& boxes, QWidget* parent, const QString& text)
{
    boxes.show(parent, errorTitle(), text, MessageStyle::OkExclamation);
}
} // namespace

void showInputError(MessageBoxes& boxes, QWidget* parent)
{
    showError(boxes, parent, text(QT_TRANSLATE_NOOP("Messages", "入力ｴﾗｰ")));
}

void showCommandError(MessageBoxes& boxes, QWidget* parent)
{
    showError(boxes, parent, text(QT_TRANSLATE_NOOP("Messages", "ATｺﾏﾝﾄﾞｴﾗｰ")));
}

void showInitError(MessageBoxes& boxes, QWidget* parent)
{
    showError(boxes, parent, text(QT_TRANSLATE_NOOP("Messages", "ﾃﾞｰﾀ初期化ｴﾗｰ")));
}

void showFileReadError(MessageBoxes& boxes, QWidget* parent)
{
    showError(boxes, parent, text(QT_TRANSLATE_NOOP("Messages", "ﾌｧｲﾙﾘｰﾄﾞｴﾗｰ")));
}

void showPortOpenError(MessageBoxes& boxes, QWidget* parent, int comPortNumber, const link::PortLock& lock)
{
    QString message = text(QT_TRANSLATE_NOOP("Messages", "COMﾎﾟｰﾄ %1 がｵｰﾌﾟﾝできません。")).arg(comPortNumber);
    const QString program = link::printable(lock.program);
    // A running holder is named only with a usable pid. A lock that is neither this nor stale,
    // such as the default one, adds nothing to the first line.
    if (lock.exists && lock.running && lock.pid > 0) {
        message += u'\r'
            + text(QT_TRANSLATE_NOOP("Messages", "ﾎﾟｰﾄは別のﾌﾟﾛｸﾞﾗﾑ (PID %1 %2) が使用中です。"))
                  .arg(lock.pid)
                  .arg(program);
    } else if (lock.stale()) {
        const QString file = link::printable(lock.file);
        // The two-string arg() fills both places of %1 and the %2 in one pass; the pid then takes
        // %3 and the program %4, each being the lowest number left.
        message += u'\r'
            + text(QT_TRANSLATE_NOOP("Messages", "ﾛｯｸﾌｧｲﾙ %1 (所有者 %2) が残っています。作ったﾌﾟﾛｸﾞﾗﾑ "
                                                 "(PID %3 %4) はもう動いていません。\r"
                                                 "端末で sudo rm %1 を実行して削除してください。"))
                  .arg(file, link::printable(lock.owner))
                  .arg(lock.pid)
                  .arg(program);
    }
    showError(boxes, parent, message);
}

void showUpdateRunning(MessageBoxes& boxes, QWidget* parent, int comPortNumber, qint64 pid)
{
    showError(boxes, parent,
              text(QT_TRANSLATE_NOOP("Messages", "COMﾎﾟｰﾄ %1 はバージョンアップ実行中です（プロセス %2）。"))
                  .arg(comPortNumber)
                  .arg(pid));
}

void showUpdateIncomplete(MessageBoxes& boxes, QWidget* parent)
{
    showError(boxes, parent,
              text(QT_TRANSLATE_NOOP("Messages", "Ravonelがバージョンアップ未完状態のため、\r"
                                                 "バージョンアップ以外の機能を実行することができません。")));
}

} // namespace ravonel::shell
