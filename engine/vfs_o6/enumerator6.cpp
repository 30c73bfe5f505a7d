/*
 * Presents one container file as a folder: a header with signature and table position, then the
 * clusters of the files, then the table that maps names to chains of clusters. The constructor
 * runs Create or Open, which set up data_ (deciphering where the signature asks for it),
 * readSource_ and table_; the files handed out share these objects. Changes to the table stay in
 * memory until Save writes it and redirects the header. Sub-folders are further ENUMERATOR6
 * objects whose containers are chains of this one, cached in subFolders_.
 */
#include "vfs_o6/enumerator6.h"

#include <climits>

#include "core/base/debug_output.h"
#include "core/runtime/settings.h"
#include "core/text/text.h"
#include "vfs/disk/file_sync.h"
#include "vfs/exceptions.h"
#include "vfs/file_adaptor.h"
#include "vfs/folder_cache.h"
#include "vfs/ofile_adaptor_for_ifile.h"
#include "vfs/path_syntax.h"
#include "vfs/path_walk.h"
#include "vfs_o6/cluster_reader.h"
#include "vfs_o6/cluster_table.h"
#include "vfs_o6/clustered_file.h"
#include "vfs_o6/crypt_filter.h"
#include "vfs_o6/o6_errors.h"
#include "vfs_o6/o6_format.h"

namespace VFS {

namespace {

constexpr char FILE_SYSTEM_NAME[] = "O6R6";
constexpr char MOUNTED_FILE_SYSTEM_NAME[] = "O6R6M";

// The cluster sizes of a new folder file ("o6ncs", "o6xcs", "o6scs"), read
// once; kept in the range every table must have (a cluster is at least one
// byte, the step too).
struct NEW_CLUSTER_SIZES {
    int minimum;
    int maximum;
    int step;
};

const NEW_CLUSTER_SIZES& NewClusterSizes() {
    // Evaluated on the first call; later changes of the settings have no effect on this process.
    static const NEW_CLUSTER_SIZES sizes = [] {
        NEW_CLUSTER_SIZES s{CORE::GetIntSetting("o6ncs", 128), CORE::GetIntSetting("o6xcs", 0x4000),
                            CORE::GetIntSetting("o6scs", 128)};
        if (s.minimum < 1)
            s.minimum = 1;
        if (s.maximum > O6_CLUSTER_SIZE_LIMIT)
            s.maximum = O6_CLUSTER_SIZE_LIMIT;
        // The maximum wins: a minimum of 512 with a maximum of 256 ends as 256 and 256.
        if (s.minimum > s.maximum)
            s.minimum = s.maximum;
        if (s.step < 1)
            s.step = 1;
        return s;
    }();
    return sizes;
}

bool IsSignature(const CORE::STRING& text) {
    return text == O6_SIGNATURE_PLAIN || text == O6_SIGNATURE_BUILTIN || text == O6_SIGNATURE_EXTERNAL;
}

}  // namespace

ENUMERATOR6::ENUMERATOR6(const GCPTR<OFILE>& container, int flags, int mounted)
    : ENUMERATOR(container->GetName()),
      container_(container),
      lock_(*container, !container->IsReadOnly()),
      mounted_(mounted),
      readOnly_(container->IsReadOnly()) {
    if (flags & COMPRESSED) {
        RaiseUnsupported("%s: COMPRESSED attribute is not supported (O6R6)",
                         container->GetFullName().c_str());
    }
    // An exception from here leaves the constructor, so the destructor does not run and a folder
    // that failed to open is never saved.
    if (flags & TRUNCATE)
        Create();
    else
        Open();
}

ENUMERATOR6::~ENUMERATOR6() {
    subFolders_.Clear();  // those nobody else holds close first, writing their tables
    try {
        // The sub-folders' tables go into chains of this table, so Save has to come after they
        // have closed; otherwise it would write a table that misses their last changes.
        Save();
    } catch (const CORE::Exception& error) {
        CORE::DebugTrace("%s\n", error.what());  // a destructor cannot report it
    }
}

void ENUMERATOR6::Create() {
    if (readOnly_)
        RaiseOpening("%s: read only file when %s\n", container_->GetFullName().c_str(), "opened");
    container_->SetFolderClasses("FOLDER", "FOLDER6");
    container_->Seek(0);
    // New folder files get the plain signature, so their data is not enciphered.
    WriteStoredString(*container_, O6_SIGNATURE_PLAIN);
    positionField_ = container_->Tell();
    // -1 lies before the data start, so Open refuses the file until a first Save has stored a real
    // table position.
    WriteInt32(*container_, -1);  // never closed yet
    data_ = new OFILE_ADAPTOR(container_);
    readSource_ = container_;
    dataStart_ = container_->Tell();
    data_->Seek(dataStart_);
    const NEW_CLUSTER_SIZES& sizes = NewClusterSizes();
    table_ = new CLUSTER_TABLE6(dataStart_, sizes.minimum, sizes.maximum, sizes.step);
    table_->SetTableName(container_->GetFullName());
    // Makes Save write a table even if no file is ever added.
    table_->SetDirty();
    // An empty range: there is no old table yet that the first Save would have to avoid.
    oldTableStart_ = oldTableEnd_ = dataStart_;
}

void ENUMERATOR6::Open() {
    container_->Seek(0);
    signed char length;
    container_->ReadExactly(&length, 1);
    // sizeof counts the final zero, as the stored length byte does: the 16 characters of "Oxlin
    // folder v6A" give 17. Testing this one byte first turns away most foreign files before a
    // string is read from them.
    if (length != sizeof O6_SIGNATURE_PLAIN && length != sizeof O6_SIGNATURE_EXTERNAL) {
        RaiseInvalidSignature("%s: is not a oxlin folder (O6R6) (invalid signature)",
                              container_->GetFullName().c_str());
    }
    container_->Seek(0);
    const CORE::STRING signature = ReadStoredString(*container_);
    positionField_ = container_->Tell();
    const int tablePosition = ReadInt32(*container_);
    if (!IsSignature(signature)) {
        RaiseInvalidSignature("%s: is not a oxlin folder (O6R6) (%s)", container_->GetFullName().c_str(),
                              signature.c_str());
    }
    // The container must stand right after the position field here, because an external cryptor
    // reads its header from that point.
    data_ = CreateEncryptionFilter(signature, container_);
    readSource_ = data_ ? data_ : container_;
    if (!data_)
        data_ = new OFILE_ADAPTOR(container_);
    // Asked after the filter was made, so that a cipher header is not counted as data.
    dataStart_ = container_->Tell();
    const int containerSize = container_->GetSize();
    if (tablePosition < dataStart_ || tablePosition > containerSize) {
        RaiseInvalidSignature("%s: invalid cluster table position %d (O6R6)",
                              container_->GetFullName().c_str(), tablePosition);
    }
    data_->Seek(tablePosition);
    const NEW_CLUSTER_SIZES& sizes = NewClusterSizes();
    table_ = new CLUSTER_TABLE6(dataStart_, sizes.minimum, sizes.maximum, sizes.step);
    table_->SetTableName(container_->GetFullName());
    // Loaded through data_, since the table is enciphered like the clusters.
    table_->LoadTable(*data_);
    oldTableStart_ = tablePosition;
    // The old table is taken to reach to the end of the container.
    oldTableEnd_ = containerSize;
    // Covers the clusters and the old table. That table must survive until Save has switched the
    // header to a new one.
    if (!readOnly_)
        table_->ReserveDataArea(oldTableEnd_ - dataStart_);
}

void ENUMERATOR6::Save() {
    if (!table_ || !table_->IsDirty())
        return;
    const std::int64_t dataEnd = static_cast<std::int64_t>(dataStart_) + table_->GetDataSize();
    const O6_BYTES image = table_->SaveTable(data_->GetFullName());
    // Right after the clusters, unless that would overwrite the table the
    // header still points to: then after that table.
    std::int64_t position = dataEnd;
    // Old table at 1000 to 1200, clusters ending at 900: an image of 80 bytes ends at 980 and
    // stays at 900, while one of 150 would reach 1050 and is moved to 1200.
    if (position < oldTableEnd_ && position + image.Count() > oldTableStart_)
        position = oldTableEnd_;
    const std::int64_t end = position + image.Count();
    // Positions are stored as int32. The sum is made in 64 bits and checked before the first
    // write, so a refusal leaves the file as it was.
    if (end > INT_MAX)
        RaiseIOError("%s: folder file too large (O6R6)", data_->GetFullName().c_str());
    data_->Seek(static_cast<int>(position));
    data_->Write(image.data(), image.Count());
    data_->FinishWrite(1);
    // The clusters and the new table are on the device before the switch.
    SyncToDevice(*data_);
    container_->Seek(positionField_);
    // This one int32 is the switch: if the program stops before it, the header still leads to the
    // old, intact table. It goes through container_ because the header is never enciphered.
    WriteInt32(*container_, static_cast<int>(position));
    container_->FinishWrite(1);
    SyncToDevice(*container_);
    table_->CommitTable();
    data_->Seek(static_cast<int>(end));
    // Cuts off what lies behind the new table. It may remove the old table, so it must not happen
    // before the switch is on the device.
    data_->Truncate();
    // The table just written is now the one that the next Save must not overwrite.
    oldTableStart_ = static_cast<int>(position);
    oldTableEnd_ = static_cast<int>(end);
}

// ---- names ----

CORE::STRING ENUMERATOR6::GetFullName() const {
    return mounted_ ? CORE::STRING(".") : data_->GetFullName();
}

GCPTR<ENUMERATOR> ENUMERATOR6::GetParent() const {
    return data_->GetFolder();
}

CORE::STRING ENUMERATOR6::GetFileSystemName() const {
    return mounted_ ? MOUNTED_FILE_SYSTEM_NAME : FILE_SYSTEM_NAME;
}

void ENUMERATOR6::FlushCache() {
    FlushFolderCache(subFolders_);
}

void ENUMERATOR6::RefuseReadOnly(const char* text) const {
    if (readOnly_)
        RaiseOpening(text, data_->GetFullName().c_str());
}

// ---- files ----

GCPTR<IFILE> ENUMERATOR6::OpenFile(const CORE::STRING& path, int flags) {
    const PATH_TARGET target = WalkPath(*this, path, PATH_USE::FILE, IntermediateFlags(flags));
    // A folder in the target means the path leads elsewhere and the rest is that folder's job;
    // otherwise target.part is a name in this one.
    if (target.folder)
        return target.folder->OpenFile(target.part, flags);
    return new IFILE_CLUSTERED(target.part, new CLUSTER_READER(readSource_), table_, Self(), flags);
}

GCPTR<OFILE> ENUMERATOR6::CreateFile(const CORE::STRING& path, int flags) {
    RefuseReadOnly("%s: read only file \n");
    const PATH_TARGET target = WalkPath(*this, path, PATH_USE::FILE, IntermediateFlags(flags));
    if (target.folder)
        return target.folder->CreateFile(target.part, flags);
    const CORE::STRING& name = target.part;
    // A cached sub-folder of this name keeps its chain open, so it is let go before the chain is
    // opened as a file.
    ReleaseCachedFolder(subFolders_, data_->GetFullName(), name);
    // Each open file gets its own adaptor, and with it its own position in the shared data stream.
    return new OFILE_CLUSTERED(name, new OFILE_ADAPTOR(data_), table_, Self(), flags);
}

void ENUMERATOR6::Delete(const CORE::STRING& path) {
    RefuseReadOnly("%s: read only file\n");
    const PATH_TARGET target = WalkPath(*this, path, PATH_USE::FOLDER, 0);
    if (target.folder) {
        target.folder->Delete(target.part);
        return;
    }
    const CORE::STRING& name = target.part;
    try {
        ReleaseCachedFolder(subFolders_, data_->GetFullName(), name);
        const int row = table_->OpenChain(name, CLUSTER_TABLE6::CREATE_CHAIN | CLUSTER_TABLE6::RESET_CHAIN);
        table_->DeleteChain(row);
    } catch (const CORE::IOException&) {
        RaiseWithPrefix(GetFullName());
    }
}

void ENUMERATOR6::Rename(const CORE::STRING& oldName, const CORE::STRING& newName) {
    RefuseReadOnly("%s: read only file\n");
    ReleaseCachedFolder(subFolders_, data_->GetFullName(), oldName);
    int row = -1;
    try {
        row = table_->OpenChain(oldName, 0);
    } catch (const CORE::IOException&) {
        RaiseWithPrefix(GetFullName());
    }
    // The OpenChain above counts as one open, so more than one means that someone else has the
    // file open. The sharing error, the failed rename and the normal end each close the row again.
    if (table_->GetChain(row).opens > 1) {
        table_->CloseChain(row);
        RaiseSharing("%s%s%s: sharing violation: cant rename open file", data_->GetFullName().c_str(),
                     GetSeparator().c_str(), oldName.c_str());
    }
    try {
        table_->RenameChain(row, newName);
    } catch (const CORE::IOException&) {
        table_->CloseChain(row);
        RaiseWithPrefix(GetFullName());
    }
    table_->CloseChain(row);
}

void ENUMERATOR6::List(FILEINFO_ARRAY& out, const CORE::STRING& namePattern, const CORE::STRING& classPattern,
                       const CORE::STRING& class6Pattern, int) {
    FILEINFO_ARRAY entries;
    for (int row = 0; row < table_->GetChainCount(); ++row) {
        const CLUSTER_TABLE6::CHAIN& chain = table_->GetChain(row);
        // Deleted chains keep their row in the table, so row numbers run on past them.
        if (chain.deleted)
            continue;
        const CORE::STRING name = table_->PoolStringAt(chain.name);
        const CORE::STRING className = table_->PoolStringAt(chain.className);
        const CORE::STRING className6 = table_->PoolStringAt(chain.className6);
        if (!CORE::MatchWildcard(namePattern.c_str(), name.c_str()) ||
            !CORE::MatchWildcard(classPattern.c_str(), className.c_str()) ||
            !CORE::MatchWildcard(class6Pattern.c_str(), className6.c_str()))
            continue;
        FILEINFO& entry = entries.Add(FILEINFO());
        entry.name = name;
        entry.className = className;
        entry.className6 = className6;
        entry.size = static_cast<std::uint32_t>(chain.size);
        entry.attributes = className == "FOLDER" ? 5 : 4;
    }
    // Handed over at the end, so an exception on the way leaves the caller's list as it was.
    out = std::move(entries);
}

// ---- sub-folders ----

GCPTR<OFILE> ENUMERATOR6::SubFolderContainer(const CORE::STRING& name) const {
    if (readOnly_) {
        // The read-only file is wrapped because the ENUMERATOR6 constructor takes an OFILE.
        GCPTR<IFILE> file = new IFILE_CLUSTERED(name, new CLUSTER_READER(readSource_), table_, Self(), RAW);
        return new OFILE_ADAPTOR_FOR_IFILE(file);
    }
    return new OFILE_CLUSTERED(name, new OFILE_ADAPTOR(data_), table_, Self(), RAW | CREATE);
}

GCPTR<ENUMERATOR> ENUMERATOR6::OpenFolder(const CORE::STRING& name, int flags) {
    if (flags & COMPRESSED)
        RaiseUnsupported("%s: COMPRESSED attribute is not supported (O6R6)", ChildName(name).c_str());
    if (flags & ENCRYPTED)
        RaiseUnsupported("%s: ENCRYPTED attribute is not supported (O6R6)", ChildName(name).c_str());
    if (GCPTR<ENUMERATOR> dot = OpenDotFolder(name))
        return dot;
    // Returning the same object keeps two enumerators, each with a table of its own, from working
    // on one chain.
    if (GCPTR<ENUMERATOR> cached = CachedFolder(subFolders_, name))
        return cached;
    // Must come before SubFolderContainer, which passes CREATE for a writable folder whatever the
    // caller's flags are and so could add a chain for a name that was merely looked up.
    if (table_->FindChain(name) < 0 && (readOnly_ || !(flags & CREATE))) {
        RaiseOpening("%s: no such folder (%s)", ChildName(name).c_str(), GetFileSystemName().c_str());
    }
    const GCPTR<OFILE> file = SubFolderContainer(name);
    GCPTR<ENUMERATOR> folder;
    try {
        // Flags of 0 select Open. On an empty chain its first ReadExactly fails with an
        // IOException, which leads to the handler that creates the folder.
        folder = new ENUMERATOR6(new OFILE_ADAPTOR(file), 0, 0);
    } catch (const SharingException&) {
        // Passed on first, so that a chain in use is not treated as a new, empty one below.
        throw;
    } catch (const CORE::IOException&) {
        // Only an empty chain becomes a new folder file: a damaged one is
        // reported, never overwritten.
        if (!(flags & CREATE) || file->GetSize() != 0)
            throw;
        // A fresh adaptor over the same file; TRUNCATE makes the constructor run Create this time.
        folder = new ENUMERATOR6(new OFILE_ADAPTOR(file), TRUNCATE, 0);
    }
    return subFolders_.Add(folder);
}

}  // namespace VFS
