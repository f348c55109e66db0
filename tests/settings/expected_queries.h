#pragma once
#include <QByteArrayList>

namespace ravonel::test {

// The query lines of a full read for an adapter of the given ROM version,
// written out from the adapter's reading sequence independently of the
// program's own plan.
QByteArrayList expectedQueries(float romVersion);

} // namespace ravonel::test
