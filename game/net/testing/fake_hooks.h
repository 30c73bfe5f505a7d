/*
 * Stands in for the client's interfaces with structs whose public fields tests set and read. Calls
 * that carry data mostly become short text lines or copies in vectors, in order of arrival, while
 * questions are answered from preset fields or by fixed rules. Raw buffers are often noted by
 * length alone, so a test then sees that the call came but not its bytes. FAKE_HOOKS holds one of
 * each fake and registers them, and the network objects its makers create can write to a log the
 * test supplies.
 */
#pragma once

// Test support: recording fakes of what the game client asks of the
// dialogs, the mission, the event log, the object makers and the screens.
// FAKE_HOOKS installs them all for its lifetime.

#include <cstdint>
#include <string>
#include <vector>

#include "net/hooks/airfield_messages.h"
#include "net/hooks/arena_screens.h"
#include "net/hooks/combat_messages.h"
#include "net/hooks/connection_wait.h"
#include "net/hooks/lobby_tabs.h"
#include "net/hooks/mission_exit.h"
#include "net/hooks/object_makers.h"
#include "net/hooks/server_text_log.h"
#include "net/hooks/surface_object_makers.h"
#include "net/hooks/world_messages.h"
#include "net/session/net_objects.h"

namespace NET_TESTING {

// Plays a wait box that stays open until CloseAllDialogs is called or the test clears dialogOpen;
// code that loops on RunWaitBox ends only through one of these.
struct FAKE_CONNECTION_WAIT : CONNECTION_WAIT {
    void DeleteProgressBar() override { ++progressBarsDeleted; }
    bool WindowActive() override { return windowActive; }
    bool RunWaitBox() override {
        // Counted before the answer, so the pass that finds the dialog closed is included.
        ++waitBoxPasses;
        return dialogOpen;
    }
    void CloseAllDialogs() override {
        ++closes;
        dialogOpen = false;
    }
    bool windowActive = true;
    bool dialogOpen = true;
    int waitBoxPasses = 0;
    int closes = 0;
    int progressBarsDeleted = 0;
};

struct FAKE_MISSION_EXIT : MISSION_EXIT {
    void RequestMissionExit(const char* text, int textNumber, const std::string& argument) override {
        // A given text is stored alone and the number and argument are dropped. Without one,
        // number 12 and argument "Bob" give "#12 Bob", and an empty argument gives "#12" with no
        // trailing space.
        exits.push_back(text != nullptr
                            ? std::string(text)
                            : "#" + std::to_string(textNumber) + (argument.empty() ? "" : " " + argument));
    }
    std::vector<std::string> exits;
};

// Each call adds to both vectors, so lines[i] and colours[i] belong to the same call. The text
// must not be null, as a string is built from it.
struct FAKE_SERVER_TEXT_LOG : SERVER_TEXT_LOG {
    void AddServerText(const char* text, int colour) override {
        lines.push_back(text);
        colours.push_back(colour);
    }
    std::vector<std::string> lines;
    std::vector<int> colours;
};

// A network object that records what the session asks of it.
class RECORDING_OBJECT : public NET::OBJECT {
public:
    // The log is borrowed, not owned, and must outlive the object. Several objects may share one,
    // which then shows the order of calls across them; with a null log nothing is recorded.
    explicit RECORDING_OBJECT(int kind, std::vector<std::string>* log = nullptr) : OBJECT(kind), log_(log) {}
    // The bytes are ignored and only their length is noted, for example "coords 24".
    void ApplyCoordinates(const std::uint8_t*, int length) override {
        Note("coords " + std::to_string(length));
    }
    // Notes the number the object holds at the moment of the call, so a number assigned beforehand
    // shows up in the line.
    void OnConfirmed() override { Note("confirmed " + std::to_string(Number())); }
    void OnRefused(int code) override { Note("refused " + std::to_string(code)); }
    void OnState(int kind, const std::uint8_t*, int length) override {
        Note("state " + std::to_string(kind) + " " + std::to_string(length));
    }
    void AdvanceTicks(int n) override { Note("advance " + std::to_string(n)); }
    void StepTick() override { Note("step"); }
    void EndTickSteps(int n) override { Note("end steps " + std::to_string(n)); }
    void EndTickUpdate() override { Note("end update"); }
    void BeginTickUpdate() override { Note("begin update"); }
    void Blend() override { Note("blend"); }
    // The question itself is logged before the answer, so a test can see when nearness was asked
    // for and steer it with nearAnswer.
    bool IsNear() override {
        Note("near");
        return nearAnswer;
    }
    bool nearAnswer = true;

private:
    void Note(const std::string& what) {
        if (log_ != nullptr)
            log_->push_back(what);
    }
    std::vector<std::string>* log_;
};

// Both makers in one: the planes' kinds and the surface units' are recorded alike.
struct FAKE_OBJECT_MAKERS : NETWORK_OBJECT_MAKERS, SURFACE_OBJECT_MAKERS {
    // The overload without a player flag is the surface makers' one. It notes the kind and passes
    // on to the other overload, so a surface unit appears in surfaceKinds and also in made and
    // madeKinds.
    MADE MakeObject(int kind, int camp, int owner, int number, const std::uint8_t* record,
                    int length) override {
        surfaceKinds.push_back(kind);
        // The added false selects the other overload; the argument count alone tells the two
        // apart.
        return MakeObject(kind, camp, false, owner, number, record, length);
    }
    MADE MakeObject(int kind, int camp, bool player, int owner, int number, const std::uint8_t*,
                    int) override {
        // Recorded before makeNothing is looked at, so a request that yields no object still
        // counts as asked for.
        made.push_back(number);
        madeKinds.push_back(kind);
        (void)camp;
        (void)player;
        (void)owner;
        MADE result;
        if (makeNothing)
            return result;
        // Ownership passes out through the raw pointer, and RemoveObject is where this fake
        // deletes it. The object takes the log as it is now; changing log later affects only
        // objects made afterwards.
        result.object = new RECORDING_OBJECT(kind, log);
        result.name = name;
        return result;
    }
    void RemoveObject(NET::OBJECT* object) override {
        // The number has to be read before the delete on the next step, as the object is gone
        // after it. A null object is not allowed here.
        removed.push_back(object->Number());
        delete object;
    }
    std::vector<int> made;
    std::vector<int> madeKinds;
    std::vector<int> surfaceKinds;  // those asked of the surface makers
    std::vector<int> removed;
    std::string name = "Object";
    bool makeNothing = false;
    std::vector<std::string>* log = nullptr;
};

// Records what the handlers hand the screens; the dialog on top, the
// ignore list, the mission and the plane's camp are set by the test.
struct FAKE_ARENA_SCREENS : ARENA_SCREENS, LOBBY_TABS {
    // Only the one dialog stored in onTop counts as being on top, so a test must set it before
    // handlers that depend on it run.
    bool IsOnTop(DIALOG dialog) override { return onTop == dialog; }
    void ShowNews(const char* text, int length) override {
        // Built from the length, so the text needs no terminator and bytes after the length are
        // left out.
        calls.push_back("news " + std::string(text, static_cast<std::size_t>(length)));
    }
    void SquadronCreated(int squadronId) override {
        calls.push_back("created " + std::to_string(squadronId));
    }
    void SquadronRefused(int firstText, int secondText) override {
        calls.push_back("refused " + std::to_string(firstText) + " " + std::to_string(secondText));
    }
    void PasswordAnswer(int squadronId) override {
        calls.push_back("password " + std::to_string(squadronId));
    }
    void SquadronMembers(int squadronId, const std::vector<std::string>& names) override {
        // One line holds the whole list: squadron 5 with "A" and "B" gives "members 5 A B", and an
        // empty list gives "members 5".
        std::string line = "members " + std::to_string(squadronId);
        for (const std::string& name : names) line += " " + name;
        calls.push_back(line);
    }
    void MemberRemovalAnswer(DIALOG dialog, int result) override {
        calls.push_back("removal " + std::to_string(dialog) + " " + std::to_string(result));
    }
    void SquadronListed(int squadronId, const std::string& name, const std::string& text,
                        bool flag) override {
        calls.push_back("listed " + std::to_string(squadronId) + " " + name + " " + text + " " +
                        (flag ? "1" : "0"));
    }
    void SquadronText(int squadronId, const std::string& text) override {
        calls.push_back("squadron text " + std::to_string(squadronId) + " " + text);
    }
    void BeginScoreUpdate() override { calls.push_back("score update"); }
    int QueuedScoreMessages() override { return queuedScores; }
    // Plays the queue down by one per call and tells whether any are left. With queuedScores at 2,
    // the first call notes "show scores 2" and returns true, the second notes "show scores 1" and
    // returns false. At 0 the call is still noted and the count stays 0.
    bool ShowQueuedScoreMessages() override {
        calls.push_back("show scores " + std::to_string(queuedScores));
        if (queuedScores > 0)
            --queuedScores;
        return queuedScores > 0;
    }
    bool IsIgnored(const std::string& name) override {
        // Names must match exactly, including upper and lower case.
        for (const std::string& ignored : ignoredNames)
            if (ignored == name)
                return true;
        return false;
    }
    bool MissionRunning() override { return missionRunning; }
    int PlaneCamp() override { return planeCamp; }
    // A fixed rule: two different camps are hostile and a camp is never hostile to itself.
    bool AreSidesHostile(int campA, int campB) override { return campA != campB; }
    // The offset keeps a group apart from its camp number, so camp 3 gives 13 and a mix-up of the
    // two shows in a test.
    int SideGroup(int camp) override { return camp + 10; }
    // Goes to three vectors of equal length instead of calls, so one index gives a line with its
    // colour and kind, but its order relative to the entries in calls is not kept.
    void LogLine(const char* text, int colour, int kind) override {
        lines.push_back(text);
        lineColours.push_back(colour);
        lineKinds.push_back(kind);
    }
    void ShowMessage(const char* text, int milliseconds) override {
        calls.push_back("message " + std::string(text) + " " + std::to_string(milliseconds));
    }
    // A text's values joined by '|' (a blank value stays visible).
    static std::string Joined(const TEXT_VALUES& values) {
        std::string joined;
        // Numbers get a leading '#' so that they differ from text: the text "A", the number 5 and
        // a blank text give "A|#5|". The separator depends on the index, not on whether something
        // was written, so a blank first value before "B" still gives "|B".
        for (std::size_t i = 0; i < values.size(); ++i)
            joined += (i == 0 ? "" : "|") +
                      (values[i].isText ? values[i].text : "#" + std::to_string(values[i].number));
        return joined;
    }
    void QueueScoreText(int textNumber, const TEXT_VALUES& values, int timeTextNumber) override {
        // The joined values sit between the two text numbers: text 12 with "A" and 5 and time text
        // 7 gives "score 12 A|#5 7".
        calls.push_back("score " + std::to_string(textNumber) + " " + Joined(values) + " " +
                        std::to_string(timeTextNumber));
    }
    void ShowTextMessage(int textNumber, const std::string& argument, int milliseconds) override {
        calls.push_back("text " + std::to_string(textNumber) + " " + argument + " " +
                        std::to_string(milliseconds));
    }
    void LogText(int textNumber, const TEXT_VALUES& values, int colour) override {
        calls.push_back("log " + std::to_string(textNumber) + " " + Joined(values) + " " +
                        std::to_string(colour));
    }
    int onTop = -1;
    std::vector<std::string> ignoredNames;
    bool missionRunning = false;
    int planeCamp = -1;
    int queuedScores = 0;
    std::vector<std::string> calls;
    std::vector<std::string> lines;
    std::vector<int> lineColours;
    std::vector<int> lineKinds;
};

// Records what the handlers hand the world, one line per call; the loaded
// state, the scene count and the storage states are set by the test.
struct FAKE_WORLD_MESSAGES : WORLD_MESSAGES {
    bool ScenesLoaded() override { return scenesLoaded; }
    bool WorldLoaded() override { return worldLoaded; }
    int SceneCount() override { return sceneCount; }
    bool MissionExitRequested() override { return exitRequested; }
    bool LastIsWinner() override { return false; }
    std::string CampTitle(int camp) override { return "Camp" + std::to_string(camp); }
    std::string SceneLabel(int scene) override {
        // With the default sceneCount of 10, scene 3 gives "Scene3 B7", while -1 and 10 give an
        // empty label.
        return scene >= 0 && scene < sceneCount ? "Scene" + std::to_string(scene) + " B7" : "";
    }
    // Note puts a number at the end of each line, so a call without a value of its own passes 0
    // and reads "clear arena 0".
    void ClearArena() override { Note("clear arena", 0); }
    void SetGameDefinition(const std::uint8_t*, int length) override { Note("definition", length); }
    void SetCampWords(int camp, int first, const std::int32_t* words, int count) override {
        // Each word is checked against the table by itself, so a run that sticks out is stored in
        // part: with first -1 and count 3, words[1] and words[2] land in slots 0 and 1. A camp out
        // of range stores nothing. The call is noted with its full count in either case.
        for (int i = 0; i < count; ++i)
            if (camp >= 0 && camp < kCamps && first + i >= 0 && first + i < kCampWords)
                campWords[camp][first + i] = words[i];
        Note("camp " + std::to_string(camp) + " " + std::to_string(first), count);
    }
    void SetMissionGroups(const MISSION_GROUP* list, int count) override {
        // Replaces the earlier list, so groups holds the last call's copy only; the counts of
        // earlier calls remain in calls.
        groups.assign(list, list + count);
        Note("groups", count);
    }
    void SetMapMarker(int kind, const float*) override { Note("marker", kind); }
    void SceneScriptEvent(int event, int camp, int scene, const std::string& text) override {
        // The scene comes last, after the text, because Note appends its value at the end.
        Note("script event " + std::to_string(event) + " " + std::to_string(camp) + " " + text, scene);
    }
    void SceneCaptured(int scene, int camp) override { Note("captured " + std::to_string(scene), camp); }
    void SetSceneServerState(int scene, int value) override {
        Note("scene state " + std::to_string(scene), value);
    }
    void SetSceneStates(const std::uint8_t*, int length) override { Note("scene states", length); }
    void ReplaceCraters(int sector, std::uint32_t, const std::uint32_t*, int count) override {
        Note("craters " + std::to_string(sector), count);
    }
    void DeleteFloatAirfield(int airfield) override { Note("airfield gone", airfield); }
    void SetFriendlyObjects(const MAP_ENTRY* list, int count) override {
        // Shares entries with SetObjectPlaces, so the later of the two calls overwrites the list;
        // the line in calls tells which one it was.
        entries.assign(list, list + count);
        Note("friendly", count);
    }
    void SetObjectPlaces(const MAP_ENTRY* list, int count) override {
        entries.assign(list, list + count);
        Note("places", count);
    }
    void PlaceShips(const SHIP_PLACE* list, int count) override {
        ships.assign(list, list + count);
        Note("ships", count);
    }
    void ApplyObjectStates(const std::uint8_t*, int count) override { Note("object states", count); }
    void SetPlaneTypes(const std::uint16_t*, int count) override { Note("plane types", count); }
    // The middle argument is not recorded, and the answer is true for any airfield.
    bool SetAirfieldState(int airfield, int, int state) override {
        Note("airfield " + std::to_string(airfield), state);
        return true;
    }
    void StartScript(const std::string& name) override { Note("script " + name, 0); }
    void ResumeScript(int key, std::int32_t value) override { Note("resume " + std::to_string(key), value); }
    void SetFlightStart(std::uint32_t time) override { Note("flight start", static_cast<int>(time)); }
    void ReadCostTable(const std::uint8_t*, int length) override { Note("cost table", length); }
    void ConfirmDynamicMission(std::uint32_t id) override { Note("confirm", static_cast<int>(id)); }
    int SceneStorageState(int scene) override {
        // Scenes beyond the vector answer -1, and since storage starts empty, that is the answer
        // for every scene until the test fills it.
        return scene >= 0 && scene < static_cast<int>(storage.size())
                   ? storage[static_cast<std::size_t>(scene)]
                   : -1;
    }
    void StartUnitMission(int object, bool kindOne, int value, const std::uint8_t*, int length) override {
        Note("unit mission " + std::to_string(object) + " " + (kindOne ? "1" : "0") + " " +
                 std::to_string(value),
             length);
    }
    void SendLegionToPoints(int legion, int value16, std::int32_t value32, const float* points,
                            int count) override {
        // Three floats make a point, so a count of 2 copies 6 floats; the source must hold that
        // many.
        legionPoints.assign(points, points + count * 3);
        Note("legion " + std::to_string(legion) + " " + std::to_string(value16) + " " +
                 std::to_string(value32),
             count);
    }
    // Answers whether a question was pending and clears it, so a second answer returns false until
    // the test sets sceneQuestion again. Both answers are noted.
    bool TakeSceneAnswer(bool refused) override {
        Note("scene answer", refused ? 1 : 0);
        const bool pending = sceneQuestion;
        sceneQuestion = false;
        return pending;
    }
    int RepairTime() override { return repairTime; }
    bool SceneProductionSummary(int scene, float values[9], int percents[3]) override {
        // A scene outside the vector, or one whose entry is 0, returns false and leaves both
        // arrays unwritten.
        if (scene < 0 || scene >= static_cast<int>(production.size()) ||
            production[static_cast<std::size_t>(scene)] == 0)
            return false;
        // The values encode the scene, so a wrong one is noticed: with production[1] at 40, scene
        // 1 gives the values 10 to 18 and the percentages 40, 41 and 42.
        for (int i = 0; i < 9; ++i) values[i] = static_cast<float>(scene * 10 + i);
        for (int i = 0; i < 3; ++i) percents[i] = production[static_cast<std::size_t>(scene)] + i;
        return true;
    }
    // Each drop hands what the scenes take: takeKind2 of kind 2 and all of
    // kind 1 when the position's x is positive; nothing otherwise.
    bool DeliverCargo(const float position[3], int amounts[3]) override {
        if (position[0] <= 0)
            return false;
        // Takes the smaller of what is offered and takeKind2. With amounts {5, 3, 4} and takeKind2
        // at 3, the amounts become {5, 0, 1} and the answer is true; amounts[0] is left alone.
        const int taken = amounts[2] < takeKind2 ? amounts[2] : takeKind2;
        amounts[2] -= taken;
        // Must be worked out before amounts[1] is cleared, or a drop of kind 1 alone would be
        // reported as not handed over.
        const bool handed = taken > 0 || amounts[1] > 0;
        amounts[1] = 0;
        return handed;
    }
    // The positions are ignored: any list that is not empty answers nearestScene, and an empty one
    // -1.
    int NearestProductionScene(const float*, int count) override { return count > 0 ? nearestScene : -1; }
    void DeliveryPercentages(int percents[3]) override {
        for (int i = 0; i < 3; ++i) percents[i] = deliveryPercents[i];
    }
    void RememberDelivery(const CARGO_DELIVERY& delivery) override { deliveries.push_back(delivery); }
    void RequestShutDown(int textNumber, const std::string& argument, int exitFlag, int showFlag) override {
        // The two flags come before the 0 that Note adds, so the last number in the line carries
        // no meaning.
        Note("shut down " + std::to_string(textNumber) + " " + argument + " " + std::to_string(exitFlag) +
                 " " + std::to_string(showFlag),
             0);
    }
    // The value always ends the line, after one space, which is the form a test compares calls
    // with.
    void Note(const std::string& what, int value) { calls.push_back(what + " " + std::to_string(value)); }

    bool scenesLoaded = true;
    bool worldLoaded = true;
    int sceneCount = 10;
    bool exitRequested = false;
    std::vector<int> storage;
    std::int32_t campWords[kCamps][kCampWords] = {};
    std::vector<MISSION_GROUP> groups;
    std::vector<MAP_ENTRY> entries;
    std::vector<SHIP_PLACE> ships;
    std::vector<float> legionPoints;
    bool sceneQuestion = false;
    int repairTime = 0;
    std::vector<int> production;  // per scene: 0 none, else its first percentage
    int takeKind2 = 0;
    int nearestScene = -1;
    int deliveryPercents[3] = {100, 100, 0};
    std::vector<CARGO_DELIVERY> deliveries;
    std::vector<std::string> calls;
};

// Records what the handlers hand the game objects, one line per call; the
// player's plane, its client id and score word, the ground objects and the
// objects that exist are set by the test.
struct FAKE_COMBAT_MESSAGES : COMBAT_MESSAGES {
    bool HasPlayerPlane() override { return playerPlane; }
    std::uint32_t PlayerPlaneClientId() override { return playerClientId; }
    int GroundScoreWord() override { return scoreWord; }
    int GroundObjectCount() override { return groundObjects; }
    void ObjectDestroyed(int victim, int killer) override {
        Note("destroyed " + std::to_string(victim) + " by " + std::to_string(killer));
    }
    // The plane's address is kept for comparison only and is never followed here.
    void StartSlotAnswered(const void* plane, int spot) override {
        slotPlanes.push_back(plane);
        Note("slot " + std::to_string(spot));
    }
    void PlaneHit(int target, int shooter, const HIT& hit, int sender) override {
        // Copies the whole hit, as the text line holds only the numbers of the two objects and the
        // sender.
        hits.push_back(hit);
        // A negative sender leaves out the last part: target 5, shooter 7 and sender 2 give "hit 5
        // by 7 from 2", and sender -1 gives "hit 5 by 7".
        Note("hit " + std::to_string(target) + " by " + std::to_string(shooter) +
             (sender >= 0 ? " from " + std::to_string(sender) : std::string()));
    }
    void PlaneDamaged(int victim, int shooter, int a, int b, float amount) override {
        // The amount is cut to a whole number towards zero, so 12.9 is noted as 12.
        Note("damaged " + std::to_string(victim) + " by " + std::to_string(shooter) + " " +
             std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(static_cast<int>(amount)));
    }
    void GroundObjectDamaged(int index, bool destroyed, std::uint32_t ageMs, bool burning) override {
        // Index 4, destroyed, with an age of 1500 ms and burning gives "ground destroyed 4 1500
        // burning"; the last word is left out when it does not burn.
        Note((destroyed ? "ground destroyed " : "ground repaired ") + std::to_string(index) + " " +
             std::to_string(ageMs) + (burning ? " burning" : ""));
    }
    bool GroundObjectBurned(int index, std::string& typeName, int& typeClass) override {
        Note("ground burned " + std::to_string(index));
        // The name and class are filled in even when the answer is false for missingObject. Class
        // 2 goes to collapsingObject alone, and other indexes get 1.
        typeName = "Hangar";
        typeClass = index == collapsingObject ? 2 : 1;
        return index != missingObject;
    }
    bool ObjectLost(const NET::OBJECT_EVENT& event) override {
        // The event is copied in full before the answer, so one that names missingObject is
        // recorded as well.
        lost.push_back(event);
        Note("lost " + std::to_string(event.object) + " kind " + std::to_string(event.kind));
        return event.object != missingObject;
    }
    void UnitEvent(int object, int other, int kind, int value) override {
        Note("unit " + std::to_string(object) + " " + std::to_string(other) + " " + std::to_string(kind) +
             " " + std::to_string(value));
    }
    void PlaneStart(int object, int state) override {
        Note("start " + std::to_string(object) + " " + std::to_string(state));
    }
    void PlaneState(int object, const std::uint8_t*, int length, int sender) override {
        Note("plane state " + std::to_string(object) + " " + std::to_string(length) +
             (sender >= 0 ? " from " + std::to_string(sender) : std::string()));
    }
    void ShipHit(int ship, int attacker, int kind, float damage, const float offset[3]) override {
        // Damage and the three offsets are cut towards zero, so an offset of -0.5 is noted as 0.
        Note("ship hit " + std::to_string(ship) + " by " + std::to_string(attacker) + " " +
             std::to_string(kind) + " " + std::to_string(static_cast<int>(damage)) + " " +
             std::to_string(static_cast<int>(offset[0])) + " " + std::to_string(static_cast<int>(offset[1])) +
             " " + std::to_string(static_cast<int>(offset[2])));
    }
    bool KillConfirmed(int object) override {
        Note("kill " + std::to_string(object));
        // Shares missingObject with ObjectLost and GroundObjectBurned, so setting it makes all
        // three answer false for that number.
        return object != missingObject;
    }
    void RemoveObject(int object) override { Note("remove " + std::to_string(object)); }
    void RenumberAttacker(int owner, int oldNumber, int newNumber) override {
        Note("renumber " + std::to_string(owner) + " " + std::to_string(oldNumber) + " " +
             std::to_string(newNumber));
    }
    // Ignores the position and leaves no line in calls; just the object equal to farObject is out
    // of range.
    bool BeyondInformationRange(int object, const float*) override { return object == farObject; }
    void DropStaleObject(int object) override { Note("stale " + std::to_string(object)); }
    void Note(const std::string& what) { calls.push_back(what); }

    bool playerPlane = false;
    int farObject = -1;
    std::uint32_t playerClientId = 0;
    int scoreWord = -1;
    int groundObjects = 0;
    int missingObject = -1;
    int collapsingObject = -1;
    std::vector<const void*> slotPlanes;
    std::vector<HIT> hits;
    std::vector<NET::OBJECT_EVENT> lost;
    std::vector<std::string> calls;
};

// Records the airfield messages handed over and answers each with the
// test's answers; the plane status record is the test's when set.
struct FAKE_AIRFIELD_MESSAGES : AIRFIELD_MESSAGES {
    void OnMessage(const std::uint8_t* message, int length, int sequence, MESSAGES& out) override {
        // Copies the bytes, so the record stays valid after the caller's buffer is gone. The
        // sequence at the same index belongs to the same message.
        received.emplace_back(message, message + length);
        sequences.push_back(sequence);
        // Appends after whatever out already holds. The answers are not used up, so each message
        // gets the same set until the test changes it.
        out.insert(out.end(), answers.begin(), answers.end());
    }
    bool PlaneStatus(std::uint8_t record[kStatusRecordSize]) override {
        // Without a plane the record is left unwritten, so a caller has to check the answer before
        // reading it.
        if (!plane)
            return false;
        // Each byte holds its own index (0, 1, 2 and so on), which makes a shifted or shortened
        // copy visible.
        for (int i = 0; i < kStatusRecordSize; ++i) record[i] = static_cast<std::uint8_t>(i);
        return true;
    }
    MESSAGES received;
    std::vector<int> sequences;
    MESSAGES answers;
    bool plane = false;
};

// Create it before the code under test asks for an interface and keep it alive until that code is
// done.
class FAKE_HOOKS {
public:
    FAKE_HOOKS();
    ~FAKE_HOOKS();
    // Copying is barred because a copy's destructor would remove the registrations while the first
    // object still relies on them.
    FAKE_HOOKS(const FAKE_HOOKS&) = delete;
    FAKE_HOOKS& operator=(const FAKE_HOOKS&) = delete;

    FAKE_CONNECTION_WAIT wait;
    FAKE_MISSION_EXIT exit;
    FAKE_SERVER_TEXT_LOG log;
    FAKE_OBJECT_MAKERS makers;
    FAKE_ARENA_SCREENS screens;
    FAKE_WORLD_MESSAGES world;
    FAKE_COMBAT_MESSAGES combat;
    FAKE_AIRFIELD_MESSAGES airfield;
};

}  // namespace NET_TESTING
