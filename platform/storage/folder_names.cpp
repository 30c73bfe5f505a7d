#include "platform/storage/folder_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <ctime>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/storage/share_table.h"

namespace platform {

namespace {

// Listings kept at most; the whole cache is dropped when it grows past this.
constexpr size_t kMaxFolders = 4096;
// A listing read less than this after the folder's last change may miss a
// change made within the same tick of the file system's coarse clock, so
// a name it lacks is looked for again.
constexpr long long SETTLE_NANOSECONDS = 1000000000LL;
// Such a look-up reads the folder again; in a large folder only once every
// (names / this) misses, so that adding n names to it costs about n reads of
// an entry rather than n whole listings. A foreign entry spelt as asked is
// still seen at once (it is looked for directly first).
constexpr size_t kRereadShare = 16;

struct LISTING {
    timespec modified{};
    timespec read{};
    // Lower-cased name -> the names as stored, sorted.
    std::unordered_map<std::string, std::vector<std::string>> byLower;
    // Unsettled misses answered without reading the folder again.
    size_t missesSinceRead = 0;
};

struct CACHE {
    std::mutex lock;
    std::unordered_map<FILE_ID, LISTING, FILE_ID_HASH> listings;
};

CACHE& Cache() {
    static CACHE* cache = new CACHE;
    return *cache;
}

// The installed lower-case table; null: ASCII letters only.
std::atomic<const unsigned char*> caseTable{nullptr};

std::string Lower(const std::string& name) {
    std::string lower(name);
    if (const unsigned char* table = caseTable.load(std::memory_order_acquire)) {
        for (char& ch : lower) ch = static_cast<char>(table[static_cast<unsigned char>(ch)]);
        return lower;
    }
    for (char& ch : lower) {
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    }
    return lower;
}

long long Nanoseconds(const timespec& time) {
    return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec;
}

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

void AddName(LISTING& listing, const std::string& name) {
    std::vector<std::string>& names = listing.byLower[Lower(name)];
    const auto place = std::lower_bound(names.begin(), names.end(), name);
    if (place == names.end() || *place != name)
        names.insert(place, name);
}

// Reads the folder's entries ("." and ".." left out); false with errno set on failure.
bool ReadListing(const std::string& folder, LISTING& listing) {
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return false;
    clock_gettime(CLOCK_REALTIME, &listing.read);
    listing.byLower.clear();
    listing.missesSinceRead = 0;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            AddName(listing, name);
    }
    closedir(dir);
    return true;
}

bool Lookup(const LISTING& listing, const std::string& name, std::string& actual) {
    const auto found = listing.byLower.find(Lower(name));
    if (found == listing.byLower.end())
        return false;
    const std::vector<std::string>& names = found->second;
    actual = std::binary_search(names.begin(), names.end(), name) ? name : names.front();
    return true;
}

// An entry of exactly that spelling is in the folder.
bool ExactNameExists(const std::string& folder, const std::string& name) {
    struct stat info;
    return lstat((folder + "/" + name).c_str(), &info) == 0;
}

// An unsettled listing lacks the name: whether to read the folder again.
bool RereadOnMiss(LISTING& listing, const std::string& folder, const std::string& name) {
    if (++listing.missesSinceRead * kRereadShare > listing.byLower.size())
        return true;
    return ExactNameExists(folder, name);
}

// The folder's identity and modification time; false with errno set.
bool StatFolder(const std::string& folder, FILE_ID& id, timespec& modified) {
    struct stat info;
    if (stat(folder.c_str(), &info) != 0)
        return false;
    if (!S_ISDIR(info.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    id = FILE_ID{info.st_dev, info.st_ino};
    modified = info.st_mtim;
    return true;
}

// Applies a change of this process to the cached listing, if any, and takes
// the folder's new time as the one the listing stands for.
template <class CHANGE>
void NoteChange(const std::string& folder, CHANGE change) {
    FILE_ID id;
    timespec modified;
    if (!StatFolder(folder, id, modified))
        return;
    CACHE& cache = Cache();
    std::lock_guard<std::mutex> guard(cache.lock);
    const auto found = cache.listings.find(id);
    if (found == cache.listings.end())
        return;
    change(found->second);
    found->second.modified = modified;
}

}  // namespace

NAME_LOOKUP FindNameNoCase(const std::string& folder, const std::string& name, std::string& actual,
                           int& error) {
    FILE_ID id;
    timespec modified;
    if (!StatFolder(folder, id, modified)) {
        error = errno;
        return NAME_LOOKUP::NO_FOLDER;
    }
    CACHE& cache = Cache();
    std::lock_guard<std::mutex> guard(cache.lock);
    auto found = cache.listings.find(id);
    bool fresh = false;
    if (found == cache.listings.end() || !SameTime(found->second.modified, modified)) {
        if (cache.listings.size() >= kMaxFolders)
            cache.listings.clear();
        LISTING listing;
        if (!ReadListing(folder, listing)) {
            error = errno;
            return NAME_LOOKUP::NO_FOLDER;
        }
        listing.modified = modified;
        found = cache.listings.insert_or_assign(id, std::move(listing)).first;
        fresh = true;
    }
    LISTING& listing = found->second;
    if (Lookup(listing, name, actual))
        return NAME_LOOKUP::FOUND;
    const bool settled = Nanoseconds(listing.read) - Nanoseconds(listing.modified) > SETTLE_NANOSECONDS;
    if (!fresh && !settled && RereadOnMiss(listing, folder, name)) {
        if (!ReadListing(folder, listing)) {
            error = errno;
            cache.listings.erase(found);
            return NAME_LOOKUP::NO_FOLDER;
        }
        if (Lookup(listing, name, actual))
            return NAME_LOOKUP::FOUND;
    }
    return NAME_LOOKUP::MISSING;
}

void NoteNameAdded(const std::string& folder, const std::string& name) {
    NoteChange(folder, [&name](LISTING& listing) { AddName(listing, name); });
}

void NoteNameRemoved(const std::string& folder, const std::string& name) {
    NoteChange(folder, [&name](LISTING& listing) {
        const auto found = listing.byLower.find(Lower(name));
        if (found == listing.byLower.end())
            return;
        std::erase(found->second, name);
        if (found->second.empty())
            listing.byLower.erase(found);
    });
}

void ForgetFolderNames() {
    CACHE& cache = Cache();
    std::lock_guard<std::mutex> guard(cache.lock);
    cache.listings.clear();
}

void SetNameCaseTable(const unsigned char* lower) {
    caseTable.store(lower, std::memory_order_release);
    ForgetFolderNames();  // the listings were keyed by the old folding
}

}  // namespace platform
