#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

namespace ravonel::link {

// Maps COMn to a device path: /dev/ttyS<n-1> unless overridden by
// RAVONEL_COM<n> in the environment or by --com N=PATH (which wins).
class PortMap {
public:
    static PortMap fromEnvironment();

    // Takes "N=PATH" with N from 1 to 9; false with a reason otherwise.
    bool addOverride(const QString& assignment, QString* error = nullptr);
    // A relative path is taken in the working directory and kept absolute.
    void setPath(int number, const QString& path);
    // The path for port number 1 to 9; empty for any other number.
    QString pathFor(int number) const;

private:
    QMap<int, QString> overrides_;
};

// Takes every "--com N=PATH" and "--com=N=PATH" out of args and into map.
// False with a reason on a malformed one.
bool takeComOptions(QStringList& args, PortMap& map, QString* error);

} // namespace ravonel::link
