/*
 * Checks EFILE on real files in a scratch folder: position and size after reads, writes and length
 * changes, the answers of a closed object, and the permissions of a new file.
 */
#include "files/efile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "files/file_handle.h"
#include "testing/scratch_folder.h"

namespace {

class EfileTest : public ::testing::Test {
protected:
    std::string PathOf(const char* name) const { return folder.Path() + "/" + name; }
    TESTING::SCRATCH_FOLDER folder{"efile"};
};

TEST_F(EfileTest, WritesReadsBackAndTracksThePosition) {
    GAME::EFILE file(PathOf("a.bin").c_str(), GAME::kOpenCreate);
    ASSERT_EQ(file.IsOpen(), 1);
    EXPECT_EQ(file.Write("abcdef", 6), 6);
    EXPECT_EQ(file.Tell(), 6);
    EXPECT_EQ(file.GetSize(), 6);
    file.Seek(2);
    char buffer[8] = {};
    // Asks for 8 bytes at position 2 of 6, so the 4 that are left come back as a short read and
    // not as a failure.
    EXPECT_EQ(file.Read(buffer, 8), 4);
    EXPECT_EQ(std::string(buffer, 4), "cdef");
    EXPECT_EQ(file.Tell(), 6);
}

TEST_F(EfileTest, SetLengthCutsExtendsAndMovesThePosition) {
    const std::string hundred(100, 'x');
    struct CASE {
        int request;
        int answer;
        int size;
        int position;
    };
    const CASE cases[] = {
        {50, 50, 50, 50},      // below the position: cut and moved there
        {-1, -1, 100, 100},    // the position itself, answered -1
        {200, 100, 200, 100},  // extended, position kept
    };
    for (const CASE& c : cases) {
        GAME::EFILE file(PathOf("b.bin").c_str(), GAME::kOpenCreate);
        ASSERT_EQ(file.Write(std::string(300, 'y').data(), 300), 300);
        file.Seek(0);
        ASSERT_EQ(file.Write(hundred.data(), 100), 100);
        // The file is 300 bytes long with the position at 100 here, so 50 lies before the
        // position, -1 stands for 100, and 200 lies past the position but still inside the file.
        EXPECT_EQ(file.SetLength(c.request), c.answer) << c.request;
        EXPECT_EQ(file.GetSize(), c.size) << c.request;
        EXPECT_EQ(file.Tell(), c.position) << c.request;
    }
}

TEST_F(EfileTest, ClosedFileAnswersFailureAndClosesNothing) {
    GAME::EFILE missing(PathOf("none.bin").c_str(), GAME::kOpenRead);
    EXPECT_EQ(missing.IsOpen(), 0);
    EXPECT_EQ(missing.Handle(), -1);
    char byte = 0;
    EXPECT_EQ(missing.Read(&byte, 1), -1);
    EXPECT_EQ(missing.Write(&byte, 1), -1);
    EXPECT_EQ(missing.SetLength(0), -1);
    // A descriptor the test owns stays open when a closed EFILE goes.
    const int spare = ::dup(2);
    ASSERT_GE(spare, 0);
    { GAME::EFILE closed; }
    // F_GETFD answers -1 for a descriptor that is not open, so any other answer shows that the
    // closed object left spare alone.
    EXPECT_NE(::fcntl(spare, F_GETFD), -1);
    ::close(spare);
}

TEST_F(EfileTest, CreatedFilesAreTheOwnersOnly) {
    { GAME::EFILE file(PathOf("c.bin").c_str(), GAME::kOpenCreate); }
    struct stat status {};
    ASSERT_EQ(::stat(PathOf("c.bin").c_str(), &status), 0);
    // The mask drops the file type bits; 0600 is read and write for the owner and nothing for
    // anyone else.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

}  // namespace
