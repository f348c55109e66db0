#pragma once
#include "link/port_map.h"
#include "link/serial_port_catalogue.h"
#include <QDialog>
#include <QMap>

class QButtonGroup;
class QComboBox;
class QLabel;
class QVBoxLayout;

namespace ravonel::shell {

class HelpViewer;

// What the port choice shows of the devices: the path each COM number leads
// to now and the serial devices present.
struct PortDevices {
    QStringList comPaths; // COM1 to COM9
    QList<link::SerialPortEntry> present;
};

PortDevices portDevices(const link::PortMap& map, const link::SerialPortCatalogue& catalogue);

// The port choice: nine option buttons COM1 to COM9, "ＯＫ" and "ｷｬﾝｾﾙ",
// and below them the device of the selected COM number: a list of the
// serial devices present in which a path can also be typed. The close box
// changes nothing.
class PortChoiceWindow final : public QDialog {
    Q_OBJECT
public:
    // F1 opens the troubleshooting help when a help viewer is given.
    explicit PortChoiceWindow(int failedPort, HelpViewer* help = nullptr, PortDevices devices = {});
    // Shows the window modally; gives the chosen port, 0 for "ｷｬﾝｾﾙ", or
    // failedPort when the window was closed by its close box.
    int ask();
    // After "ＯＫ": the COM numbers given another device, with its path.
    QMap<int, QString> changedDevices() const { return changed_; }
    QButtonGroup* options() const { return options_; }
    QComboBox* deviceList() const { return deviceList_; }
protected:
    void showEvent(QShowEvent* event) override;
private:
    void addDeviceList(QVBoxLayout* layout, const QList<link::SerialPortEntry>& present);
    void selectPort(int index);
    QString pathInList() const;
    void describeButton(int index);

    QButtonGroup* options_;
    QComboBox* deviceList_ = nullptr;
    QStringList originalPaths_;
    QStringList paths_;
    QMap<int, QString> changed_;
    int selected_ = -1;
    int failedPort_;
    int chosen_;
};

} // namespace ravonel::shell
