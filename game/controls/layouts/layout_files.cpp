/*
 * Turns the bytes of a layout file into an editable layout and back. LoadFile reads a bounded
 * prefix of the file and hands it to ParseLayoutFile, which checks the header, decodes the records
 * and merges them with the defaults; a version-1 file is then written back through SaveFile.
 * SaveFile builds its bytes with LayoutFileBytes and replaces the file whole. FileCommandCount
 * must be nonzero before a save, because the reader refuses a header whose count is 0.
 */
#include "controls/layouts/layout_files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/storage/file_service.h"
#include "platform/storage/whole_files.h"

namespace GAME::KEYBOARD_LAYOUT {
namespace {

constexpr std::size_t kHeaderBuffer = 100;

// The header line as a 100-byte line buffer takes it: through the line feed,
// at most 99 bytes. Its length, 0 when there is no data.
std::size_t HeaderLength(const char* data, std::size_t size) {
    // Without a line feed in the first 99 bytes, all 99 count as the header and the records start
    // at byte 99.
    const std::size_t limit = std::min(size, kHeaderBuffer - 1);
    const void* feed = std::memchr(data, '\n', limit);
    return feed != nullptr ? static_cast<std::size_t>(static_cast<const char*>(feed) - data) + 1 : limit;
}

// A decimal number after optional blanks and sign, kept within int; 0 when
// there is none. p moves past it.
int ReadNumber(const char*& p) {
    char* end = nullptr;
    errno = 0;
    // strtol needs a terminated string, which ReadHeader's c_str() supplies. Where long is wider
    // than int, the clamp turns 3000000000 into INT_MAX instead of letting the cast wrap it.
    const long value = std::strtol(p, &end, 10);
    if (end == p)
        return 0;
    p = end;
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

// "ver<n>,ac=<m>": both must be read and nonzero.
bool ReadHeader(const std::string& line, int& version) {
    const char* p = line.c_str();
    if (std::strncmp(p, "ver", 3) != 0)
        return false;
    p += 3;
    version = ReadNumber(p);
    // After the version of "ver2,ac=120" is read, p stands at the comma. The count is tested for
    // zero and otherwise not used.
    if (version == 0 || std::strncmp(p, ",ac=", 4) != 0)
        return false;
    p += 4;
    return ReadNumber(p) != 0;
}

KEY_RECORD ReadRecord(const unsigned char* bytes) {
    KEY_RECORD record;
    std::copy(bytes, bytes + 4, record.keys);
    // Widening to unsigned first keeps a top byte of 128 or more from overflowing a signed shift.
    // A negative id decoded here ends the layout for later scans.
    const std::uint32_t command = std::uint32_t{bytes[4]} | std::uint32_t{bytes[5]} << 8 |
                                  std::uint32_t{bytes[6]} << 16 | std::uint32_t{bytes[7]} << 24;
    record.command = static_cast<std::int32_t>(command);
    return record;
}

// At most kLayoutFileReadLimit bytes of the file; false when it cannot be read.
bool ReadFilePrefix(const std::string& path, std::string& bytes) {
    const platform::FILE_HANDLE file =
        platform::OpenFile(path, platform::ACCESS_READ, platform::SHARE_READ | platform::SHARE_WRITE,
                           platform::DISPOSITION::OPEN_EXISTING);
    if (file == platform::INVALID_FILE_HANDLE)
        return false;
    bytes.assign(kLayoutFileReadLimit, '\0');
    std::size_t total = 0;
    bool ok = true;
    // A read may deliver fewer bytes than asked for, so reading goes on until the buffer is full
    // or a read yields nothing. A failed read still reaches the close below.
    while (total < bytes.size()) {
        std::size_t read = 0;
        if (!platform::ReadFile(file, bytes.data() + total, bytes.size() - total, read)) {
            ok = false;
            break;
        }
        if (read == 0)
            break;
        total += read;
    }
    platform::CloseFile(file);
    bytes.resize(total);
    return ok;
}

// Lets the record scans run on null defaults: they stop at once, so a file parsed without defaults
// loses all its commands.
const KEY_RECORD* OrEmpty(const KEY_RECORD* layout) {
    static const KEY_RECORD kEmpty{};
    return layout != nullptr ? layout : &kEmpty;
}

}  // namespace

std::string RecordBytes(std::uint32_t chord, std::int32_t command) {
    std::string out;
    const auto word = static_cast<std::uint32_t>(command);
    for (std::uint32_t value : {chord, word})
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
    return out;
}

int& FileCommandCount() {
    static int count = 0;
    return count;
}

bool ParseLayoutFile(const void* data, std::size_t size, KEY_RECORD* layout, const KEY_RECORD* defaults,
                     bool& rewrite) {
    rewrite = false;
    defaults = OrEmpty(defaults);
    const char* text = static_cast<const char*>(data);
    const std::size_t headerLength = size != 0 ? HeaderLength(text, size) : 0;
    int version = 0;
    if (headerLength == 0 || !ReadHeader(std::string(text, headerLength), version))
        return false;

    const auto* bytes = reinterpret_cast<const unsigned char*>(text + headerLength);
    // A cut-off last record is ignored: 20 bytes after the header give 20 / 8 = 2 records. The cap
    // keeps the terminator within the array, at index 512 at most.
    const std::size_t records = std::min<std::size_t>((size - headerLength) / kRecordSize, kMaxBindings);
    for (std::size_t i = 0; i < records; ++i) layout[i] = ReadRecord(bytes + i * kRecordSize);
    layout[records] = KEY_RECORD{};
    layout[records].command = -1;

    // Must come before the defaults are merged in, since those already use the current codes. A
    // file's 201 becomes 191, the code of HOME.
    if (version == 1) {
        ShiftKeyCodes(layout, -10, 200, 249);
        rewrite = true;
    }
    // Files are shared between players: a command this game does not know is
    // dropped whatever the version, so nothing later looks up an unknown name.
    RemoveActionsOf(layout, defaults);
    // Keyless records still count as naming their command here, so an unbound command does not get
    // its default chords back. That is why they are removed last.
    const CORE::ARRAY<int> unnamed = CommandsMissingFrom(defaults, layout);
    for (int command : unnamed) {
        const CORE::ARRAY<int> chords = ChordsOf(defaults, command, 0);
        for (int chord : chords) AddKey(layout, command, static_cast<std::uint32_t>(chord));
    }
    const CORE::ARRAY<int> unbound = CommandsWithChord(layout, 0, 0);
    for (int command : unbound) RemoveKey(layout, command, 0);
    return true;
}

std::string LayoutFileBytes(const KEY_RECORD* layout, const KEY_RECORD* defaults, int commandCount) {
    defaults = OrEmpty(defaults);
    std::string out = "ver2,ac=" + std::to_string(commandCount) + "\r\n";
    const int count = CountRecords(layout);
    for (int i = 0; i < count; ++i) out += RecordBytes(ChordOf(layout[i]), layout[i].command);
    // A default command 7 without a binding is written as four zero bytes and then 7, 0, 0, 0.
    const CORE::ARRAY<int> unbound = CommandsMissingFrom(defaults, layout);
    for (int command : unbound) out += RecordBytes(0, command);
    return out;
}

int LoadFile(KEY_RECORD* layout, const std::string& path, const KEY_RECORD* defaults) {
    std::string bytes;
    if (path.empty() || !ReadFilePrefix(path, bytes))
        return 0;
    bool rewrite = false;
    if (!ParseLayoutFile(bytes.data(), bytes.size(), layout, defaults, rewrite))
        return 0;
    // The result is ignored: the layout in memory is already converted, so the load succeeds even
    // if the rewrite fails.
    if (rewrite)
        SaveFile(layout, path, defaults);
    MarkClean();
    return 1;
}

int SaveFile(const KEY_RECORD* layout, const std::string& path, const KEY_RECORD* defaults) {
    if (path.empty())
        return 0;
    const std::string bytes = LayoutFileBytes(layout, defaults, FileCommandCount());
    if (!platform::ReplaceWholeFile(path, bytes.data(), bytes.size(), ".tmp", 0644))
        return 0;
    MarkClean();
    return 1;
}

}  // namespace GAME::KEYBOARD_LAYOUT
