#pragma once
#include "shell/port_problem.h"
#include <QString>
#include <QStringList>

class QWidget;

namespace ravonel::shell {

// The message box styles the program uses.
enum class MessageStyle {
    Ok = 0,                      // an OK button, no icon
    OkExclamation = 48,          // OK with the exclamation icon
    OkCancelExclamation = 49,    // OK and Cancel with the exclamation icon
    YesNoCancelExclamation = 51, // Yes, No and Cancel with the exclamation icon
};

enum class MessageAnswer { Ok, Cancel, Yes, No };

// Every message box of the program goes through here, so that tests can see
// and answer them. Lines in text are separated by CR, as the texts are given.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Modal; returns the button chosen (Cancel when closed without a choice
    // where the style has Cancel, else the only button there is).
    virtual MessageAnswer show(QWidget* parent, const QString& title, const QString& text, MessageStyle style) = 0;
};

// The message procedures shared by several screens; each shows one modal box
// titled "ｴﾗｰﾒｯｾｰｼﾞ" with an OK button and the exclamation icon.
void showInputError(MessageBoxes& boxes, QWidget* parent);
// moreLines follow the first (what the modem lines said, lineHintLines).
void showCommandError(MessageBoxes& boxes, QWidget* parent, const QStringList& moreLines = {});
void showInitError(MessageBoxes& boxes, QWidget* parent);
void showFileReadError(MessageBoxes& boxes, QWidget* parent);
// Below the first line the box names the device and why it could not be
// used (portProblemLines): no such device, permission denied, the program
// that holds it, a lock left by one that no longer runs and how to remove
// it, or no answer with what the line said.
void showPortOpenError(MessageBoxes& boxes, QWidget* parent, int comPortNumber, const PortProblem& problem = {});
void showUpdateIncomplete(MessageBoxes& boxes, QWidget* parent);
// The port is owned by a firmware update running in process pid, which
// noted itself in the file note.
void showUpdateRunning(MessageBoxes& boxes, QWidget* parent, int comPortNumber, qint64 pid, const QString& note);
// One of the program's own files (a record, a log) could not be written:
// its path and the reason; the action goes on.
void showFileNotWritten(MessageBoxes& boxes, QWidget* parent, const QString& path, const QString& reason);
// The transfer process could not be started; the adapter was not asked.
void showTransferNotStarted(MessageBoxes& boxes, QWidget* parent, const QString& reason);

QString errorTitle();

} // namespace ravonel::shell
