// ravonelctl history: the updates and resets either program made.
#include "cli/standard_output.h"
#include "cli/commands.h"
#include "cli/json_output.h"
#include "link/history_file.h"
#include "link/printable_text.h"
#include <QJsonArray>
#include <cstdio>

namespace ravonel::cli {

namespace {
// "2027-01-04T16:40:00Z update COM1 /dev/ttyUSB0 succeeded file=... romBefore=... romAfter=..."
QByteArray textLine(const QJsonObject& entry)
{
    QStringList words;
    // These five go by position, without a name, so a missing key still adds a word. toVariant()
    // turns numbers into text too: 3 gives "3", where QJsonValue::toString() would give an empty
    // string.
    for (const char* key : {"time", "what", "com", "device", "outcome"})
        words << link::printable(entry.value(QLatin1String(key)).toVariant().toString());
    // These carry their names, so one that is missing or empty can be left out without shifting
    // the meaning of the others.
    for (const char* key : {"file", "sha256", "romBefore", "romAfter", "backup"}) {
        const QJsonValue value = entry.value(QLatin1String(key));
        if (!value.isUndefined() && !value.toVariant().toString().isEmpty())
            words << QLatin1String(key) + u'=' + link::printable(value.toVariant().toString());
    }
    // Only the number of settings is printed: an object with two keys gives settingsWrittenBack=2.
    // The JSON output keeps the whole object.
    const QJsonObject written = entry.value(QLatin1String("settingsWrittenBack")).toObject();
    if (!written.isEmpty())
        words << QStringLiteral("settingsWrittenBack=%1").arg(written.size());
    return words.join(u' ').toUtf8() + '\n';
}
} // namespace

int runHistory(const CliOptions& options)
{
    QString error;
    const QList<QJsonObject> entries = link::readHistory(&error);
    // An error does not end the command: the entries that were read are still printed, and the
    // exit code becomes 1.
    if (!error.isEmpty())
        std::fprintf(stderr, "ravonelctl: %s\n", qPrintable(link::printable(error)));
    if (options.json) {
        QJsonArray list;
        for (const QJsonObject& entry : entries)
            list.append(entry);
        const bool written = writeJson({{QStringLiteral("history"), link::historyPath()},
                                        {QStringLiteral("entries"), list}});
        return written && error.isEmpty() ? 0 : 1;
    }
    QByteArray text;
    for (const QJsonObject& entry : entries)
        text += textLine(entry);
    return writeOut(text) && error.isEmpty() ? 0 : 1;
}

} // namespace ravonel::cli
