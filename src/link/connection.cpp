#include "link/connection.h"
#include "link/commands.h"
#include "link/final_codes.h"
#include "link/port_choice_file.h"
#include <QDir>

namespace ravonel::link {

namespace {
constexpr int handshakeSilenceSeconds = 2;
constexpr int triesPerRate = 3;
const QString identifyLine = QStringLiteral("ATI3\r");
const QLatin1StringView romPrefix("ROM Version V");
const QLatin1StringView unfinishedUpdateRom("ROM Version V0.00");
// The version text stands after the echo, CR LF and "ATI3 = " (1-based 10).
constexpr int versionOffsetWithoutEcho = 9;
} // namespace

QString portChoiceFileName()
{
    return QStringLiteral("COMPORT.DAT");
}

void Connection::loadPortChoice()
{
    const std::optional<char> first = readFirstByte(QDir(portChoiceDir).filePath(portChoiceFileName()));
    comPortNumber = first && *first >= '1' && *first <= '9' ? *first - '0' : 1;
}

bool Connection::savePortChoice()
{
    return writeRegularFile(QDir(portChoiceDir).filePath(portChoiceFileName()),
                            QByteArray::number(comPortNumber) + "\r\n");
}

bool Connection::handshake()
{
    exchange_.verboseEnabled = true;
    link_.purgeReceive();
    if (!link_.writeChars(identifyLine)) {
        deviceState = NoAdapter;
        return false;
    }

    QString reply;
    QChar ch;
    while (reply.size() < longestReply && link_.readByte(ch, handshakeSilenceSeconds))
        reply.append(ch);
    if (reply.size() == longestReply)
        return false; // talk without a pause is no adapter's identification

    if (reply.size() >= identifyLine.size())
        exchange_.echoEnabled = reply.startsWith(identifyLine);

    const qsizetype start = versionOffsetWithoutEcho + (exchange_.echoEnabled ? identifyLine.size() : 0);
    if (QStringView(reply).mid(start).left(unfinishedUpdateRom.size()) == unfinishedUpdateRom) {
        deviceState = UpdateUnfinished;
        return true;
    }
    if (QStringView(reply).mid(start).left(romPrefix.size()) != romPrefix)
        return false;
    deviceState = AdapterNormal;

    if (ch != CR && ch != LF)
        return false;
    if (reply.endsWith(QLatin1StringView("\r\nOK\r\n")))
        return true;
    if (reply.endsWith(QLatin1StringView("\r\n0\r"))) {
        exchange_.verboseEnabled = false;
        return true;
    }
    return false;
}

bool Connection::sendFactoryReset()
{
    exchange_.verboseEnabled = true;
    return exchange_.sendCommand(cmd::restoreFactorySettings());
}

ProbeOutcome Connection::probeAdapter()
{
    if (!link_.openPort(comPortNumber))
        return ProbeOutcome::Unusable;
    if (!link_.configurePort()) {
        link_.closePort();
        return ProbeOutcome::Unusable;
    }
    for (const int rate : baudRates) {
        if (!link_.setBaudRate(rate))
            continue;
        for (int attempt = 0; attempt < triesPerRate; ++attempt) {
            if (probeProgress)
                probeProgress({rate, attempt + 1, triesPerRate});
            link_.eventPump().processPendingEvents();
            if (handshake())
                return ProbeOutcome::Answered;
        }
    }
    link_.noteModemLines(); // they may tell why nothing answered
    link_.closePort();
    return ProbeOutcome::NoAnswer;
}

} // namespace ravonel::link
