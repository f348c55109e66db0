#pragma once
#include "link_fixture.h"
#include <QStringList>

namespace ravonel::test {

// A scripted port whose adapter answers OK to every command, or ERROR to
// the failAt-th (from 1), with word codes. Each command line is kept
// without its CR, and written to log (when given) as "send " and the line.
struct AnsweringPeer : ScriptedPeer {
    AnsweringPeer()
    {
        port.respond = [this](const QByteArray& line) {
            sent << QString::fromLatin1(line.chopped(1));
            if (log)
                *log << QStringLiteral("send ") + sent.last();
            return sent.size() == failAt ? QByteArray("\r\nERROR\r\n") : QByteArray("\r\nOK\r\n");
        };
    }

    QStringList sent;
    QStringList* log = nullptr;
    int failAt = 0;
};

// The link rig on an answering peer, COM1 open.
struct AnsweringLink : LinkRig<AnsweringPeer> {
    AnsweringLink()
    {
        open();
        exchange.setFraming({.echo = false, .wordCodes = true});
    }
    // The rig under its former name.
    LinkRig<AnsweringPeer>& fixture = *this;
};

} // namespace ravonel::test
