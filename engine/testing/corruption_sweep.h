#pragma once

// The truncate-and-flip corruption sweep: a reader given every cut and every
// damaged byte of a good image must read it or refuse it with an error of
// its own family; a crash, a hang or a foreign exception fails the test. The
// image is any byte container (std::string, std::vector<unsigned char>).

#include <cstddef>
#include <initializer_list>

namespace TESTING {

// Calls read(cut, length) with every proper prefix of image, shortest first.
template <class BYTES, class READ>
void ForEachTruncation(const BYTES& image, READ&& read) {
    for (std::size_t length = 0; length < image.size(); ++length) {
        const BYTES cut(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(length));
        read(cut, length);
    }
}

// Calls read(damaged, at) with image where the byte at `at` is XOR-ed with
// each mask in turn, for every position.
template <class BYTES, class READ>
void ForEachFlippedByte(const BYTES& image, READ&& read,
                        std::initializer_list<unsigned char> masks = {0xFF, 0x01}) {
    for (unsigned char mask : masks) {
        for (std::size_t at = 0; at < image.size(); ++at) {
            BYTES damaged = image;
            damaged[at] = static_cast<typename BYTES::value_type>(damaged[at] ^ mask);
            read(damaged, at);
        }
    }
}

}  // namespace TESTING
