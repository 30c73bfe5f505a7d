// Seeds of the pilot file reader: files made by its writer (one record, two
// records with entries) and one cut inside an entry.

#include "mission/records/pilot_file.h"
#include "seeds.h"

namespace SEEDS {

namespace {

std::string Bytes(const std::vector<PILOT_FILE>& records) {
    const std::vector<unsigned char> bytes = WritePilotFileBytes(records);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

void WritePilotFileSeeds() {
    PILOT_FILE ace;
    ace.SetName("Ace");
    Save("pilot_file", "one_record.cnf", Bytes({ace}));
    PILOT_FILE_ENTRY entry;
    entry.key = 12;
    entry.fuel = 80.0f;
    entry.loadout = {1u << 12, 2, 0, 0, 0, 0};
    entry.convergence = {300, 0};
    ace.StoreEntry(entry);
    entry.key = 200;
    ace.StoreEntry(entry);
    PILOT_FILE bee;
    bee.SetName("Bee");
    bee.side = 2;
    const std::string two = Bytes({ace, bee});
    Save("pilot_file", "two_records.cnf", two);
    Save("pilot_file", "cut_entry.cnf", two.substr(0, 4 + 228 + 70));
}

}  // namespace SEEDS
