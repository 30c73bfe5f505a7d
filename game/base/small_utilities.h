#pragma once

#include <string>

// Small tools shared by the game layer: a destructive tokenizer, a growable
// byte buffer, thousands separators, character translation, the ring of text
// lines of the logs and the game's table random generator.

#include <cstdint>
#include <memory>

#include "core/containers/array.h"

namespace GAME {

// Cuts a text in place at delimiter characters.
class STRING_TOKENIZER {
public:
    explicit STRING_TOKENIZER(char* text) : cursor_(text) {}
    // The next token, or null once finished.
    char* Next(const char* delimiters);

private:
    char* cursor_;
    bool finished_ = false;
};

class CHAR_BUFFER {
public:
    explicit CHAR_BUFFER(int growStep = 256) : growStep_(growStep) {}
    void Resize(int capacity);
    void Append(const void* data, int length);
    const char* Data() const { return data_.get(); }
    int Length() const { return length_; }
    int Capacity() const { return capacity_; }

private:
    std::unique_ptr<char[]> data_;
    int capacity_ = 0;
    int length_ = 0;
    int growStep_;
};

// Writes the value with the separator between groups of three digits and a
// terminating zero; answers the end of the text. output holds 16 bytes.
char* FormatThousands(std::int32_t value, char* output, char separator);

// Every character of text found in from becomes the one at the same place in to.
void TranslateChars(char* text, const char* from, const char* to);

class LINE_RING {
public:
    LINE_RING(int log2Size, int prefixSize);
    LINE_RING(const LINE_RING&) = delete;
    LINE_RING& operator=(const LINE_RING&) = delete;

    void Add(const char* text, const void* prefix = nullptr);
    int RemoveNewest();
    void RemoveNewestAndClamp();
    void Destroy();

    // Line age back from the newest (0 the newest), its text and its prefix bytes.
    const char* Line(int age) const;
    const unsigned char* Prefix(int age) const;
    int Count() const { return count_; }
    int scroll = 0;
    int visible = 0;

    int GetThumb(int track, int* start, int* length) const;
    void SetScrollFromThumb(int track, int position);

private:
    const unsigned char* Slot(int age) const;

    CORE::ARRAY<std::unique_ptr<unsigned char[]>> lines_;
    int newest_ = 0;
    int mask_;
    int count_ = 0;
    int prefixSize_;
};

// A ring of 47 XOR-feedback words with taps 21 apart: x(n) = x(n - 47) XOR
// x(n - 21). A zero ring (never seeded) answers 0 for ever. Callers that need
// a repeatable sequence keep their own ring seeded with a fixed value.
class TABLE_RANDOM_RING {
public:
    static constexpr int kWords = 47;
    // Word 0 is the seed's low 31 bits, each next word the previous one times
    // 4093 plus 23 (low 31 bits); the position is the seed mod 47.
    void Seed(std::uint32_t value);
    // Advances the position; the word there takes in the word 21 places behind.
    std::uint32_t Next();
    std::uint32_t Word(int index) const { return words_[index]; }
    int Position() const { return position_; }
    void ResetPosition() { position_ = 0; }

private:
    std::uint32_t words_[kWords] = {};
    int position_ = 0;
};

// The table random generator: the program's one shared ring.
class TABLE_RANDOM {
public:
    static constexpr int kWords = TABLE_RANDOM_RING::kWords;
    static void Seed(std::uint32_t value);
    // Seeds from the system millisecond clock and steps the ring.
    static void Reseed(std::uint32_t now);
    static void ResetPosition();
    // Advances the position; the word there takes in the word 21 places behind.
    static std::uint32_t Next();
    // A draw from lo to hi, both included (the bounds in either order).
    static std::int32_t Range(std::int32_t a, std::int32_t b);
    static std::uint32_t Word(int index);
    static int Position();
};

// Counts how many 1 MB blocks could be had: the available memory of the
// system (read from the memory report, which tests replace) over the block
// size. Allocating proves nothing on a system that overcommits.
class MEMORY_PROBE {
public:
    using AVAILABLE = std::int64_t (*)();  // bytes available, -1 when unknown
    static void SetAvailableSource(AVAILABLE source);
    static std::int64_t SystemAvailableBytes();

    explicit MEMORY_PROBE(int blocks) : wanted_(blocks) {}
    // Answers the blocks still missing.
    int Reserve();
    void Release() { held_ = 0; }
    int Held() const { return held_; }

private:
    int wanted_;
    int held_ = 0;
};

// Whether a name from outside may stand as a file name of the game's
// folders: a plain name without folders, drive, parent steps or the "!"
// prefix.
bool IsPlainFileName(const std::string& name);

}  // namespace GAME
