// ravonelctl diff FILE: which registers a file that "ravonelctl read"
// printed would change on the adapter.
#include "cli/standard_output.h"
#include "cli/commands.h"
#include "cli/json_output.h"
#include "cli/settings_input.h"
#include "settings/settings_listing.h"
#include "settings_file_menu/settings_windows.h"
#include <QJsonArray>

namespace ravonel::cli {

namespace {
// As diff(1): 0 the same, 1 different, 2 trouble (a bad file, a bad
// command line, an adapter that could not be read).
constexpr int exitEqual = 0;
constexpr int exitDiffer = 1;
constexpr int exitTrouble = 2;

QByteArray listing(const QList<settings::FileEntry>& differing, const settings::DeviceSettings& adapter)
{
    QString text;
    for (const settings::FileEntry& entry : differing)
        text += QStringLiteral("%1 file=%2 adapter=%3\n")
                    .arg(settings::registerName(entry.key), settings::listedValue(entry.value),
                         settings::listedValue(settings::entryValue(adapter, entry.key)));
    // Values go out byte for byte, as "read" prints them.
    return text.toLatin1();
}

QJsonObject document(const QList<settings::FileEntry>& differing, const FileAgainstAdapter& input)
{
    QJsonArray differences;
    for (const settings::FileEntry& entry : differing)
        differences.append(QJsonObject{
            {QStringLiteral("register"), settings::registerName(entry.key)},
            {QStringLiteral("line"), entry.line},
            {QStringLiteral("file"), jsonOfValue(entry.value)},
            {QStringLiteral("adapter"), jsonOfValue(settings::entryValue(input.adapter, entry.key))},
            {QStringLiteral("place"), settings_file_menu::describePlace(entry.key)},
        });
    return {{QStringLiteral("differences"), differences},
            {QStringLiteral("unchanged"), input.plan.writes.size() - differing.size()}};
}
} // namespace

int runDiff(const CliOptions& options)
{
    LinkStack stack(options);
    FileAgainstAdapter input;
    if (const int exitCode = checkFileAgainstAdapter(options, stack, AdapterRead::Everything, exitTrouble, input))
        return exitCode;
    const QList<settings::FileEntry> differing = settings::differingEntries(input.plan.writes, input.adapter);
    const bool written = options.json ? writeJson(document(differing, input)) : writeOut(listing(differing, input.adapter));
    if (!written)
        return exitTrouble;
    return differing.isEmpty() ? exitEqual : exitDiffer;
}

} // namespace ravonel::cli
