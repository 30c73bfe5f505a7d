#include "gui/windows/window_description.h"

#include <cstring>

#include "core/base/byte_order.h"
#include "vfs/exceptions.h"
#include "vfs/streams/stream_records.h"
#include "vfs/vfs.h"

namespace GUI {

namespace {

// Full names of the descriptions being read now, outermost first.
CORE::ARRAY<CORE::STRING>& ReadingNow() {
    static CORE::ARRAY<CORE::STRING>* names = new CORE::ARRAY<CORE::STRING>();
    return *names;
}

class READING_MARK {
public:
    explicit READING_MARK(const VFS::ISTREAM& stream) {
        const CORE::STRING name = CanonicalRecordPath(stream.GetFullName());
        for (const CORE::STRING& busy : ReadingNow()) {
            if (busy == name)
                VFS::RaiseIOError("%s: window description is its own child", stream.GetFullName().c_str());
        }
        if (ReadingNow().Count() >= kMaxWindowNesting)
            VFS::RaiseIOError("%s: windows nested deeper than %d", stream.GetFullName().c_str(),
                              kMaxWindowNesting);
        ReadingNow().Add(name);
    }
    ~READING_MARK() { ReadingNow().Erase(ReadingNow().Count() - 1); }
    READING_MARK(const READING_MARK&) = delete;
    READING_MARK& operator=(const READING_MARK&) = delete;
};

int ReadLength(VFS::ISTREAM& stream, const char* what) {
    unsigned char bytes[4];
    stream.ReadExactly(bytes, 4);
    const int length = CORE::LoadLEInt32(bytes);
    const int left = stream.GetSize() - stream.Tell();
    if (length < 0 || length > left)
        VFS::RaiseIOError("%s: %s length %d outside the %d bytes left", stream.GetFullName().c_str(), what,
                          length, left);
    return length;
}

CORE::STRING ReadText(VFS::ISTREAM& stream, int length) {
    CORE::STRING text;
    if (length > 0) {
        char* buffer = text.GetBuffer(length);
        stream.ReadExactly(buffer, length);
        text.ReleaseBuffer(length);
    }
    return text;
}

void ReadParameters(VFS::ISTREAM& stream, int count, WINDOW_RECORD& record) {
    CheckRecordsFit(stream, count, 8, "window parameters");
    for (int i = 0; i < count; ++i) {
        const int nameLength = ReadLength(stream, "parameter name");
        const int valueLength = ReadLength(stream, "parameter value");
        const CORE::STRING name = ReadText(stream, nameLength);
        const CORE::STRING value = ReadText(stream, valueLength);
        if (name == "id")
            record.id = value;
        else
            record.params.Add(WNDPARAM{name, any2(value)});
    }
}

GCPTR<UIWND> ReadChild(const CORE::STRING& path) {
    GCPTR<VFS::ISTREAM> child = VFS::OpenInputStream(path);
    UIWND* window = REGISTRY::CreateRecord<UIWND>(child->GetFolderClass(), child->GetFolderClass6(), child);
    return GCPTR<UIWND>(window);
}

}  // namespace

WINDOW_RECORD ReadWindowRecord(const GCPTR<VFS::ISTREAM>& stream) {
    READING_MARK mark(*stream);
    WINDOW_RECORD record;
    record.folder = VFS::STREAM::GetName(*stream);
    unsigned char header[72];
    stream->ReadExactly(header, sizeof header);
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t bits = CORE::LoadLE32(header + 4 * i);
        std::memcpy(&record.matrix.m[i / 4][i % 4], &bits, 4);
    }
    record.matrix.m[3][1] = -record.matrix.m[3][1];
    ReadParameters(*stream, static_cast<int>(CORE::LoadLE16(header + 68)), record);
    const int childCount = static_cast<int>(CORE::LoadLE16(header + 70));
    CheckRecordsFit(*stream, childCount, 4, "child windows");
    for (int i = 0; i < childCount; ++i) {
        const CORE::STRING name = VFS::STREAM::ReadString(*stream);
        record.children.Add(ReadChild(record.folder + name));
    }
    return record;
}

}  // namespace GUI
