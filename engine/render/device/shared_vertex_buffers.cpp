/*
 * Loads vertex buffers from files and shares them by key. A lookup turns format and prefix into a
 * key, hashes it and searches the table; a miss, a null buffer or one reported invalid leads to a
 * file load whose result is kept in the entry. Without a table, every lookup loads its own buffer.
 * The hash is stored with the entry, so growing the table does not hash keys again.
 */
#include "render/device/shared_vertex_buffers.h"

#include <cstring>

#include "core/containers/array.h"
#include "core/containers/hasher.h"
#include "core/containers/pooled_list.h"
#include "core/runtime/events.h"
#include "core/runtime/exception.h"
#include "core/runtime/wakeup.h"
#include "render/device/vertex_format.h"
#include "render/frontend/render_frontend.h"
#include "render/records/record_reading.h"
#include "vfs/vfs.h"

namespace RENDER {

namespace {

using KEY_HASHER = CORE::HASHER<CORE::STRING, CORE::STRING>;

struct VB_CONTENT {
    CORE::STRING key;
    std::uint32_t hash = 0;
    GCPTR<VERTEX_BUFFER4> buffer;
};

int& LoadCount() {
    static int count = 0;
    return count;
}

// A chained table keyed by HASHER<STRING, STRING>; it doubles its buckets
// when they hold 4 entries each on average. Emptied at finalisation.
class SHARED_TABLE : public subscriber2<RENDER_FINALIZATION_EVENT> {
public:
    SHARED_TABLE() : buckets_(16) {}

    void OnEvent(RENDER_FINALIZATION_EVENT*) override { Clear(); }

    VB_CONTENT* Find(const CORE::STRING& key, std::uint32_t hash) {
        for (auto* node = Bucket(hash).First(); node != nullptr; node = node->Next()) {
            // The stored hash is tested first, so strings are compared only when all 32 bits
            // agree, not merely the bucket.
            if (node->value.hash == hash && KEY_HASHER::Equal(node->value.key, key))
                return &node->value;
        }
        return nullptr;
    }
    VB_CONTENT& Insert(const CORE::STRING& key, std::uint32_t hash, const GCPTR<VERTEX_BUFFER4>& buffer) {
        // Growth comes before the insertion, so the returned reference lies in the new buckets.
        // With 16 buckets, the 65th entry finds 64 present and doubles them to 32.
        if (count_ >= 4 * buckets_.Count())
            Grow();
        ++count_;
        return Bucket(hash).PushFront(VB_CONTENT{key, hash, buffer})->value;
    }
    int Count() const { return count_; }
    void Clear() {
        for (auto& bucket : buckets_) bucket.Clear();
        count_ = 0;
    }

private:
    using BUCKET = CORE::LIST<VB_CONTENT>;
    BUCKET& Bucket(std::uint32_t hash) { return buckets_[static_cast<int>(hash % buckets_.Count())]; }
    void Grow() {
        // The old buckets are moved out first because Bucket() must already see the doubled array:
        // hash 51 goes from bucket 3 of 16 to bucket 19 of 32. Entries are copied into new nodes,
        // so pointers from earlier Find or Insert calls must not be kept across a growth.
        CORE::ARRAY<BUCKET> old(std::move(buckets_));
        buckets_ = CORE::ARRAY<BUCKET>(old.Count() * 2);
        for (BUCKET& bucket : old) {
            for (const VB_CONTENT& entry : bucket) Bucket(entry.hash).PushFront(entry);
        }
    }

    CORE::ARRAY<BUCKET> buckets_;
    int count_ = 0;
};

WAKEUP<SHARED_TABLE, 99> sharedTable;

}  // namespace

GCPTR<VERTEX_BUFFER4> VB_HASH::LoadVertexBufferFile(const CORE::STRING& key) {
    GCPTR<VFS::ISTREAM> stream = VFS::OpenInputStream(key);
    VERTEX_FORMAT format;
    stream->ReadExactly(format.bytes, sizeof(format.bytes));
    const int count = SCENE_RECORDS::ReadInt32(*stream);
    const int stride = format.GetStride();
    SCENE_RECORDS::CheckStride(*stream, stride, count);
    SCENE_RECORDS::CheckCount(*stream, count, stride, "vertex count");
    INTERFACE* renderer = GetInterface();
    if (renderer == nullptr)
        SCENE_RECORDS::RaiseBadRecord(*stream, "no renderer for the vertex buffer");
    GCPTR<VERTEX_BUFFER4> buffer = renderer->CreateVertexBuffer4(0, format, count, 1, 1);
    // A load counts once creation has returned, even with a null buffer; one that throws earlier
    // does not.
    ++LoadCount();
    if (buffer == nullptr)
        return buffer;
    const int bytes = buffer->GetCapacity() * stride;
    SCENE_RECORDS::CheckCount(*stream, bytes, 1, "vertex buffer size");
    if (void* data = buffer->Lock(1)) {
        // Unlocks on every way out of the block, including a read that throws.
        struct UNLOCK {
            VERTEX_BUFFER4& buffer;
            ~UNLOCK() { buffer.Unlock(); }
        } unlock{*buffer};
        stream->ReadExactly(data, bytes);
    }
    return buffer;
}

GCPTR<VERTEX_BUFFER4> VB_HASH::GetSharedVertexBuffer(const VERTEX_FORMAT& format,
                                                     const CORE::STRING& prefix) {
    const CORE::STRING key = GetVertexBufferContentKey(prefix, format);
    SHARED_TABLE* table = sharedTable.Get();
    if (table == nullptr)
        return LoadVertexBufferFile(key);
    const std::uint32_t hash = KEY_HASHER::Hash(key);
    VB_CONTENT* entry = table->Find(key, hash);
    // The load finishes before Insert is entered, so one that throws adds no entry. A null result
    // is stored all the same and is loaded again at the next lookup.
    if (entry == nullptr)
        entry = &table->Insert(key, hash, LoadVertexBufferFile(key));
    else if (entry->buffer == nullptr || !entry->buffer->IsValid())
        entry->buffer = LoadVertexBufferFile(key);
    return entry->buffer;
}

int VB_HASH::GetCount() {
    return sharedTable.Get() != nullptr ? sharedTable->Count() : 0;
}

int VB_HASH::GetLoadCount() {
    return LoadCount();
}

}  // namespace RENDER
