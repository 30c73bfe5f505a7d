/*
 * Simulates an economy of storages, resource producers and unit producers, which hold stock and
 * belong to camps. After Load, members are added and Link finds which of them reach each other;
 * from then on a timer runs one production period after another, filling stocks and turning
 * resources into units. Scenes gather the members around a point and let their camp deliver, take,
 * request and return goods. Each change of a member's amount is paired with AddToTotal, which
 * keeps the camp totals in step. Scenes also remember shortfalls and grants for a limited time,
 * and the resource balance is worked out from them.
 */
#include "world/arena/production.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/events/time_events.h"
#include "core/base/debug_log.h"
#include "core/maths/fast_math.h"

namespace PRODUCTION {

namespace {

// A member may carry a camp outside this range: it still holds stock, but enters no total, and
// Serves refuses it to everyone.
bool CampHasTotals(int camp) {
    return camp >= 0 && camp < kCamps;
}

bool ColumnValid(int column) {
    return column >= 0 && column < kColumns;
}

// Ground-plane distance by the table square root, truncated (exact: the
// hosts that compare results use the same table).
std::int64_t Distance(float x0, float y0, float x1, float y1) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float d = FastSqrt(dx * dx + dy * dy);
    // Written as a negated test so that NaN is caught along with infinity and huge values, whose
    // conversion to an integer would be undefined. The answer then lies beyond any ordinary
    // radius.
    if (!(d < 9.0e18f))
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(d);
}

void SortByDistance(std::vector<MEMBER*>& list, float x, float y) {
    // Whole-number distances often tie. The stable sort keeps tied members in their list order, so
    // hosts with the same lists draw on stocks in the same order.
    std::stable_sort(list.begin(), list.end(), [x, y](const MEMBER* a, const MEMBER* b) {
        return Distance(x, y, a->x, a->y) < Distance(x, y, b->x, b->y);
    });
}

// rate x P / 100 held to the int32 range.
std::int32_t Scaled(std::int32_t rate, int percent) {
    // The product is formed in 64 bits and the division drops the fraction: a rate of 25 at 150
    // percent gives 37.
    const std::int64_t value = static_cast<std::int64_t>(rate) * percent / 100;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::int32_t Room(const MEMBER& member) {
    // A member holding more than its capacity has no room rather than negative room.
    return std::max<std::int32_t>(member.capacity - member.amount, 0);
}

// a x b held to the int32 range.
std::int32_t Times(std::int32_t a, std::int32_t b) {
    const std::int64_t value = static_cast<std::int64_t>(a) * b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Adds to a total held to the int32 range (capacities from the files may
// be as large as the field allows).
void Accumulate(std::int32_t& total, std::int64_t amount) {
    total = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        total + amount, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

bool AnyNonZero(const AMOUNTS& amounts) {
    return std::any_of(amounts.begin(), amounts.end(), [](std::int32_t v) { return v != 0; });
}

}  // namespace

PRODUCTION_WORLD& Production() {
    static PRODUCTION_WORLD world;
    return world;
}

void PRODUCTION_WORLD::Load(const SETTINGS& settings, PRODUCTION_TABLES tables, std::uint32_t now) {
    // Clears the previous world first, including its timer, so a second Load does not leave two
    // timers running.
    Unload();
    settings_ = settings;
    // The loops over the kinds index tables of kColumns entries, so the number from the settings
    // is held to that size.
    settings_.kinds = std::clamp(settings.kinds, 0, kColumns);
    tables_ = std::move(tables);
    for (AMOUNTS& camp : resourceTotals_) camp.fill(0);
    for (AMOUNTS& camp : unitTotals_) camp.fill(0);
    nextPeriod_ = now + kFirstPeriod;
    GAME::TIME_EVENTS::AddStatic(&PRODUCTION_WORLD::OnTimer, 0, nextPeriod_);
    loaded_ = true;
}

// Every MEMBER and PRODUCTION_SCENE pointer handed out earlier is invalid after this.
void PRODUCTION_WORLD::Unload() {
    if (loaded_)
        GAME::TIME_EVENTS::RemoveStatic(&PRODUCTION_WORLD::OnTimer, 0);
    loaded_ = false;
    // Scenes and lists only point at members, so they are emptied before owned_ deletes them.
    scenes_.clear();
    for (std::vector<MEMBER*>& list : lists_) list.clear();
    owned_.clear();
    tables_ = PRODUCTION_TABLES();
}

std::uint32_t PRODUCTION_WORLD::OnTimer(int) {
    PRODUCTION_WORLD& world = Production();
    world.ProducePeriod();
    // The next time is counted from the planned time, not from the moment the timer ran, so a late
    // call does not shift the later periods.
    world.nextPeriod_ += kPeriod;
    return world.nextPeriod_;
}

// Gives null when nothing is loaded or the number names no usable record. Link builds the
// connections between members, so it has to run after the last one is added.
MEMBER* PRODUCTION_WORLD::AddMember(int owner, int productionNumber, float x, float y, int camp) {
    if (!loaded_ || productionNumber < 0)
        return nullptr;
    // The thousands choose the kind and the rest the record: 2005 is record 5 of kind 2. Negative
    // numbers were refused above, so the remainder is a valid index once its upper bound is
    // checked.
    const int kind = productionNumber / 1000;
    const std::size_t index = static_cast<std::size_t>(productionNumber % 1000);
    auto member = std::make_unique<MEMBER>();
    if (kind == MEMBER::STORAGE && index < tables_.storages.size() && tables_.storages[index].usable) {
        const STORAGE_KIND& record = tables_.storages[index];
        member->column = record.column;
        member->capacity = record.capacity;
    } else if (kind == MEMBER::RESOURCE_PRODUCER && index < tables_.producers.size() &&
               tables_.producers[index].usable) {
        const PRODUCER_KIND& record = tables_.producers[index];
        member->column = record.column;
        member->capacity = record.capacity;
        member->rate = record.rate;
        member->radius = record.radius;
    } else if (kind == MEMBER::UNIT_PRODUCER && index < tables_.units.size() && tables_.units[index].usable) {
        const UNIT_KIND& record = tables_.units[index];
        // For a unit producer, amount and capacity count finished units; column is the resource it
        // consumes and unitColumn the unit it makes.
        member->unitColumn = record.unitColumn;
        member->column = record.consumedColumn;
        member->capacity = record.capacity;
        member->rate = record.rate;
        member->radius = record.reach;
        member->extrasMask = record.extrasMask;
    } else {
        DebugLogPrintf(nullptr, "Production number %i names no record\n", productionNumber);
        return nullptr;
    }
    member->kind = static_cast<MEMBER::KIND>(kind);
    member->owner = owner;
    member->x = x, member->y = y;
    member->camp = camp;
    // A share of the capacity in percent: capacity 500 at 20 percent starts with 100. A result
    // outside 0 to the int32 maximum is logged and not applied.
    const std::int64_t start = static_cast<std::int64_t>(member->capacity) * settings_.initialStorage / 100;
    if (start < 0 || start > std::numeric_limits<std::int32_t>::max())
        DebugLogPrintf(
            nullptr,
            kind == MEMBER::UNIT_PRODUCER ? "UNIT_PRODUCER::Add(%i)\n" : "RESOURCE_STORAGE_BASE::Add(%i)\n",
            static_cast<int>(std::clamp<std::int64_t>(start, -2147483647, 2147483647)));
    else
        member->amount = static_cast<std::int32_t>(start);
    // Needs the kind, camp and columns set above, since they choose the total that is changed.
    AddToTotal(*member, member->amount);
    MEMBER* made = member.get();
    owned_.push_back(std::move(member));
    std::vector<MEMBER*>& list = lists_[static_cast<std::size_t>(kind)];
    // The newest member comes first in its list, while owned_ keeps creation order. Production
    // runs in list order, so this decides who draws first on a shared stock.
    list.insert(list.begin(), made);
    return made;
}

MEMBER* PRODUCTION_WORLD::MemberOf(int owner) const {
    // Searches in creation order, so the first member made for an owner is the one found.
    for (const std::unique_ptr<MEMBER>& member : owned_)
        if (member->owner == owner)
            return member.get();
    return nullptr;
}

namespace {

// Totals of amounts read from the world's files stay within 32 bits.
void AddHeld(std::int32_t& total, std::int32_t delta) {
    const std::int64_t sum = static_cast<std::int64_t>(total) + delta;
    total = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

}  // namespace

// Call this with the same delta whenever an amount changes, and while the member still has the
// camp the amount was counted under.
void PRODUCTION_WORLD::AddToTotal(const MEMBER& member, std::int32_t delta) {
    if (!CampHasTotals(member.camp))
        return;
    if (member.kind == MEMBER::UNIT_PRODUCER) {
        if (ColumnValid(member.unitColumn))
            AddHeld(unitTotals_[static_cast<std::size_t>(member.camp)]
                               [static_cast<std::size_t>(member.unitColumn)],
                    delta);
    } else if (ColumnValid(member.column)) {
        AddHeld(
            resourceTotals_[static_cast<std::size_t>(member.camp)][static_cast<std::size_t>(member.column)],
            delta);
    }
}

// Rebuilds all connections from the positions and may be run again. Camps are not looked at here
// because they can change later; Serves is asked each time goods move.
void PRODUCTION_WORLD::Link() {
    const std::vector<MEMBER*>& storages = Members(MEMBER::STORAGE);
    const std::vector<MEMBER*>& producers = Members(MEMBER::RESOURCE_PRODUCER);
    for (MEMBER* producer : producers) {
        producer->delivery.clear();
        for (MEMBER* storage : storages)
            if (storage->column == producer->column &&
                producer->radius >= Distance(producer->x, producer->y, storage->x, storage->y))
                producer->delivery.push_back(storage);
        SortByDistance(producer->delivery, producer->x, producer->y);
    }
    for (MEMBER* unitProducer : Members(MEMBER::UNIT_PRODUCER)) {
        unitProducer->supply.clear();
        unitProducer->extras.clear();
        // Storages are gathered before producers, so at equal distance the stable sort leaves the
        // storages to be used first.
        for (const std::vector<MEMBER*>* list : {&storages, &producers})
            for (MEMBER* member : *list) {
                if (unitProducer->radius < Distance(unitProducer->x, unitProducer->y, member->x, member->y))
                    continue;
                // The consumed resource goes to supply even when its mask bit is set, so a member
                // is not listed in both. Other columns need their bit: a mask of 5 accepts columns
                // 0 and 2.
                if (member->column == unitProducer->column)
                    unitProducer->supply.push_back(member);
                else if (ColumnValid(member->column) &&
                         ((unitProducer->extrasMask >> member->column) & 1u) != 0)
                    unitProducer->extras.push_back(member);
            }
        SortByDistance(unitProducer->supply, unitProducer->x, unitProducer->y);
        SortByDistance(unitProducer->extras, unitProducer->x, unitProducer->y);
    }
}

bool PRODUCTION_WORLD::Serves(const MEMBER& member, int camp) const {
    if (!CampHasTotals(member.camp))
        return false;
    // Its own camp is served whatever the settings say. Another camp needs friendly resources
    // switched on and its bit in the mask of the camp that owns the member, so the permission can
    // run one way only.
    if (member.camp == camp)
        return true;
    return settings_.friendlyResources && camp >= 0 && camp < 32 &&
           ((settings_.friendMasks[member.camp] >> camp) & 1u) != 0;
}

void PRODUCTION_WORLD::ProducePeriod() {
    // Resources come first, so the unit producers can already use what was made in this period.
    for (MEMBER* producer : Members(MEMBER::RESOURCE_PRODUCER)) ProduceResource(*producer);
    for (MEMBER* producer : Members(MEMBER::UNIT_PRODUCER)) ProduceUnits(*producer);
}

void PRODUCTION_WORLD::ProduceResource(MEMBER& producer) {
    if (!producer.works)
        return;
    std::int32_t made = Scaled(producer.rate, percent_);
    if (made <= 0)
        return;
    if (made <= Room(producer)) {
        producer.amount += made;
        AddToTotal(producer, made);
        return;
    }
    // The producer fills its own stock, then passes the rest on, nearest storage first. With 50
    // made, room for 20 here and storages with room for 10 and 100, the storages get 10 and 20.
    const std::int32_t filled = Room(producer);
    producer.amount += filled;
    AddToTotal(producer, filled);
    made -= filled;
    // What no storage takes is lost.
    for (MEMBER* storage : producer.delivery) {
        if (!Serves(*storage, producer.camp) || !storage->works || Room(*storage) == 0)
            continue;
        const std::int32_t put = std::min(Room(*storage), made);
        storage->amount += put;
        AddToTotal(*storage, put);
        made -= put;
        if (made == 0)
            break;
    }
}

void PRODUCTION_WORLD::ProduceUnits(MEMBER& producer) {
    if (!producer.works || producer.amount >= producer.capacity)
        return;
    // Limited by both the rate and the free room, so the stock cannot pass its capacity: a rate of
    // 10 with room for 4 asks for 4.
    std::int32_t wanted = std::min(Scaled(producer.rate, percent_), producer.capacity - producer.amount);
    // Each unit takes one unit of the consumed resource.
    for (MEMBER* source : producer.supply) {
        if (wanted <= 0)
            break;
        if (!Serves(*source, producer.camp) || !source->works || source->amount <= 0)
            continue;
        const std::int32_t moved = std::min(source->amount, wanted);
        source->amount -= moved;
        // What leaves the resource total enters the unit total two lines below, one for one, even
        // when the source belongs to a friendly camp.
        AddToTotal(*source, -moved);
        producer.amount += moved;
        AddToTotal(producer, moved);
        wanted -= moved;
    }
}

// Sums what the producer may draw on now. Two producers that reach the same storage each see its
// whole amount; nothing is set aside here.
AMOUNTS PRODUCTION_WORLD::ExtrasHeld(const MEMBER& producer) const {
    AMOUNTS held{};
    for (const MEMBER* member : producer.extras)
        if (member->works && Serves(*member, producer.camp) && ColumnValid(member->column))
            Accumulate(held[static_cast<std::size_t>(member->column)], member->amount);
    return held;
}

// Takes from the nearest members first and answers how much was found, which may be less than
// asked. The conditions match those of ExtrasHeld, so an amount reported there can be taken here.
std::int32_t PRODUCTION_WORLD::TakeFromExtras(const MEMBER& producer, int column, std::int32_t amount) {
    std::int32_t taken = 0;
    for (MEMBER* member : producer.extras) {
        if (taken >= amount)
            break;
        if (member->column != column || !member->works || !Serves(*member, producer.camp) ||
            member->amount <= 0)
            continue;
        const std::int32_t part = std::min(member->amount, amount - taken);
        member->amount -= part;
        AddToTotal(*member, -part);
        taken += part;
    }
    return taken;
}

std::int32_t PRODUCTION_WORLD::TakeItems(MEMBER& producer, std::int32_t maximum, std::int32_t unitsPerItem,
                                         const AMOUNTS& needs, bool commit) {
    // Also keeps the division below from dividing by zero.
    if (unitsPerItem <= 0 || maximum <= 0)
        return 0;
    // The scarcest input decides. 100 units at 30 an item allow 3 items; if each also needs 40 of
    // an extra and 100 are held, only 2 are possible, and a commit takes 60 units and 80 of the
    // extra.
    std::int32_t items = std::min(producer.amount / unitsPerItem, maximum);
    const AMOUNTS held = ExtrasHeld(producer);
    for (int c = 0; c < Kinds(); ++c) {
        const std::size_t i = static_cast<std::size_t>(c);
        if (needs[i] > 0)
            items = std::min(items, held[i] / needs[i]);
    }
    // Without commit this is only a question: no stock has changed up to here.
    if (!commit || items <= 0)
        return std::max(items, 0);
    const std::int32_t units = items * unitsPerItem;
    producer.amount -= units;
    AddToTotal(producer, -units);
    for (int c = 0; c < Kinds(); ++c)
        if (needs[static_cast<std::size_t>(c)] > 0)
            TakeFromExtras(producer, c, Times(items, needs[static_cast<std::size_t>(c)]));
    return items;
}

int PRODUCTION_WORLD::TakeUnits(MEMBER& producer, std::int32_t count, AMOUNTS& needs, bool commit) {
    // Tells whether the whole count is there. A commit takes what it can even when it is not:
    // asked for 10 with 6 in stock, it takes 6 and answers 0.
    const int has = producer.amount >= count ? 1 : 0;
    // The trial run overwrites needs with what the extras cannot cover: a need of 50 with 30 held
    // becomes 20. A caller that wants the original needs must copy them first.
    if (!commit) {
        const AMOUNTS held = ExtrasHeld(producer);
        for (int c = 0; c < Kinds(); ++c) {
            const std::size_t i = static_cast<std::size_t>(c);
            if (needs[i] != 0)
                needs[i] = std::max<std::int32_t>(needs[i] - held[i], 0);
        }
        return has;
    }
    const std::int32_t units = std::clamp<std::int32_t>(count, 0, producer.amount);
    producer.amount -= units;
    AddToTotal(producer, -units);
    for (int c = 0; c < Kinds(); ++c) {
        const std::size_t i = static_cast<std::size_t>(c);
        // After a commit, needs holds what is still missing.
        if (needs[i] > 0)
            needs[i] -= TakeFromExtras(producer, c, needs[i]);
    }
    return has;
}

// Lowers count and amounts by what found room, so the caller can offer the remainder to the next
// producer. Extras may go back into a friendly camp's stock as well as the producer's own.
void PRODUCTION_WORLD::ReturnUnitsTo(MEMBER& producer, std::int32_t& count, AMOUNTS& amounts) {
    const std::int32_t back = std::clamp<std::int32_t>(count, 0, Room(producer));
    producer.amount += back;
    AddToTotal(producer, back);
    count -= back;
    for (MEMBER* member : producer.extras) {
        if (!ColumnValid(member->column) || member->column >= Kinds() || !member->works ||
            !Serves(*member, producer.camp))
            continue;
        std::int32_t& amount = amounts[static_cast<std::size_t>(member->column)];
        const std::int32_t put = std::clamp<std::int32_t>(amount, 0, Room(*member));
        member->amount += put;
        AddToTotal(*member, put);
        amount -= put;
    }
}

void PRODUCTION_WORLD::Stop(MEMBER& member) {
    // Must come before the amount is cleared, or the lost stock would stay in the camp's total.
    AddToTotal(member, -member.amount);
    member.amount = 0;
    if (member.kind != MEMBER::UNIT_PRODUCER)
        return;
    if (member.unitColumn == 0) {
        DebugLogPrintf(nullptr, "pp destroyed, but working\n");
        member.works = true;
        Restart(member);
    }
    member.running = false;
}

// Does not bring back the stock that Stop removed; other kinds are left as they are.
void PRODUCTION_WORLD::Restart(MEMBER& member) {
    if (member.kind == MEMBER::UNIT_PRODUCER)
        member.running = true;
}

void PRODUCTION_WORLD::SetCamp(MEMBER& member, int camp) {
    if (member.camp == camp)
        return;
    // The stock is taken out under the old camp and added under the new one, so the assignment has
    // to stand between the two calls.
    AddToTotal(member, -member.amount);
    member.camp = camp;
    AddToTotal(member, member.amount);
}

std::int32_t PRODUCTION_WORLD::ResourceTotal(int camp, int column) const {
    if (!CampHasTotals(camp) || !ColumnValid(column))
        return 0;
    return resourceTotals_[static_cast<std::size_t>(camp)][static_cast<std::size_t>(column)];
}

std::int32_t PRODUCTION_WORLD::UnitTotal(int camp, int column) const {
    if (!CampHasTotals(camp) || !ColumnValid(column))
        return 0;
    return unitTotals_[static_cast<std::size_t>(camp)][static_cast<std::size_t>(column)];
}

// Added up anew at each call, in 64 bits, and includes members that do not work. Unit producers
// are left out because their capacity counts units.
std::int32_t PRODUCTION_WORLD::CapacityTotal(int camp, int column) const {
    std::int64_t total = 0;
    if (CampHasTotals(camp))
        for (MEMBER::KIND kind : {MEMBER::STORAGE, MEMBER::RESOURCE_PRODUCER})
            for (const MEMBER* member : Members(kind))
                if (member->camp == camp && member->column == column)
                    total += member->capacity;
    return static_cast<std::int32_t>(std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max()));
}

void PRODUCTION_WORLD::SetPercent(int percent) {
    // 0 halts production altogether, 1000 makes it tenfold.
    percent_ = std::clamp(percent, 0, 1000);
}

PRODUCTION_SCENE* PRODUCTION_WORLD::AddScene(int index, float x, float y, int camp, float supplyRadius,
                                             float unitRadius) {
    // The scene collects its surroundings while it is constructed, so members added later are not
    // in it. It is held by pointer, so the returned address stays valid as the list of scenes
    // grows.
    scenes_.emplace_back(index,
                         std::make_unique<PRODUCTION_SCENE>(*this, x, y, camp, supplyRadius, unitRadius));
    return scenes_.back().second.get();
}

PRODUCTION_SCENE* PRODUCTION_WORLD::SceneOf(int index) const {
    // The world adds its scenes in index order: look there first.
    if (index >= 0 && static_cast<std::size_t>(index) < scenes_.size() &&
        scenes_[static_cast<std::size_t>(index)].first == index)
        return scenes_[static_cast<std::size_t>(index)].second.get();
    // Reached when the index does not match the position in the list, for instance when numbers
    // were skipped.
    for (const auto& [number, scene] : scenes_)
        if (number == index)
            return scene.get();
    return nullptr;
}

PRODUCTION_SCENE::PRODUCTION_SCENE(PRODUCTION_WORLD& world, float x, float y, int camp, float supplyRadius,
                                   float unitRadius)
    : world_(&world), camp_(camp) {
    for (MEMBER::KIND kind : {MEMBER::STORAGE, MEMBER::RESOURCE_PRODUCER})
        for (MEMBER* member : world.Members(kind))
            if (supplyRadius > static_cast<float>(PRODUCTION::Distance(x, y, member->x, member->y)))
                supply_.push_back(member);
    for (MEMBER* member : world.Members(MEMBER::UNIT_PRODUCER))
        if (unitRadius > static_cast<float>(PRODUCTION::Distance(x, y, member->x, member->y)))
            units_.push_back(member);
    SortByDistance(supply_, x, y);
    SortByDistance(units_, x, y);
}

// Own members are those whose camp follows the scene. The scene does not own their memory, and
// supply_ and units_ are not changed.
void PRODUCTION_SCENE::AddMember(MEMBER& member) {
    own_.push_back(&member);
    if (member.kind != MEMBER::UNIT_PRODUCER)
        ownStock_.push_back(&member);
}

void PRODUCTION_SCENE::SetCamp(int camp) {
    camp_ = camp;
    for (MEMBER* member : own_) world_->SetCamp(*member, camp);
}

void PRODUCTION_SCENE::Purge(std::vector<RESERVATION>& list, std::uint32_t now) {
    list.erase(std::remove_if(
                   list.begin(), list.end(),
                   [now](const RESERVATION& r) { return static_cast<std::int32_t>(now - r.expiry) >= 0; }),
               list.end());
}

// Answers the amount that found no room. An invalid column gives the whole amount back.
std::int32_t PRODUCTION_SCENE::AddResource(int column, std::int32_t amount, bool toOwnStock,
                                           std::uint32_t now) {
    if (amount < 0) {
        DebugLogPrintf(nullptr, "PRODUCTION_SCENE::AddResource(%i,%i)\n", column, static_cast<int>(amount));
        return 0;
    }
    if (!ColumnValid(column))
        return amount;
    Purge(shortfalls_, now);
    // Settles open shortfalls on paper, oldest first, without using up the delivery: 100 against
    // shortfalls of 60 and 70 leaves 0 and 30, and the full 100 still goes to the stocks below.
    std::int32_t running = amount;
    for (RESERVATION& reservation : shortfalls_) {
        std::int32_t& wanted = reservation.amounts[static_cast<std::size_t>(column)];
        if (running < wanted) {
            wanted -= running;
            break;
        }
        running -= wanted;
        wanted = 0;
    }
    std::int32_t left = amount;
    for (MEMBER* member : toOwnStock ? ownStock_ : supply_) {
        if (left == 0)
            break;
        // Only the scene's own camp is supplied; friendly camps are not considered here, unlike in
        // production.
        if (member->camp != camp_ || member->column != column)
            continue;
        const std::int32_t put = std::min(Room(*member), left);
        member->amount += put;
        world_->AddToTotal(*member, put);
        left -= put;
    }
    return left;
}

// Answers what is still missing, not what was taken: 80 asked with 50 in reach gives 30. The
// stocks found are emptied even when they do not cover the whole amount.
std::int32_t PRODUCTION_SCENE::TakeResources(int column, std::int32_t amount, bool fromOwnStock) {
    if (amount <= 0)
        return 0;
    std::int32_t left = amount;
    for (MEMBER* member : fromOwnStock ? ownStock_ : supply_) {
        if (left == 0)
            break;
        if (member->camp != camp_ || member->column != column || member->amount <= 0)
            continue;
        const std::int32_t taken = std::min(member->amount, left);
        member->amount -= taken;
        world_->AddToTotal(*member, -taken);
        left -= taken;
    }
    return left;
}

AMOUNTS PRODUCTION_SCENE::ReachableResources() {
    AMOUNTS reachable{};
    // The stamp marks members already added during this call, so a storage reached by two unit
    // producers counts once. This relies on a number no member carries yet.
    const int stamp = world_->NextStamp();
    for (const MEMBER* producer : units_) {
        if (producer->camp != camp_)
            continue;
        for (const std::vector<MEMBER*>* list : {&producer->extras, &producer->supply})
            for (MEMBER* member : *list) {
                if (!member->works || member->stamp == stamp || !world_->Serves(*member, camp_) ||
                    !ColumnValid(member->column))
                    continue;
                member->stamp = stamp;
                Accumulate(reachable[static_cast<std::size_t>(member->column)], member->amount);
            }
    }
    // Also left in the world's table, replacing what FillSummary put there.
    world_->Summary(PRODUCTION_WORLD::REACHABLE) = reachable;
    return reachable;
}

std::vector<MEMBER*> PRODUCTION_SCENE::ProducersOf(int unitColumn) const {
    std::vector<MEMBER*> producers;
    // units_ is sorted by distance, so the callers get the nearest producer first.
    for (MEMBER* member : units_)
        if (member->camp == camp_ && member->works && member->unitColumn == unitColumn)
            producers.push_back(member);
    return producers;
}

// The world's needs table must hold the extras for one item before the call. Several producers may
// share the order, unlike in ServeRequest, which picks one.
std::int32_t PRODUCTION_SCENE::RequestUnits(int unitColumn, std::int32_t count, std::int32_t unitsPerItem,
                                            bool commit, std::uint32_t now) {
    const AMOUNTS& needs = world_->Needs();
    const std::vector<MEMBER*> producers = ProducersOf(unitColumn);
    std::int64_t sum = 0;
    for (MEMBER* producer : producers) {
        if (sum >= count)
            break;
        sum += world_->TakeItems(*producer, count, unitsPerItem, needs, false);
    }
    // Each producer was asked for the full count, so the sum may overshoot; it is cut back to the
    // count, and a negative count gives 0.
    const std::int32_t possible =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, std::max<std::int32_t>(count, 0)));
    if (!commit)
        return possible;
    std::int32_t taken = 0;
    for (MEMBER* producer : producers) {
        if (taken >= possible)
            break;
        taken += world_->TakeItems(*producer, possible - taken, unitsPerItem, needs, true);
    }
    AMOUNTS reserved{};
    // An order that cannot be met in full is noted as a shortfall for the missing items only: 5
    // asked with 3 possible notes the needs of 2. A full order is noted as a grant for all of
    // them.
    const std::int32_t items = possible < count ? count - possible : count;
    for (std::size_t c = 0; c < reserved.size(); ++c) reserved[c] = Times(items, needs[c]);
    if (possible < count)
        AddShortfall(reserved, now);
    else
        AddGrant(reserved, now);
    return possible;
}

// Here the needs table covers the whole request, not one item. On return it holds what the chosen
// producer could not cover, or is unchanged when there is no producer.
int PRODUCTION_SCENE::ServeRequest(int unitColumn, std::int32_t count, bool commit, std::uint32_t now) {
    constexpr std::int64_t kNeverChosen = 10000000;
    AMOUNTS& needs = world_->Needs();
    // The trial run below turns needs into shortages, so the original is kept for the grant.
    const AMOUNTS before = needs;
    MEMBER* withUnits = nullptr;
    MEMBER* without = nullptr;
    std::int64_t bestWith = kNeverChosen, bestWithout = kNeverChosen;
    for (MEMBER* producer : ProducersOf(unitColumn)) {
        // Each producer is tried against a fresh copy, so one trial does not lower the needs seen
        // by the next.
        AMOUNTS shortfalls = needs;
        const int has = world_->TakeUnits(*producer, count, shortfalls, false);
        std::int64_t total = 0;
        for (std::int32_t s : shortfalls) total += s;
        std::int64_t& best = has ? bestWith : bestWithout;
        // The smallest total shortage wins, and the strict comparison leaves a tie to the nearer
        // producer. Totals of kNeverChosen or more are passed over.
        if (total < best) {
            best = total;
            (has ? withUnits : without) = producer;
        }
    }
    // Having the units outweighs the extras: a producer with them and a shortage of 30 is
    // preferred to one without them and no shortage.
    MEMBER* chosen = withUnits != nullptr ? withUnits : without;
    const int answer = chosen != nullptr ? world_->TakeUnits(*chosen, count, needs, commit) : 0;
    // Reservations are noted on the trial run here, whereas RequestUnits notes them on commit.
    if (!commit) {
        if (AnyNonZero(needs))
            AddShortfall(needs, now);
        else
            AddGrant(before, now);
    }
    return answer;
}

void PRODUCTION_SCENE::ReturnUnits(int unitColumn, std::int32_t count, std::uint32_t now) {
    AMOUNTS& given = world_->Needs();
    // A copy settles the shortfalls on paper, oldest first, so the goods themselves can still be
    // put back in full below.
    AMOUNTS settling = given;
    Purge(shortfalls_, now);
    for (RESERVATION& reservation : shortfalls_)
        for (std::size_t c = 0; c < settling.size(); ++c) {
            const std::int32_t settled = std::clamp<std::int32_t>(settling[c], 0, reservation.amounts[c]);
            reservation.amounts[c] -= settled;
            settling[c] -= settled;
        }
    // The count and the goods shrink from one producer to the next. Goods without room stay in the
    // needs table for the caller; units left over are dropped.
    for (MEMBER* producer : ProducersOf(unitColumn)) world_->ReturnUnitsTo(*producer, count, given);
}

bool PRODUCTION_SCENE::FillSummary() {
    // All four tables are cleared before the early return, so a scene with nothing around it
    // leaves zeros rather than another scene's numbers.
    for (PRODUCTION_WORLD::SUMMARY table : {PRODUCTION_WORLD::REACHABLE, PRODUCTION_WORLD::AVAILABLE,
                                            PRODUCTION_WORLD::CAPACITY, PRODUCTION_WORLD::UNITS})
        world_->Summary(table).fill(0);
    if (supply_.empty() && units_.empty())
        return false;
    AMOUNTS& reachable = world_->Summary(PRODUCTION_WORLD::REACHABLE);
    // Reachable means the scene's own working stock here, while ReachableResources fills the same
    // table from what the unit producers reach.
    for (const MEMBER* member : ownStock_)
        if (member->works && ColumnValid(member->column))
            Accumulate(reachable[static_cast<std::size_t>(member->column)], member->amount);
    AMOUNTS& available = world_->Summary(PRODUCTION_WORLD::AVAILABLE);
    AMOUNTS& capacity = world_->Summary(PRODUCTION_WORLD::CAPACITY);
    for (const MEMBER* member : supply_) {
        if (member->camp != camp_ || !ColumnValid(member->column))
            continue;
        const std::size_t c = static_cast<std::size_t>(member->column);
        // A stopped member keeps its place in the capacity but its stock is not available.
        if (member->works)
            Accumulate(available[c], member->amount);
        Accumulate(capacity[c], member->capacity);
    }
    AMOUNTS& units = world_->Summary(PRODUCTION_WORLD::UNITS);
    for (const MEMBER* member : units_)
        if (member->camp == camp_ && ColumnValid(member->unitColumn))
            Accumulate(units[static_cast<std::size_t>(member->unitColumn)], member->amount);
    return true;
}

// Gives a negative number for a shortage and a positive one for a surplus; without unit producers
// around, all columns stay 0.
void PRODUCTION_SCENE::GetResourceBalance(AMOUNTS& balance, const AMOUNTS& needs, std::uint32_t now) {
    balance.fill(0);
    if (units_.empty())
        return;
    const AMOUNTS reachable = ReachableResources();
    Purge(shortfalls_, now);
    for (const RESERVATION& reservation : shortfalls_)
        for (std::size_t c = 0; c < balance.size(); ++c) balance[c] -= reservation.amounts[c];
    // The larger shortage counts, not the sum: 20 reachable against a need of 50 gives -30, which
    // replaces -10 from the reservations but not -40.
    for (std::size_t c = 0; c < balance.size(); ++c)
        if (reachable[c] < needs[c] && reachable[c] - needs[c] < balance[c])
            balance[c] = reachable[c] - needs[c];
    Purge(grants_, now);
    AMOUNTS granted{};
    for (const RESERVATION& reservation : grants_)
        for (std::size_t c = 0; c < granted.size(); ++c) granted[c] += reservation.amounts[c];
    // Only a column without a shortage can show a surplus, and grants and needs overlap rather
    // than add up: 100 reachable with 30 granted and 50 needed leaves 50.
    for (std::size_t c = 0; c < balance.size(); ++c)
        if (balance[c] == 0 && reachable[c] > granted[c] && reachable[c] > needs[c])
            balance[c] = reachable[c] - std::max(granted[c], needs[c]);
}

void PRODUCTION_SCENE::AddShortfall(const AMOUNTS& amounts, std::uint32_t now) {
    // Expired entries go first and new ones join at the end, which gives the oldest-first order
    // used when shortfalls are settled. The expiry time may wrap; Purge allows for it.
    Purge(shortfalls_, now);
    shortfalls_.push_back({amounts, now + kReservationLife});
}

void PRODUCTION_SCENE::AddGrant(const AMOUNTS& amounts, std::uint32_t now) {
    Purge(grants_, now);
    grants_.push_back({amounts, now + kReservationLife});
}

}  // namespace PRODUCTION
