#pragma once

// The program's small formatted text stream: texts, characters and integers
// written with a field width, a fill character, an alignment, a number base
// and a minimum digit count, handed on to a text sink.
//
//     STDOIT::IO::STRING_SINK sink;
//     STDOIT::IO::OTSTREAM out(&sink);
//     out.width = 6;
//     out.minimumDigits = 4;
//     out.WriteInt(7);          // "  0007"
//     out.EndLine();

#include <cstdint>
#include <string>

namespace STDOIT::IO {

// Where formatted characters go.
class OSTREAMI {
public:
    virtual ~OSTREAMI() = default;
    // A notice the stream passes on unchanged; sinks may ignore it.
    virtual void Touch() = 0;
    // Ends the current line of the sink.
    virtual void Flush() = 0;
    virtual void Write(const char* characters, int count) = 0;
};

class OTSTREAM : public OSTREAMI {
public:
    // Formatting switches.
    static constexpr std::uint32_t kUpperCase = 0x1;
    static constexpr std::uint32_t kLeft = 0x4;
    static constexpr std::uint32_t kCentred = 0x8;
    static constexpr std::uint32_t kHex = 0x20;
    static constexpr std::uint32_t kOctal = 0x40;
    static constexpr std::uint32_t kShowPlus = 0x200;
    static constexpr std::uint32_t kShowBase = 0x2000;
    static constexpr std::uint32_t kInitialFlags = 0xC01;

    // The sink is not owned.
    explicit OTSTREAM(OSTREAMI* sink) : sink_(sink) {}
    OTSTREAM(const OTSTREAM&) = delete;
    OTSTREAM& operator=(const OTSTREAM&) = delete;
    // Passes a flush to the sink.
    ~OTSTREAM() override;

    void Touch() override { sink_->Touch(); }
    void Flush() override { sink_->Flush(); }
    void Write(const char* characters, int count) override { sink_->Write(characters, count); }

    void SetFill(char character);
    char GetFill() const { return static_cast<char>(fill_ & 0xFF); }

    // A zero-terminated text as one item (null writes nothing).
    OTSTREAM& operator<<(const char* text);
    // One character as one item.
    OTSTREAM& PutChar(char character);
    OTSTREAM& WriteInt(std::int32_t value);
    OTSTREAM& WriteUnsigned(std::uint32_t value, bool negative);
    // A line feed as one item, then a flush; the width is dropped first.
    OTSTREAM& EndLine();

    // The padding steps the item writers share. An item of no characters
    // writes nothing and leaves the width for the next item.
    void WritePadded(const char* characters, int length);
    void PadBefore(int length);
    void PadAfter(int length);

    std::uint32_t flags = kInitialFlags;
    // Field width of the next item; 0 after every padded item.
    std::uint32_t width = 0;
    // The least number of digits of an integer (zero-filled); 0: none.
    std::uint16_t minimumDigits = 0;

private:
    // count copies of the fill character, in chunks of at most 64.
    void WriteFill(std::uint32_t count);
    void WriteRepeated(char character, std::uint32_t count);

    OSTREAMI* sink_;
    // The fill character in all four bytes.
    std::uint32_t fill_ = 0x20202020u;
};

// A sink that keeps everything written, for tests and small captures.
class STRING_SINK : public OSTREAMI {
public:
    void Touch() override { ++touches; }
    void Flush() override { ++flushes; }
    void Write(const char* characters, int count) override {
        text.append(characters, static_cast<std::size_t>(count));
        ++writes;
    }

    std::string text;
    int writes = 0;
    int flushes = 0;
    int touches = 0;
};

}  // namespace STDOIT::IO
