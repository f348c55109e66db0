// The desktop program's window process, reduced to the transfer window:
//   transfer_window_host DEVICE FILE RAVONELCTL
// runs the transfer of FILE to the adapter on DEVICE (COM1) and prints the
// outcome's name, then each message box it showed ("message=", lines
// joined by "|"). tst_transfer_process kills it, or its transfer, half-way.
#include "recording_messages.h"
#include "link/qt_serial_device.h"
#include "link/adapter_session.h"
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
    link::PortMap map;
    map.setPath(1, args[1]);
    link::AdapterSession session(device, clock, pump, map);
    session.choosePort(1);
    update::TransferWindow window(session, messages, {args[3], QString()}, nullptr);
    const update::TransferOutcome outcome = window.runTransfer(args[2]);
    std::printf("%s\n", update::resultName(outcome.result).constData());
    for (QString text : messages.texts())
        std::printf("message=%s\n", text.replace(u'\r', u'|').toUtf8().constData());
    return outcome.succeeded() ? 0 : 1;
}
