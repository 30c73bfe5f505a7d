#include "gui/windows/window_description.h"

#include <gtest/gtest.h>

#include <cstring>

#include "scene/testing/bytes_stream.h"
#include "scene/testing/object_file_builder.h"
#include "test_window.h"
#include "vfs/exceptions.h"
#include "vfs/vfs.h"

namespace {

using GUI_TESTING::Log;
using SCENE_TESTING::PutInt16;
using SCENE_TESTING::PutInt32;
using Strings = std::vector<std::string>;

class KID_WINDOW : public GUI_TESTING::TEST_WINDOW {
public:
    using TEST_WINDOW::TEST_WINDOW;
    CORE::STRING GetTypeName() const override { return "GUI_KID8"; }
};

struct PARAMETER {
    std::string name;
    std::string value;
};

// The bytes of a description: the matrix with its y translation as stored,
// the parameters and the child entry names.
std::string Description(float storedY, const std::vector<PARAMETER>& params,
                        const std::vector<std::string>& children, const SCENE_TESTING::POOL& pool) {
    MATRIX4 m = MATRIX4::Identity;
    m.m[3][1] = storedY;
    std::string out;
    SCENE_TESTING::PutMatrix(out, m);
    PutInt32(out, 0x7777);  // unused
    PutInt16(out, static_cast<int>(params.size()));
    PutInt16(out, static_cast<int>(children.size()));
    for (const PARAMETER& p : params) {
        PutInt32(out, static_cast<int>(p.name.size()));
        PutInt32(out, static_cast<int>(p.value.size()));
        out += p.name + p.value;
    }
    for (const std::string& child : children) PutInt32(out, pool(child));
    return out;
}

class WindowDescriptionTest : public ::testing::Test {
protected:
    WindowDescriptionTest() {
        Log().clear();
        main.Register();
        kid.Register();
    }

    static std::string File() {
        static int runs = 0;
        return "!MEM\\gui\\" + std::to_string(++runs) + ".o6";
    }

    // Adds a window entry of the class with the description.
    static void Window(SCENE_TESTING::OBJECT_FILE& file, const std::string& entry,
                       const std::string& className, float storedY, const std::vector<PARAMETER>& params,
                       const std::vector<std::string>& children = {}) {
        file.Entry(entry, "GUIWINDOW", className, [&](const SCENE_TESTING::POOL& pool) {
            return Description(storedY, params, children, pool);
        });
    }

    static GCPTR<GUI::UIWND> Open(const std::string& path) {
        GCPTR<VFS::ISTREAM> stream = VFS::OpenInputStream(path.c_str());
        return GCPTR<GUI::UIWND>(
            REGISTRY::CreateRecord<GUI::UIWND>(stream->GetFolderClass(), stream->GetFolderClass6(), stream));
    }

    GUI::WINDOW_FACTORY<GUI_TESTING::TEST_WINDOW> main{"GUI_TEST8"};
    GUI::WINDOW_FACTORY<KID_WINDOW> kid{"GUI_KID8"};
};

TEST_F(WindowDescriptionTest, AWindowIsBuiltAfterItsChildrenWithItsParametersInOrder) {
    const std::string path = File();
    SCENE_TESTING::OBJECT_FILE file(path);
    Window(file, "kid", "GUI_KID8", 0, {{"id", "kid"}});
    Window(file, "main", "GUI_TEST8", 2.5f,
           {{"id", "main"}, {"ID", "other"}, {"color", "red"}, {"color", "blue"}}, {"kid"});

    GCPTR<GUI::UIWND> window = Open(path + "\\main");
    EXPECT_EQ(window->GetName(), "main");
    EXPECT_FLOAT_EQ(window->m[3][1], -2.5f);
    EXPECT_EQ(window->params.Count(), 3);
    EXPECT_EQ(GUI::GetParamDefault(window->params, "id", ""), "other");
    EXPECT_EQ(GUI::GetParamDefault(window->params, "color", ""), "blue");
    EXPECT_STREQ(window->folder.c_str(), (path + "\\").c_str());
    ASSERT_EQ(window->children.Count(), 1);
    EXPECT_EQ(window->children[0]->GetTypeName(), "GUI_KID8");
    EXPECT_EQ(window->children[0]->GetName(), "kid");
    EXPECT_EQ(Log(), (Strings{"kid: reset", "main: reset", "main: set ID=other", "main: set color=red",
                              "main: set color=blue"}));
}

TEST_F(WindowDescriptionTest, AnEmptyDescriptionGivesAnUnnamedWindow) {
    const std::string path = File();
    SCENE_TESTING::OBJECT_FILE file(path);
    Window(file, "bare", "GUI_TEST8", 0, {});
    GCPTR<GUI::UIWND> window = Open(path + "\\bare");
    EXPECT_EQ(window->GetName(), "");
    EXPECT_EQ(window->params.Count(), 0);
    EXPECT_EQ(window->children.Count(), 0);
}

TEST_F(WindowDescriptionTest, MissingChildrenUnknownClassesAndLoopsRaise) {
    const std::string path = File();
    SCENE_TESTING::OBJECT_FILE file(path);
    Window(file, "orphan", "GUI_TEST8", 0, {}, {"nobody"});
    Window(file, "strange", "GUI_NOSUCH8", 0, {});
    Window(file, "parent", "GUI_TEST8", 0, {}, {"strange"});
    Window(file, "loop", "GUI_TEST8", 0, {}, {"loop"});
    EXPECT_THROW(Open(path + "\\orphan"), VFS::OpeningException);
    EXPECT_THROW(Open(path + "\\parent"), CORE::ClassNotFoundException);
    EXPECT_THROW(Open(path + "\\loop"), CORE::IOException);
    // The marks of an abandoned read are gone: the next read works.
    Window(file, "fine", "GUI_TEST8", 0, {});
    EXPECT_NO_THROW(Open(path + "\\fine"));
}

TEST(WindowRecord, LengthsAndCountsBeyondTheFileRaise) {
    std::vector<std::string> pool;
    const std::string good = Description(0, {{"text", "hello"}}, {}, SCENE_TESTING::PoolInto(pool));
    struct CASE {
        const char* what;
        int offset;
        int value;
        int bytes;
    };
    for (const CASE& c :
         {CASE{"negative name length", 72, -1, 4}, CASE{"oversized value length", 76, 1000, 4},
          CASE{"parameter count", 68, 40, 2}, CASE{"child count", 70, 3, 2}}) {
        std::string bytes = good;
        std::string field;
        (c.bytes == 4 ? PutInt32 : PutInt16)(field, c.value);
        bytes.replace(static_cast<std::size_t>(c.offset), field.size(), field);
        GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(bytes, pool));
        EXPECT_THROW(GUI::ReadWindowRecord(stream), CORE::IOException) << c.what;
    }
    GCPTR<VFS::ISTREAM> shortFile(new SCENE_TESTING::BYTES_ISTREAM(good.substr(0, 70), pool));
    EXPECT_THROW(GUI::ReadWindowRecord(shortFile), CORE::IOException);
    GCPTR<VFS::ISTREAM> whole(new SCENE_TESTING::BYTES_ISTREAM(good, pool));
    EXPECT_EQ(GUI::ReadWindowRecord(whole).params.Count(), 1);
}

}  // namespace
