/*
 * Supplies the key tables and applies them as a keystream. A KEY_MATERIAL points either at the
 * built-in arrays or into its own copy of a key file, and the streams it gives out borrow those
 * pointers. GetKeyMaterial reads the setting on each call and loads a new set when the name
 * differs from the cached one; sets already handed out stay valid through their reference count.
 */
#include "vfs_o6/crypt_key_material.h"

#include <vector>

#include "core/runtime/settings.h"
#include "core/runtime/wakeup.h"
#include "core/text/strings.h"
#include "platform/storage/file_service.h"
#include "vfs/exceptions.h"

namespace VFS {

void XOR_KEYSTREAM::Apply(int count, std::uint32_t position, const void* source, void* destination) const {
    const auto* in = static_cast<const unsigned char*>(source);
    auto* out = static_cast<unsigned char*>(destination);
    const std::uint32_t mask = static_cast<std::uint32_t>(tableSize - 1);
    // Both indexes are computed once and then stepped, which saves a division per byte. Position
    // 65540 with the 64 KiB table and the 75-byte key starts at t = 4, k = 65; ten bytes later k
    // is back at 0 and t is 14.
    std::uint32_t t = position & mask;
    std::uint32_t k = position % static_cast<std::uint32_t>(keySize);
    for (int i = 0; i < count; ++i) {
        out[i] = in[i] ^ table[t] ^ key[k];
        t = (t + 1) & mask;
        if (++k == static_cast<std::uint32_t>(keySize))
            k = 0;
    }
}

KEY_MATERIAL::KEY_MATERIAL()
    : table64_(O6_KEYS::kTable64K),
      table128_(O6_KEYS::kTable128K),
      key70_(reinterpret_cast<const unsigned char*>(O6_KEYS::kKeyText70)),
      key75_(reinterpret_cast<const unsigned char*>(O6_KEYS::kKeyText75)) {}

KEY_MATERIAL::KEY_MATERIAL(const unsigned char* bytes) : owned_(new unsigned char[kFileSize]) {
    std::copy(bytes, bytes + kFileSize, owned_);
    // The parts start at offsets 0, 65536, 196608 and 196678; the last 75 bytes end at kFileSize,
    // 196753.
    table64_ = owned_;
    table128_ = table64_ + kTable64Size;
    key70_ = table128_ + kTable128Size;
    key75_ = key70_ + kKey70Size;
}

KEY_MATERIAL::~KEY_MATERIAL() {
    // Null for the built-in set, where delete[] does nothing.
    delete[] owned_;
}

namespace {

constexpr const char kSettingName[] = "o6keyfile";

// The set last handed out and the setting text it came from.
struct KEY_MATERIAL_CACHE {
    CORE::STRING fileName;
    GCPTR<const KEY_MATERIAL> material;
};

WAKEUP<KEY_MATERIAL_CACHE, -3> cacheHolder;

[[noreturn]] void RaiseBadKeyFile(const CORE::STRING& fileName, const char* what) {
    RaiseAt<CryptoAPIException>(__FILE__, __LINE__,
                                FormatMessage("%s: %s (setting %s)", fileName.c_str(), what, kSettingName));
}

GCPTR<const KEY_MATERIAL> LoadKeyMaterial(const CORE::STRING& fileName) {
    if (fileName.IsEmpty())
        return new KEY_MATERIAL();
    const platform::FILE_HANDLE file = platform::OpenFile(fileName.c_str(), platform::ACCESS_READ,
                                                          platform::SHARE_READ | platform::SHARE_WRITE,
                                                          platform::DISPOSITION::OPEN_EXISTING);
    if (file == platform::INVALID_FILE_HANDLE)
        RaiseBadKeyFile(fileName, "cant open key material file");
    std::uint64_t size = 0;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(KEY_MATERIAL::kFileSize));
    std::size_t read = 0;
    // The size is compared before reading, so a longer file is refused too instead of being cut to
    // its first kFileSize bytes.
    const bool good = platform::GetFileSize(file, size) && size == bytes.size() &&
                      platform::ReadFile(file, bytes.data(), bytes.size(), read) && read == bytes.size();
    // Closed before the check below can raise.
    platform::CloseFile(file);
    if (!good) {
        const CORE::STRING what = FormatMessage("key material file must hold %d bytes, it holds %lld",
                                                KEY_MATERIAL::kFileSize, static_cast<long long>(size));
        RaiseBadKeyFile(fileName, what.c_str());
    }
    return new KEY_MATERIAL(bytes.data());
}

}  // namespace

GCPTR<const KEY_MATERIAL> GetKeyMaterial() {
    const CORE::STRING fileName = CORE::GetSetting(kSettingName, "");
    KEY_MATERIAL_CACHE* cache = cacheHolder.Get();
    // Without a cache object each call loads its own set.
    if (!cache)
        return LoadKeyMaterial(fileName);
    // The name alone decides: new content under the same file name is not noticed while the set is
    // cached.
    if (!cache->material || !(cache->fileName == fileName)) {
        cache->material.Release();  // a failed load leaves nothing behind
        cache->material = LoadKeyMaterial(fileName);
        // Reached only after a successful load. After a failed one material is empty, so the next
        // call tries again even with the same name.
        cache->fileName = fileName;
    }
    return cache->material;
}

}  // namespace VFS
