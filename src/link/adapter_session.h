#pragma once
#include "link/connection.h"

namespace ravonel::link {

// The adapter's session, the one owner of its state, for the desktop
// program and ravonelctl alike: the port and its device, what the
// identification found (the device state, the reply framing), whether the
// program's copy of the settings may differ from the adapter, and the file
// edited instead of an adapter. The state changes only through the
// operations below and the connection's identification; serial, exchange
// and connection do the talking.
class AdapterSession {
public:
    AdapterSession(PortDevice& device, Clock& clock, EventPump& pump, PortMap map)
        : serial(device, clock, pump, std::move(map)), exchange(serial), connection(exchange)
    {
    }
    AdapterSession(const AdapterSession&) = delete;
    AdapterSession& operator=(const AdapterSession&) = delete;

    SerialLink serial;
    AtExchange exchange;
    Connection connection;

    int port() const { return connection.port(); }
    // The device of the port, as the port map gives it.
    QString devicePath() const { return serial.portMap().pathFor(port()); }
    DeviceState deviceState() const { return connection.deviceState(); }
    const ReplyFraming& framing() const { return exchange.framing(); }
    // A write failed: the copy may hold a value the adapter refused until
    // it is read anew.
    bool settingsMayDiffer() const { return settingsMayDiffer_; }
    // Editing a settings file with no adapter: the file (absolute); empty
    // while an adapter is attached.
    const QString& editedFile() const { return editedFile_; }
    bool editingFile() const { return !editedFile_.isEmpty(); }
    bool editedFileChanged() const { return editedFileChanged_; }

    // The port from now on (--port, "COMPORT.DAT", the port choice).
    void choosePort(int number) { connection.choosePort(number); }
    void loadPortChoice() { connection.loadPortChoice(); }
    // Opens the port and identifies the adapter at each speed in turn
    // (Connection::probeAdapter).
    ProbeOutcome openWithProbe() { return connection.probeAdapter(); }
    // The line to the adapter is gone, or the user gave up looking for it:
    // the port closes and there is no adapter until the next probe.
    void lost();
    // "AT&F", then the adapter identified anew (its framing may change).
    enum class ResetOutcome { Refused, NotIdentified, Identified };
    ResetOutcome reset();
    // The firmware transfer sent its first block: the adapter holds no
    // usable firmware until the transfer ends.
    void updateBegan();
    // The adapter answered the end of the transfer with success.
    void updateEnded();
    // The copy's write failed / the copy was read anew from the adapter.
    void markSettingsMayDiffer() { settingsMayDiffer_ = true; }
    void markSettingsRead() { settingsMayDiffer_ = false; }
    // Leaves the adapter (the port closes) and edits the file at path.
    void startFileMode(const QString& path);
    // Edits no file any more; the adapter is looked for again (openWithProbe).
    void leaveFileMode()
    {
        editedFile_.clear();
        editedFileChanged_ = false;
    }
    void markFileChanged() { editedFileChanged_ = true; }
    void markFileSaved() { editedFileChanged_ = false; }

private:
    bool settingsMayDiffer_ = false;
    QString editedFile_;
    bool editedFileChanged_ = false;
};

} // namespace ravonel::link
