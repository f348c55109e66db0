#include "shell/message_boxes.h"

namespace ravonel::shell {

QString errorTitle()
{
    return QStringLiteral("ｴﾗｰﾒｯｾｰｼﾞ");
}

namespace {
void showError(MessageBoxes& boxes, QWidget* parent, const QString& text)
{
    boxes.show(parent, errorTitle(), text, MessageStyle::OkExclamation);
}
} // namespace

void ShowInputError(MessageBoxes& boxes, QWidget* parent)
{
    showError(boxes, parent, QStringLiteral("入力ｴﾗｰ"));
}

void ShowCommandError(MessageBoxes& boxes, QWidget* parent)
{
    showError(boxes, parent, QStringLiteral("ATｺﾏﾝﾄﾞｴﾗｰ"));
}

void ShowInitError(MessageBoxes& boxes, QWidget* parent)
{
    showError(boxes, parent, QStringLiteral("ﾃﾞｰﾀ初期化ｴﾗｰ"));
}

void ShowFileReadError(MessageBoxes& boxes, QWidget* parent)
{
    showError(boxes, parent, QStringLiteral("ﾌｧｲﾙﾘｰﾄﾞｴﾗｰ"));
}

void ShowPortOpenError(MessageBoxes& boxes, QWidget* parent, int comPortNumber)
{
    showError(boxes, parent,
              QStringLiteral("COMﾎﾟｰﾄ ") + QString::number(comPortNumber) + QStringLiteral(" がｵｰﾌﾟﾝできません。"));
}

void ShowUpdateIncomplete(MessageBoxes& boxes, QWidget* parent)
{
    showError(boxes, parent,
              QStringLiteral("Ravonelがバージョンアップ未完状態のため、\r"
                             "バージョンアップ以外の機能を実行することができません。"));
}

} // namespace ravonel::shell
