#pragma once
#include <QString>
#include <optional>

namespace ravonel::link {

// Who may open a device file: its owner, group and mode, and whether the
// user is in its group.
struct DeviceAccess {
    QString owner;
    QString group;
    unsigned mode = 0; // the permission bits
    bool userInGroup = false;
    // Joining the group would let the user open it (the group may read and write).
    bool groupGrantsAccess() const { return (mode & 060) == 060; }
};

std::optional<DeviceAccess> deviceAccess(const QString& path);

} // namespace ravonel::link
