/*
 * Builds the shared error texts and shows them through the MessageBoxes it is given. Each
 * procedure translates its text in the "Messages" context, fills in numbers, paths or reasons, and
 * hands the result to showError, which sets the common title and style. Lines are joined with CR,
 * which the box turns into line breaks.
 */
#include "shell/message_boxes.h"
#include "shell/port_problem.h"
#include "link/printable_text.h"
#include <QDir>
#include <QCoreApplication>

namespace ravonel::shell {

namespace {
// Looks the text up at run time; QT_TRANSLATE_NOOP at the callers marks the literals for the
// translation tools and leaves them unchanged.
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
void showError(MessageBoxes& boxes, QWidget* parent, const QString& text)
{
    boxes.show(parent, errorTitle(), text, MessageStyle::OkExclamation);
}
} // namespace

void showInputError(MessageBoxes& boxes, QWidget* parent)
{
    showError(boxes, parent, text(QT_TRANSLATE_NOOP("Messages", "入力ｴﾗｰ")));
}

// Without moreLines the join of a single entry adds no CR, so the box shows one line.
void showCommandError(MessageBoxes& boxes, QWidget* parent, const QStringList& moreLines)
{
    const QStringList lines = QStringList{text(QT_TRANSLATE_NOOP("Messages", "ATｺﾏﾝﾄﾞｴﾗｰ"))} + moreLines;
    showError(boxes, parent, lines.join(u'\r'));
}

void showInitError(MessageBoxes& boxes, QWidget* parent)
{
    showError(boxes, parent, text(QT_TRANSLATE_NOOP("Messages", "ﾃﾞｰﾀ初期化ｴﾗｰ")));
}

void showFileReadError(MessageBoxes& boxes, QWidget* parent)
{
    showError(boxes, parent, text(QT_TRANSLATE_NOOP("Messages", "ﾌｧｲﾙﾘｰﾄﾞｴﾗｰ")));
}

// portProblemLines may return nothing, for example for an error without a text of its own; the box
// then has just the line with the COM number.
void showPortOpenError(MessageBoxes& boxes, QWidget* parent, int comPortNumber, const PortProblem& problem)
{
    QStringList lines{text(QT_TRANSLATE_NOOP("Messages", "COMﾎﾟｰﾄ %1 がｵｰﾌﾟﾝできません。")).arg(comPortNumber)};
    lines += portProblemLines(problem);
    showError(boxes, parent, lines.join(u'\r'));
}

// The note's path is filled in last, so a % sequence in a file name is not taken for a placeholder
// by a later arg().
void showUpdateRunning(MessageBoxes& boxes, QWidget* parent, int comPortNumber, qint64 pid, const QString& note)
{
    showError(boxes, parent,
              text(QT_TRANSLATE_NOOP("Messages",
                                     "COMﾎﾟｰﾄ %1 はバージョンアップ実行中です（プロセス %2）。\rバージョンアップ実行中の目印：%3"))
                  .arg(comPortNumber)
                  .arg(pid)
                  .arg(link::printable(QDir::toNativeSeparators(note))));
}

// Both values go into one arg() call, which replaces them in a single pass: a path containing "%2"
// stays as it is instead of receiving the reason.
void showFileNotWritten(MessageBoxes& boxes, QWidget* parent, const QString& path, const QString& reason)
{
    showError(boxes, parent,
              text(QT_TRANSLATE_NOOP("Messages", "ファイル %1 を書き込めませんでした。\r（%2）\r処理は続けます。"))
                  .arg(link::printable(QDir::toNativeSeparators(path)), link::printable(reason)));
}

void showTransferNotStarted(MessageBoxes& boxes, QWidget* parent, const QString& reason)
{
    showError(boxes, parent,
              text(QT_TRANSLATE_NOOP("Messages", "バージョンアップの処理を開始できませんでした。\r（%1）"))
                  .arg(link::printable(reason)));
}

void showUpdateIncomplete(MessageBoxes& boxes, QWidget* parent)
{
    showError(boxes, parent,
              text(QT_TRANSLATE_NOOP("Messages", "Ravonelがバージョンアップ未完状態のため、\r"
                                                 "バージョンアップ以外の機能を実行することができません。")));
}

} // namespace ravonel::shell
