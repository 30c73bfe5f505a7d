// The registry with thousands of entries: exact lookups and wildcard listings
// give the same entries in the same order as a walk of the 1,024 HashString
// buckets, highest first and newest first within a bucket.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "core/text/text.h"
#include "language_test_support.h"

namespace {

// Checks the registry against a plain model: registered_ holds the names in order of registration,
// and ExpectedListing derives from it the order in which FindVariables must return them. Register
// changes the registry and the model together, whereas a removal has to be made in both by the
// test itself. The two stay comparable only while they hold the same names. Lookups and listings
// are checked on the full set and again after removals.
class RegistryOrderTest : public CONSOLE_LANGUAGE_TEST {
protected:
    int value_ = 0;
    std::vector<std::string> registered_;  // oldest first

    void Register(const std::string& name) {
        // The entries can share one value, since only their names and their order matter here.
        CONSOLE::RegisterVariable(name.c_str(), "", CONSOLE::INTEGRAL_NUMERIC_WRAPPER<int>(&value_));
        registered_.push_back(name);
    }
    void Forget(const std::string& name) {
        registered_.erase(std::find(registered_.begin(), registered_.end(), name));
    }

    // The listing order built from the names alone.
    std::vector<std::string> ExpectedListing(const char* pattern) const {
        std::vector<std::string> listing;
        for (int bucket = 1023; bucket >= 0; --bucket) {
            for (auto it = registered_.rbegin(); it != registered_.rend(); ++it) {
                // The low ten bits of the hash choose the bucket, 0 to 1023.
                if (static_cast<int>(CORE::HashString(it->c_str()) & 1023) == bucket &&
                    CORE::MatchWildcard(pattern, it->c_str()))
                    listing.push_back(*it);
            }
        }
        return listing;
    }
    static std::vector<std::string> Listing(const char* pattern) {
        std::vector<std::string> names;
        for (const CONSOLE::REGISTER_VARIABLE* entry : CONSOLE::FindVariables(pattern))
            names.emplace_back(entry->name.c_str());
        return names;
    }
};

TEST_F(RegistryOrderTest, LookupsAndListingsKeepTheBucketOrder) {
    // 3001 names in 1024 buckets put at least three into some bucket, so the order within a bucket
    // is tested as well.
    for (int i = 0; i < 3000; ++i) Register("t_console_variable_" + std::to_string(i));
    Register("t_x");
    for (const std::string& name : registered_) {
        const CONSOLE::REGISTER_VARIABLE* entry = CONSOLE::FindVariable(name.c_str());
        ASSERT_NE(entry, nullptr) << name;
        ASSERT_EQ(std::string(entry->name.c_str()), name);
    }
    EXPECT_EQ(CONSOLE::FindVariable("t_console_variable_3000"), nullptr);
    EXPECT_EQ(CONSOLE::FindVariable("T_X"), nullptr);
    for (const char* pattern : {"t_*", "t_console_variable_1?", "t_console_variable_2*9", "t_x", "t_?"})
        EXPECT_EQ(Listing(pattern), ExpectedListing(pattern)) << pattern;

    CONSOLE::UnregisterVariables("t_console_variable_1*");
    // The same removal in the model. It takes 1, 10 to 19, 100 to 199 and 1000 to 1999, which is
    // 1111 names, 1234 among them.
    std::erase_if(registered_, [](const std::string& n) { return n.rfind("t_console_variable_1", 0) == 0; });
    CONSOLE::UnregisterVariables("t_console_variable_2500");
    Forget("t_console_variable_2500");
    EXPECT_EQ(CONSOLE::FindVariable("t_console_variable_1234"), nullptr);
    EXPECT_EQ(CONSOLE::FindVariable("t_console_variable_2500"), nullptr);
    ASSERT_NE(CONSOLE::FindVariable("t_console_variable_2501"), nullptr);
    // Registered again after removal: newest in its bucket.
    Register("t_console_variable_1234");
    EXPECT_NE(CONSOLE::FindVariable("t_console_variable_1234"), nullptr);
    // The name registered again stands last in registered_, so the model expects it ahead of the
    // older names of its bucket.
    EXPECT_EQ(Listing("t_*"), ExpectedListing("t_*"));
}

}  // namespace
