/*
 * Files craters by map sector and wears them away as time passes. A crater enters alone through
 * AddCrater or with its sector's batch through AddBatch, and either path puts a newly filled
 * sector on the active list. Expire walks that list with the current game time, takes weight from
 * the due sectors and drops those left empty. Both ways in keep a sector sorted by weight, because
 * WearAway works from the front.
 */
#include "world/craters/crater_registry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kHalfExtent = 131072;

// Rounded down to an integer, or false when the value lies far outside any
// sector (including NaN), which keeps the conversion defined. Rounding down
// rather than towards zero keeps a point just below 0 in the sector whose
// offset its packed word is read against.
bool Floored(float v, int& out) {
    if (!(v > -1.0e9f && v < 1.0e9f))
        return false;
    out = static_cast<int>(std::floor(v));
    return true;
}

// Clearing local is what lets the crater outlast the sector's next batch; a maker passed to the
// constructor has to do the same, since the field starts out true.
std::unique_ptr<REGISTERED_CRATER> PlainCrater(std::uint32_t word, int sector, int batch) {
    auto crater = std::make_unique<REGISTERED_CRATER>();
    const CRATER_POSITION at = UnpackCraterPosition(word, sector);
    crater->x = at.x;
    crater->y = at.y;
    crater->kind = static_cast<int>(word & 3u);
    crater->weight = REGISTERED_CRATER::WeightOfKind(crater->kind);
    crater->local = false;
    crater->batch = batch;
    return crater;
}

bool Lighter(const std::unique_ptr<REGISTERED_CRATER>& a, const std::unique_ptr<REGISTERED_CRATER>& b) {
    return a->weight < b->weight;
}

// Game times wrap: one is earlier when the signed difference is negative.
bool Before(std::uint32_t a, std::uint32_t b) {
    // 0xFFFFFFF0 less 0x10 is -32 when read as signed, so a time just before the wrap counts as
    // earlier. This holds while the two times are less than 2^31 apart.
    return static_cast<std::int32_t>(a - b) < 0;
}

}  // namespace

int GetCraterSector(float x, float y) {
    int xi = 0, yi = 0;
    if (!Floored(x, xi) || !Floored(y, yi))
        return -1;
    // Counting from the corner makes both values non-negative before the shift: x = -1 gives
    // 131071 and column 31, y = 0 gives row 32, so the index is 31 + 32 * 64 = 2079.
    const int xs = xi + kHalfExtent, ys = yi + kHalfExtent;
    if (xs < 0 || ys < 0)
        return -1;
    const int column = xs >> CRATER_REGISTRY::kSectorShift, row = ys >> CRATER_REGISTRY::kSectorShift;
    if (column >= CRATER_REGISTRY::kSectorSide || row >= CRATER_REGISTRY::kSectorSide)
        return -1;
    return column + row * CRATER_REGISTRY::kSectorSide;
}

std::uint32_t PackCraterPosition(float x, float y, int kind) {
    int xe = 0, ye = 0;
    Floored(x * 8.0f, xe);
    Floored(y * 8.0f, ye);
    // Fifteen bits of eighths span 4096 units, so the mask leaves the offset from the sector's
    // lower edge, below 0 too: x = -1 gives -8, masked 32760, which is 4095 units into column 31.
    // The sector is not in the word and has to travel beside it.
    const std::uint32_t xp = static_cast<std::uint32_t>(xe) & 0x7FFFu;
    const std::uint32_t yp = static_cast<std::uint32_t>(ye) & 0x7FFFu;
    return (xp << 17) | (yp << 2) | (static_cast<std::uint32_t>(kind) & 3u);
}

CRATER_POSITION UnpackCraterPosition(std::uint32_t word, int sector) {
    CRATER_POSITION at;
    at.x = static_cast<float>(word >> 17) * 0.125f + static_cast<float>(((sector & 63) - 32) * 4096);
    at.y = static_cast<float>((word >> 2) & 0x7FFFu) * 0.125f +
           static_cast<float>(((sector >> 6 & 63) - 32) * 4096);
    return at;
}

CRATER_REGISTRY::CRATER_REGISTRY(std::uint32_t now, int vanishDelayMs, int vanishNumber, MAKE make)
    : sectors_(kSectors),
      // A delay of 0 would keep the expiry loop from ever ending.
      vanishDelay_(std::max(vanishDelayMs, 1)),
      vanishNumber_(std::max(vanishNumber, 0)),
      nextExpiry_(now),
      make_(make ? std::move(make) : MAKE(PlainCrater)) {
    for (SECTOR& sector : sectors_) sector.expiry = now;
}

CRATER_REGISTRY::~CRATER_REGISTRY() = default;

void CRATER_REGISTRY::Activate(int index) {
    SECTOR& sector = sectors_[static_cast<std::size_t>(index)];
    if (!sector.active) {
        // A batch can empty a listed sector, which stays listed until Expire next passes over it;
        // the flag keeps it from being listed twice if it fills again before that.
        active_.push_front(index);
        sector.place = active_.begin();
        sector.active = true;
    }
    // nextExpiry_ must not lie after the expiry of a listed sector, or Expire would return without
    // reaching it.
    if (Before(sector.expiry, nextExpiry_))
        nextExpiry_ = sector.expiry;
}

bool CRATER_REGISTRY::AddCrater(std::unique_ptr<REGISTERED_CRATER> crater, std::uint32_t time) {
    if (crater == nullptr)
        return false;
    const int index = GetCraterSector(crater->x, crater->y);
    if (index < 0)
        return false;
    SECTOR& sector = sectors_[static_cast<std::size_t>(index)];
    const bool wasEmpty = sector.craters.empty();
    // Placed after the craters of its weight: the list stays lightest first.
    const auto place = std::upper_bound(sector.craters.begin(), sector.craters.end(), crater, Lighter);
    sector.craters.insert(place, std::move(crater));
    // Only the first crater starts the clock; later ones join the running period and do not put
    // the wear off.
    if (wasEmpty) {
        sector.expiry = time + static_cast<std::uint32_t>(vanishDelay_);
        Activate(index);
    }
    return true;
}

bool CRATER_REGISTRY::AddBatch(int index, std::uint32_t time, int count, const std::uint32_t* words) {
    if (index < 0 || index >= kSectors || count < 0 || (count > 0 && words == nullptr))
        return false;
    SECTOR& sector = sectors_[static_cast<std::size_t>(index)];
    ++sector.batches;
    const bool heldBefore = !sector.craters.empty();
    std::erase_if(sector.craters,
                  [](const std::unique_ptr<REGISTERED_CRATER>& crater) { return crater->local; });
    const bool remained = !sector.craters.empty();
    for (int i = 0; i < count; ++i)
        if (std::unique_ptr<REGISTERED_CRATER> crater = make_(words[i], index, sector.batches))
            sector.craters.push_back(std::move(crater));
    std::stable_sort(sector.craters.begin(), sector.craters.end(), Lighter);
    if (remained)
        return true;
    sector.expiry = time + static_cast<std::uint32_t>(vanishDelay_);
    // A sector that held craters on entry is already listed, so only one that was empty needs
    // listing.
    if (!heldBefore && !sector.craters.empty())
        Activate(index);
    return true;
}

// Spends vanishNumber_ as a budget of weight from the lightest crater up: 4 spent on weights 1, 2
// and 4 removes the first two and leaves the third with 3. A crater whose weight equals the rest
// of the budget stays at weight 0 until the next wearing. The reduced crater is still the
// lightest, so the order holds.
void CRATER_REGISTRY::WearAway(SECTOR& sector) {
    int left = vanishNumber_;
    std::size_t gone = 0;
    for (; gone < sector.craters.size(); ++gone) {
        REGISTERED_CRATER& crater = *sector.craters[gone];
        if (crater.weight >= left) {
            crater.weight -= left;
            break;
        }
        left -= crater.weight;
        crater.weight = 0;
    }
    sector.craters.erase(sector.craters.begin(), sector.craters.begin() + static_cast<std::ptrdiff_t>(gone));
}

// Catches up one period at a time after a gap: with a delay of 1000 and an expiry of 5000, a call
// at 7500 wears a sector three times, if its craters last, and leaves its expiry at 8000.
void CRATER_REGISTRY::Expire(std::uint32_t now) {
    while (!Before(now, nextExpiry_)) {
        nextExpiry_ += static_cast<std::uint32_t>(vanishDelay_);
        for (auto at = active_.begin(); at != active_.end();) {
            SECTOR& sector = sectors_[static_cast<std::size_t>(*at)];
            if (!Before(now, sector.expiry)) {
                WearAway(sector);
                sector.expiry += static_cast<std::uint32_t>(vanishDelay_);
            }
            if (sector.craters.empty()) {
                sector.active = false;
                at = active_.erase(at);
                continue;
            }
            if (Before(sector.expiry, nextExpiry_))
                nextExpiry_ = sector.expiry;
            ++at;
        }
    }
}

int CRATER_REGISTRY::CraterCount(int sector) const {
    return sector >= 0 && sector < kSectors
               ? static_cast<int>(sectors_[static_cast<std::size_t>(sector)].craters.size())
               : 0;
}

// The registry keeps ownership: a pointer is good only until its crater wears away or is replaced
// by a batch.
std::vector<const REGISTERED_CRATER*> CRATER_REGISTRY::Craters(int sector) const {
    std::vector<const REGISTERED_CRATER*> out;
    if (sector >= 0 && sector < kSectors)
        for (const auto& crater : sectors_[static_cast<std::size_t>(sector)].craters)
            out.push_back(crater.get());
    return out;
}

int CRATER_REGISTRY::BatchCount(int sector) const {
    return sector >= 0 && sector < kSectors ? sectors_[static_cast<std::size_t>(sector)].batches : 0;
}

std::uint32_t CRATER_REGISTRY::SectorExpiry(int sector) const {
    return sector >= 0 && sector < kSectors ? sectors_[static_cast<std::size_t>(sector)].expiry : 0;
}

namespace {
std::unique_ptr<CRATER_REGISTRY>& Current() {
    static std::unique_ptr<CRATER_REGISTRY> registry;
    return registry;
}
}  // namespace

CRATER_REGISTRY* CurrentCraterRegistry() {
    return Current().get();
}

// Destroys the registry held before along with its craters, so pointers taken from it end here;
// null leaves none current.
void SetCurrentCraterRegistry(std::unique_ptr<CRATER_REGISTRY> registry) {
    Current() = std::move(registry);
}
