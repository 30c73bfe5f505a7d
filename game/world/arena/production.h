#pragma once

// Production of resources and units, run where the game itself keeps the
// world (offline and on the AI host): storages hold a resource, resource
// producers make one every period and pass what they cannot keep to nearby
// storages, unit producers turn a resource into units. Per camp the module
// keeps running totals of every resource and unit column; each terrain
// scene with production sees its members through a PRODUCTION_SCENE.
//
// Members belong to the module (one per ground object with a production
// number, found by the object's number); scenes belong to their owner.

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "world/arena/production_tables.h"

namespace PRODUCTION {

inline constexpr int kCamps = 8;
inline constexpr std::uint32_t kFirstPeriod = 625;
inline constexpr std::uint32_t kPeriod = 60000;
inline constexpr std::uint32_t kReservationLife = 1200000;  // 20 minutes

using AMOUNTS = std::array<std::int32_t, kColumns>;

struct MEMBER {
    enum KIND { STORAGE = 0, RESOURCE_PRODUCER = 1, UNIT_PRODUCER = 2 };
    KIND kind = STORAGE;
    int owner = -1;  // the ground object's number
    bool works = true;
    bool running = true;  // unit producers
    int stamp = 0;
    float x = 0, y = 0;
    int camp = -1;  // -1: none, out of every total
    // The resource held, or a unit producer's units.
    std::int32_t amount = 0;
    // The resource column (a unit producer's consumed one), the unit column.
    int column = 0, unitColumn = 0;
    std::int32_t capacity = 0, rate = 0, radius = 0;
    std::uint32_t extrasMask = 0;
    // Nearest first: a producer's storages; a unit producer's supply and extras.
    std::vector<MEMBER*> delivery, supply, extras;
};

struct SETTINGS {
    // Bit c of friendMasks[d]: camp c counts as a friend of camp d.
    std::uint32_t friendMasks[kCamps] = {};
    bool friendlyResources = false;
    int kinds = 3;  // columns in use
    int initialStorage = 100;
};

class PRODUCTION_WORLD;

// A terrain scene's view of the members around it.
class PRODUCTION_SCENE {
public:
    // The supply list takes the storages, then the resource producers
    // within the supply radius; the unit list the unit producers within the
    // unit radius; both nearest first.
    PRODUCTION_SCENE(PRODUCTION_WORLD& world, float x, float y, int camp, float supplyRadius,
                     float unitRadius);

    void AddMember(MEMBER& member);
    void SetCamp(int camp);
    int Camp() const { return camp_; }

    // Stores an amount of a column after settling the shortfalls; answers
    // what could not be stored. A negative amount is refused (0).
    std::int32_t AddResource(int column, std::int32_t amount, bool toOwnStock, std::uint32_t now);
    // Takes an amount from members of exactly the scene's camp; answers what
    // could not be taken.
    std::int32_t TakeResources(int column, std::int32_t amount, bool fromOwnStock);
    // Per column: negative where the scene wants, positive where it offers.
    void GetResourceBalance(AMOUNTS& balance, const AMOUNTS& needs, std::uint32_t now);
    void AddShortfall(const AMOUNTS& amounts, std::uint32_t now);
    void AddGrant(const AMOUNTS& amounts, std::uint32_t now);
    // What the unit producers reach of every column, each member once (also
    // into the first summary table).
    AMOUNTS ReachableResources();

    // Items of a unit column that the unit producers of exactly the scene's
    // camp can give, at most count, each of unitsPerItem units and the
    // shared needs (PRODUCTION_WORLD::Needs) per item. With commit they are
    // taken and a 20-minute reservation records what was granted or missing.
    std::int32_t RequestUnits(int unitColumn, std::int32_t count, std::int32_t unitsPerItem, bool commit,
                              std::uint32_t now);
    // Serves count units of a column with the shared needs from the best
    // producer (one that has the units, the smallest shortfall first): 1
    // when it has them. The shared needs become the chosen producer's
    // shortfalls; without commit a reservation is recorded.
    int ServeRequest(int unitColumn, std::int32_t count, bool commit, std::uint32_t now);
    // Gives units and the shared needs back to the producers of the column,
    // settling the open shortfalls first.
    void ReturnUnits(int unitColumn, std::int32_t count, std::uint32_t now);
    // Clears the four summary tables and fills them from the own stock, the
    // members of the scene's camp and its unit producers; false when the
    // scene reaches neither storages nor producers.
    bool FillSummary();
    bool HasStorage() const { return !supply_.empty(); }

    const std::vector<MEMBER*>& SupplyList() const { return supply_; }
    const std::vector<MEMBER*>& UnitList() const { return units_; }
    const std::vector<MEMBER*>& OwnMembers() const { return own_; }

private:
    struct RESERVATION {
        AMOUNTS amounts{};
        std::uint32_t expiry = 0;
    };
    static void Purge(std::vector<RESERVATION>& list, std::uint32_t now);
    // The unit producers of the column that work for exactly the scene's camp.
    std::vector<MEMBER*> ProducersOf(int unitColumn) const;

    PRODUCTION_WORLD* world_;
    int camp_;
    std::vector<MEMBER*> ownStock_, supply_, units_, own_;
    std::vector<RESERVATION> shortfalls_, grants_;
};

class PRODUCTION_WORLD {
public:
    PRODUCTION_WORLD() = default;
    PRODUCTION_WORLD(const PRODUCTION_WORLD&) = delete;
    PRODUCTION_WORLD& operator=(const PRODUCTION_WORLD&) = delete;

    // Clears the totals, takes the tables and starts the production timer
    // (first period kFirstPeriod after now, then every kPeriod).
    void Load(const SETTINGS& settings, PRODUCTION_TABLES tables, std::uint32_t now);
    // Deletes every member, forgets the tables and stops the timer.
    void Unload();
    bool Loaded() const { return loaded_; }
    const PRODUCTION_TABLES& Tables() const { return tables_; }

    // The member of a ground object's production number (number / 1000 the
    // class, number % 1000 the record); null when the number names no
    // usable record or nothing is loaded.
    MEMBER* AddMember(int owner, int productionNumber, float x, float y, int camp);
    MEMBER* MemberOf(int owner) const;
    // Builds the producers' lists once every member exists.
    void Link();
    // One production period: the resource producers, then the unit producers.
    void ProducePeriod();

    void Stop(MEMBER& member);
    void Restart(MEMBER& member);
    void SetCamp(MEMBER& member, int camp);
    // Whether the member serves a requester of the camp (the friend masks
    // count with friendly resources on).
    bool Serves(const MEMBER& member, int camp) const;

    std::int32_t ResourceTotal(int camp, int column) const;
    std::int32_t UnitTotal(int camp, int column) const;
    // The capacities of the camp's storages and resource producers of a column.
    std::int32_t CapacityTotal(int camp, int column) const;
    // The production percent P scaling every rate, 0..1000.
    int Percent() const { return percent_; }
    void SetPercent(int percent);
    int Kinds() const { return settings_.kinds; }
    int NextStamp() { return ++stamp_; }

    // The production of terrain scene index (deleted with the members).
    PRODUCTION_SCENE* AddScene(int index, float x, float y, int camp, float supplyRadius, float unitRadius);
    PRODUCTION_SCENE* SceneOf(int index) const;

    // Members in list order (newest first) of one kind.
    const std::vector<MEMBER*>& Members(MEMBER::KIND kind) const {
        return lists_[static_cast<std::size_t>(kind)];
    }

    // Moves an amount of the member's own (resource or unit) total.
    void AddToTotal(const MEMBER& member, std::int32_t delta);

    // The per-column amounts callers pass to the scene operations.
    AMOUNTS& Needs() { return needs_; }
    // The summary tables: reachable resources, available amounts,
    // capacities, units per unit column.
    enum SUMMARY { REACHABLE = 0, AVAILABLE = 1, CAPACITY = 2, UNITS = 3 };
    AMOUNTS& Summary(SUMMARY table) { return summary_[static_cast<std::size_t>(table)]; }

    // A unit producer's items of unitsPerItem units and needs each (at most
    // maximum), limited by what its extras hold; taken with commit.
    std::int32_t TakeItems(MEMBER& producer, std::int32_t maximum, std::int32_t unitsPerItem,
                           const AMOUNTS& needs, bool commit);
    // 1 when the producer has count units. Without commit the needs become
    // their shortfalls against the extras; with commit the units and up to
    // the needs are taken, the needs lowered by what was taken.
    int TakeUnits(MEMBER& producer, std::int32_t count, AMOUNTS& needs, bool commit);
    // Units come back up to the capacity and amounts into the extras up to
    // theirs; what does not fit stays in count and amounts.
    void ReturnUnitsTo(MEMBER& producer, std::int32_t& count, AMOUNTS& amounts);

private:
    // What a unit producer's extras of each column hold for its camp.
    AMOUNTS ExtrasHeld(const MEMBER& producer) const;
    // Takes up to amount of a column from the extras, nearest first.
    std::int32_t TakeFromExtras(const MEMBER& producer, int column, std::int32_t amount);
    void ProduceResource(MEMBER& producer);
    void ProduceUnits(MEMBER& producer);
    static std::uint32_t OnTimer(int argument);

    bool loaded_ = false;
    SETTINGS settings_;
    PRODUCTION_TABLES tables_;
    int percent_ = 100;
    int stamp_ = 0;
    std::uint32_t nextPeriod_ = 0;
    std::array<AMOUNTS, kCamps> resourceTotals_{};
    std::array<AMOUNTS, kCamps> unitTotals_{};
    AMOUNTS needs_{};
    std::array<AMOUNTS, 4> summary_{};
    std::vector<std::unique_ptr<MEMBER>> owned_;
    std::array<std::vector<MEMBER*>, 3> lists_;
    std::vector<std::pair<int, std::unique_ptr<PRODUCTION_SCENE>>> scenes_;
};

PRODUCTION_WORLD& Production();

}  // namespace PRODUCTION
