/*
 * Runs the unlimited session first because its byte count bounds the budgets; a total of zero ends
 * there.
 */
#include "testing/stop_at_every_byte.h"

#include "testing/failing_file.h"

namespace TESTING {

long long StopAtEveryByte(const std::function<long long(long long budget)>& session) {
    const long long total = session(FAILING_FILE::kNoLimit);
    for (long long budget = 0; budget < total; ++budget) session(budget);
    return total;
}

}  // namespace TESTING
