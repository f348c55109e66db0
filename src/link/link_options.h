#pragma once
#include "link/port_map.h"
#include <QCommandLineParser>

namespace ravonel::link {

// The options of the serial link that ravonel-setup and ravonelctl share:
// --com N=PATH (any number) and --trace FILE.
class LinkOptions {
public:
    QList<QCommandLineOption> options() const { return {com_, trace_}; }
    // After parsing: the --com overrides into map (over the environment's),
    // and the trace file (--trace, else $RAVONEL_TRACE, else empty). False
    // with a reason on a malformed value.
    bool take(const QCommandLineParser& parser, PortMap& map, QString& tracePath, QString& error) const;

private:
    QCommandLineOption com_{QStringLiteral("com"),
                            QStringLiteral("Use PATH as the device of COMN (N from 1 to 9); without it "
                                           "$RAVONEL_COM<N>, else the device chosen for COMN in the port choice "
                                           "window (remembered in ~/.config/ravonel/ravonel-setup.conf), else "
                                           "/dev/ttyS<N-1>; a relative PATH is taken in the current directory."),
                            QStringLiteral("N=PATH")};
    QCommandLineOption trace_{QStringLiteral("trace"),
                              QStringLiteral("Append a trace of the serial traffic to FILE (also $RAVONEL_TRACE): "
                                             "attach it to a problem report. A FILE that cannot be opened is "
                                             "refused (exit 2, nothing sent)."),
                              QStringLiteral("FILE")};
};

} // namespace ravonel::link
