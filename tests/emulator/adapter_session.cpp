/*
 * Joins an emulated adapter to a client on its pseudo-terminal and builds the replies that tests
 * compare against. The client exists only once the adapter has started, and ask() uses it without
 * checking, so ready() must be true first. ask() compares what the client read with the adapter's
 * own trace, so bytes lost or altered on the line show up in its result.
 */
#include "adapter_session.h"

namespace ravonel::emulator::test {

namespace {
constexpr int kAnswerTimeoutMs = 3000;
} // namespace

AdapterSession::AdapterSession(Config config, int baud) : adapter(std::move(config))
{
    started_ = adapter.start();
    if (started_)
        client = std::make_unique<PtyClient>(adapter.slavePath(), baud);
}

bool AdapterSession::ready() const
{
    return started_ && client && client->isOpen();
}

QByteArray AdapterSession::ask(const QByteArray& line)
{
    // Both marks are taken before writing; taken later, a quick answer could already be counted,
    // and the wait for before + 1 would time out.
    const qsizetype mark = adapter.trace().size();
    const int before = adapter.commandsHandled();
    if (!client->write(line + '\r'))
        return "<write failed>";
    if (!adapter.waitForCommands(before + 1, kAnswerTimeoutMs))
        return "<no answer to " + line + ">";
    const QByteArray sent = adapter.sentBytes(mark);
    const QByteArray received = client->readCount(sent.size(), kAnswerTimeoutMs);
    if (received != sent)
        return "<read " + received.toPercentEncoding() + " but the adapter sent " + sent.toPercentEncoding() + ">";
    return received;
}

Config echolessConfig(const QByteArray& romText)
{
    Config config;
    config.echo = false;
    config.romText = romText;
    return config;
}

QByteArray framedReply(const Framing& framing, const QByteArray& line, const QByteArray& body, FinalResult final)
{
    // With echo and word codes, "AT" with an empty body and Ok gives "AT\r\r\nOK\r\n"; without
    // echo and with digit codes it is just "0\r".
    QByteArray reply = framing.echo ? line + '\r' : QByteArray();
    reply += body;
    const bool word = framing.codes == CodeMode::Word;
    switch (final) {
    case FinalResult::Ok: reply += word ? "\r\nOK\r\n" : "0\r"; break;
    case FinalResult::Error: reply += word ? "\r\nERROR\r\n" : "4\r"; break;
    case FinalResult::None: break;
    }
    return reply;
}

} // namespace ravonel::emulator::test
