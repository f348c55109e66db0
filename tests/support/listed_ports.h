#pragma once
#include "link/serial_port_catalogue.h"

namespace ravonel::test {

// The serial devices present, as a test lists them.
class ListedPorts final : public link::SerialPortCatalogue {
public:
    explicit ListedPorts(QList<link::SerialPortEntry> entries = {}) : entries(std::move(entries)) {}
    QList<link::SerialPortEntry> presentPorts() const override { return entries; }

    QList<link::SerialPortEntry> entries;
};

} // namespace ravonel::test
