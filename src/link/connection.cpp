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
    port_ = first && *first >= '1' && *first <= '9' ? *first - '0' : 1;
}

bool Connection::savePortChoice()
{
    return writeRegularFile(QDir(portChoiceDir).filePath(portChoiceFileName()),
                            QByteArray::number(port_) + "\r\n");
}

bool Connection::handshake()
{
    // "ATI3" is judged as a word code, and the echo as it was, until the
    // reply tells otherwise.
    ReplyFraming framing{.echo = exchange_.framing().echo, .wordCodes = true};
    exchange_.setFraming(framing);
    link_.purgeReceive();
    if (!link_.writeChars(identifyLine)) {
        deviceState_ = NoAdapter;
        return false;
    }

    QString reply;
    QChar ch;
    while (reply.size() < longestReply && link_.readByte(ch, handshakeSilenceSeconds))
        reply.append(ch);
    if (reply.size() == longestReply)
        return false; // talk without a pause is no adapter's identification

    if (reply.size() >= identifyLine.size()) {
        framing.echo = reply.startsWith(identifyLine);
        exchange_.setFraming(framing);
    }

    const qsizetype start = versionOffsetWithoutEcho + (framing.echo ? identifyLine.size() : 0);
    if (QStringView(reply).mid(start).left(unfinishedUpdateRom.size()) == unfinishedUpdateRom) {
        deviceState_ = UpdateUnfinished;
        return true;
    }
    if (QStringView(reply).mid(start).left(romPrefix.size()) != romPrefix)
        return false;
    deviceState_ = AdapterNormal;

    if (ch != CR && ch != LF)
        return false;
    if (reply.endsWith(QLatin1StringView("\r\nOK\r\n")))
        return true;
    if (reply.endsWith(QLatin1StringView("\r\n0\r"))) {
        exchange_.setFraming({.echo = framing.echo, .wordCodes = false});
        return true;
    }
    return false;
}

bool Connection::sendFactoryReset()
{
    exchange_.setFraming({.echo = exchange_.framing().echo, .wordCodes = true});
    return exchange_.sendCommand(cmd::restoreFactorySettings());
}

ProbeOutcome Connection::probeAdapter()
{
    deviceState_ = AdapterNormal;
    if (!link_.openPort(port_))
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
