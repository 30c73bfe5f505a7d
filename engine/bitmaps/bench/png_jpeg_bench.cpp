// PNG and JPEG decoding of a 512 x 512 image: through the engine's readers
// and streams (a memory file) beside libpng and libjpeg-turbo reading the same
// bytes from memory. Both sides decode into fresh memory of the engine
// allocator each time, as a reader does for its frame, so that the first
// touch of new pages weighs the same on both.

#include <png.h>

#include <benchmark/benchmark.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "bench_engine.h"
#include "bitmaps/codec_registry.h"
#include "core/bench/bench_compare.h"
#include "core/containers/array.h"
#include "vfs/open_flags.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

namespace {

using BITMAPS_BENCH::StartEngineOnce;

constexpr int kSize = 512;

// A photo-like image: smooth gradients with some noise.
const std::vector<std::uint32_t>& Pixels() {
    static const std::vector<std::uint32_t> pixels = [] {
        std::vector<std::uint32_t> out;
        std::mt19937 random(42);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const std::uint32_t noise = random() % 16;
                out.push_back(0xFF000000u | (x / 2 + noise) << 16 | (y / 2 + noise) << 8 |
                              ((x + y) / 4 + noise));
            }
        }
        return out;
    }();
    return pixels;
}

std::vector<unsigned char> ReadAll(const char* path) {
    GCPTR<VFS::ISTREAM> in = VFS::OpenInputStream(path);
    std::vector<unsigned char> bytes(static_cast<size_t>(in->GetSize()));
    in->ReadExactly(bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
}

// The image written by the engine's writer to "!MEM\bench\image.<ext>".
void PrepareImage(const char* extension) {
    StartEngineOnce();
    const std::string memPath = std::string("!MEM\\bench\\image.") + extension;
    const std::vector<std::uint32_t>& pixels = Pixels();
    BITMAPIO::WriteBitmapFile(
        memPath.c_str(), kSize, kSize,
        BITMAPIO::PIXEL_BUFFER(pixels.data(), static_cast<std::ptrdiff_t>(pixels.size())));
}

void DecodeThroughEngine(const std::string& memPath) {
    GCPTR<BITMAPIO::BITMAPI3> reader = BITMAPIO::OpenBitmapFile3(memPath.c_str());
    benchmark::DoNotOptimize(reader->GetFrame(0)->GetPixels(ITF_X8R8G8B8).first);
}

// libpng reading the same bytes from memory, the same blue-green-red-alpha rows.
struct MEMORY_INPUT {
    const unsigned char* at;
    const unsigned char* end;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* input = static_cast<MEMORY_INPUT*>(png_get_io_ptr(png));
    if (static_cast<png_size_t>(input->end - input->at) < length)
        png_error(png, "truncated");
    std::memcpy(out, input->at, length);
    input->at += length;
}

bool DecodePngMemory(const std::vector<unsigned char>& bytes, CORE::ARRAY<std::uint32_t>& pixels) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    MEMORY_INPUT input{bytes.data(), bytes.data() + bytes.size()};
    std::vector<png_bytep> rows(kSize);
    for (int y = 0; y < kSize; ++y) rows[y] = reinterpret_cast<png_bytep>(pixels.data() + y * kSize);
    volatile bool ok = false;  // set between setjmp and a possible longjmp
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &input, ReadFromMemory);
        png_read_info(png, info);
        png_set_bgr(png);
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
        ok = true;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return ok;
}

// libjpeg-turbo reading the same bytes from memory into 32-bit pixels.
void DecodeJpegMemory(const std::vector<unsigned char>& bytes, CORE::ARRAY<std::uint32_t>& pixels) {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row =
            reinterpret_cast<JSAMPROW>(pixels.data() + static_cast<size_t>(cinfo.output_scanline) * kSize);
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

// Both sides decode into fresh memory of the engine allocator each time.
void BM_DecodePng(benchmark::State& state) {
    PrepareImage("png");
    const std::string memPath = "!MEM\\bench\\image.png";
    const std::vector<unsigned char> bytes = ReadAll(memPath.c_str());
    bool ok = true;
    BENCH::Compare(
        state, [&] { DecodeThroughEngine(memPath); },
        [&] {
            CORE::ARRAY<std::uint32_t> pixels(kSize * kSize);
            ok = DecodePngMemory(bytes, pixels) && ok;
            benchmark::DoNotOptimize(pixels.data());
        });
    if (!ok)
        state.SkipWithError("libpng could not read the image");
    state.SetLabel("peer: libpng from memory");
}

void BM_DecodeJpeg(benchmark::State& state) {
    PrepareImage("jpg");
    const std::string memPath = "!MEM\\bench\\image.jpg";
    const std::vector<unsigned char> bytes = ReadAll(memPath.c_str());
    BENCH::Compare(
        state, [&] { DecodeThroughEngine(memPath); },
        [&] {
            CORE::ARRAY<std::uint32_t> pixels(kSize * kSize);
            DecodeJpegMemory(bytes, pixels);
            benchmark::DoNotOptimize(pixels.data());
        });
    state.SetLabel("peer: libjpeg-turbo from memory");
}

BENCHMARK(BM_DecodePng)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeJpeg)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
