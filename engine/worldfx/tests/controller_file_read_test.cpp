// Controller files of the factories with named parameters that are too short
// to hold the four bytes every such file starts with: the stream's read
// error reaches the caller, no controller is made.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/runtime/controller.h"
#include "core/runtime/exception.h"
#include "core/runtime/factory.h"
#include "scene/testing/bytes_stream.h"

namespace {

TEST(ControllerFileReadTest, FilesShorterThanFourBytesRaiseTheReadError) {
    struct ROW {
        const char* className;
        std::string bytes;
    };
    for (const ROW& row : {ROW{"C_STATIC_SHADOW", ""}, ROW{"C_STATIC_SHADOW", "nT"},
                           ROW{"C_STENCIL_SHADOW_OBJECT", ""}, ROW{"C_STENCIL_SHADOW_OBJECT", "FAR"}}) {
        SCOPED_TRACE(std::string(row.className) + " of " + std::to_string(row.bytes.size()) + " bytes");
        GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(row.bytes, {}));
        try {
            std::unique_ptr<OBJECT_CONTROLLER> made(
                CORE::CreateObjectAs<OBJECT_CONTROLLER>("CONTROLLER", row.className, stream));
            ADD_FAILURE() << "a controller was made";
        } catch (const CORE::IOException& error) {
            const std::string expected =
                "cant read 4 bytes (actually can read " + std::to_string(row.bytes.size()) + " bytes)";
            EXPECT_NE(std::string(error.Message().c_str()).find(expected), std::string::npos)
                << error.Message().c_str();
        }
    }
}

}  // namespace
