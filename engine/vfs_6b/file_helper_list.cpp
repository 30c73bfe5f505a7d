// The string list of a 6B file (the pool strings that string-pool streams
// keep in the file): GSP node indices stored in slot 6 of the file record
// as one node, one packed pair, a string-list extension record of up to
// seven words, or a chain of plain indices.

#include <cstring>

#include "core/base/byte_order.h"
#include "core/containers/array.h"
#include "vfs/exceptions.h"
#include "vfs_6b/byte_buffer.h"
#include "vfs_6b/cluster_file.h"
#include "vfs_6b/file_helper.h"
#include "vfs_6b/volume.h"

namespace VFS6B {

namespace {

// Holds a file's string list in memory as node indices and moves it to and from slot 6 of the file
// record. The accessors load the list on first use, and AddListString and SetListStrings change
// only list_ and set listChanged_. SaveList then does the storing: it packs neighbours into pair
// words, picks a storage form by the number of words, and has the helpers below release whatever
// the old form occupied. The file's record is marked changed only when its slot 6 or its kind bits
// differ afterwards.
constexpr int MAX_EXTENSION_WORDS = MFT_RECORD::SLOTS;
// Eight words or more go to a chain. As a word holds two entries, 14 entries make 7 words and
// still fit an extension record, while 15 make 8 and do not.
constexpr int CHAIN_WORDS = 8;

// Negative halves are dropped, so a word with one entry adds one index and not a gap.
void AppendPair(CORE::ARRAY<int>& list, std::uint32_t word) {
    int first = -1;
    int second = -1;
    VOLUME::DecodePair(word, first, second);
    if (first >= 0)
        list.Add(first);
    if (second >= 0)
        list.Add(second);
}

}  // namespace

void FILE_HELPER::LoadList() {
    if (listLoaded_)
        return;
    list_.Clear();
    const int value = record_.slot[LIST_SLOT];
    switch (record_.Kind(LIST_SLOT)) {
        case SLOT_NODE:
            // -1 is the stored form of an empty list, see SaveList.
            if (value >= 0)
                list_.Add(value);
            break;
        case SLOT_PAIR:
            AppendPair(list_, static_cast<std::uint32_t>(value));
            break;
        case SLOT_RECORD:
            if (value >= FIRST_FILE_RECORD) {
                MFT_RECORD extension;
                volume_->ReadRecord(value, extension);
                // The words fill the slots from 0 without gaps, so the first slot that is neither
                // a node nor a pair ends the list.
                for (int k = 0; k < MFT_RECORD::SLOTS; ++k) {
                    if (extension.Kind(k) == SLOT_NODE)
                        list_.Add(extension.slot[k]);
                    else if (extension.Kind(k) == SLOT_PAIR)
                        AppendPair(list_, static_cast<std::uint32_t>(extension.slot[k]));
                    else
                        break;
                }
            }
            break;
        case SLOT_CHAIN:
            if (value > 0) {
                int cursor = -1;
                GCPTR<CLUSTER_FILE> chain = volume_->OpenChain(recordNumber_, value, readOnly_, &cursor);
                // Only whole words count: a chain of 10 bytes gives a buffer of 8 and at most two
                // entries.
                BYTE_BUFFER bytes = ZeroBytes(static_cast<int>(chain->GetSize() / 4 * 4));
                const int got = chain->Read(cursor, 0, bytes.data(), static_cast<int>(bytes.Count()));
                // Indices are taken as they stand, negative ones included, which is how a list
                // with empty entries keeps its positions.
                for (int i = 0; i + 4 <= got; i += 4) list_.Add(CORE::LoadLEInt32(bytes.data() + i));
            }
            break;
        default:
            break;
    }
    // Set last: if a read above raises, the next call starts again from a cleared list.
    listLoaded_ = true;
}

CORE::STRING FILE_HELPER::GetListString(int index) {
    if (index == -1)
        return {};
    LoadList();
    if (index < 0 || index >= static_cast<int>(list_.Count()))
        VFS::RaiseIOError("%s\\%s: pool string %d not found (%d strings)", volume_->GetName().c_str(),
                          displayPath_.c_str(), index, static_cast<int>(list_.Count()));
    return volume_->GetString(list_[index]);
}

void FILE_HELPER::GetListStrings(VFS::STRING_ARRAY& out) {
    LoadList();
    out.Clear();
    for (int node : list_) out.Add(volume_->GetString(node));
}

int FILE_HELPER::AddListString(const CORE::STRING& text) {
    if (text.IsEmpty())
        return -1;
    LoadList();
    // Compares texts, not node indices, and the first match wins. With "a" and "b" in the list,
    // adding "a" gives 0 and adding "c" gives 2.
    for (int i = 0; i < list_.Count(); ++i)
        if (volume_->GetString(list_[i]) == text)
            return static_cast<int>(i);
    list_.Add(volume_->InternString(text));
    listChanged_ = true;
    return static_cast<int>(list_.Count()) - 1;
}

void FILE_HELPER::SetListStrings(const VFS::STRING_ARRAY& texts) {
    // Needed even though the entries are replaced: the test below must see the stored list, and a
    // later LoadList would otherwise clear the new entries.
    LoadList();
    if (list_.IsEmpty() && texts.IsEmpty())
        return;
    list_.Clear();
    // Equal texts are not merged here, so each text keeps its position in texts.
    for (const CORE::STRING& text : texts) list_.Add(volume_->InternString(text));
    listChanged_ = true;
}

void FILE_HELPER::SaveList() {
    if (!listChanged_)
        return;
    // Taken before the storage helpers run, as they change both the kind and the slot.
    const std::uint32_t oldKinds = record_.flags & MFT_RECORD::KINDS_MASK;
    const std::int32_t oldValue = record_.slot[LIST_SLOT];

    // A list with an empty entry is kept as plain indices: a pair word
    // cannot tell an empty second entry from none.
    bool hasEmpty = false;
    for (int node : list_) hasEmpty = hasEmpty || node < 0;
    CORE::ARRAY<std::uint32_t> words;
    CORE::ARRAY<bool> pairs;
    // Takes two entries at a time and leaves an odd last one as a plain node: 5 entries give two
    // pairs and one node, 3 words in all. With an empty entry no words are made, since the chain
    // is written from list_ itself.
    for (int i = 0; !hasEmpty && i < list_.Count(); i += 2) {
        if (i + 1 == list_.Count()) {
            words.Add(static_cast<std::uint32_t>(list_[i]));
            pairs.Add(false);
            continue;
        }
        std::uint32_t word = 0;
        if (!VOLUME::PackPair(list_[i], list_[i + 1], word))
            word = volume_->EncodePair(volume_->GetString(list_[i]), volume_->GetString(list_[i + 1]));
        words.Add(word);
        pairs.Add(true);
    }

    if (hasEmpty || words.Count() >= CHAIN_WORDS) {
        SaveListToChain();
    } else if (words.Count() <= 1) {
        // -1 names no form to keep, so a record or chain in use is given back before its number is
        // overwritten.
        FreeListStorage(-1);
        record_.slot[LIST_SLOT] = words.IsEmpty() ? -1 : static_cast<std::int32_t>(words[0]);
        record_.SetKind(LIST_SLOT, !words.IsEmpty() && pairs[0] ? SLOT_PAIR : SLOT_NODE);
    } else {
        SaveListToExtension(words, pairs);
    }
    listChanged_ = false;
    // An extension record rewritten under the same number leaves the file's own record as it was.
    if ((record_.flags & MFT_RECORD::KINDS_MASK) != oldKinds || record_.slot[LIST_SLOT] != oldValue)
        record_.MarkChanged();
}

// Gives back the record or chain behind slot 6 unless its form is keepKind, which the caller will
// reuse. The kind bits stay as they were, so the caller must set them.
void FILE_HELPER::FreeListStorage(int keepKind) {
    const int kind = record_.Kind(LIST_SLOT);
    const int value = record_.slot[LIST_SLOT];
    if (kind == keepKind)
        return;
    if (kind == SLOT_RECORD && value >= FIRST_FILE_RECORD)
        volume_->FreeRecord(value);
    else if (kind == SLOT_CHAIN && value > 0)
        volume_->OpenChain(recordNumber_, value, false)->Shrink(0);
    if (kind == SLOT_RECORD || kind == SLOT_CHAIN)
        record_.slot[LIST_SLOT] = 0;
}

void FILE_HELPER::SaveListToChain() {
    FreeListStorage(SLOT_CHAIN);
    // A node or pair leaves its own value in the slot, which must not be taken for a cluster
    // number.
    if (record_.Kind(LIST_SLOT) != SLOT_CHAIN)
        record_.slot[LIST_SLOT] = 0;
    int cursor = -1;
    GCPTR<CLUSTER_FILE> chain = volume_->OpenChain(recordNumber_, record_.slot[LIST_SLOT], false, &cursor);
    BYTE_BUFFER bytes = ZeroBytes(static_cast<int>(list_.Count() * 4));
    for (int i = 0; i < list_.Count(); ++i) CORE::StoreLEInt32(bytes.data() + 4 * i, list_[i]);
    const int length = static_cast<int>(bytes.Count());
    if (length > 0)
        chain->Write(cursor, 0, bytes.data(), length);
    // A reused chain may be longer than the new list: going from 20 entries to 16 cuts 80 bytes to
    // 64. Without the cut LoadList would read the old tail as entries.
    if (chain->GetSize() > length)
        chain->Shrink(length);
    record_.SetKind(LIST_SLOT, SLOT_CHAIN);
    record_.slot[LIST_SLOT] = chain->GetFirstCluster();
}

void FILE_HELPER::SaveListToExtension(const CORE::ARRAY<std::uint32_t>& words,
                                      const CORE::ARRAY<bool>& pairs) {
    FreeListStorage(SLOT_RECORD);
    if (record_.Kind(LIST_SLOT) != SLOT_RECORD)
        record_.slot[LIST_SLOT] = 0;
    record_.SetKind(LIST_SLOT, SLOT_RECORD);
    MFT_RECORD extension;
    extension.Reset(RECORD_STRING_LIST);
    for (int k = 0; k < words.Count() && k < MAX_EXTENSION_WORDS; ++k) {
        extension.SetKind(static_cast<int>(k), pairs[k] ? SLOT_PAIR : SLOT_NODE);
        extension.slot[k] = static_cast<std::int32_t>(words[k]);
    }
    // A number kept from before is overwritten in place; 0 means a new record is needed.
    const int number = record_.slot[LIST_SLOT];
    if (number >= FIRST_FILE_RECORD)
        volume_->WriteRecord(number, extension);
    else
        record_.slot[LIST_SLOT] = volume_->AllocateRecord(extension);
}

}  // namespace VFS6B
