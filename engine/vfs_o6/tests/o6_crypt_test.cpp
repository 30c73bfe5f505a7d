// The ciphers of encrypted O6 folder files: the position-keyed XOR of the
// built-in and the external cryptors, the string cipher of pool texts, the
// encryption filter over a container file, the v6A header and the
// replaceable key material. Fixtures are byte images built here.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/runtime/factory.h"
#include "core/runtime/settings.h"
#include "testing/scratch_folder.h"
#include "vfs/exceptions.h"
#include "vfs/memory_fs.h"
#include "vfs/tests/vfs_test_support.h"
#include "vfs_o6/crypt_builtin_xor.h"
#include "vfs_o6/crypt_external.h"
#include "vfs_o6/crypt_filter.h"
#include "vfs_o6/crypt_key_material.h"
#include "vfs_o6/enumerator6.h"
#include "vfs_o6/o6_cryptor.h"
#include "vfs_o6/o6_format.h"

using VFS_TEST::MessageOf;
using VFS_TEST::ReadAll;
using VFS_TEST::WriteText;

namespace {

using BYTES = std::vector<unsigned char>;

// The keystream bytes, computed from the committed tables themselves.
unsigned char BuiltinKey(std::uint32_t p) {
    return VFS::O6_KEYS::kTable64K[p % 65536] ^ static_cast<unsigned char>(VFS::O6_KEYS::kKeyText75[p % 75]);
}
unsigned char Xor2Key(std::uint32_t p) {
    return VFS::O6_KEYS::kTable128K[p % 131072] ^
           static_cast<unsigned char>(VFS::O6_KEYS::kKeyText75[p % 75]);
}

BYTES Pattern(int n, int seed) {
    BYTES bytes(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) bytes[static_cast<size_t>(i)] = static_cast<unsigned char>(i * 31 + seed);
    return bytes;
}

BYTES RawBytes(VFS::IFILE& file, int position, int n) {
    BYTES bytes(static_cast<size_t>(n));
    file.Seek(position);
    EXPECT_EQ(file.Read(bytes.data(), n), n);
    return bytes;
}

// The plain character whose enciphered form at stream position p is the given byte.
char PlainFor(unsigned char cipher, std::uint32_t p) {
    return static_cast<char>(cipher ^ BuiltinKey(p));
}

// A cipher class for the header and error paths: a 4-byte header that must
// read "OK!!", and a decryption error 5 for reads of exactly 13 bytes.
class CHECKING_CRYPTOR : public VFS::O6CRYPTOR {
public:
    int GetHeaderSize(const CORE::STRING& path) override {
        lastPath = path;
        return 4;
    }
    int CheckHeader(const unsigned char* bytes, int size) override {
        return size == 4 && std::string(reinterpret_cast<const char*>(bytes), 4) == "OK!!" ? 0 : 7;
    }
    int Decrypt(int n, int pos, const void* source, void* destination) override {
        Transform(n, pos, source, destination);
        return n == 13 ? 5 : 0;
    }
    void Transform(int n, int, const void* source, void* destination) override {
        for (int i = 0; i < n; ++i)
            static_cast<unsigned char*>(destination)[i] = static_cast<const unsigned char*>(source)[i] ^ 0x5A;
    }
    static inline CORE::STRING lastPath;
};

class CHECKING_CRYPTOR_FACTORY : public CORE::CFACTORY<VFS::O6CRYPTOR> {
public:
    CORE::STRING GetClassName() const override { return "TEST_CHECKING"; }
    CORE::STRING GetGroupName() const override { return VFS::O6CRYPTOR_GROUP; }
    VFS::O6CRYPTOR* CreateInstance(REFERENCEABLE*) override { return new CHECKING_CRYPTOR(); }
};

// Registered in the cipher group, but makes objects of another interface.
class WRONG_INTERFACE_FACTORY : public CORE::CFACTORY<REFERENCEABLE> {
public:
    CORE::STRING GetClassName() const override { return "TEST_WRONG_INTERFACE"; }
    CORE::STRING GetGroupName() const override { return VFS::O6CRYPTOR_GROUP; }
    REFERENCEABLE* CreateInstance(REFERENCEABLE*) override { return new REFERENCEABLE(); }
};

class O6CryptTest : public ::testing::Test {
protected:
    void SetUp() override { folder_ = new VFS::ENUMERATOR_MEM(GCPTR<VFS::ENUMERATOR>(), "crypt"); }

    GCPTR<VFS::OFILE> NewFile(const char* name) {
        return folder_->CreateFile(name, VFS::CREATE | VFS::TRUNCATE);
    }

    // A v6A folder-file start: signature, table position, then the header
    // naming className with the given header bytes (size field = their count
    // unless sizeField is given). The container is left after the table position.
    GCPTR<VFS::OFILE> V6AContainer(const char* className, const std::string& header, int sizeField = -1) {
        GCPTR<VFS::OFILE> file = NewFile("v6a.o6");
        VFS::WriteStoredString(*file, VFS::O6_SIGNATURE_EXTERNAL);
        VFS::WriteInt32(*file, -1);
        VFS::WriteStoredString(*file, VFS::BUILTIN_XOR_CRYPTOR().EncryptString(className));
        VFS::WriteInt32(*file, sizeField >= 0 ? sizeField : static_cast<int>(header.size()));
        WriteText(*file, header);
        file->Seek(kDataStart - 4);
        VFS::ReadInt32(*file);
        return file;
    }

    // A plain folder file holding a.txt, made by the folder's own writer.
    std::string PlainFolderImage() {
        GCPTR<VFS::OFILE> container = NewFile("plain.o6");
        {
            GCPTR<VFS::ENUMERATOR> folder = new VFS::ENUMERATOR6(container, VFS::TRUNCATE, 0);
            GCPTR<VFS::OFILE> file = folder->CreateFile("a.txt", VFS::CREATE);
            WriteText(*file, kContent);
        }
        return ReadAll(*container);
    }

    // The image stored in a new file of the folder.
    GCPTR<VFS::OFILE> FileWith(const char* name, const std::string& image) {
        GCPTR<VFS::OFILE> file = NewFile(name);
        WriteText(*file, image);
        return file;
    }

    // Reads a.txt back, writes b.txt, closes; then reopens and reads both.
    void CheckFolderRoundTrip(const GCPTR<VFS::OFILE>& container) {
        {
            GCPTR<VFS::ENUMERATOR> folder = new VFS::ENUMERATOR6(container, 0, 0);
            EXPECT_EQ(ReadAll(*folder->OpenFile("a.txt", 0)), kContent);
            GCPTR<VFS::OFILE> file = folder->CreateFile("b.txt", VFS::CREATE);
            WriteText(*file, "second file");
        }
        GCPTR<VFS::ENUMERATOR> folder = new VFS::ENUMERATOR6(container, 0, 0);
        EXPECT_EQ(ReadAll(*folder->OpenFile("a.txt", 0)), kContent);
        EXPECT_EQ(ReadAll(*folder->OpenFile("b.txt", 0)), "second file");
        // Neither the table nor the names are stored in the clear.
        const std::string raw = ReadAll(*container);
        EXPECT_EQ(raw.find("Oxlin Cluster Table v6"), std::string::npos);
        EXPECT_EQ(raw.find("b.txt"), std::string::npos);
        EXPECT_EQ(raw.find("second file"), std::string::npos);
    }

    static constexpr const char* kContent = "the content of a file in an encrypted folder file";
    static constexpr int kDataStart = 22;  // after "Oxlin folder v6A" and the table position
    GCPTR<VFS::ENUMERATOR> folder_;
};

TEST_F(O6CryptTest, BuiltinFilterStoresPlainXorPositionKeystreamAndReadsBack) {
    GCPTR<VFS::OFILE> container = NewFile("e6.o6");
    GCPTR<VFS::OFILE> filter = VFS::CreateEncryptionFilter(VFS::O6_SIGNATURE_BUILTIN, container);
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->GetName(), "e6.o6");
    EXPECT_FALSE(filter->GetCryptor(0, 0));

    // Written across the end of the 64 KiB table, so that the table index wraps.
    const int start = 65536 - 40;
    const BYTES plain = Pattern(100, 3);
    filter->SetSize(start);  // the generic extension: the zero bytes are enciphered too
    filter->Seek(start);
    filter->Write(plain.data(), static_cast<int>(plain.size()));
    EXPECT_EQ(filter->Tell(), start + 100);

    const BYTES raw = RawBytes(*container, start, 100);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(raw[i], plain[i] ^ BuiltinKey(static_cast<std::uint32_t>(start + i))) << "byte " << i;
    const BYTES zeros = RawBytes(*container, 10, 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(zeros[i], BuiltinKey(static_cast<std::uint32_t>(10 + i)));

    // Any range reads back on its own.
    BYTES back(60);
    filter->Seek(start + 30);
    EXPECT_EQ(filter->Read(back.data(), 60), 60);
    EXPECT_EQ(back, BYTES(plain.begin() + 30, plain.begin() + 90));
    // Reading past the end deciphers only what came.
    filter->Seek(start + 95);
    EXPECT_EQ(filter->Read(back.data(), 60), 5);
    EXPECT_EQ(BYTES(back.begin(), back.begin() + 5), BYTES(plain.begin() + 95, plain.end()));
    EXPECT_EQ(filter->GetSize(), start + 100);
}

TEST_F(O6CryptTest, BuiltinKeystreamRepeatsOnlyAfterBothPeriods) {
    VFS::BUILTIN_XOR_CRYPTOR cryptor;
    auto block = [&](int pos) {
        BYTES bytes(64, 0);
        cryptor.EncryptInPlace(64, pos, bytes.data());
        return bytes;
    };
    const int lcm = 65536 * 75;  // 4,915,200
    EXPECT_EQ(block(1000), block(1000 + lcm));
    EXPECT_NE(block(1000), block(1000 + 65536));
    EXPECT_NE(block(1000), block(1000 + 75));
    // Deciphering is the same operation.
    BYTES bytes = Pattern(64, 9);
    cryptor.Encrypt(64, 77, Pattern(64, 9).data(), bytes.data());
    cryptor.Decrypt(64, 77, bytes.data(), bytes.data());
    EXPECT_EQ(bytes, Pattern(64, 9));
}

TEST_F(O6CryptTest, StringCipherStartsAtTheLengthAndEscapesZeroAndEscapeBytes) {
    VFS::BUILTIN_XOR_CRYPTOR cryptor;
    const char zeroChar = PlainFor(0x00, 1);    // one character whose cipher would be 0
    const char escapeChar = PlainFor(0x51, 1);  // ... or the escape byte
    ASSERT_NE(zeroChar, 0);
    ASSERT_NE(escapeChar, 0);
    const std::string plainAbc = "abc";
    const std::string storedAbc = {static_cast<char>('a' ^ BuiltinKey(3)),
                                   static_cast<char>('b' ^ BuiltinKey(4)),
                                   static_cast<char>('c' ^ BuiltinKey(5))};
    ASSERT_EQ(storedAbc.find('\0'), std::string::npos);

    struct CASE {
        std::string plain;
        std::string stored;
    };
    const CASE cases[] = {
        {"", ""},
        {std::string(1, zeroChar), std::string{'\x51', zeroChar}},
        {std::string(1, escapeChar), std::string{'\x51', escapeChar}},
        {plainAbc, storedAbc},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(std::string(cryptor.EncryptString(c.plain.c_str()).c_str()), c.stored) << c.plain;
        EXPECT_EQ(std::string(cryptor.DecryptString(c.stored.c_str()).c_str()), c.plain) << c.plain;
    }

    // Escapes in the middle: the units keep the stream positions of the plain text.
    std::string mixed = "name.tga";
    mixed[2] = PlainFor(0x00, 8 + 2);
    mixed[5] = PlainFor(0x51, 8 + 5);
    const CORE::STRING stored = cryptor.EncryptString(mixed.c_str());
    EXPECT_EQ(stored.Length(), 10);
    EXPECT_EQ(std::string(cryptor.DecryptString(stored).c_str()), mixed);
}

TEST_F(O6CryptTest, FilterPoolStringsAreEncipheredAndTooLongOnesRefused) {
    GCPTR<VFS::OFILE> container = NewFile("pool.o6");
    GCPTR<VFS::OFILE> filter = VFS::CreateEncryptionFilter(VFS::O6_SIGNATURE_BUILTIN, container);
    VFS::BUILTIN_XOR_CRYPTOR cryptor;

    std::string escaped = "tex";
    escaped[1] = PlainFor(0x00, 3 + 1);
    EXPECT_EQ(filter->WritePoolString(""), -1);
    const int index = filter->WritePoolString(escaped.c_str());
    EXPECT_EQ(std::string(container->ReadPoolString(index).c_str()),
              std::string(cryptor.EncryptString(escaped.c_str()).c_str()));
    EXPECT_EQ(std::string(filter->ReadPoolString(index).c_str()), escaped);

    // 126 characters fit as long as no escape lengthens them.
    std::string longest(126, 'a');
    for (int i = 0; i < 126; ++i) {
        const unsigned char c =
            static_cast<unsigned char>('a') ^ BuiltinKey(static_cast<std::uint32_t>(126 + i));
        if (c == 0 || c == 0x51)
            longest[i] = 'b';
    }
    std::string tooLong = longest;
    tooLong[7] = PlainFor(0x00, 126 + 7);
    VFS::STRING_ARRAY pool;
    pool.Add(longest.c_str());
    pool.Add(escaped.c_str());
    filter->SetPoolStrings(pool);

    VFS::STRING_ARRAY refused = pool;
    refused.Add(tooLong.c_str());
    const std::string message = MessageOf<CORE::IOException>([&] { filter->SetPoolStrings(refused); });
    EXPECT_NE(message.find("crypt\\pool.o6: string \""), std::string::npos) << message;
    EXPECT_NE(message.find("too long for the folder file when enciphered (127 characters, at most 126)"),
              std::string::npos)
        << message;
    MessageOf<CORE::IOException>([&] { filter->WritePoolString(tooLong.c_str()); });

    // The refusals changed nothing.
    VFS::STRING_ARRAY back;
    filter->GetPoolStrings(back);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(std::string(back[0].c_str()), longest);
    EXPECT_EQ(std::string(back[1].c_str()), escaped);
}

TEST_F(O6CryptTest, V6AHeaderCreatesTheNamedCipherClass) {
    GCPTR<VFS::OFILE> container = V6AContainer("XOR_CRYPTOR2", "");
    GCPTR<VFS::OFILE> filter = VFS::CreateEncryptionFilter(VFS::O6_SIGNATURE_EXTERNAL, container);
    ASSERT_TRUE(filter);
    const int dataStart = container->Tell();
    const int storedName = VFS::BUILTIN_XOR_CRYPTOR().EncryptString("XOR_CRYPTOR2").Length();
    EXPECT_EQ(dataStart, kDataStart + 1 + storedName + 1 + 4);  // the stored class name and the size

    const BYTES plain = Pattern(50, 5);
    filter->Seek(dataStart);
    filter->Write(plain.data(), 50);
    const BYTES raw = RawBytes(*container, dataStart, 50);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(raw[i], plain[i] ^ Xor2Key(static_cast<std::uint32_t>(dataStart + i))) << "byte " << i;
    BYTES back(50);
    filter->Seek(dataStart);
    filter->Read(back.data(), 50);
    EXPECT_EQ(back, plain);

    // Pool strings use the built-in string cipher.
    const int index = filter->WritePoolString("file.txt");
    EXPECT_EQ(std::string(container->ReadPoolString(index).c_str()),
              std::string(VFS::BUILTIN_XOR_CRYPTOR().EncryptString("file.txt").c_str()));
    EXPECT_EQ(std::string(filter->ReadPoolString(index).c_str()), "file.txt");

    EXPECT_FALSE(VFS::CreateEncryptionFilter(VFS::O6_SIGNATURE_PLAIN, container));
}

TEST_F(O6CryptTest, E6FolderFileReadsAndWritesThroughTheFilter) {
    // A plain image turned into an E6 one: the same signature length, the
    // data area and table enciphered at their positions.
    std::string image = PlainFolderImage();
    ASSERT_EQ(image.compare(1, 15, VFS::O6_SIGNATURE_PLAIN), 0);
    image.replace(1, 15, VFS::O6_SIGNATURE_BUILTIN);
    const int dataStart = 21;
    VFS::BUILTIN_XOR_CRYPTOR().EncryptInPlace(static_cast<int>(image.size()) - dataStart, dataStart,
                                              image.data() + dataStart);
    CheckFolderRoundTrip(FileWith("e6.o6", image));
}

TEST_F(O6CryptTest, V6AFolderFileReadsAndWritesThroughTheNamedCipher) {
    // A plain image moved behind a v6A header naming XOR_CRYPTOR; the table
    // position moves with the data area.
    const std::string plain = PlainFolderImage();
    GCPTR<VFS::OFILE> container = NewFile("v6a.o6");
    VFS::WriteStoredString(*container, VFS::O6_SIGNATURE_EXTERNAL);
    VFS::WriteInt32(*container, 0);
    VFS::WriteStoredString(*container, VFS::BUILTIN_XOR_CRYPTOR().EncryptString("XOR_CRYPTOR"));
    VFS::WriteInt32(*container, 0);
    const int dataStart = container->Tell();
    std::string data = plain.substr(21);
    GCPTR<VFS::O6CRYPTOR> cipher = CORE::CreateObjectAs<VFS::O6CRYPTOR>("O6CRYPTOR", "XOR_CRYPTOR");
    cipher->EncryptInPlace(static_cast<int>(data.size()), dataStart, data.data());
    WriteText(*container, data);
    container->Seek(18);
    VFS::WriteInt32(*container, VFS::DecodeInt32(reinterpret_cast<const unsigned char*>(plain.data()) + 17) +
                                    dataStart - 21);
    CheckFolderRoundTrip(container);
}

TEST_F(O6CryptTest, V6AHeaderFailures) {
    CHECKING_CRYPTOR_FACTORY checking;
    WRONG_INTERFACE_FACTORY wrongInterface;
    checking.Register();
    wrongInterface.Register();

    struct CASE {
        const char* className;
        std::string header;
        int sizeField;
        const char* message;
    };
    const CASE cases[] = {
        {"NO_SUCH_CIPHER", "", -1,
         "crypt\\v6a.o6: could not create decryptor: " /* then the ClassNotFoundException */},
        {"TEST_WRONG_INTERFACE", "", -1, "crypt\\v6a.o6: could not create decryptor: "},
        {"XOR_CRYPTOR", "abcd", -1, "crypt\\v6a.o6: wrong encryption header size"},
        {"TEST_CHECKING", "", 0, "crypt\\v6a.o6: wrong encryption header size"},
        {"TEST_CHECKING", "NO!!", -1, "crypt\\v6a.o6: invalid encryption header (7)"},
    };
    for (const CASE& c : cases) {
        GCPTR<VFS::OFILE> container = V6AContainer(c.className, c.header, c.sizeField);
        const std::string message = MessageOf<VFS::CryptoAPIException>(
            [&] { VFS::CreateEncryptionFilter(VFS::O6_SIGNATURE_EXTERNAL, container); });
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.className << ": " << message;
        if (std::string(c.message).find("decryptor") != std::string::npos) {
            EXPECT_NE(message.find(std::string("O6CRYPTOR/") + c.className + ": class not found"),
                      std::string::npos)
                << message;
        }
    }

    // A header cut short is the short-read error of an exact read.
    GCPTR<VFS::OFILE> cut = V6AContainer("TEST_CHECKING", "OK", 4);
    const std::string shortRead =
        MessageOf<CORE::IOException>([&] { VFS::CreateEncryptionFilter(VFS::O6_SIGNATURE_EXTERNAL, cut); });
    EXPECT_NE(shortRead.find("cant read 4 bytes (actually can read 2 bytes)"), std::string::npos)
        << shortRead;
}

TEST_F(O6CryptTest, V6AClassChecksItsHeaderAndReportsDecryptionErrors) {
    CHECKING_CRYPTOR_FACTORY checking;
    checking.Register();
    GCPTR<VFS::OFILE> container = V6AContainer("TEST_CHECKING", "OK!!");
    GCPTR<VFS::OFILE> filter = VFS::CreateEncryptionFilter(VFS::O6_SIGNATURE_EXTERNAL, container);
    EXPECT_EQ(std::string(CHECKING_CRYPTOR::lastPath.c_str()), "crypt\\v6a.o6");  // folder native path + name

    const int dataStart = container->Tell();
    filter->Seek(dataStart);
    WriteText(*filter, std::string(20, 'x'));
    EXPECT_EQ(RawBytes(*container, dataStart, 1)[0], 'x' ^ 0x5A);
    char buffer[20];
    filter->Seek(dataStart);
    EXPECT_EQ(filter->Read(buffer, 12), 12);
    filter->Seek(dataStart);
    EXPECT_EQ(MessageOf<VFS::CryptoAPIException>([&] { filter->Read(buffer, 13); }),
              "crypt\\v6a.o6: decryption error (5)");
}

TEST_F(O6CryptTest, KeyMaterialFileReplacesTheBuiltInSet) {
    const TESTING::SCRATCH_FOLDER scratch("o6crypt_keys");
    const std::string path = scratch.Path() + "/o6crypt_keys.bin";
    BYTES keys(static_cast<size_t>(VFS::KEY_MATERIAL::kFileSize));
    for (size_t i = 0; i < keys.size(); ++i) keys[i] = static_cast<unsigned char>(i * 7 + 1);
    FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(out);
    std::fwrite(keys.data(), 1, keys.size(), out);
    std::fclose(out);

    VFS::BUILTIN_XOR_CRYPTOR before;
    CORE::SetSetting("o6keyfile", path.c_str());
    VFS::BUILTIN_XOR_CRYPTOR replaced;
    unsigned char byte = 0;
    replaced.EncryptInPlace(1, 65536 + 80, &byte);
    // Byte 80 of the first table, byte (65536 + 80) mod 75 = 66 of the 75-character text.
    EXPECT_EQ(byte, keys[80] ^ keys[65536 + 131072 + 70 + 66]);
    unsigned char old = 0;
    before.EncryptInPlace(1, 65536 + 80, &old);  // a cryptor keeps the set it was made with
    EXPECT_EQ(old, BuiltinKey(65536 + 80));

    std::FILE* cut = std::fopen(path.c_str(), "wb");
    std::fwrite(keys.data(), 1, 1000, cut);
    std::fclose(cut);
    CORE::SetSetting("o6keyfile", (path + ".other").c_str());
    EXPECT_NE(MessageOf<VFS::CryptoAPIException>([] {
                  VFS::BUILTIN_XOR_CRYPTOR();
              }).find("cant open key material file"),
              std::string::npos);
    CORE::SetSetting("o6keyfile", path.c_str());
    EXPECT_NE(MessageOf<VFS::CryptoAPIException>([] {
                  VFS::BUILTIN_XOR_CRYPTOR();
              }).find("key material file must hold 196753 bytes, it holds 1000"),
              std::string::npos);

    CORE::SetSetting("o6keyfile", "");
    std::remove(path.c_str());
    byte = 0;
    VFS::BUILTIN_XOR_CRYPTOR().EncryptInPlace(1, 65536 + 80, &byte);
    EXPECT_EQ(byte, BuiltinKey(65536 + 80));
}

}  // namespace
