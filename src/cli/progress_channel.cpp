/*
 * Turns the events of a firmware transfer into name=value text for another program to read.
 * ProgressChannel writes one line per event, while resultRecord returns the final outcome with one
 * field per line. File paths are percent-encoded, so a space or line end in a name cannot split a
 * record.
 */
#include "cli/progress_channel.h"
#include <QCoreApplication>
#include <QFile>

namespace ravonel::cli {

void ProgressChannel::stageReached(update::TransferStage stage)
{
    output_.write("stage=" + update::stageName(stage) + '\n');
}

void ProgressChannel::blockStarting(int percent, qint64 bytesSent, qint64 total)
{
    output_.write(QByteArrayLiteral("block percent=") + QByteArray::number(percent) + " sent="
                  + QByteArray::number(bytesSent) + " total=" + QByteArray::number(total) + '\n');
}

void ProgressChannel::finished(const update::TransferOutcome& outcome)
{
    output_.write("result=" + update::resultName(outcome.result) + " blocks=" + QByteArray::number(outcome.blocksSent)
                  + " bytes=" + QByteArray::number(outcome.bytesSent) + '\n');
    // finish() follows each closing line, not just the last: lines about kept settings may still
    // be written after this one.
    output_.finish();
}

void ProgressChannel::settingKept(const QByteArray& assignment)
{
    output_.write("kept " + assignment + '\n');
    output_.finish();
}

void ProgressChannel::settingsNotKept(const update::SettingsNotKept& notKept)
{
    // Slashes are left as they are, so "/tmp/a b" becomes "/tmp/a%20b". An empty setting or file
    // leaves its field present with nothing after the equals sign.
    output_.write("unkept step=" + update::stepName(notKept.step) + " setting=" + notKept.setting.toUtf8().toPercentEncoding()
                  + " finish=" + QFile::encodeName(notKept.finishFile).toPercentEncoding("/") + '\n');
    output_.finish();
}

QByteArray resultRecord(const update::TransferOutcome& outcome, const QString& file, const QString& device)
{
    // A line end in a file name becomes %0A, so a reader can split the record at line ends and
    // then at the first equals sign.
    return "result=" + update::resultName(outcome.result) + "\nblocks=" + QByteArray::number(outcome.blocksSent)
        + "\nbytes=" + QByteArray::number(outcome.bytesSent) + "\nfile=" + QFile::encodeName(file).toPercentEncoding("/")
        + "\ndevice=" + QFile::encodeName(device).toPercentEncoding("/")
        + "\npid=" + QByteArray::number(QCoreApplication::applicationPid()) + '\n';
}

} // namespace ravonel::cli
