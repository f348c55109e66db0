/*
 * Simulates a serial line without real waiting. Written bytes are cut into lines at each CR, a
 * finished line's scripted reply goes through feed() into a queue of timed arrivals, and
 * readByte() takes from its front, moving the clock up to the byte it delivers. Output is tracked
 * as the moment its queue runs empty, and bytes leaving it can trigger further input. Arrivals are
 * stamped in clock_.now, the output queue in clock_.elapsed.
 */
#include "scripted_port.h"
#include <algorithm>
#include <cmath>

namespace ravonel::test {

void ScriptedPort::feed(const QByteArray& bytes, double afterSeconds)
{
    double at = clock_.now + afterSeconds;
    // Never earlier than the last queued byte, so incoming_ stays sorted by time and its front is
    // the next arrival. With a last byte due at 10.8, a feed meant for 10.5 starts at 10.8.
    if (!incoming_.empty() && incoming_.back().at > at)
        at = incoming_.back().at;
    for (const char b : bytes) {
        incoming_.push_back({at, b});
        at += byteGap;
    }
}

link::PortError ScriptedPort::open(const QString& p)
{
    events << QStringLiteral("open ") + p;
    path = p;
    lastError_ = openError;
    open_ = openError == link::PortError::None;
    return openError;
}

bool ScriptedPort::configure(int, int)
{
    events << QStringLiteral("configure");
    return open_ && !configureFails;
}

bool ScriptedPort::setBaudRate(int rate)
{
    events << QStringLiteral("baud %1").arg(rate);
    rates << rate;
    if (!open_)
        return false;
    if (refusedRates.contains(rate)) {
        lastError_ = link::PortError::SpeedRefused;
        return false;
    }
    lineSpeed_ = rate;
    return true;
}

bool ScriptedPort::setWriteTimeouts(qint64 multiplierMs, qint64 constantMs)
{
    events << QStringLiteral("timeouts %1 %2").arg(multiplierMs).arg(constantMs);
    if (!open_ || timeoutsFail)
        return false;
    writeMultiplier = multiplierMs;
    writeConstant = constantMs;
    return true;
}

bool ScriptedPort::setWriteStallLimit(qint64 stallMs)
{
    events << QStringLiteral("stall limit %1").arg(stallMs);
    if (!open_)
        return false;
    writeStallLimit = stallMs;
    return true;
}

void ScriptedPort::purgeReceive()
{
    events << QStringLiteral("purge");
    ++purges;
    // Bytes stamped later than now are still on their way and survive the purge.
    while (!incoming_.empty() && incoming_.front().at <= clock_.now)
        incoming_.pop_front();
}

bool ScriptedPort::write(const char* data, qint64 size)
{
    const QByteArray bytes(data, size);
    events << QStringLiteral("write ") + QString::fromLatin1(bytes);
    const int call = static_cast<int>(writeCalls.size());
    writeCalls << bytes;
    if (!open_ || call == failWriteAtCall)
        return false;
    if (call == stallWriteAtCall) {
        // In milliseconds: at 100000 a byte plus 2147483647, a 512-byte block has far longer than
        // a stall limit of 60000, so the clock moves 60 s.
        const qint64 bound = writeMultiplier * size + writeConstant;
        clock_.advance((writeStallLimit > 0 ? std::min(writeStallLimit, bound) : bound) / 1000.0);
        return false;
    }
    queueOutput(size);
    for (const char b : bytes) {
        partialLine_.append(b);
        if (b == '\r') {
            // Copied and cleared first, so that a respond callback that writes to the port starts
            // a new line.
            const QByteArray line = partialLine_;
            partialLine_.clear();
            lineComplete(line);
        }
    }
    return true;
}

void ScriptedPort::lineComplete(const QByteArray& line)
{
    lines << line.chopped(1);
    QByteArray reply;
    if (respond)
        reply = respond(line);
    else
        reply = answers_.value(line.chopped(1));
    if (!reply.isEmpty())
        feed(reply, replyLatency);
}

void ScriptedPort::feedWhenSent(qint64 bytesLeft, const QByteArray& bytes)
{
    sentTriggers_.emplace_back(bytesLeft, bytes);
}

// The bytes join the queue behind what is still in it; a trigger whose byte
// is among them fires when that byte leaves.
void ScriptedPort::queueOutput(qint64 size)
{
    const qint64 before = bytesWritten_;
    bytesWritten_ += size;
    if (outputHeld) {
        heldBytes_ += size;
        return;
    }
    // An idle line starts sending now, a busy one after its backlog: at 960 bytes a second, 480
    // bytes written at 10 s leave by 10.5 s, and 480 more written at 10.2 s leave by 11 s.
    const double start = std::max(clock_.elapsed, queueEmptyAt_);
    const double perByte = lineBytesPerSecond > 0 ? 1.0 / lineBytesPerSecond : 0;
    queueEmptyAt_ = start + size * perByte;
    for (auto it = sentTriggers_.begin(); it != sentTriggers_.end();) {
        // Positions count over all writes: with 519 bytes written before, a trigger at 607 fires
        // 88 bytes after start. feed() counts from now, hence the subtraction.
        if (it->first > before && it->first <= bytesWritten_) {
            feed(it->second, start + (it->first - before) * perByte - clock_.elapsed);
            it = sentTriggers_.erase(it);
        } else {
            ++it;
        }
    }
}

qint64 ScriptedPort::queuedBytes() const
{
    if (outputHeld)
        return heldBytes_;
    const double left = queueEmptyAt_ - clock_.elapsed;
    return left <= 0 ? 0 : static_cast<qint64>(std::ceil(left * lineBytesPerSecond));
}

qint64 ScriptedPort::waitForDrain(int waitMs)
{
    ++drainWaits;
    if (!open_)
        return -1;
    const double wait = waitMs / 1000.0;
    if (outputHeld) {
        if (heldBytes_ > 0)
            clock_.advance(wait);
        return heldBytes_;
    }
    const double left = queueEmptyAt_ - clock_.elapsed;
    if (left > 0)
        clock_.advance(std::min(left, wait));
    return queuedBytes();
}

void ScriptedPort::discardOutput()
{
    events << QStringLiteral("discard output");
    ++discards;
    discardedBytes += queuedBytes();
    heldBytes_ = 0;
    queueEmptyAt_ = clock_.elapsed;
}

link::PortDevice::ReadResult ScriptedPort::readByte(char& byte, int waitMs)
{
    if (!open_)
        return ReadResult::Failed;
    // Checked before the queue, so bytes that have already arrived stay unread once the device is
    // gone.
    if (vanishAfterReadBytes >= 0 && readBytes_ >= vanishAfterReadBytes) {
        open_ = false;
        lastError_ = link::PortError::ReadFailed;
        return ReadResult::Failed;
    }
    if (!incoming_.empty()) {
        const Arrival next = incoming_.front();
        const double wait = waitMs / 1000.0;
        // A 1000 ms wait delivers a byte due in 0.8 s after just 0.8 s; a 500 ms wait runs out,
        // returns Nothing and leaves the byte queued.
        if (next.at <= clock_.now + wait) {
            if (next.at > clock_.now)
                clock_.advance(next.at - clock_.now);
            incoming_.pop_front();
            byte = next.byte;
            ++readBytes_;
            return ReadResult::Byte;
        }
    }
    clock_.advance(waitMs / 1000.0);
    return ReadResult::Nothing;
}

bool ScriptedPort::inputWaiting()
{
    ++inputWaitingCalls;
    return open_ && !incoming_.empty() && incoming_.front().at <= clock_.now;
}

void ScriptedPort::close()
{
    events << QStringLiteral("close");
    open_ = false;
    partialLine_.clear();
}

} // namespace ravonel::test
