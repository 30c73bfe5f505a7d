// The stores on the plane model's ordnance stations: each station of the
// three racks (0 the left wing, 1 the fuselage, 2 the right wing) carries a
// copy of the kept model of the load it holds, taken away when the load
// goes. Out of the arming preview an emptied station stays shown, so that
// its pylon or rail remains; in the preview it is hidden. On a type whose
// bombs and drop tanks share a rack's stations, hanging bombs hides the
// tank station and hanging a tank the bomb stations; a rack that gets a
// rocket shows all its rails.

#include "planes/drawing/hung_models.h"
#include "planes/drawing/plane_draw_controller.h"
#include "planes/drawing/plane_kept_models.h"
#include "scene/objects/scene_object.h"

namespace PLANES {

namespace {

constexpr int kBombIds[3] = {180, 200, 190};
constexpr int kRocketIds[3] = {210, 230, 220};
constexpr int kOuterRocketIds[3] = {280, -1, 282};
constexpr int kDropTankIds[3] = {175, 177, 176};
constexpr int kTorpedoIds[3] = {170, 171, 172};

// Station k's rocket id, -1 for none (the fuselage has ten).
int RocketId(int rack, int k) {
    if (k < 10)
        return kRocketIds[rack] + k;
    return kOuterRocketIds[rack] < 0 ? -1 : kOuterRocketIds[rack] + k - 10;
}

// The row and column of a load's kept model (row -1: empty).
int RowOf(PLOAD::KIND kind, std::uint8_t load) {
    return PLOAD::GetClass(kind, load);
}

}  // namespace

void PLANE_DRAW_CNTRL::ClearStations() {
    for (PAYLOAD_GROUP& shown : shownLoads_) shown.Clear();
    storesHanging_ = storesHung_ = 0;
    for (int rack = 0; rack < 3; ++rack) {
        int ids[PAYLOAD_GROUP::kBombStations + PAYLOAD_GROUP::kRocketStations + 2];
        int n = 0;
        for (int k = 0; k < PAYLOAD_GROUP::kBombStations; ++k) ids[n++] = kBombIds[rack] + k;
        for (int k = 0; k < PAYLOAD_GROUP::kRocketStations; ++k)
            if (RocketId(rack, k) >= 0)
                ids[n++] = RocketId(rack, k);
        ids[n++] = kDropTankIds[rack];
        ids[n++] = kTorpedoIds[rack];
        // A copied model brings its stores along: they go, and the
        // stations wait switched off for their loads.
        for (int i = 0; i < n; ++i)
            for (OBJECT* node : elements_[ids[i]]) {
                DeleteHungCopies(*node);
                node->SetHiddenBy(true, this);
            }
    }
}

bool PLANE_DRAW_CNTRL::HangStore(int id, PLOAD::KIND kind, std::uint8_t load, bool preview) {
    const NODES& nodes = Nodes(id);
    const int row = RowOf(kind, load);
    PLANE_KEPT_MODELS* kept = PlaneKeptModels();
    const OBJECT* model =
        row > 0 && kept != nullptr ? kept->StoreModel(kind, row, PLOAD::GetCountry(kind, load)) : nullptr;
    if (model == nullptr) {
        if (preview)
            Show(id, false);
        return false;
    }
    for (OBJECT* node : nodes) {
        node->SetHiddenBy(false, this);
        OBJECT* copy = HangCopy(*node, *model, rootScale_);
        if (!hangWorld_ || preview)
            DropLevelOfDetail(*copy, kind == PLOAD::kTorpedo);
        ++storesHanging_, ++storesHung_;
    }
    return true;
}

void PLANE_DRAW_CNTRL::UpdateRackStores(int rack, const PLANE_DRAW_STATE& s) {
    if (rack < 0 || rack > 2 || s.payload == nullptr)
        return;
    const PAYLOAD_GROUP& loads = s.payload->groups[rack];
    PAYLOAD_GROUP& shown = shownLoads_[rack];
    // Exchanges one station's model; true when a model was hung.
    const auto exchange = [&](int id, PLOAD::KIND kind, std::uint8_t& image, std::uint8_t load) {
        if (image == load)
            return false;
        const NODES& nodes = Nodes(id);
        if (image != PLOAD::kEmpty)
            for (OBJECT* node : nodes) {
                if (FirstHungCopy(*node) != nullptr)
                    --storesHanging_;
                DeleteHungCopies(*node);
            }
        image = load;
        return !nodes.IsEmpty() && HangStore(id, kind, load, s.armingPreview);
    };
    bool bombs = false, rockets = false;
    for (int k = PAYLOAD_GROUP::kBombStations - 1; k >= 0; --k)
        bombs |= exchange(kBombIds[rack] + k, PLOAD::kBomb, shown.bombs[k], loads.bombs[k]);
    for (int k = PAYLOAD_GROUP::kRocketStations - 1; k >= 0; --k)
        if (RocketId(rack, k) >= 0)
            rockets |= exchange(RocketId(rack, k), PLOAD::kRocket, shown.rockets[k], loads.rockets[k]);
    const bool tank = exchange(kDropTankIds[rack], PLOAD::kDropTank, shown.dropTank, loads.dropTank);
    exchange(kTorpedoIds[rack], PLOAD::kTorpedo, shown.torpedo, loads.torpedo);
    if (s.sharedStations && bombs)
        Show(kDropTankIds[rack], false);
    if (s.sharedStations && tank)
        for (int k = 0; k < PAYLOAD_GROUP::kBombStations; ++k) Show(kBombIds[rack] + k, false);
    if (rockets)
        for (int k = 0; k < PAYLOAD_GROUP::kRocketStations; ++k)
            if (RocketId(rack, k) >= 0)
                Show(RocketId(rack, k), true);
}

void PLANE_DRAW_CNTRL::UpdateStores(const PLANE_DRAW_STATE& s) {
    for (int rack : {0, 2, 1}) UpdateRackStores(rack, s);
}

}  // namespace PLANES
