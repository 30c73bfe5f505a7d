// Seeds of the image targets: TGA, BMP, PNG, JPEG and OX written by the
// codecs' writers; GIF (which has no writer) built field by field with an
// LZW stream that starts over before every code; IFL lists naming the two
// images the image target puts beside its input.

#include <cstdint>
#include <string>
#include <vector>

#include "bitmaps/codec_registry.h"
#include "fuzz_engine.h"
#include "seeds.h"

namespace SEEDS {

namespace {

std::vector<std::uint32_t> Pixels(int width, int height) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(x * 40) << 16 |
                             static_cast<std::uint32_t>(y * 40) << 8 |
                             static_cast<std::uint32_t>((x ^ y) * 30));
    }
    pixels[1] &= 0x80FFFFFFu;  // one translucent pixel
    return pixels;
}

void WriteWithCodec(const char* target, const char* extension, int width, int height) {
    const std::vector<std::uint32_t> pixels = Pixels(width, height);
    const std::string name = std::to_string(width) + "x" + std::to_string(height) + "." + extension;
    const std::string path = "!MEM\\fuzz\\" + name;
    BITMAPIO::WriteBitmapFile(
        path.c_str(), width, height,
        BITMAPIO::PIXEL_BUFFER(pixels.data(), static_cast<std::ptrdiff_t>(pixels.size())));
    Save(target, name, FileBytes(path.c_str()));
}

// Bits of codes, least significant first, as GIF packs them.
class BIT_PACKER {
public:
    void Put(int code, int width) {
        for (int i = 0; i < width; ++i) {
            if (bits_ % 8 == 0)
                bytes_.push_back(0);
            if ((code >> i) & 1)
                bytes_.back() = static_cast<char>(bytes_.back() | (1 << (bits_ % 8)));
            ++bits_;
        }
    }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
    int bits_ = 0;
};

void PutLE16(std::string& out, int value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// One image of a GIF: 2-bit colour indices, minimum code size 2, a clear
// code before every pixel (so the code width stays 3 bits).
std::string GifImage(int width, int height, int shift) {
    std::string out = ",";
    PutLE16(out, 0);
    PutLE16(out, 0);
    PutLE16(out, width);
    PutLE16(out, height);
    out += '\0';
    out += '\x02';
    BIT_PACKER lzw;
    for (int i = 0; i < width * height; ++i) {
        lzw.Put(4, 3);
        lzw.Put((i + shift) % 4, 3);
    }
    lzw.Put(5, 3);
    const std::string& data = lzw.Bytes();
    for (size_t at = 0; at < data.size(); at += 255) {
        const std::string block = data.substr(at, 255);
        out += static_cast<char>(block.size());
        out += block;
    }
    out += '\0';
    return out;
}

std::string Gif(int width, int height, int frames) {
    std::string out = "GIF89a";
    PutLE16(out, width);
    PutLE16(out, height);
    out += '\x81';  // global table of 4 colours
    out += std::string(2, '\0');
    for (int colour = 0; colour < 4; ++colour) out += std::string(3, static_cast<char>(colour * 80));
    for (int frame = 0; frame < frames; ++frame) {
        out += std::string("\x21\xF9\x04\x05\x0A\x00\x03\x00", 8);  // delay 10, colour 3 transparent
        out += GifImage(width, height, frame);
    }
    out += ';';
    return out;
}

}  // namespace

void WriteImageSeeds() {
    FUZZ::FreshMemoryFolder();
    struct CODEC {
        const char* target;
        const char* extension;
    };
    for (const CODEC codec :
         {CODEC{"image_tga", "tga"}, CODEC{"image_bmp", "bmp"}, CODEC{"image_png", "png"},
          CODEC{"image_jpeg", "jpg"}, CODEC{"image_ox", "ox5"}, CODEC{"image_ox", "ox1"}}) {
        WriteWithCodec(codec.target, codec.extension, 4, 4);
        WriteWithCodec(codec.target, codec.extension, 13, 7);
    }
    Save("image_gif", "still.gif", Gif(5, 3, 1));
    Save("image_gif", "animated.gif", Gif(4, 4, 3));
    Save("image_ifl", "two.ifl", "a.tga\r\nb.bmp\r\n");
    Save("image_ifl", "repeat.ifl", "b.bmp\na.tga\nb.bmp");
}

}  // namespace SEEDS
