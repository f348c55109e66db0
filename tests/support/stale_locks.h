#pragma once

namespace ravonel::test {

// Removes the pseudo-terminals' lock files that this user owns and whose
// process no longer runs (a test process killed earlier), so that no test
// depends on what an earlier run left. .ci/run does the same as root for
// every user's before it hands the suite over.
void removeOwnStalePtyLocks();

} // namespace ravonel::test
