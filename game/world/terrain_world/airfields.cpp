/*
 * Keeps static runways and floating decks in one owning list and answers searches over it by id,
 * position, camp and kind. A static airfield takes its geometry from a placement matrix, a deck
 * from a position and heading, and both then derive their end points and outline the same way.
 * Scenes are handed plain pointers, so clearing detaches the airfields from their scenes before
 * the list frees them. Floating decks are refused until ResetAirfieldNumbering has run, and their
 * free ids are searched from the static count upwards, so static airfields should be created
 * first.
 */
#include "world/terrain_world/airfields.h"

#include <algorithm>
#include <cmath>

#include "base/events/receivers.h"
#include "base/interfaces.h"
#include "base/small_utilities.h"
#include "world/airfield/airfield_events.h"
#include "world/airfield/airfield_film.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/trn_world.h"
#include "world/terrain_world/vector_ops.h"
#include "world/terrain_world/world_files.h"

namespace TERRAIN_WORLD {

namespace {

struct AIRFIELD_LISTS {
    std::vector<std::unique_ptr<AIRFIELD>> all;
    // Doubles as the number of static airfields created since the last reset or clear.
    int nextStaticId = 0;
    int floatCount = 0;
    bool floatingAllowed = false;
};

AIRFIELD_LISTS& Lists() {
    static AIRFIELD_LISTS lists;
    return lists;
}

// Set while one scene's airfields are asked whether they hold a point.
bool containmentRunning = false;

// Gives 0 to range - 1. The range must be above 0, because it is the divisor; AllocateSpots checks
// its counts before calling.
int RandomIndex(int range) {
    return static_cast<int>(GAME::TABLE_RANDOM::Next() % static_cast<std::uint32_t>(range));
}

// Lifts only the outline corners; the start and end points stay at the runway's own height.
VECTOR3 Raised(const VECTOR3& v) {
    return {v.x, v.y, v.z + 0.2f};
}

// Optional: a world without a film above it (the tools, the world's own
// tests) films nothing.
AIRFIELD_FILM* Film() {
    return GAME::Installed<AIRFIELD_FILM>();
}

FLOAT_AF* MakeFloatAirfield(int id, int camp, float x, float y, int heading, const DECK_DESCRIPTION& deck,
                            int ship) {
    AIRFIELD_LISTS& lists = Lists();
    // The id must be free among static and floating airfields alike, since they share one list and
    // FindAirfieldById returns the first match.
    if (!lists.floatingAllowed || id < 0 || id > kLastFloatAirfieldId || FindAirfieldById(id) != nullptr)
        return nullptr;
    auto airfield = std::make_unique<FLOAT_AF>(id, camp, x, y, heading, deck, ship);
    FLOAT_AF* made = airfield.get();
    lists.all.push_back(std::move(airfield));
    ++lists.floatCount;
    return made;
}

}  // namespace

void AIRFIELD::SetState(int newState) {
    // The film is told before the fields change, because it is given both the new and the old
    // state. filmState is updated even when no film is installed, so a film installed later hears
    // only of changes from then on.
    if (newState != filmState)
        if (AIRFIELD_FILM* film = Film())
            film->StateChanged(id, newState, filmState);
    state = filmState = newState;
}

void AIRFIELD::ChangeCamp(int newCamp) {
    // Written before the scene is called, so anything SetCamp reads from this airfield already
    // shows the new camp.
    camp = newCamp;
    if (scene != nullptr && scene->camp != newCamp)
        scene->SetCamp(newCamp);
}

int AIRFIELD::Contains(const VECTOR3& p) const {
    if (state == 0)
        return 0;
    // In a scene with several airfields the outer call asks each in turn until one holds the
    // point. The flag sends those nested calls straight to the rectangle test below; without it
    // each of them would start the same walk again and never end. Nested calls still return 0 for
    // an airfield whose state is 0.
    if (!containmentRunning && scene != nullptr && scene->airfields.size() > 1) {
        containmentRunning = true;
        int inside = 0;
        for (int i = 0; inside == 0 && scene->GetAirfield(i) != nullptr; ++i)
            inside = scene->GetAirfield(i)->Contains(p);
        containmentRunning = false;
        return inside;
    }
    // The offset from the centre is measured along the two axes, which must have unit length for
    // the halves to be distances. The edges count as inside: on a runway 40 wide and 1000 long, a
    // point 20 to the side and 500 along is still held.
    const VECTOR3 d = Sub(p, origin);
    return std::fabs(Dot(d, lateral)) <= halfWidth && std::fabs(Dot(d, axis)) <= halfLength ? 1 : 0;
}

int AIRFIELD::AllocateSpots(int n) {
    const int count = static_cast<int>(spots.size());
    if (count <= 0 || n < 1)
        return -1;
    if (n == 1) {
        // One scan around from a random start finds any free spot.
        const int first = RandomIndex(count);
        for (int k = 0; k < count; ++k) {
            const int i = (first + k) % count;
            if (spots[static_cast<std::size_t>(i)] == 0) {
                spots[static_cast<std::size_t>(i)] = 1;
                return i;
            }
        }
        return -1;
    }
    // Rows of two spots (2k on one side, 2k + 1 on the other); runs start at
    // rows 0 .. m so that the last row of a run stays inside the array.
    const int m = count / 2 - n;
    if (m < 1)
        return -1;
    // Returns how many rows into the run the first taken spot lies, or -1 when the whole run is
    // free. Steps of two keep it on one side.
    auto runBlockedAt = [this, n](int firstSpot) {
        for (int j = 0; j < n; ++j)
            if (spots[static_cast<std::size_t>(firstSpot + 2 * j)] != 0)
                return j;
        return -1;
    };
    auto take = [this, n](int firstSpot) {
        for (int j = 0; j < n; ++j) spots[static_cast<std::size_t>(firstSpot + 2 * j)] = 1;
        return firstSpot;
    };
    // Each attempt scans only upwards, from a random row below m to row m, without wrapping round.
    // The repeated random starts give runs in the low rows their chance too.
    for (int attempt = 0; attempt < 10; ++attempt) {
        int k = RandomIndex(m);
        while (k <= m) {
            if (spots[static_cast<std::size_t>(2 * k)] == 0) {
                const int blocked = runBlockedAt(2 * k);
                if (blocked < 0)
                    return take(2 * k);
                // A taken spot at row k + blocked spoils every run on this side that starts at
                // rows k to k + blocked, so the scan goes on one row past it: k = 4 with blocked =
                // 2 continues at row 7.
                k += blocked + 1;
            } else if (spots[static_cast<std::size_t>(2 * k + 1)] == 0) {
                const int blocked = runBlockedAt(2 * k + 1);
                if (blocked < 0)
                    return take(2 * k + 1);
                k += blocked + 1;
            } else {
                ++k;
            }
        }
    }
    return -1;
}

void AIRFIELD::FreeSpots(int first, int n) {
    // Must mirror AllocateSpots, so n has to be the number that was allocated: first = 5 with n =
    // 3 clears 5, 7 and 9. Indices outside the array are skipped one by one, so a failed run's -1
    // must not be passed on: with n = 3 it would still clear spots 1 and 3.
    const int step = n == 1 ? 1 : 2;
    for (int j = 0, i = first; j < n; ++j, i += step)
        if (i >= 0 && i < static_cast<int>(spots.size()))
            spots[static_cast<std::size_t>(i)] = 0;
}

// Needs width, length and the spacings to be set already, and must run before UpdateGeometry,
// which reads the halves. A runway 60 wide and 100 long counts as wide (0.6), one of 50 by 100
// does not; the length test avoids a division by zero.
void AIRFIELD::SetHalves() {
    halfSpacing = spotSpacing / 2;
    halfDepth = rowDepth / 2;
    halfLength = length / 2;
    halfWidth = width / 2;
    wide = length != 0 && width / length > 0.5f ? 1 : 0;
}

// Has to be called again whenever the origin, an axis or a half changes, since nothing here is
// computed on demand. The corners go round the outline, so neighbouring indices share an edge.
// parkingCentre is not touched.
void AIRFIELD::UpdateGeometry() {
    start = Sub(origin, Scale(axis, halfLength));
    end = Add(origin, Scale(axis, halfLength));
    const VECTOR3 side = Scale(lateral, halfWidth);
    corners[0] = Raised(Sub(start, side));
    corners[1] = Raised(Sub(end, side));
    corners[2] = Raised(Add(end, side));
    corners[3] = Raised(Add(start, side));
}

STATIC_AF::STATIC_AF(int airfieldId, TRN_SCENE* owner, const AIRFIELD_TYPE* type, const MATRIX4& runway,
                     float runwayWidth, float runwayLength) {
    id = airfieldId;
    scene = owner;
    camp = owner != nullptr ? owner->camp : -1;
    initialCamp = camp;
    const int sceneKind = owner != nullptr ? owner->Kind() : -1;
    // Kinds are single bits, so a search mask can combine them: mask 5 finds kind 1 and decks (4).
    // Kind 0, for a missing scene or any other scene kind, matches no mask.
    kind = sceneKind == 0 ? 1 : (sceneKind == 1 ? 2 : 0);
    // Without a type the airfield has no spots, and AllocateSpots then returns -1 for every
    // request.
    if (type != nullptr) {
        spotCount = std::max(0, type->spotCount);
        flags = type->flags;
        spotSpacing = type->spotSpacing;
        rowDepth = type->rowDepth;
    }
    width = runwayWidth;
    length = runwayLength;
    SetHalves();
    spots.assign(static_cast<std::size_t>(spotCount), 0);
    origin = {runway.m[3][0], runway.m[3][1], runway.m[3][2]};
    axis = {runway.m[1][0], runway.m[1][1], runway.m[1][2]};
    lateral = {runway.m[0][0], runway.m[0][1], runway.m[0][2]};
    UpdateGeometry();
    // Half the length of the parking rows, measured from the start: 21 spots make 10 whole rows,
    // which at a spacing of 30 puts the centre 150 along the runway.
    parkingCentre = Add(start, Scale(axis, static_cast<float>(spotCount / 2) * spotSpacing / 2));
}

void STATIC_AF::GetSpotPosition(int spot, VECTOR3& facing, VECTOR3& position) const {
    // Spot 5 is row 2 on the positive lateral side; with a spacing of 30 it lies 2 * 30 + 15 = 75
    // from the start. Sideways it sits in the middle of the strip next to the runway's edge,
    // facing back across the runway.
    const int row = spot >> 1;
    const float sideSign = (spot & 1) != 0 ? 1.0f : -1.0f;
    const float t = static_cast<float>(row) * spotSpacing + halfSpacing;
    position = Add(Add(start, Scale(axis, t)), Scale(lateral, sideSign * (halfWidth + halfDepth)));
    facing = Scale(lateral, -sideSign);
}

FLOAT_AF::FLOAT_AF(int airfieldId, int deckCamp, float x, float y, int heading, const DECK_DESCRIPTION& deck,
                   int ship) {
    id = airfieldId;
    camp = deckCamp;
    initialCamp = deckCamp;
    kind = 4;
    flags = 1;
    width = deck.width;
    length = deck.length;
    SetHalves();
    spotCount = std::max(0, deck.spotCount);
    spots.assign(static_cast<std::size_t>(spotCount), 0);
    shipId = ship;
    deckOffset = deck.offset;
    // Comes last because it reads deckOffset and, through UpdateGeometry, the halves.
    PlaceAt(x, y, heading);
}

void FLOAT_AF::PlaceAt(float x, float y, int heading) {
    origin = {x, y, 0};
    TRN_WORLD* world = TRN_WORLD::Current();
    // Sampled at the given point, before the deck offset moves the origin, so the height is not
    // the one below the deck's centre.
    origin.z = world != nullptr ? world->GetGroundHeight(origin) : 0.0f;
    // Divided by 32760, not 32768: films and server values rely on it.
    const double angle =
        static_cast<double>(heading) * 256.0 * 3.14159265358979323846 * 3.0525030525030525e-5;
    // Heading 0 points the axis along +y, and growing headings turn it towards +x: 64 gives 16384
    // / 32760 of pi, just over a quarter turn.
    const float s = static_cast<float>(std::sin(angle));
    const float c = static_cast<float>(std::cos(angle));
    axis = {s, c, 0};
    lateral = {c, -s, 0};
    // Turns the offset with the ship: its y runs along the axis and its x along lateral. At
    // heading 0 an offset of (2, 10) simply adds 2 to x and 10 to y.
    origin.x += deckOffset.y * s + deckOffset.x * c;
    origin.y += deckOffset.y * c - deckOffset.x * s;
    origin.z += deckOffset.z;
    UpdateGeometry();
}

void FLOAT_AF::GetSpotPosition(int spot, VECTOR3& facing, VECTOR3& position) const {
    // Deck spots form one line counted back from the end: spot 0 at 40, spot 3 at 70. Spots that
    // would reach the deck's length share one place near the start; on a deck of 100, spot 6 and
    // all later ones lie at 95.
    float a = static_cast<float>(10 * spot + 40);
    if (a >= length)
        a = std::trunc(length - 5);
    position = Sub(end, Scale(axis, a));
    facing = axis;
}

const std::vector<std::unique_ptr<AIRFIELD>>& Airfields() {
    return Lists().all;
}

// Leaves the list itself alone, so it belongs after ClearAirfields; with static airfields still
// listed, new ones would repeat their ids.
void ResetAirfieldNumbering() {
    Lists().nextStaticId = 0;
    Lists().floatCount = 0;
    Lists().floatingAllowed = true;
}

void ClearAirfields() {
    AIRFIELD_LISTS& lists = Lists();
    // Only static airfields ever get a scene here, which is what makes the cast valid. Scenes must
    // drop their pointers before the list destroys the objects.
    for (const std::unique_ptr<AIRFIELD>& airfield : lists.all)
        if (airfield->scene != nullptr)
            airfield->scene->RemoveAirfield(static_cast<STATIC_AF*>(airfield.get()));
    lists.all.clear();
    lists.nextStaticId = 0;
    lists.floatCount = 0;
    lists.floatingAllowed = false;
}

void SortAirfields() {
    // Only the owning pointers move, so airfield addresses held elsewhere stay valid. The order
    // matters to FindAirfieldAt, which returns the first match.
    std::stable_sort(
        Lists().all.begin(), Lists().all.end(),
        [](const std::unique_ptr<AIRFIELD>& a, const std::unique_ptr<AIRFIELD>& b) { return a->id < b->id; });
}

STATIC_AF* CreateStaticAirfield(TRN_SCENE* scene, const AIRFIELD_TYPE* type, const MATRIX4& runway,
                                float width, float length) {
    AIRFIELD_LISTS& lists = Lists();
    auto airfield = std::make_unique<STATIC_AF>(lists.nextStaticId++, scene, type, runway, width, length);
    STATIC_AF* made = airfield.get();
    lists.all.push_back(std::move(airfield));
    if (scene != nullptr)
        scene->AddAirfield(made);
    return made;
}

int StaticAirfieldCount() {
    return Lists().nextStaticId;
}

int FreeFloatAirfieldId() {
    bool held[256] = {};
    for (const std::unique_ptr<AIRFIELD>& airfield : Lists().all)
        if (airfield->kind == 4 && airfield->id >= 0 && airfield->id < 256)
            held[airfield->id] = true;
    // With 12 static airfields and decks holding 12 and 14, the result is 13. When the static
    // count is already above 254 the loop does not run and the answer is -1.
    for (int id = Lists().nextStaticId; id <= kLastFloatAirfieldId; ++id)
        if (!held[id])
            return id;
    return -1;
}

FLOAT_AF* CreateFloatAirfieldAt(int id, int camp, float x, float y, int heading, const DECK_DESCRIPTION& deck,
                                int ship) {
    FLOAT_AF* made = MakeFloatAirfield(id, camp, x, y, heading, deck, ship);
    if (made != nullptr)
        if (AIRFIELD_FILM* film = Film())
            film->FloatAirfieldMade(*made);
    return made;
}

FLOAT_AF* CreateFloatAirfield(int camp, float x, float y, int heading, const DECK_DESCRIPTION& deck,
                              int ship) {
    const int id = FreeFloatAirfieldId();
    return id < 0 ? nullptr : MakeFloatAirfield(id, camp, x, y, heading, deck, ship);
}

void DeleteFloatAirfield(FLOAT_AF* airfield) {
    AIRFIELD_LISTS& lists = Lists();
    for (auto it = lists.all.begin(); it != lists.all.end(); ++it)
        if (it->get() == airfield) {
            if (AIRFIELD_FILM* film = Film())
                film->FloatAirfieldGone(*airfield);
            // The screens drop it as their choice while it still exists.
            EVENT_DELETE_AIRFIELD event{airfield->id};
            GAME::RECEIVER<EVENT_DELETE_AIRFIELD>::Send(event);
            // Destroys the airfield and invalidates the iterator, so the film and the receivers
            // are told first and the loop ends at once. A pointer that is not in the list changes
            // nothing.
            lists.all.erase(it);
            --lists.floatCount;
            return;
        }
}

AIRFIELD* FindAirfieldById(int id) {
    for (const std::unique_ptr<AIRFIELD>& airfield : Lists().all)
        if (airfield->id == id)
            return airfield.get();
    return nullptr;
}

AIRFIELD* FindAirfieldAt(const VECTOR3& p) {
    for (const std::unique_ptr<AIRFIELD>& airfield : Lists().all) {
        if (airfield->state == 0)
            continue;
        // The distance is taken from the airfield's own origin, even when compared with the
        // scene's radius. A deck without a scene reaches two thirds of its length: 200 for a
        // length of 300.
        const float d = Distance(p, airfield->origin);
        const bool inside =
            airfield->scene != nullptr ? airfield->scene->Radius() >= d : d <= airfield->length * 2.0f / 3.0f;
        if (inside)
            return airfield.get();
    }
    return nullptr;
}

AIRFIELD* FindNearestAirfield(const VECTOR3& p, int kindMask, int camp) {
    AIRFIELD* best = nullptr;
    float bestDistance = 0;
    for (const std::unique_ptr<AIRFIELD>& airfield : Lists().all) {
        if (airfield->state == 0 || (airfield->kind & kindMask) == 0 ||
            (camp != -1 && airfield->camp != camp))
            continue;
        const float d = Distance(p, airfield->origin);
        // An airfield that holds the point wins at once, even over a nearer one seen earlier. The
        // distance limit matters because Contains also says yes for a point on another runway of
        // the same scene.
        if (d <= std::max(airfield->width, airfield->length) && airfield->Contains(p) != 0)
            return airfield.get();
        if (best == nullptr || d < bestDistance) {
            best = airfield.get();
            bestDistance = d;
        }
    }
    return best;
}

int CountAirfields(int camp, int kindMask) {
    int count = 0;
    // The camp is compared as it is: -1 counts airfields of camp -1 here, whereas
    // FindNearestAirfield takes it as any camp.
    for (const std::unique_ptr<AIRFIELD>& airfield : Lists().all)
        if (airfield->state != 0 && airfield->camp == camp && (airfield->kind & kindMask) != 0)
            ++count;
    return count;
}

}  // namespace TERRAIN_WORLD

AIRFIELD_FILM::~AIRFIELD_FILM() = default;
