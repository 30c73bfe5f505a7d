/*
 * Cuts and formats text, stores bytes and lines, draws pseudo-random numbers and estimates free
 * memory, with little shared between these tools. The line ring owns a copy of each line behind
 * its prefix bytes, and its lookups and thumb arithmetic rest on the newest index and the line
 * count. The static random functions forward to one function-local ring, so their callers all
 * advance the same sequence. The memory probe gets its figure through a replaceable function and
 * only counts blocks.
 */
#include "base/small_utilities.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/storage/whole_files.h"

namespace GAME {

char* STRING_TOKENIZER::Next(const char* delimiters) {
    if (finished_)
        return nullptr;
    // Leading delimiters are skipped as a run, so ",,a,,b" cut at commas gives "a" and "b" and no
    // empty tokens.
    cursor_ += std::strspn(cursor_, delimiters);
    if (*cursor_ == 0) {
        finished_ = true;
        return nullptr;
    }
    char* token = cursor_;
    cursor_ += std::strcspn(cursor_, delimiters);
    // A token that ends at the terminator is the last one; stepping on as in the other branch
    // would leave the text.
    if (*cursor_ == 0) {
        finished_ = true;
    } else {
        *cursor_ = 0;
        ++cursor_;
    }
    return token;
}

void CHAR_BUFFER::Resize(int capacity) {
    // The buffer only grows; a smaller request keeps the capacity and the contents.
    if (capacity <= capacity_)
        return;
    std::unique_ptr<char[]> grown(new char[static_cast<std::size_t>(capacity)]);
    if (length_ > 0)
        std::memcpy(grown.get(), data_.get(), static_cast<std::size_t>(length_));
    data_ = std::move(grown);
    capacity_ = capacity;
}

void CHAR_BUFFER::Append(const void* data, int length) {
    // The step is added on top of the need, so short appends seldom reallocate: 10 bytes into an
    // empty buffer with step 256 give a capacity of 266.
    if (length_ + length > capacity_)
        Resize(length_ + length + growStep_);
    std::memcpy(data_.get() + length_, data, static_cast<std::size_t>(length));
    length_ += length;
}

char* FormatThousands(std::int32_t value, char* output, char separator) {
    // The magnitude as unsigned, so that the most negative value works too.
    std::uint32_t magnitude =
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    // The digits are collected lowest first and written out backwards. The longest result,
    // -2,147,483,648, takes 14 characters and the zero.
    char digits[16];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    char* out = output;
    if (value < 0)
        *out++ = '-';
    for (int i = n - 1; i >= 0; --i) {
        *out++ = digits[i];
        // Here i digits are still to come: 1234567 gets its separators at i = 6 and i = 3, and
        // none follows the last digit.
        if (i != 0 && i % 3 == 0)
            *out++ = separator;
    }
    *out = 0;
    return out;
}

void TranslateChars(char* text, const char* from, const char* to) {
    for (char* p = text; *p != 0; ++p) {
        // If from repeats a character, its first place counts. to must be at least as long as
        // from.
        const char* at = std::strchr(from, *p);
        if (at != nullptr)
            *p = to[at - from];
    }
}

// The size is a power of two so that a mask can wrap indices: log2Size 3 gives 8 slots and mask 7.
LINE_RING::LINE_RING(int log2Size, int prefixSize) : mask_((1 << log2Size) - 1), prefixSize_(prefixSize) {
    for (int i = 0; i <= mask_; ++i) lines_.Add(std::unique_ptr<unsigned char[]>());
}

void LINE_RING::Add(const char* text, const void* prefix) {
    // In a full ring this is the oldest line's slot, which is replaced while the count stays.
    newest_ = (newest_ + 1) & mask_;
    if (lines_[newest_] == nullptr)
        ++count_;
    const std::size_t length = std::strlen(text);
    // The new line is complete before the old one in the slot is freed, so text may point into the
    // line being replaced.
    std::unique_ptr<unsigned char[]> line(
        new unsigned char[static_cast<std::size_t>(prefixSize_) + length + 1]);
    if (prefixSize_ > 0) {
        if (prefix != nullptr)
            std::memcpy(line.get(), prefix, static_cast<std::size_t>(prefixSize_));
        else
            std::memset(line.get(), 0, static_cast<std::size_t>(prefixSize_));
    }
    std::memcpy(line.get() + prefixSize_, text, length + 1);
    lines_[newest_] = std::move(line);
}

int LINE_RING::RemoveNewest() {
    if (lines_[newest_] == nullptr)
        return 0;
    lines_[newest_].reset();
    newest_ = (newest_ - 1) & mask_;
    --count_;
    return 1;
}

void LINE_RING::RemoveNewestAndClamp() {
    RemoveNewest();
    if (scroll > count_)
        scroll = count_;
}

// Afterwards the zero count makes the lookups answer null. Add and RemoveNewest need slots and
// must not be called any more.
void LINE_RING::Destroy() {
    lines_.Clear();
    count_ = 0;
    mask_ = -1;
}

const unsigned char* LINE_RING::Slot(int age) const {
    if (age < 0 || age >= count_)
        return nullptr;
    // The mask also wraps negative differences: newest 1, age 3 and mask 7 give -2 & 7 = 6.
    return lines_[(newest_ - age) & mask_].get();
}

const char* LINE_RING::Line(int age) const {
    const unsigned char* slot = Slot(age);
    return slot != nullptr ? reinterpret_cast<const char*>(slot + prefixSize_) : nullptr;
}

const unsigned char* LINE_RING::Prefix(int age) const {
    return Slot(age);
}

// scroll runs from visible (thumb at the track's end) to count_ (thumb at its start). Track 100
// with 30 lines and 10 visible gives length 33; the general formula would start it at 66 and leave
// a gap of one, so the end position is computed from the length.
int LINE_RING::GetThumb(int track, int* start, int* length) const {
    if (visible >= count_)
        return 0;
    *length = visible * track / count_;
    *start = scroll == visible ? track - *length : track * (count_ - scroll) / count_;
    return 1;
}

void LINE_RING::SetScrollFromThumb(int track, int position) {
    // The reverse of GetThumb: position 80 on a track of 100 with 50 lines gives 10.
    int value = track != 0 ? count_ * (track - position) / track : count_;
    if (value < visible)
        value = visible;
    // This limit comes last, so with fewer lines than visible the result is count_.
    if (value > count_)
        value = count_;
    scroll = value;
}

namespace {

TABLE_RANDOM_RING& Random() {
    static TABLE_RANDOM_RING ring;
    return ring;
}

MEMORY_PROBE::AVAILABLE& AvailableSource() {
    static MEMORY_PROBE::AVAILABLE source = &MEMORY_PROBE::SystemAvailableBytes;
    return source;
}

}  // namespace

void TABLE_RANDOM_RING::Seed(std::uint32_t value) {
    words_[0] = value & 0x7FFFFFFFu;
    position_ = static_cast<int>(value % kWords);
    for (int i = 1; i < kWords; ++i) words_[i] = (words_[i - 1] * 4093u + 23u) & 0x7FFFFFFFu;
}

std::uint32_t TABLE_RANDOM_RING::Next() {
    position_ = position_ == kWords - 1 ? 0 : position_ + 1;
    // At position 5 the tap is 5 + 47 - 21 = 31, and the slot at 5 still holds the word of 47
    // draws ago.
    const int tap = position_ >= 21 ? position_ - 21 : position_ + kWords - 21;
    words_[position_] ^= words_[tap];
    return words_[position_];
}

void TABLE_RANDOM::Seed(std::uint32_t value) {
    Random().Seed(value);
}

std::int32_t TABLE_RANDOM::Range(std::int32_t a, std::int32_t b) {
    if (a > b)
        std::swap(a, b);
    // In 64 bits the full int32 range has a span of 2^32; in 32 bits it would wrap to 0 and the
    // modulo would divide by zero.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    return static_cast<std::int32_t>(a + static_cast<std::int64_t>(Next() % span));
}

std::uint32_t TABLE_RANDOM::Next() {
    return Random().Next();
}

void TABLE_RANDOM::Reseed(std::uint32_t now) {
    Seed(now);
    const std::uint32_t steps = (now & 0x7FFFFFFFu) % kWords;
    for (std::uint32_t i = 0; i < steps; ++i) Next();
}

void TABLE_RANDOM::ResetPosition() {
    Random().ResetPosition();
}

std::uint32_t TABLE_RANDOM::Word(int index) {
    return Random().Word(index);
}

int TABLE_RANDOM::Position() {
    return Random().Position();
}

void MEMORY_PROBE::SetAvailableSource(AVAILABLE source) {
    AvailableSource() = source != nullptr ? source : &SystemAvailableBytes;
}

std::int64_t MEMORY_PROBE::SystemAvailableBytes() {
    std::string report;
    if (!platform::ReadWholeFile("/proc/meminfo", report))
        return -1;
    std::int64_t kilobytes = -1;
    // The name counts only at the start of a line; 13 is its length with the colon, and strtoll
    // skips the blanks behind it.
    const std::size_t at = report.find("MemAvailable:");
    if (at != std::string::npos && (at == 0 || report[at - 1] == '\n'))
        kilobytes = std::strtoll(report.c_str() + at + 13, nullptr, 10);
    return kilobytes < 0 ? -1 : kilobytes * 1024;
}

int MEMORY_PROBE::Reserve() {
    if (held_ >= wanted_)
        return 0;
    // An unknown amount (-1) falls below the 2 MB minimum too, so held_ stays as it was.
    const std::int64_t available = AvailableSource()();
    constexpr std::int64_t kBlock = 1 << 20;
    // The trial block of 2 MB must fit before any 1 MB block counts.
    if (available < 2 * kBlock)
        return wanted_ - held_;
    // held_ is set, not added to: 5 MB available for 8 wanted blocks holds 5 and answers 3.
    const std::int64_t blocks = available / kBlock;
    held_ = blocks >= wanted_ ? wanted_ : static_cast<int>(blocks);
    return wanted_ - held_;
}

// Two dots are refused anywhere in the name, so "a..b" fails as well, and so does an empty name.
bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name[0] == '!' || name.find("..") != std::string::npos)
        return false;
    return name.find_first_of("\\/:") == std::string::npos;
}

}  // namespace GAME
