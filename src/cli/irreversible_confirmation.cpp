/*
 * Holds back a command that changes the adapter for good until the user agrees to it.
 * confirmIrreversible settles which port is at stake and builds the question from it,
 * confirmIrreversibleOn turns the typed answer into go ahead or refuse, and askOnTerminal does the
 * reading. irreversibleAsk supplies the wording for a command and, by returning nothing, tells
 * that no question is needed.
 */
#include "cli/irreversible_confirmation.h"
#include "update/firmware_image.h"
#include "cli/json_output.h"
#include "link/printable_text.h"
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace ravonel::cli {

namespace {
// Asks on the controlling terminal; the typed line, lower case and trimmed,
// or nothing when there is no terminal (terminal is then false).
QByteArray askOnTerminal(const QString& question, bool& terminal)
{
    // O_NOCTTY keeps this open from giving the process a new controlling terminal, and O_CLOEXEC
    // keeps the descriptor out of any program started meanwhile.
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    terminal = fd >= 0;
    if (!terminal)
        return {};
    const QByteArray asked = question.toUtf8() + " [y/N] ";
    [[maybe_unused]] const ssize_t written = ::write(fd, asked.constData(), size_t(asked.size()));
    // One line, of which the first few bytes count; end of input ends it.
    QByteArray typed;
    char byte = 0;
    for (;;) {
        const ssize_t count = ::read(fd, &byte, 1);
        // A signal that only interrupts the read is no answer, so the read is tried again.
        if (count < 0 && errno == EINTR)
            continue;
        // End of input and a read error end the line as Enter does; with nothing typed the result
        // is empty, which the caller takes as a no.
        if (count <= 0 || byte == '\n')
            break;
        // Bytes past the sixteenth are still read but dropped: the loop must reach the line end,
        // and a long line must not grow the array.
        if (typed.size() < 16)
            typed += byte;
    }
    ::close(fd);
    return typed.trimmed().toLower();
}
} // namespace

bool confirmIrreversible(const CliOptions& options, LinkStack& stack, const Question& question, const char* action)
{
    // With --yes the port is not chosen here; openSession and probe of LinkStack choose it
    // themselves.
    if (options.assumeYes)
        return true;
    // The question names the port, so it must be chosen before port() and devicePath() are read.
    stack.choosePort();
    const QString port =
        QStringLiteral("COM%1 (%2)").arg(stack.session.port()).arg(link::printable(stack.session.devicePath()));
    return confirmIrreversibleOn(options, question(port), action);
}

bool confirmIrreversibleOn(const CliOptions& options, const QString& question, const char* action)
{
    if (options.assumeYes)
        return true;
    bool terminal = false;
    const QByteArray given = askOnTerminal(question, terminal);
    if (!terminal) {
        sayError(QStringLiteral("%1 cannot be undone and asks first on a terminal; give --yes (or -y) to go ahead "
                                "without asking; nothing was sent")
                     .arg(QLatin1String(action)));
        return false;
    }
    // The answer arrives trimmed and in lower case, so " Y" and "YES" count too. An empty line,
    // the N of the prompt, falls through to the refusal.
    if (given == "y" || given == "yes")
        return true;
    sayError(QStringLiteral("%1 cancelled; nothing was sent").arg(QLatin1String(action)));
    return false;
}

std::optional<IrreversibleAsk> irreversibleAsk(const CliOptions& options, const QString& ports)
{
    if (options.command == QLatin1String("reset"))
        return IrreversibleAsk{QStringLiteral("reset %1 to its factory settings?\n"
                                              "(Kept: speed dials, i-Number phone numbers, own numbers and\n"
                                              "subaddresses, the subscriber number, call forwarding numbers and\n"
                                              "subaddresses, and the communication log.)")
                                   .arg(ports),
                               "reset"};
    if (options.command == QLatin1String("update")) {
        // value(0) gives an empty string when no file was named, where indexing would fail. The
        // absolute path shows which file is meant whatever the working directory.
        const QString path = QFileInfo(options.rest.value(0)).absoluteFilePath();
        const update::FirmwareImage image = update::loadFirmwareImage(path);
        // An image that does not load is still asked about, with its size on disk and no checksum;
        // it is not refused here.
        if (!image.ok())
            return IrreversibleAsk{QStringLiteral("update %1 with %2 (%3 bytes)?")
                                       .arg(ports, link::printable(path))
                                       .arg(QFileInfo(path).size()),
                                   "update"};
        return IrreversibleAsk{QStringLiteral("update %1 with %2 (%3 bytes, sha256 %4)?")
                                   .arg(ports, link::printable(path))
                                   .arg(image.bytes.size())
                                   .arg(QString::fromLatin1(image.sha256)),
                               "update"};
    }
    if (options.command == QLatin1String("charges") && options.clear)
        return IrreversibleAsk{
            QStringLiteral("clear the totals to date of TEL1, TEL2 and the data port on %1?").arg(ports),
            "charges --clear"};
    if (options.command == QLatin1String("log") && options.clear)
        return IrreversibleAsk{QStringLiteral("clear the communication log on %1?").arg(ports), "log --clear"};
    return std::nullopt;
}

} // namespace ravonel::cli
