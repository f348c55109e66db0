/*
 * Carries out the session changes that touch the port, the device state and the edited file
 * together.
 */
#include "link/adapter_session.h"
#include <QFileInfo>

namespace ravonel::link {

void AdapterSession::lost()
{
    serial.closePort();
    connection.deviceState_ = NoAdapter;
}

AdapterSession::ResetOutcome AdapterSession::reset()
{
    if (!connection.sendFactoryReset())
        return ResetOutcome::Refused;
    return connection.handshake() ? ResetOutcome::Identified : ResetOutcome::NotIdentified;
}

void AdapterSession::updateBegan()
{
    connection.deviceState_ = UpdateUnfinished;
}

void AdapterSession::updateEnded()
{
    connection.deviceState_ = AdapterNormal;
}

void AdapterSession::startFileMode(const QString& path)
{
    lost();
    // Made absolute, so that a later change of the working directory does not make it name another
    // file.
    editedFile_ = QFileInfo(path).absoluteFilePath();
    editedFileChanged_ = false;
    settingsMayDiffer_ = false;
}

} // namespace ravonel::link
