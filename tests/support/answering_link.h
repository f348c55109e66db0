#pragma once
#include "link_fixture.h"
#include <QStringList>

namespace ravonel::test {

// The device link on a scripted port whose adapter answers OK to every
// command, or ERROR to the failAt-th (from 1). Each command line is kept
// without its CR, and written to log (when given) as "send " and the line.
struct AnsweringLink {
    AnsweringLink()
    {
        fixture.exchange.verboseEnabled = true;
        fixture.port.respond = [this](const QByteArray& line) {
            sent << QString::fromLatin1(line.chopped(1));
            if (log)
                *log << QStringLiteral("send ") + sent.last();
            return sent.size() == failAt ? QByteArray("\r\nERROR\r\n") : QByteArray("\r\nOK\r\n");
        };
    }

    LinkFixture fixture;
    QStringList sent;
    QStringList* log = nullptr;
    int failAt = 0;
};

} // namespace ravonel::test
