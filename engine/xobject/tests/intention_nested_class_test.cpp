// An intention whose controller is a modifier stack naming a modifier class
// without a reader: the read fails naming that class, rather than taking the
// half-read stack entry for keyword text. Records written field by field.

#include <gtest/gtest.h>

#include <string>

#include "core/runtime/exception.h"
#include "scene/testing/object_file_builder.h"
#include "xobject/intention_readers.h"
#include "xobject_test_support.h"

namespace {

using SCENE_TESTING::POOL;

void Put16(std::string& out, int value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::int32_t value) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
}

class IntentionNestedClassTest : public XOBJECT_TEST::FOLDER_TEST {};

TEST_F(IntentionNestedClassTest, AnUnknownModifierClassIsNamedByTheError) {
    SCENE_TESTING::OBJECT_FILE objects(file);
    // INTENTION6: one sub-intention "*" with one controller, the entry "stack".
    objects.Entry("Corpus Dei Intention", "CONTROLLER", "INTENTION6", [](const POOL& pool) {
        std::string out;
        Put16(out, 1);
        Put32(out, pool("*"));
        Put16(out, 1);
        Put32(out, pool("stack"));
        return out;
    });
    // C_MESH_MODIFIER_STACK6: one modifier, the entry "mod".
    objects.Entry("stack", "CONTROLLER", "C_MESH_MODIFIER_STACK6", [](const POOL& pool) {
        std::string out;
        Put32(out, 1);
        Put32(out, pool("mod"));
        return out;
    });
    objects.Entry("mod", "MESH_MODIFIER", "MM_NO_SUCH_MODIFIER",
                  [](const POOL&) { return std::string(8, 'x'); });

    try {
        XOBJECT_TEST::ReadEntry<XINTENTION>(file + "\\Corpus Dei Intention", "CONTROLLER");
        ADD_FAILURE() << "read";
    } catch (const CORE::ClassNotFoundException& error) {
        EXPECT_NE(std::string(error.Message().c_str()).find("MESH_MODIFIER/MM_NO_SUCH_MODIFIER"),
                  std::string::npos)
            << error.Message().c_str();
    }
}

}  // namespace
