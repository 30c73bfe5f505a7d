/*
 * Copies the text of each engine string into a std::string, keeping the order.
 */
#include "input_test_support.h"

namespace input_test {

std::vector<std::string> Names(const CORE::ARRAY<CORE::STRING>& list) {
    std::vector<std::string> names;
    for (const CORE::STRING& name : list) names.emplace_back(name.c_str());
    return names;
}

}  // namespace input_test
