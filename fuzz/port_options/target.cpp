// The two ways a user names a port: the port choice file, and --com N=PATH
// (and the rest of ravonelctl's command line).
#include "cli/cli_options.h"
#include "fuzz_port.h"
#include "fuzz_support.h"
#include "link/connection.h"
#include "link/port_map.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace ravonel;

namespace {
void portChoiceFile(const QByteArray& content)
{
    // One directory serves every input of the process. Truncate below clears what an earlier input
    // wrote or savePortChoice left there.
    static QTemporaryDir dir;
    const QString path = dir.filePath(link::portChoiceFileName());
    {
        // The inner block closes the file, so its bytes are flushed before loadPortChoice reads
        // the same path.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
            return;
    }
    // The connection is never used to talk here; it only needs an exchange.
    fuzz::FuzzLink fuzzLink;
    link::Connection connection(fuzzLink.exchange);
    connection.portChoiceDir = dir.path();

    connection.loadPortChoice();
    const char first = content.isEmpty() ? 0 : content[0];
    // Only the first byte decides: "7abc" gives port 7, while "0", "x" and an empty file give 1.
    FUZZ_CHECK(connection.port() == (first >= '1' && first <= '9' ? first - '0' : 1));
    // What is saved is read back.
    FUZZ_CHECK(connection.savePortChoice());
    const int saved = connection.port();
    // Port 0 is outside the 1 to 9 a file can give, so the match below must come from the saved
    // file.
    connection.choosePort(0);
    connection.loadPortChoice();
    FUZZ_CHECK(connection.port() == saved);
}

void commandLine(const QByteArray& bytes)
{
    QStringList args;
    // A zero byte ends an argument, so one can hold spaces or line breaks; two in a row give an
    // empty argument.
    for (const QByteArray& arg : bytes.split('\0'))
        args.append(QString::fromUtf8(arg));

    // takeComOptions removes what it consumes, so it works on a copy and parseCliOptions below
    // still gets the full list.
    QStringList rest = args;
    link::PortMap map;
    QString error;
    if (link::takeComOptions(rest, map, &error)) {
        FUZZ_CHECK(error.isEmpty());
        for (const QString& arg : rest)
            FUZZ_CHECK(arg != QLatin1String("--com") && !arg.startsWith(QLatin1String("--com=")));
        for (int n = 1; n <= 9; ++n)
            FUZZ_CHECK(QDir::isAbsolutePath(map.pathFor(n)));
    } else {
        FUZZ_CHECK(!error.isEmpty());
    }
    // Holds after a refused option too: numbers outside 1 to 9 have no path.
    FUZZ_CHECK(map.pathFor(0).isEmpty() && map.pathFor(10).isEmpty());

    cli::CliOptions options;
    QString cliError;
    switch (cli::parseCliOptions(args, options, cliError)) {
    case command_line::Outcome::Run:
        FUZZ_CHECK(!options.command.isEmpty() && !options.command.startsWith(QLatin1String("--")));
        FUZZ_CHECK(options.port >= 0 && options.port <= 9);
        break;
    case command_line::Outcome::UsageError: FUZZ_CHECK(!cliError.isEmpty()); break;
    case command_line::Outcome::Help:
    case command_line::Outcome::Version: FUZZ_CHECK(cliError.isEmpty()); break;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::InputReader in(data, size);
    // The lowest bit of the first byte picks the parser; an empty input reads as 0 and tests an
    // empty port choice file.
    if (in.byte() & 1)
        commandLine(in.rest());
    else
        portChoiceFile(in.rest());
    return 0;
}
