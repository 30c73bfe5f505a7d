/*
 * Collects the patterns in one function-local list, built at first use, so static initialisers in
 * any source file can add to it.
 */
#include "testing/fresh_process.h"

namespace TESTING {

namespace {

std::vector<std::string>& Patterns() {
    static std::vector<std::string> patterns;
    return patterns;
}

}  // namespace

bool NameFreshProcessCases(const char* pattern) {
    Patterns().emplace_back(pattern);
    return true;
}

const std::vector<std::string>& FreshProcessCases() {
    return Patterns();
}

}  // namespace TESTING
