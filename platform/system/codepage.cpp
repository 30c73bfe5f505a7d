/*
 * Converts text between an 8-bit code page and UTF-16 in both directions, 1251 from a built-in
 * table and 932 through iconv. The public calls first settle the length, then branch on the code
 * page; the overloads without one read the process-wide setting. Each conversion either fills the
 * target up to its capacity or, without a target, returns the size needed, so a caller can ask
 * first and convert second. No terminator is added. The Japanese stepping helpers share their
 * lead-byte test with the cut to capacity.
 */
#include "platform/system/codepage.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace platform {

namespace {

// Shared by all threads. SetAnsiCodePage is the one writer and refuses unsupported values, so this
// holds 1251 or 932.
std::atomic<unsigned> g_ansiCodePage{kCodePageCyrillic};

constexpr char16_t kJapaneseReplacement = 0x30FB;  // katakana middle dot, as Windows uses for 932

// Code page 1251, bytes 0x80-0xFF. 0x98 has no character and maps to U+0098.
constexpr char16_t kCyrillicHigh[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};

// (Unicode, byte) pairs of the upper half, sorted by Unicode, for the reverse direction.
using REVERSE_TABLE = std::array<std::pair<char16_t, unsigned char>, 128>;

// Pairs compare by their Unicode value first, so the sort gives the order that the binary search
// in WideToCyrillicChar needs. Byte 0xC0, for example, enters as {0x0410, 0xC0}.
constexpr REVERSE_TABLE BuildCyrillicReverse() {
    REVERSE_TABLE table{};
    for (int i = 0; i < 128; ++i) {
        table[i] = {kCyrillicHigh[i], static_cast<unsigned char>(0x80 + i)};
    }
    std::sort(table.begin(), table.end());
    return table;
}

constexpr REVERSE_TABLE kCyrillicReverse = BuildCyrillicReverse();

bool IsHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// Units of the wide character starting at source[i] (2 for a surrogate pair).
int WideCharUnits(const char16_t* source, int i, int length) {
    // The bound is tested before source[i + 1] is read, so a high surrogate at the end of the text
    // counts as one unit, as does a stray low one.
    return IsHighSurrogate(source[i]) && i + 1 < length && IsLowSurrogate(source[i + 1]) ? 2 : 1;
}

// Any negative length means terminated text. A given length is taken as it is, so zeros inside the
// text are converted too. A null source counts as empty whatever length came with it.
template <class C>
int LengthOf(const C* source, int length) {
    if (source == nullptr) {
        return 0;
    }
    if (length >= 0) {
        return length;
    }
    int n = 0;
    while (source[n] != 0) {
        ++n;
    }
    return n;
}

int CyrillicToWide(const char* source, int length, char16_t* target, int capacity) {
    if (target == nullptr || capacity <= 0) {
        return length;
    }
    int n = std::min(length, capacity);
    for (int i = 0; i < n; ++i) {
        auto byte = static_cast<unsigned char>(source[i]);
        target[i] = byte < 0x80 ? byte : kCyrillicHigh[byte - 0x80];
    }
    return n;
}

char WideToCyrillicChar(char16_t u, char defaultChar) {
    if (u < 0x80) {
        return static_cast<char>(u);
    }
    // Searching for {u, 0} lands on the entry for u if there is one, since the stored bytes start
    // at 0x80 and sort after 0. U+0410 finds byte 0xC0; U+4E00 has no entry and gives defaultChar.
    auto hit = std::lower_bound(kCyrillicReverse.begin(), kCyrillicReverse.end(),
                                std::pair<char16_t, unsigned char>{u, 0});
    return hit != kCyrillicReverse.end() && hit->first == u ? static_cast<char>(hit->second) : defaultChar;
}

// The same loop counts and writes, so both modes agree on the size. A surrogate pair gives one
// defaultChar: 'A' and a pair are three units in and two bytes out.
int WideToCyrillic(const char16_t* source, int length, char* target, int capacity, char defaultChar) {
    bool count = target == nullptr || capacity <= 0;
    int written = 0;
    for (int i = 0; i < length; written++) {
        if (!count && written == capacity) {
            break;
        }
        int units = WideCharUnits(source, i, length);
        if (!count) {
            target[written] = units == 1 ? WideToCyrillicChar(source[i], defaultChar) : defaultChar;
        }
        i += units;
    }
    return written;
}

// --- Japanese code page through the C library's iconv ---

const char* NativeUtf16() {
    return std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
}

// One converter per direction and thread (iconv descriptors keep state).
class CONVERTER {
public:
    CONVERTER(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~CONVERTER() {
        if (Valid()) {
            iconv_close(m_cd);
        }
    }
    CONVERTER(const CONVERTER&) = delete;
    CONVERTER& operator=(const CONVERTER&) = delete;

    // iconv_open reports failure as -1, not null. Run may be called only when this is true.
    bool Valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts in; on a sequence it cannot convert calls onError(in, inLeft, out),
    // which appends a replacement and returns how many input bytes to skip.
    template <class OnError>
    std::string Run(const char* input, std::size_t size, OnError onError) {
        std::string out;
        // Puts the descriptor back to its initial state, since it is reused from call to call and
        // an earlier text may have left state behind.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(input);
        std::size_t inLeft = size;
        char chunk[1024];
        while (inLeft > 0) {
            char* outPtr = chunk;
            std::size_t outLeft = sizeof chunk;
            std::size_t rc = iconv(m_cd, &in, &inLeft, &outPtr, &outLeft);
            // Saved at once, as the append below may allocate and change errno.
            int error = errno;
            out.append(chunk, outPtr - chunk);
            // E2BIG only means the chunk is full: iconv has moved in and inLeft past what it
            // converted, and the next round goes on from there. Other errors, such as a character
            // cut off at the end of the input, go to onError, which must skip at least one byte or
            // the loop would not end.
            if (rc == static_cast<std::size_t>(-1) && error != E2BIG) {
                std::size_t skip = std::min(onError(in, inLeft, out), inLeft);
                in += skip;
                inLeft -= skip;
                iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

private:
    iconv_t m_cd;
};

// Opened on a thread's first use and closed when the thread ends, so the iconv state needs no
// lock.
CONVERTER& JapaneseToWideConverter() {
    thread_local CONVERTER converter(NativeUtf16(), "CP932");
    return converter;
}

CONVERTER& WideToJapaneseConverter() {
    thread_local CONVERTER converter("CP932", NativeUtf16());
    return converter;
}

int JapaneseToWide(const char* source, int length, char16_t* target, int capacity) {
    CONVERTER& converter = JapaneseToWideConverter();
    std::string wide;
    if (converter.Valid()) {
        // Skipping a single byte lets the conversion try again at the very next one, so a bad lead
        // byte does not take the following character with it.
        wide = converter.Run(source, length, [](const char*, std::size_t, std::string& out) -> std::size_t {
            out.append(reinterpret_cast<const char*>(&kJapaneseReplacement), sizeof(char16_t));
            return 1;
        });
    } else {
        // Without the converter only ASCII is known.
        for (int i = 0; i < length; ++i) {
            auto byte = static_cast<unsigned char>(source[i]);
            char16_t u = byte < 0x80 ? byte : kJapaneseReplacement;
            wide.append(reinterpret_cast<const char*>(&u), sizeof u);
        }
    }
    const int count = static_cast<int>(wide.size() / sizeof(char16_t));
    if (target == nullptr || capacity <= 0) {
        return count;
    }
    // CP932 decodes to the basic plane only, so any cut is at a whole character.
    const int n = std::min(count, capacity);
    std::memcpy(target, wide.data(), n * sizeof(char16_t));
    return n;
}

int WideToJapanese(const char16_t* source, int length, char* target, int capacity, char defaultChar) {
    CONVERTER& converter = WideToJapaneseConverter();
    std::string bytes;
    if (converter.Valid()) {
        bytes =
            converter.Run(reinterpret_cast<const char*>(source), length * sizeof(char16_t),
                          [defaultChar](const char* in, std::size_t inLeft, std::string& out) -> std::size_t {
                              out.push_back(defaultChar);
                              const auto* unit = reinterpret_cast<const char16_t*>(in);
                              // inLeft is in bytes, while WideCharUnits wants units. A pair is
                              // skipped whole, 4 bytes for one defaultChar, as in WideToCyrillic.
                              int units = WideCharUnits(unit, 0, static_cast<int>(inLeft / 2));
                              return std::max<std::size_t>(units * sizeof(char16_t), 1);
                          });
    } else {
        for (int i = 0; i < length; i += WideCharUnits(source, i, length)) {
            bytes.push_back(source[i] < 0x80 ? static_cast<char>(source[i]) : defaultChar);
        }
    }
    int total = static_cast<int>(bytes.size());
    if (target == nullptr || capacity <= 0) {
        return total;
    }
    // Keep whole characters only: a double-byte character is never split.
    int n = 0;
    // With two double-byte characters and capacity 3, n reaches 2 and stops, as 2 + 2 exceeds 3;
    // the result is 2 and the third byte of target stays untouched.
    while (n < total) {
        int size = IsJapaneseLeadByte(static_cast<unsigned char>(bytes[n])) && n + 1 < total ? 2 : 1;
        if (n + size > capacity) {
            break;
        }
        n += size;
    }
    std::memcpy(target, bytes.data(), n);
    return n;
}

}  // namespace

char16_t BestFitNarrow(char16_t c) {
    // Both ranges run in the same order, so one offset serves: U+FF21 gives 0xFF21 - 0xFF01 + 0x21
    // = 0x41, 'A'.
    if (c >= 0xFF01 && c <= 0xFF5E)
        return static_cast<char16_t>(c - 0xFF01 + 0x21);
    if (c == 0x3000)
        return u' ';
    return c;
}

bool IsJapaneseLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool IsJapaneseTrailByte(unsigned char byte) {
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

bool IsSupportedCodePage(unsigned codePage) {
    return codePage == kCodePageCyrillic || codePage == kCodePageJapanese;
}

bool SetAnsiCodePage(unsigned codePage) {
    if (!IsSupportedCodePage(codePage)) {
        return false;
    }
    g_ansiCodePage.store(codePage, std::memory_order_relaxed);
    return true;
}

unsigned GetAnsiCodePage() {
    return g_ansiCodePage.load(std::memory_order_relaxed);
}

int MultiByteToWide(unsigned codePage, const char* source, int length, char16_t* target, int capacity) {
    length = LengthOf(source, length);
    if (codePage == kCodePageJapanese) {
        return JapaneseToWide(source, length, target, capacity);
    }
    return CyrillicToWide(source, length, target, capacity);
}

int WideToMultiByte(unsigned codePage, const char16_t* source, int length, char* target, int capacity,
                    char defaultChar) {
    length = LengthOf(source, length);
    if (codePage == kCodePageJapanese) {
        return WideToJapanese(source, length, target, capacity, defaultChar);
    }
    return WideToCyrillic(source, length, target, capacity, defaultChar);
}

int MultiByteToWide(const char* source, int length, char16_t* target, int capacity) {
    return MultiByteToWide(GetAnsiCodePage(), source, length, target, capacity);
}

int WideToMultiByte(const char16_t* source, int length, char* target, int capacity, char defaultChar) {
    return WideToMultiByte(GetAnsiCodePage(), source, length, target, capacity, defaultChar);
}

int JapaneseCharSize(const char* text, int at, int end) {
    if (at >= end)
        return 0;
    // A lead byte at the end, or before a byte that cannot end a character, counts as one byte:
    // 0x83 0x41 gives 2, 0x83 0x20 gives 1.
    const bool whole = at + 1 < end && IsJapaneseLeadByte(static_cast<unsigned char>(text[at])) &&
                       IsJapaneseTrailByte(static_cast<unsigned char>(text[at + 1]));
    return whole ? 2 : 1;
}

int JapanesePreviousChar(const char* text, int at) {
    // Lead and trail byte ranges overlap, so characters are counted from the start.
    int start = 0;
    // As i stays below at, the size is never 0 and the loop ends. For the bytes 0x83 0x41 0x42 and
    // at 3, i goes 0, 2, 3 and the result is 2. With at 0 the result is 0.
    for (int i = 0; i < at; i += JapaneseCharSize(text, i, at)) start = i;
    return start;
}

}  // namespace platform
