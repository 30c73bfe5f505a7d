// PNG and JPEG decoding of a 512 x 512 image: through the engine's readers
// and streams (a memory file) beside the libraries reading the same bytes
// from a disk file with their own stdio input. Both sides decode into fresh
// memory of the engine allocator each time, as a reader does for its frame,
// so that the first touch of new pages weighs the same on both.

#include <png.h>

#include <benchmark/benchmark.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "bench_engine.h"
#include "bitmaps/codec_registry.h"
#include "core/containers/array.h"
#include "vfs/open_flags.h"
#include "vfs/streams.h"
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

// The image written by the engine's writer to "!MEM\bench\image.<ext>" and
// copied to a temporary disk file; answers the disk path.
std::string PrepareImage(const char* extension) {
    StartEngineOnce();
    const std::string memPath = std::string("!MEM\\bench\\image.") + extension;
    const std::vector<std::uint32_t>& pixels = Pixels();
    BITMAPIO::WriteBitmapFile(
        memPath.c_str(), kSize, kSize,
        BITMAPIO::PIXEL_BUFFER(pixels.data(), static_cast<std::ptrdiff_t>(pixels.size())));
    const std::vector<unsigned char> bytes = ReadAll(memPath.c_str());
    const std::string diskPath =
        (std::filesystem::temp_directory_path() / (std::string("oxlin_bench_image.") + extension)).string();
    std::FILE* file = std::fopen(diskPath.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return diskPath;
}

void DecodeThroughEngine(benchmark::State& state, const char* extension) {
    PrepareImage(extension);
    const std::string memPath = std::string("!MEM\\bench\\image.") + extension;
    for (auto _ : state) {
        GCPTR<BITMAPIO::BITMAPI3> reader = BITMAPIO::OpenBitmapFile3(memPath.c_str());
        benchmark::DoNotOptimize(reader->GetFrame(0)->GetPixels(ITF_X8R8G8B8).first);
    }
}

void BM_PngEngine(benchmark::State& state) {
    DecodeThroughEngine(state, "png");
}
void BM_JpegEngine(benchmark::State& state) {
    DecodeThroughEngine(state, "jpg");
}

// libpng with its stdio input, the same blue-green-red-alpha rows.
bool DecodePngFile(const std::string& path, CORE::ARRAY<std::uint32_t>& pixels) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows(kSize);
    for (int y = 0; y < kSize; ++y) rows[y] = reinterpret_cast<png_bytep>(pixels.data() + y * kSize);
    volatile bool ok = false;  // set between setjmp and a possible longjmp
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_read_info(png, info);
        png_set_bgr(png);
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
        ok = true;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return ok;
}

void BM_PngLibraryFile(benchmark::State& state) {
    const std::string path = PrepareImage("png");
    for (auto _ : state) {
        CORE::ARRAY<std::uint32_t> pixels(kSize * kSize);
        if (!DecodePngFile(path, pixels)) {
            state.SkipWithError("libpng could not read the file");
            break;
        }
        benchmark::DoNotOptimize(pixels.data());
    }
}

// libjpeg with its stdio source, one scan line at a time.
void DecodeJpegFile(const std::string& path, CORE::ARRAY<unsigned char>& rgb) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = rgb.data() + static_cast<size_t>(cinfo.output_scanline) * kSize * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
}

void BM_JpegLibraryFile(benchmark::State& state) {
    const std::string path = PrepareImage("jpg");
    for (auto _ : state) {
        CORE::ARRAY<unsigned char> rgb(kSize * kSize * 3);
        DecodeJpegFile(path, rgb);
        benchmark::DoNotOptimize(rgb.data());
    }
}

BENCHMARK(BM_PngEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngLibraryFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegLibraryFile)->Unit(benchmark::kMillisecond);

}  // namespace
