#pragma once
#include "link/port_map.h"
#include <QCommandLineParser>

namespace ravonel::link {

// The options of the serial link that ravonel-setup and ravonelctl share:
// --com N=PATH (any number) and --trace FILE.
class LinkOptions {
public:
    void addTo(QCommandLineParser& parser) const;
    // After parsing: the --com overrides into map (over the environment's),
    // and the trace file (--trace, else $RAVONEL_TRACE, else empty). False
    // with a reason on a malformed value.
    bool take(const QCommandLineParser& parser, PortMap& map, QString& tracePath, QString& error) const;

private:
    QCommandLineOption com_{QStringLiteral("com"), QStringLiteral("Use PATH as the device of COMN."),
                            QStringLiteral("N=PATH")};
    QCommandLineOption trace_{QStringLiteral("trace"), QStringLiteral("Append a trace of the serial traffic to FILE."),
                              QStringLiteral("FILE")};
};

} // namespace ravonel::link
