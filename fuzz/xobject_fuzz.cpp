// The object-file readers of one family (OXLIN_FUZZ_XOBJECT_FAMILY, the list
// of "CATEGORY/CLASS" keys in xobject_families.h): the input's record read by
// the chosen class's reader from a memory stream with the input's pool, then
// written back when the node is a render object, a controller or a mesh
// modifier. The entries a record may name (modifiers, intention controllers,
// vertex-buffer files, the bone file) exist as memory files holding the
// record itself: each pool string names one.

#include <string>
#include <vector>

#include "fuzz_engine.h"
#include "scene/testing/bytes_stream.h"
#include "xobject/reader_host.h"
#include "xobject/reader_nodes.h"
#include "xobject/special_registry.h"
#include "xobject_families.h"
#include "xobject_input.h"

namespace {

// Keeps every notice to itself: the readers print per node.
class SILENT_HOST final : public XREADER_HOST {
public:
    void Print(const char*) override {}
    void Warn(const char*) override {}
    void EndRecord(int) override {}
    void AddCost(float) override {}
    bool Accepts(const CORE::STRING&) override { return true; }
    CORE::STRING NewName() override { return "new"; }
    void BeginFile(const CORE::STRING&) override {}
};

// Output that keeps nothing but its pool.
class NULL_OSTREAM final : public VFS::OSTREAM {
public:
    CORE::STRING GetFullName() const override { return "!MEM\\fuzz\\out"; }
    CORE::STRING GetName() const override { return "out"; }
    CORE::STRING GetFileSystemName() const override { return "!MEM"; }
    std::uint32_t GetCapabilities() const override { return 0; }
    void SetTimes(const VFS::FILETIME*, const VFS::FILETIME*, const VFS::FILETIME*) override {}
    CORE::STRING GetFolderClass() const override { return ""; }
    CORE::STRING GetFolderClass6() const override { return ""; }
    void SetFolderClasses(const CORE::STRING&, const CORE::STRING&) override {}
    void Write(const void*, int count) override { written_ += count; }
    int Tell() override { return written_; }
    void Flush(int) override {}
    CORE::STRING ReadPoolString(int) override { return ""; }
    int WritePoolString(const CORE::STRING& text) override { return text.IsEmpty() ? -1 : 0; }
    void SetPoolStrings(const VFS::STRING_ARRAY&) override {}
    void Close() override {}

private:
    int written_ = 0;
};

// Files for the names the record may reference, beside the record's stream
// ("!MEM\\bytes"); they have no record class.
void PutReferencedEntries(const FUZZ::XOBJECT_INPUT& input) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(input.record.data());
    std::vector<std::string> names = input.pool;
    names.push_back("bytes_INF");
    for (const std::string& name : names) {
        try {
            FUZZ::PutFile(CORE::STRING("!MEM\\") + name.c_str(), data, input.record.size());
        } catch (const CORE::Exception&) {
            // not a name the memory folder takes
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SILENT_HOST host;
    FUZZ::FreshMemoryFolder();
    InstallReaderHost(&host);
    const FUZZ::XOBJECT_INPUT input = FUZZ::SplitXObjectInput(data, size);
    const FUZZ::XOBJECT_KEY& key = FUZZ::FamilyKey(OXLIN_FUZZ_XOBJECT_FAMILY, input.selector);
    PutReferencedEntries(input);
    try {
        GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(input.record, input.pool));
        GCPTR<REFERENCEABLE> node = SPECREG::CreateObject(key.category, key.className, stream);
        GCPTR<VFS::OSTREAM> out(new NULL_OSTREAM);
        if (auto* robject = dynamic_cast<XROBJECT*>(node.Get())) {
            GCPTR<XROBJECT> copy(robject->Clone());
            copy->Write(out);
        } else if (auto* controller = dynamic_cast<XOBJECTCONTROLLER*>(node.Get())) {
            controller->IsTrivial();
            controller->Write(out);
        } else if (auto* modifier = dynamic_cast<XMESHMODIFIER*>(node.Get())) {
            modifier->Write(out);
        }
    } catch (const CORE::Exception&) {
        // refused: the reader's own error
    }
    InstallReaderHost(nullptr);
    return 0;
}
