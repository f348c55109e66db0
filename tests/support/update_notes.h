#pragma once
#include <QString>

namespace ravonel::test {

// Writes device's running-update note below stateHome (the XDG_STATE_HOME
// a program under test is given) as an update with process pid writes it;
// startTime 0 takes pid's real one. With lockFolder, also the port's lock
// file there as QSerialPort writes it for pid. False when a file could not
// be written.
bool writeUpdateNote(const QString& stateHome, const QString& device, qint64 pid, qint64 startTime = 0,
                     const QString& lockFolder = {});

// The note's and the result's paths below stateHome.
QString updateNotePath(const QString& stateHome, const QString& device);
QString updateResultPath(const QString& stateHome, const QString& device);

} // namespace ravonel::test
