#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "files/game_texts.h"
#include "files/read_file_system.h"

namespace {

// A text the program shows, and the kinds of the arguments its caller
// passes in order: 's' a text, 'i' a whole number, 'f' a decimal; "" for
// a text shown as it stands (or with its argument put after it), null when
// only its presence matters.
struct NAMED_TEXT {
    int number;
    const char* kinds;
};

constexpr NAMED_TEXT kNamedTexts[] = {
    {37, nullptr},  {41, ""},    {56, "s"},       {75, ""},    {76, ""},       {130, nullptr},
    {159, ""},      {160, ""},   {161, ""},       {162, ""},   {163, ""},      {164, ""},
    {175, "ssss"},  {185, ""},   {198, "ssssss"}, {200, "s"},  {201, ""},      {202, ""},
    {211, "s"},     {213, ""},   {217, ""},       {218, ""},   {219, ""},      {220, ""},
    {221, ""},      {222, ""},   {225, ""},       {226, ""},   {229, ""},      {230, ""},
    {231, "s"},     {245, "i"},  {250, ""},       {251, ""},   {254, ""},      {255, ""},
    {256, ""},      {257, ""},   {258, ""},       {259, ""},   {260, ""},      {261, ""},
    {262, ""},      {263, "ii"}, {265, ""},       {266, ""},   {267, ""},      {270, ""},
    {271, ""},      {272, ""},   {273, "ss"},     {278, ""},   {279, ""},      {280, ""},
    {281, ""},      {291, "s"},  {292, ""},       {971, "s"},  {972, "ss"},    {974, "s"},
    {975, "sssii"}, {977, "ss"}, {978, "ss"},     {980, "ss"}, {979, "sssii"}, {981, "sssi"},
    {982, "sssi"},  {998, ""},   {1340, ""},      {1341, ""},  {1407, ""},     {1408, ""},
    {1409, ""},     {1410, ""},  {1411, ""},      {1412, ""},  {1533, ""},     {1534, ""},
    {1643, ""},     {1644, ""},  {1645, ""},      {1646, ""},  {1647, ""},     {1648, ""},
    {1700, ""},     {1701, ""},  {2197, ""},      {2198, ""},  {2199, ""},
};

// The kinds of a text's placeholders in order, read as the filler reads
// them (flags, width and precision skipped, "%%" no placeholder).
std::string PlaceholderKinds(const char* text) {
    std::string kinds;
    for (const char* p = std::strchr(text, '%'); p != nullptr; p = std::strchr(p, '%')) {
        ++p;
        if (*p == '%') {
            ++p;
            continue;
        }
        while (*p != '\0' && std::strchr("-+ #0123456789.", *p) != nullptr) ++p;
        if (*p == '\0')
            return kinds + '?';
        kinds += std::strchr("diuxc", *p) != nullptr ? 'i' : std::strchr("feg", *p) != nullptr ? 'f' : *p;
        ++p;
    }
    return kinds;
}

TEST(GameTextPlaceholders, ReadAsTheFillerReadsThem) {
    const struct {
        const char* text;
        const char* kinds;
    } cases[] = {{"plain", ""},         {"%s hit %i", "si"}, {"%02i:%.1f", "if"},
                 {"100%% and %s", "s"}, {"%-5s|%u", "si"},   {"cut %", "?"}};
    for (const auto& c : cases) EXPECT_EQ(PlaceholderKinds(c.text), c.kinds) << c.text;
}

class ShippedGameTexts : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        GAME::LoadGameTexts();
    }
    void TearDown() override {
        GAME::FreeGameTexts();
        GAME::RFILE_SYSTEM::UnmountAll();
    }
};

// Every text the program names is in the shipped table, with placeholders
// for exactly the arguments its caller passes, of their kinds and in order.
TEST_F(ShippedGameTexts, EveryNamedTextExistsAndTakesItsCallersArguments) {
    for (const NAMED_TEXT& named : kNamedTexts) {
        const char* text = GAME::GameText(named.number);
        ASSERT_NE(text, nullptr) << named.number;
        EXPECT_NE(*text, '\0') << named.number;
        if (named.kinds != nullptr) {
            EXPECT_EQ(PlaceholderKinds(text), named.kinds) << named.number << ": " << text;
        }
    }
}

// The lobby puts the joined/left words straight after a player's name.
TEST_F(ShippedGameTexts, JoinAndLeaveWordsStartWithASpace) {
    for (int number : {1533, 1534}) EXPECT_EQ(GAME::GameText(number)[0], ' ') << number;
}

}  // namespace
