/*
 * Reduces a picture to the check's size, then either stores it as the golden or compares it with
 * the stored one. Pixels run from a PNG through Reduce to Compare, always as packed 8-bit RGB; the
 * reduced picture, not the screenshot, is what is stored, compared and left behind on failure. The
 * update switch is tested before a golden is read, so a golden that does not exist yet can be
 * created.
 */
#include "testing/golden_pictures.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace TESTING {

bool ReadPng(const std::string& path, PICTURE& out, std::string* why) {
    png_image image;
    // libpng's simplified API expects a zeroed structure with its version set before the first
    // call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        *why = path + ": " + image.message;
        return false;
    }
    // Choosing the format after the header is read makes libpng convert other colour types to
    // three bytes per pixel. PNG_IMAGE_SIZE depends on it, so it must be set before the buffer is
    // sized.
    image.format = PNG_FORMAT_RGB;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    // The zeros matter: with no background colour passed below, libpng blends transparent pixels
    // onto what the buffer holds, here black.
    out.rgb.assign(PNG_IMAGE_SIZE(image), 0);
    if (png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) == 0) {
        *why = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

bool WritePng(const std::string& path, const PICTURE& picture) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, picture.rgb.data(), 0, nullptr) != 0;
}

PICTURE Reduce(const PICTURE& picture, int width, int height) {
    PICTURE out;
    out.width = width;
    out.height = height;
    out.rgb.assign(static_cast<std::size_t>(width * height * 3), 0);
    for (int y = 0; y < height; ++y) {
        const int top = y * picture.height / height;
        // Takes at least one source row, or enlarging would divide by a zero count. From 2 rows to
        // 4, target row 0 spans 0 to 0, raised to 0 to 1. From 5 rows to 2, the spans are 0 to 2
        // and 2 to 5, so no row is lost or used twice.
        const int bottom = std::max(top + 1, (y + 1) * picture.height / height);
        for (int x = 0; x < width; ++x) {
            const int left = x * picture.width / width;
            const int right = std::max(left + 1, (x + 1) * picture.width / width);
            int sums[3] = {};
            for (int sy = top; sy < bottom; ++sy)
                for (int sx = left; sx < right; ++sx)
                    for (int c = 0; c < 3; ++c) sums[c] += picture.At(sx, sy)[c];
            const int count = (bottom - top) * (right - left);
            // Adding half the count rounds to nearest: a sum of 7 over 4 pixels gives (7 + 2) / 4
            // = 2, not 1.
            for (int c = 0; c < 3; ++c)
                out.At(x, y)[c] = static_cast<std::uint8_t>((sums[c] + count / 2) / count);
        }
    }
    return out;
}

COMPARISON Compare(const PICTURE& actual, const PICTURE& golden, int tolerance) {
    COMPARISON result;
    result.difference.width = actual.width;
    result.difference.height = actual.height;
    result.difference.rgb.assign(actual.rgb.size(), 0);
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            // Gathered over the three channels so that a pixel counts once, however many of them
            // are past the tolerance.
            bool over = false;
            for (int c = 0; c < 3; ++c) {
                const int distance = std::abs(actual.At(x, y)[c] - golden.At(x, y)[c]);
                result.worst = std::max(result.worst, distance);
                over = over || distance > tolerance;
                // A distance of 10 is stored as 40; from 64 upwards the channel stays at 255
                // instead of wrapping round.
                result.difference.At(x, y)[c] = static_cast<std::uint8_t>(std::min(255, distance * 4));
            }
            result.pixelsOverTolerance += over ? 1 : 0;
        }
    return result;
}

// Unset, empty and "0" mean no; any other value, even "no", turns updating on.
bool UpdatingGoldens() {
    const char* value = std::getenv("VEXGAME_UPDATE_GOLDENS");
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

::testing::AssertionResult MatchesGolden(const GOLDEN_CHECK& check, const std::string& name,
                                         const std::string& screenshot) {
    PICTURE shot;
    std::string why;
    if (!ReadPng(screenshot, shot, &why))
        return ::testing::AssertionFailure() << "no screenshot: " << why;
    return PictureMatchesGolden(check, name, shot);
}

::testing::AssertionResult PictureMatchesGolden(const GOLDEN_CHECK& check, const std::string& name,
                                                const PICTURE& shot) {
    std::string why;
    const PICTURE actual = Reduce(shot, check.width, check.height);
    const std::string goldenPath = check.goldenFolder + "/" + name + ".png";
    if (UpdatingGoldens()) {
        if (!WritePng(goldenPath, actual))
            return ::testing::AssertionFailure() << "cannot write the golden " << goldenPath;
        return ::testing::AssertionSuccess() << "golden " << goldenPath << " written";
    }
    // Made before the comparison, even if it then passes, because WritePng does not create
    // folders.
    std::filesystem::create_directories(check.failureFolder);
    const std::string actualPath = check.failureFolder + "/" + name + ".actual.png";
    PICTURE golden;
    if (!ReadPng(goldenPath, golden, &why)) {
        WritePng(actualPath, actual);
        return ::testing::AssertionFailure() << "no golden (" << why << "); the picture taken is "
                                             << actualPath << "; VEXGAME_UPDATE_GOLDENS=1 writes the goldens";
    }
    // Compare indexes the golden with the actual picture's coordinates, so unequal sizes must stop
    // here.
    if (golden.width != actual.width || golden.height != actual.height) {
        WritePng(actualPath, actual);
        return ::testing::AssertionFailure()
               << "the golden " << goldenPath << " is " << golden.width << " x " << golden.height
               << ", the picture " << actual.width << " x " << actual.height;
    }
    const COMPARISON comparison = Compare(actual, golden, check.tolerance);
    // The cast rounds down. With the defaults, 0.01 of 200 x 150 allows 300 pixels: 300 pass, 301
    // fail.
    const int allowed = static_cast<int>(check.allowedShare * actual.width * actual.height);
    if (comparison.pixelsOverTolerance <= allowed)
        return ::testing::AssertionSuccess();
    const std::string differencePath = check.failureFolder + "/" + name + ".difference.png";
    WritePng(actualPath, actual);
    WritePng(differencePath, comparison.difference);
    return ::testing::AssertionFailure()
           << name << ": " << comparison.pixelsOverTolerance << " pixels differ from the golden by more than "
           << check.tolerance << " (at most " << allowed << " may; the worst by " << comparison.worst
           << "); the picture taken is " << actualPath << ", the difference " << differencePath;
}

}  // namespace TESTING
