/*
 * Starts the emulated adapter with a state file in the application's data directory. If that
 * directory is unknown or cannot be created, the adapter still starts, with no state file set.
 */
#include "app/demo_adapter.h"
#include <QDir>
#include <QStandardPaths>

namespace ravonel::app {

std::unique_ptr<emulator::EmulatedAdapter> startDemoAdapter(QString& error)
{
    // The path contains the organization and application names, so main sets both before it calls
    // this.
    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    emulator::Config config;
    if (!dataDir.isEmpty() && QDir().mkpath(dataDir))
        config.stateFile = QDir(dataDir).filePath(QStringLiteral("demo-adapter.json"));
    auto adapter = std::make_unique<emulator::EmulatedAdapter>(config);
    if (!adapter->start()) {
        error = adapter->errorString();
        return nullptr;
    }
    return adapter;
}

} // namespace ravonel::app
