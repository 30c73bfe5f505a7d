// Seeds of the news payload target: news alone, news with a welcome text,
// empty pieces between line ends, a payload without its zero.

#include "seeds.h"

namespace SEEDS {

void WriteNewsPayloadSeeds() {
    const std::string payloads[] = {std::string("news1\r\n\r\nnews2\0welcome", 22), std::string("n\0", 2),
                                    std::string("\r\n\0\r\n\0", 6), "no zero at all",
                                    std::string("a\0b\0c", 5)};
    int index = 0;
    for (const std::string& payload : payloads)
        Save("news_payload", "news" + std::to_string(index++), payload);
}

}  // namespace SEEDS
