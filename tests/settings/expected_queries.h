#pragma once
#include <QByteArrayList>
#include <QStringList>

namespace ravonel::test {

// The query lines of a full read for an adapter of the given ROM version,
// written out from the adapter's reading sequence independently of the
// program's own plan.
QByteArrayList expectedQueries(float romVersion);

// The entries those queries fill, in order: "romText", "romVersion",
// "productName", then register names ("AT$N0" fills "$N5", "$N6", "$N9").
QStringList expectedEntries(float romVersion);

// The keys of KEY=VALUE listing lines, each once, in order; the two lines of
// a pair ("&Z105.address=", "&Z105.subaddress=") give "&Z105".
QStringList listingKeys(const QStringList& lines);

} // namespace ravonel::test
