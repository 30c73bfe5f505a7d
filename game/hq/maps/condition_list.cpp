/*
 * Shows the condition of one scene, rebuilding all lines from the stored fields whenever one of
 * them changes. SetAirfield finds the scene's number, and SetScene drops the old figures and,
 * online, sends requests. The answers come in later through OnSceneStates and OnSceneProduction,
 * which keep only the record of the shown scene and rebuild the list. Offline, Rebuild reads the
 * production from the world itself. A scene_ of -1 means no scene and an empty list.
 */
#include "hq/maps/condition_list.h"

#include <cstdio>
#include <string>

#include "files/game_texts.h"
#include "hq/maps/map_screen_support.h"
#include "hud/map_world.h"

namespace HQ {

namespace {

constexpr int kStateText = 1562;
constexpr int kUnknownStateText = 1563;
constexpr int kProductionText = 1564;
constexpr int kLowText = 1565;
constexpr int kHighText = 1566;
constexpr int kUnknownText = 1567;
constexpr int kSecondProductionText = 1568;
constexpr std::int32_t kHigh = 10000;
constexpr int kTypeWithProduction = 1;

MAPI::MAP_WORLD& World() {
    return MAPI::MAP_WORLD::Current();
}

bool Online() {
    return World().SessionExists();
}

bool TypeM() {
    return World().Rules().type == kTypeWithProduction;
}

const MAPI::MAP_SCENE* FindScene(int number) {
    for (const MAPI::MAP_SCENE& scene : World().Scenes())
        if (scene.number == number)
            return &scene;
    return nullptr;
}

std::string ProductionLine(int label, bool known, std::int32_t value) {
    // Not known is tested first, so the placeholder -1 is not reported as low. A value of 10000 is
    // already high, 9999 still low.
    const int word = !known ? kUnknownText : value >= kHigh ? kHighText : kLowText;
    return std::string(GAME::GameText(label)) + " " + GAME::GameText(word);
}

}  // namespace

AIRFIELD_CONDITION_LIST_BOX::AIRFIELD_CONDITION_LIST_BOX() : LIST_BOX("AIRFIELD_CONDITION_LIST_BOX") {}

void AIRFIELD_CONDITION_LIST_BOX::SetAirfield(int id) {
    const std::vector<MAPI::MAP_SCENE>& scenes = World().Scenes();
    for (const MAPI::MAP_AIRFIELD& airfield : World().Airfields())
        if (airfield.number == id) {
            // The airfield holds an index into Scenes(), while SetScene wants the scene's number,
            // hence the lookup. An index out of range ends in Reset, as an unknown airfield does.
            if (airfield.scene >= 0 && airfield.scene < static_cast<int>(scenes.size())) {
                SetScene(scenes[static_cast<std::size_t>(airfield.scene)].number);
                return;
            }
            break;
        }
    Reset();
}

void AIRFIELD_CONDITION_LIST_BOX::Reset() {
    scene_ = -1;
    statePercent = -1;
    stateKnown = productionKnown = false;
    for (auto& triple : triples)
        for (std::int32_t& value : triple) value = -1;
    Rebuild();
}

void AIRFIELD_CONDITION_LIST_BOX::SetScene(int scene) {
    // Choosing another airfield of the same scene keeps the figures and sends no new requests.
    if (scene == scene_)
        return;
    // Must come before scene_ is set, because Reset puts it to -1. It also keeps the old scene's
    // figures from appearing under the new name.
    Reset();
    scene_ = scene;
    if (Online()) {
        World().QueueStateRequest(scene);
        if (TypeM())
            World().QueueProductionRequest(scene);
        World().FlushRequests();
    }
    // The answers are still to come when online, so this normally shows the name with the not
    // known texts.
    Rebuild();
}

void AIRFIELD_CONDITION_LIST_BOX::Rebuild() {
    Clear();
    const MAPI::MAP_SCENE* scene = scene_ >= 0 ? FindScene(scene_) : nullptr;
    if (scene_ < 0)
        return;
    // A scene number that the world does not have still gets an empty first line, so the lines
    // below keep their places.
    AddString(scene != nullptr ? scene->name.c_str() : "");
    const bool online = Online();
    if (online) {
        char line[256];
        if (stateKnown)
            std::snprintf(line, sizeof line, "%s %i%%", GAME::GameText(kStateText), statePercent);
        else
            std::snprintf(line, sizeof line, "%s %s", GAME::GameText(kStateText),
                          GAME::GameText(kUnknownStateText));
        AddString(line);
        if (!TypeM())
            return;
    }
    bool known = productionKnown;
    if (!online) {
        MAPI::PRODUCTION_SUMMARY summary;
        // Offline the figures are fetched at each rebuild and productionKnown is not used; a scene
        // without production shows both lines as not known.
        known = scene != nullptr && scene->hasProduction && World().FillProductionSummary(scene_, summary);
        if (known)
            for (int k = 0; k < 3; ++k) {
                triples[0][k] = summary.weights[k];
                triples[1][k] = summary.amounts[k];
                // Whole percent, for example 30 produced of a capacity of 40 gives 75; a capacity
                // below 1 gives 0 and avoids the division.
                triples[2][k] = summary.capacity[k] < 1 ? 0 : 100 * summary.produced[k] / summary.capacity[k];
            }
    }
    AddString(ProductionLine(kProductionText, known, triples[0][1]).c_str());
    AddString(ProductionLine(kSecondProductionText, known, triples[0][2]).c_str());
}

void AIRFIELD_CONDITION_LIST_BOX::OnSceneStates(int count, const std::uint8_t* records) {
    if (scene_ < 0 || records == nullptr)
        return;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* record = records + i * kStateRecord;
        // An answer may hold records of other scenes, which are skipped; the first one that
        // matches is used and ends the search.
        if (RecordScene(record) != scene_)
            continue;
        statePercent = record[2];
        stateKnown = true;
        Rebuild();
        return;
    }
}

void AIRFIELD_CONDITION_LIST_BOX::OnSceneProduction(int count, const std::uint8_t* records) {
    if (scene_ < 0 || records == nullptr)
        return;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* record = records + i * kProductionRecord;
        if (RecordScene(record) != scene_)
            continue;
        // Three integers start at offset 2 and three at 14, in steps of four bytes, and three
        // single bytes lie at 38 to 40, the end of the 41-byte record.
        for (int k = 0; k < 3; ++k) {
            triples[0][k] = RecordInt(record + 2 + 4 * k);
            triples[1][k] = RecordInt(record + 14 + 4 * k);
            triples[2][k] = record[38 + k];
        }
        productionKnown = true;
        Rebuild();
        return;
    }
}

}  // namespace HQ
