/*
 * Runs a growable array on raw bytes, knowing its elements only by size, alignment and a set of
 * traits functions. Slots from begin_ to end_ hold live elements, those from there to capacityEnd_
 * are raw memory, and all three pointers are null without storage. Insertion, appending and exact
 * sizing get a new block from Reallocate, then advance end_ themselves. Copying constructs the
 * missing elements first and assigns afterwards.
 */
#include "core/containers/array.h"

#include <cstdint>
#include <new>

namespace CORE {

namespace {

// Automatic growth of a full array of capacity c on single insertion, and the
// extra room added beyond the shortage on range insertion (about 1.625 c).
int SingleInsertGrowth(int capacity) {
    // A full array of 32 grows by 4 + 16 + 32 = 52 to 84 slots; the constant keeps growth above
    // zero at capacity 0.
    return capacity / 8 + capacity / 2 + 32;
}
int RangeInsertExtra(int capacity) {
    return capacity / 8 + capacity / 2 + 16;
}

}  // namespace

ARRAY_BASE::ARRAY_BASE(const ARRAY_ELEMENT_TYPE& type, int count, int growStep)
    : type_(&type), growStep_(growStep) {
    if (count != 0) {
        Resize(count);
    }
}

ARRAY_BASE::ARRAY_BASE(const ARRAY_ELEMENT_TYPE& type, const ARRAY_BASE& other) : type_(&type) {
    CopyFrom(other);
}

ARRAY_BASE::ARRAY_BASE(ARRAY_BASE&& other) noexcept : type_(other.type_) {
    TakeStorage(other);
}

ARRAY_BASE& ARRAY_BASE::operator=(const ARRAY_BASE& other) {
    CopyFrom(other);
    return *this;
}

ARRAY_BASE& ARRAY_BASE::operator=(ARRAY_BASE&& other) noexcept {
    if (this != &other) {
        ReleaseArrayStorage();
        TakeStorage(other);
    }
    return *this;
}

// Overwrites the three pointers without freeing, so this array must own no storage on entry. The
// other array is left empty but usable and keeps its grow step.
void ARRAY_BASE::TakeStorage(ARRAY_BASE& other) noexcept {
    begin_ = std::exchange(other.begin_, nullptr);
    end_ = std::exchange(other.end_, nullptr);
    capacityEnd_ = std::exchange(other.capacityEnd_, nullptr);
    growStep_ = other.growStep_;
}

std::byte* ARRAY_BASE::AllocateSlots(int n) const {
    const std::size_t bytes = static_cast<std::size_t>(n) * static_cast<std::size_t>(type_->size);
    if (static_cast<std::size_t>(type_->alignment) > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
        return static_cast<std::byte*>(
            ::operator new (bytes, std::align_val_t{static_cast<std::size_t>(type_->alignment)}));
    }
    return static_cast<std::byte*>(::operator new(bytes));
}

void ARRAY_BASE::FreeSlots(std::byte* block) const {
    if (block == nullptr) {
        return;
    }
    // Must test the same condition as AllocateSlots: a block from the aligned operator new has to
    // go back through the aligned operator delete.
    if (static_cast<std::size_t>(type_->alignment) > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
        ::operator delete (block, std::align_val_t{static_cast<std::size_t>(type_->alignment)});
    } else {
        ::operator delete(block);
    }
}

// With 4 elements, gapIndex 1 and gapCount 2, element 0 goes to slot 0 and elements 1 to 3 go to
// slots 3 to 5. end_ is then set to slot 4, so the caller must advance it by 2.
void ARRAY_BASE::Reallocate(int capacity, int gapIndex, int gapCount) {
    const int count = Count();
    std::byte* block = AllocateSlots(capacity);
    const std::ptrdiff_t size = type_->size;
    if (begin_ != nullptr) {
        std::byte* split = Slot(gapIndex);
        Traits().MoveRange(block, begin_, split);
        Traits().MoveRange(block + (gapIndex + gapCount) * size, split, end_);
        // No DestroyRange comes first, since MoveRange relocates: the old slots no longer hold
        // live elements.
        FreeSlots(begin_);
    }
    begin_ = block;
    end_ = block + count * size;
    capacityEnd_ = block + capacity * size;
}

void ARRAY_BASE::ReleaseArrayStorage() {
    if (begin_ == nullptr) {
        return;
    }
    Traits().DestroyRange(begin_, end_);
    FreeSlots(begin_);
    begin_ = end_ = capacityEnd_ = nullptr;
}

void ARRAY_BASE::Clear() {
    Traits().DestroyRange(begin_, end_);
    end_ = begin_;
}

void ARRAY_BASE::CopyFrom(const ARRAY_BASE& other) {
    growStep_ = other.growStep_;
    AssignRange(other.begin_, other.Count());
}

void ARRAY_BASE::AssignRange(const void* first, int n) {
    // A source of more than Capacity() elements cannot lie inside this array, so the old block may
    // go before the copy.
    if (n > Capacity()) {
        ReleaseArrayStorage();
        begin_ = end_ = AllocateSlots(n);
        capacityEnd_ = Slot(n);
    }
    const auto* source = static_cast<const std::byte*>(first);
    const std::byte* sourceEnd = source + static_cast<std::ptrdiff_t>(n) * type_->size;
    std::byte* newEnd = Slot(n);
    if (newEnd > end_) {
        Traits().ConstructRange(end_, newEnd);
        end_ = newEnd;
        Traits().CopyRange(begin_, source, sourceEnd);
    } else {
        // Copy before destroying the surplus: the source may be a part of this array.
        Traits().CopyRange(begin_, source, sourceEnd);
        Traits().DestroyRange(newEnd, end_);
        end_ = newEnd;
    }
}

void ARRAY_BASE::AppendRange(const void* first, int n) {
    if (n <= 0) {
        return;
    }
    const auto* source = static_cast<const std::byte*>(first);
    const int count = Count();
    if (count + n > Capacity()) {
        // The source may lie in this array: find it again after reallocation.
        const auto address = reinterpret_cast<std::uintptr_t>(source);
        const bool inside = address >= reinterpret_cast<std::uintptr_t>(begin_) &&
                            address < reinterpret_cast<std::uintptr_t>(end_);
        // Kept as a distance because Reallocate frees the old block; elements keep their indices,
        // so the same offset finds the source in the new one.
        const std::ptrdiff_t offset = inside ? source - begin_ : 0;
        Reallocate(count + n, count, 0);
        if (inside) {
            source = begin_ + offset;
        }
    }
    std::byte* newEnd = Slot(count + n);
    Traits().ConstructRange(end_, newEnd);
    Traits().CopyRange(end_, source, source + static_cast<std::ptrdiff_t>(n) * type_->size);
    end_ = newEnd;
}

// end_ already counts the returned slot, so the caller must construct an element there before
// anything else uses the array.
void* ARRAY_BASE::Insert(int index) {
    const std::ptrdiff_t size = type_->size;
    // Also true without storage, when both pointers are null.
    if (end_ == capacityEnd_) {
        const int capacity = Capacity();
        const int growth = growStep_ != 0 ? growStep_ : SingleInsertGrowth(capacity);
        Reallocate(capacity + growth, index, 1);
    } else {
        std::byte* slot = Slot(index);
        Traits().MoveRange(slot + size, slot, end_);
    }
    end_ += size;
    return Slot(index);
}

void* ARRAY_BASE::InsertN(int index, int n) {
    if (n <= 0) {
        return Slot(index);
    }
    const std::ptrdiff_t size = type_->size;
    const int capacity = Capacity();
    const int missing = Count() + n - capacity;
    if (missing <= 0) {
        std::byte* slot = Slot(index);
        Traits().MoveRange(slot + n * size, slot, end_);
    } else {
        int growth;
        if (growStep_ >= missing) {
            growth = growStep_;
        } else if (growStep_ != 0) {
            // Rounds up to whole steps: step 10 with 25 missing gives 10 * (2 + 1) = 30. An exact
            // multiple gets one step more, so 20 missing also gives 30.
            growth = growStep_ * (missing / growStep_ + 1);
        } else {
            growth = missing + RangeInsertExtra(capacity);
        }
        Reallocate(capacity + growth, index, n);
    }
    end_ += n * size;
    std::byte* slot = Slot(index);
    Traits().ConstructRange(slot, slot + n * size);
    return slot;
}

void ARRAY_BASE::Resize(int n) {
    const int count = Count();
    if (n == 0 || n > Capacity()) {
        SetCountExact(n);
    } else if (n < count) {
        EraseRange(n, count);
    } else if (n > count) {
        std::byte* newEnd = Slot(n);
        Traits().ConstructRange(end_, newEnd);
        end_ = newEnd;
    }
}

void ARRAY_BASE::ResizeWithStep(int n, int step) {
    SetGrowStep(step);
    Resize(n);
}

void ARRAY_BASE::SetCountExact(int n) {
    const int count = Count();
    if (count == n && Capacity() == n) {
        return;
    }
    if (n == 0) {
        ReleaseArrayStorage();
        return;
    }
    // Destroying the surplus first lets Reallocate move only the survivors. Going from 10 to 4
    // destroys 6 and moves 4; going from 3 to 8 moves 3 and constructs 5.
    if (n < count) {
        std::byte* newEnd = Slot(n);
        Traits().DestroyRange(newEnd, end_);
        end_ = newEnd;
    }
    Reallocate(n, Count(), 0);
    std::byte* newEnd = Slot(n);
    Traits().ConstructRange(end_, newEnd);
    end_ = newEnd;
}

void ARRAY_BASE::Reserve(int n) {
    const int count = Count();
    if (count + n > Capacity()) {
        Reallocate(count + n, count, 0);
    }
}

void ARRAY_BASE::ShrinkToFit() {
    const int count = Count();
    if (count == Capacity()) {
        return;
    }
    if (count == 0) {
        ReleaseArrayStorage();
    } else {
        Reallocate(count, count, 0);
    }
}

void ARRAY_BASE::EraseRange(int first, int last) {
    if (last <= first) {
        return;
    }
    std::byte* from = Slot(first);
    std::byte* to = Slot(last);
    // The slots must be raw before MoveRange relocates the tail into them. Erasing [1, 3) of 5
    // elements moves elements 3 and 4 to slots 1 and 2; the capacity stays.
    Traits().DestroyRange(from, to);
    Traits().MoveRange(from, to, end_);
    end_ -= to - from;
}

}  // namespace CORE
