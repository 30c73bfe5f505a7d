// Seeds of the production tables: terrain 1's kind of files and one with
// columns out of range, written by the game's own writer.

#include <string>

#include "seeds.h"
#include "world/arena/production_tables_writer.h"

namespace SEEDS {

namespace {

std::string Input(const std::string& storages, const std::string& producers, const std::string& units) {
    std::string out;
    for (std::size_t size : {storages.size(), producers.size()}) {
        out.push_back(static_cast<char>(size & 0xFF));
        out.push_back(static_cast<char>(size >> 8));
    }
    return out + storages + producers + units;
}

}  // namespace

void WriteProductionTablesSeeds() {
    using namespace PRODUCTION;
    Save("production_tables", "terrain",
         Input(WriteStorageKinds({{0, 1000, true}, {1, 500, true}, {2, 300, true}}),
               WriteProducerKinds({{0, 100, 30, 5000, true}, {1, 50, 10, 8000, true}}),
               WriteUnitKinds({{0, 0, 10, 5, 3000, 0b110, true}, {1, 1, 4, 1, 9000, 0b101, true}})));
    Save("production_tables", "bad_columns",
         Input(WriteStorageKinds({{32, 1000, true}, {-1, 5, true}}),
               WriteProducerKinds({{0, -100, -30, -1, true}}),
               WriteUnitKinds({{40, 0, 10, 5, 3000, 0xFFFFFFFFu, true}}) + "\1\2"));
}

}  // namespace SEEDS
