// The desktop program's window process, reduced to the transfer window:
//   transfer_window_host DEVICE FILE RAVONELCTL
// runs the transfer of FILE to the adapter on DEVICE (COM1) and prints the
// outcome's name, then each message box it showed ("message=", lines
// joined by "|"). tst_transfer_process kills it, or its transfer, half-way.
#include "recording_messages.h"
#include "link/qt_serial_device.h"
#include "shell/app_context.h"
#include "update/transfer_window.h"
#include <QApplication>
#include <cstdio>

using namespace ravonel;

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 4)
        return 2;
    link::QtSerialDevice device;
    link::SystemClock clock;
    link::QtEventPump pump;
    test::RecordingMessageBoxes messages;
    test::RecordingHelp help;
    link::PortMap map;
    map.setPath(1, args[1]);
    shell::AppContext context(device, clock, pump, map, messages, help);
    context.choosePort(1);
    context.transferProgram = args[3];
    update::TransferWindow window(context, nullptr);
    const update::TransferOutcome outcome = window.runTransfer(args[2]);
    std::printf("%s\n", update::resultName(outcome.result).constData());
    for (QString text : messages.texts())
        std::printf("message=%s\n", text.replace(u'\r', u'|').toUtf8().constData());
    return outcome.succeeded() ? 0 : 1;
}
