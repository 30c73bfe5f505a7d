// Wind models made from a game definition's "WindName" and "WindParam"
// (the text up to the first newline, then the rest): a model is made for
// every known name, and each step leaves its speed in 0..30 and its
// vector finite.

#include <cmath>
#include <cstdlib>
#include <string>

#include "fuzz_engine.h"
#include "sky/wind.h"

namespace {

void Check(const SKY::WIND& wind) {
    if (!(wind.speed >= 0.0f && wind.speed <= 30.0f) || !std::isfinite(wind.vector[0]) ||
        !std::isfinite(wind.vector[1]))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\n');
    const std::string name = split == std::string::npos ? input : input.substr(0, split);
    const std::string parameters = split == std::string::npos ? std::string() : input.substr(split + 1);
    std::unique_ptr<SKY::WIND> wind = SKY::CreateCurrentWind(name.c_str(), parameters.c_str());
    if (!wind || (SKY::IsKnownWindName(name.c_str()) != (SKY::CreateWindByName(name.c_str(), "") != nullptr)))
        std::abort();
    Check(*wind);
    for (const std::uint32_t clock : {0u, 1u, 256u, 65535u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        wind->Update(clock);
        Check(*wind);
    }
    return 0;
}
