/*
 * Builds the reference lists that reads are compared with, and reduces listing lines to their
 * keys. A base of 78 queries holds for any version, and each ROM threshold that is met adds a
 * block. The entry list is derived from the query list, so a change in query order carries over to
 * it.
 */
#include "expected_queries.h"

namespace ravonel::test {

QByteArrayList expectedQueries(float romVersion)
{
    QByteArrayList q{"ATI3", "ATI4", "AT$D2?", "AT$D3?", "AT$N0", "AT&D?", "AT&H1?", "AT&H2?"};
    for (const char d : {'1', '2'})
        for (int rr = 0; rr < 20; ++rr)
            q << "AT&Z" + QByteArray(1, d) + QByteArray::number(rr).rightJustified(2, '0') + "?";
    for (const char L : {'A', 'B'})
        for (const int k : {1, 3, 5, 6, 8, 9, 10, 11, 12, 13})
            q << "AT$" + QByteArray(1, L) + QByteArray::number(k) + "?";
    q << "ATC0?" << "ATC1?" << "ATC2?" << "AT#ZA?" << "AT#ZB?" << "AT#Z?";
    q << "AT\\T1/2*?" << "AT\\T2/2*?" << "AT\\T1/1*?" << "AT\\T2/1*?";
    if (romVersion >= 1.1f) {
        q << "AT$D11?";
        for (int m = 1; m <= 7; ++m)
            q << "AT$M" + QByteArray::number(m) + "?";
        q << "AT$D5?" << "AT$D6?" << "AT$D7?" << "AT$D8?" << "AT$Z5?";
        q << "AT$Z0?" << "AT$Z1?" << "AT$Z2?" << "AT$Y0?" << "AT$Y1?" << "AT$Y2?";
    }
    // This block stands before the one for 1.5 because the order is compared too: at 1.6, $E3 is
    // asked for before $E0.
    if (romVersion >= 1.6f)
        q << "AT$E3?";
    if (romVersion >= 1.5f) {
        q << "AT$E0?" << "AT$E1?" << "AT$E2?";
        q << "AT$N21?" << "AT$N22?" << "AT$A21?" << "AT$A22?" << "AT$B21?" << "AT$B22?";
    }
    return q;
}

QStringList expectedEntries(float romVersion)
{
    QStringList entries;
    for (const QByteArray& query : expectedQueries(romVersion)) {
        if (query == "ATI3")
            entries << "romText" << "romVersion";
        else if (query == "ATI4")
            entries << "productName";
        else if (query == "AT$N0")
            entries << "$N5" << "$N6" << "$N9";
        else
            entries << QString::fromLatin1(query.mid(2).chopped(1));
    }
    return entries;
}

QStringList listingKeys(const QStringList& lines)
{
    QStringList keys;
    for (const QString& line : lines) {
        QString key = line.left(line.indexOf(u'='));
        if (key.endsWith(QLatin1String(".address")) || key.endsWith(QLatin1String(".subaddress")))
            key = key.left(key.lastIndexOf(u'.'));
        // Looks at the last key only, so the two lines of a pair merge only when they are
        // adjacent.
        if (keys.isEmpty() || keys.last() != key)
            keys << key;
    }
    return keys;
}

} // namespace ravonel::test
