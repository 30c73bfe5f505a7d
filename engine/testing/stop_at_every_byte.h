#pragma once

// The stop-at-every-byte loop, for checking that a writer leaves a readable
// state wherever the disk stops. `session(budget)` runs one writing session
// on a file that stops taking bytes after `budget` bytes (a FAILING_FILE) and
// returns the bytes that landed; it checks the state it leaves itself. The
// loop runs it once without limit (budget FAILING_FILE::kNoLimit) to learn
// the total, then once for every budget from 0 to the total less one.

#include <functional>

namespace TESTING {

// Returns the bytes the unlimited session wrote.
long long StopAtEveryByte(const std::function<long long(long long budget)>& session);

}  // namespace TESTING
