#include "cli/update_report.h"
#include "cli/json_output.h"
#include "link/nonblocking_output.h"
#include <cstdio>
#include <unistd.h>

namespace ravonel::cli {

namespace {
// Standard error may be a reader that stalled: a message never waits for it.
void say(const QString& text)
{
    std::fflush(stderr);
    link::NonBlockingOutput output(STDERR_FILENO);
    output.write("ravonelctl: " + text.toLocal8Bit() + '\n');
    output.finish();
}
} // namespace

void UpdateReport::warn(const QString& text)
{
    say(QStringLiteral("warning: ") + text);
    warnings_.append(text);
    fields_.insert(QStringLiteral("warnings"), warnings_);
}

int UpdateReport::fail(int exitCode, const QString& outcome, const QString& text)
{
    say(text);
    fields_.insert(QStringLiteral("outcome"), outcome);
    fields_.insert(QStringLiteral("error"), text);
    return exitCode;
}

int UpdateReport::lineFd() const
{
    return json_ ? STDERR_FILENO : STDOUT_FILENO;
}

void UpdateReport::line(const QByteArray& text) const
{
    std::fflush(stdout);
    link::NonBlockingOutput output(lineFd());
    output.write(text + '\n');
    output.finish();
}

int UpdateReport::finish(int exitCode)
{
    if (!json_)
        return exitCode;
    QJsonObject document = fields_;
    document.insert(QStringLiteral("command"), QStringLiteral("update"));
    document.insert(QStringLiteral("exitCode"), exitCode);
    if (!writeJson(document) && exitCode == 0)
        return 1;
    return exitCode;
}

} // namespace ravonel::cli
