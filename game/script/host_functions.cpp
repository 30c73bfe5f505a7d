/*
 * Implements the functions a script can call in the game, and enters them in the host table by
 * index. Each one receives the machine and its argument words, checks them, and passes the work to
 * the installed game, the unit tasks or the script service; where one of these is absent it
 * answers a fixed fallback or does nothing. String arguments are taken over and released at the
 * start, before any check can end the call. Target points live in a fixed ring here, and their
 * tagged handles can stand in for units in many calls. RegisterGameHostFunctions must run before
 * the functions that need the script service can do anything.
 */
#include "script/host_functions.h"

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "base/interfaces.h"
#include "script/host_table.h"
#include "script/message_stream.h"
#include "script/script_game.h"
#include "script/script_names.h"
#include "script/script_service.h"
#include "script/script_tasks.h"
#include "script/script_vm.h"

SCRIPT_GAME::~SCRIPT_GAME() = default;
SCRIPT_TASKS::~SCRIPT_TASKS() = default;

namespace SCRIPT {
namespace {

// Reset copies these words into the generator, so the same sequence of draws follows every Reset.
constexpr std::uint32_t kStartWords[32] = {
    700980610u,  401604468u,  3154076508u, 911270396u,  3152222091u, 3274851171u, 1308709742u, 2876281927u,
    452640600u,  472866388u,  1077708764u, 3518260023u, 3959339355u, 2005184454u, 1081847245u, 3586387821u,
    1517385932u, 3351743452u, 2530770406u, 939353327u,  1944427812u, 2633837789u, 2839650774u, 3018765477u,
    1401413538u, 1948234933u, 1325279692u, 2011225565u, 496275655u,  1453342324u, 4095906301u, 2890549193u,
};

// A ring filled by MakeTargetPoint. No record is kept of which slots are in use.
TARGET_POINT g_points[kTargetPoints];
int g_nextPoint = 0;
// Not owned. It stays null until RegisterGameHostFunctions runs, so each function tests it before
// use.
MSN_SCRIPT* g_service = nullptr;

// Without the computer units' tasks (a program without them, tests of the
// language alone) the task functions answer 0.
SCRIPT_TASKS* Tasks() {
    return GAME::Installed<SCRIPT_TASKS>();
}

SCRIPT_GAME* Game() {
    // Asks whether a game is installed before using it, and answers null if not. Callers have to
    // test the result.
    return GAME::IsInstalled<SCRIPT_GAME>() ? &GAME::Use<SCRIPT_GAME>() : nullptr;
}

// Script words are signed, handles are not. The conversion keeps all 32 bits, so a handle with its
// top bit set comes through intact.
std::uint32_t U(std::int32_t value) {
    return static_cast<std::uint32_t>(value);
}

// The text of a string argument, given up (the hosts that take a text own
// the caller's reference).
std::string Take(SCRIPT_VM& vm, std::int32_t handle) {
    // The text is copied before the release, since giving up the last reference may end the
    // string. After this the handle must not be used again.
    std::string text = vm.Text(U(handle));
    vm.Release(U(handle));
    return text;
}

std::int32_t Made(SCRIPT_VM& vm, const std::string& text) {
    return static_cast<std::int32_t>(vm.MakeString(text));
}

// Cuts by bytes; a text of exactly the given length is left whole.
std::string Cut(std::string text, std::size_t length) {
    if (text.size() > length)
        text.resize(length);
    return text;
}

// ---- units: target points answer as placeholder units ----
bool Exists(std::uint32_t unit) {
    // Handle 0 means no unit. Points are tried before the game, so a point exists even when no
    // game is installed.
    if (unit == 0)
        return false;
    if (FindTargetPoint(unit) != nullptr)
        return true;
    SCRIPT_GAME* game = Game();
    return game != nullptr && game->UnitExists(unit);
}

bool Place(std::uint32_t unit, SCRIPT_UNIT_PLACE& place) {
    if (const TARGET_POINT* point = FindTargetPoint(unit)) {
        // A point has no heading of its own and is given a fixed one along positive y, which
        // HostPointNearUnit then uses as forward.
        place = SCRIPT_UNIT_PLACE{{point->x, point->y, point->z}, {0.0f, 1.0f, 0.0f}};
        return true;
    }
    // For a handle that is not a point, Exists is true only with a game installed, so Game() is
    // not null in the second half.
    return Exists(unit) && Game()->UnitPlace(unit, place);
}

// A game unit that is not a point, or null.
SCRIPT_GAME* GameUnit(std::uint32_t unit) {
    // For calls that make sense only for a real unit: zero, points, units the game does not know
    // and a missing game all give null.
    if (unit == 0 || FindTargetPoint(unit) != nullptr)
        return nullptr;
    SCRIPT_GAME* game = Game();
    return game != nullptr && game->UnitExists(unit) ? game : nullptr;
}

std::int32_t HostWait(SCRIPT_VM& vm, const std::int32_t* a) {
    // Each unit of the argument is 50 counts, so 3 gives 150 and zero or less gives 0. The largest
    // argument is capped before the multiplication, which would overflow otherwise: the counter
    // stops at 42949672 * 50 = 2147483600.
    vm.waitCounter = a[0] <= 0 ? 0 : a[0] >= INT32_MAX / 50 ? INT32_MAX / 50 * 50 : 50 * a[0];
    return 0;
}

// Both ends are included, and an empty or reversed range answers its first argument. For 3 to 7
// the span is 5, so a draw of 12 gives 3 + 12 % 5 = 5. The span is computed in 64 bits because the
// full int range does not fit in 32.
std::int32_t HostRandom(SCRIPT_VM&, const std::int32_t* a) {
    if (a[1] <= a[0])
        return a[0];
    const std::int64_t span = static_cast<std::int64_t>(a[1]) - a[0] + 1;
    return static_cast<std::int32_t>(a[0] + static_cast<std::int64_t>(SharedRandom().Draw()) % span);
}

// Steps through 0 to 4 and starts over: 3 gives 4, and 4 gives 0.
std::int32_t HostNextSide(SCRIPT_VM&, const std::int32_t* a) {
    return a[0] + 1 > 4 ? 0 : a[0] + 1;
}

std::int32_t HostUnitExists(SCRIPT_VM&, const std::int32_t* a) {
    return Exists(U(a[0])) ? 1 : 0;
}

std::int32_t CreateNear(const std::string& type, std::int32_t count, std::uint32_t unit) {
    if (!Exists(unit))
        return 0;
    // The unit may be a point, which exists without a game, so the game is tested once more.
    return static_cast<std::int32_t>(Game() != nullptr ? Game()->CreateUnits(type, unit, count) : 0);
}

std::int32_t HostCreateUnitsNear(SCRIPT_VM& vm, const std::int32_t* a) {
    const std::string type = Take(vm, a[0]);
    return CreateNear(type, a[1], U(a[2]));
}

std::int32_t HostUnitTaskKind(SCRIPT_VM&, const std::int32_t* a) {
    // Points have no tasks; they answer 0 like an unknown unit. HostUnitActiveTaskKind differs
    // only in the flag it passes to TaskKind.
    SCRIPT_TASKS* tasks = GameUnit(U(a[0])) != nullptr ? Tasks() : nullptr;
    return tasks != nullptr ? tasks->TaskKind(U(a[0]), false) : 0;
}

std::int32_t HostUnitActiveTaskKind(SCRIPT_VM&, const std::int32_t* a) {
    SCRIPT_TASKS* tasks = GameUnit(U(a[0])) != nullptr ? Tasks() : nullptr;
    return tasks != nullptr ? tasks->TaskKind(U(a[0]), true) : 0;
}

std::int32_t HostSetUnitTask(SCRIPT_VM&, const std::int32_t* a) {
    SCRIPT_GAME* game = GameUnit(U(a[0]));
    if (game == nullptr || a[1] < 0 || a[1] > 4)
        return 0;
    // Kind 0 pushes no task here but goes to AskInfo. HostIdleUnit is the call that pushes a task
    // of kind 0.
    if (a[1] == 0) {
        game->AskInfo(U(a[0]));
        return 0;
    }
    SCRIPT_TASKS* tasks = Tasks();
    return tasks != nullptr ? tasks->PushTask(U(a[0]), a[1], 0) : 0;
}

std::int32_t HostSetUnitTaskAgainst(SCRIPT_VM&, const std::int32_t* a) {
    SCRIPT_GAME* game = GameUnit(U(a[0]));
    SCRIPT_TASKS* tasks = Tasks();
    // The target may be a point, as Exists accepts both, but the unit given the task must be a
    // real one.
    if (game == nullptr || tasks == nullptr || a[1] < 0 || a[1] > 4 || !Exists(U(a[2])))
        return 0;
    return tasks->PushTask(U(a[0]), a[1], U(a[2]));
}

std::int32_t HostIdleUnit(SCRIPT_VM&, const std::int32_t* a) {
    SCRIPT_TASKS* tasks = GameUnit(U(a[0])) != nullptr ? Tasks() : nullptr;
    if (tasks != nullptr)
        tasks->PushTask(U(a[0]), 0, 0);
    return 0;
}

std::int32_t HostActivateUnit(SCRIPT_VM&, const std::int32_t* a) {
    if (SCRIPT_GAME* game = GameUnit(U(a[0])))
        game->Activate(U(a[0]));
    return 0;
}

std::int32_t HostPrintText(SCRIPT_VM& vm, const std::int32_t* a) {
    // The string from Take lives until the end of the whole expression, so the pointer from
    // c_str() stays valid while it is printed.
    PrintScriptText(Take(vm, a[0]).c_str());
    return 0;
}

std::int32_t HostPrintNumber(SCRIPT_VM&, const std::int32_t* a) {
    PrintScriptNumber(a[0]);
    return 0;
}

std::int32_t HostNothing(SCRIPT_VM&, const std::int32_t*) {
    return 0;
}

std::int32_t HostNearestHostileScene(SCRIPT_VM&, const std::int32_t* a) {
    SCRIPT_GAME* game = GameUnit(U(a[0]));
    return game != nullptr ? static_cast<std::int32_t>(game->NearestHostileScene(U(a[0]))) : 0;
}

std::int32_t HostUnitDistance(SCRIPT_VM&, const std::int32_t* a) {
    SCRIPT_UNIT_PLACE first;
    SCRIPT_UNIT_PLACE second;
    // Either place missing answers -1, which no real distance can be.
    if (!Place(U(a[0]), first) || !Place(U(a[1]), second))
        return -1;
    double squares = 0.0;
    for (int i = 0; i < 3; ++i) {
        const double d = static_cast<double>(first.position[i]) - second.position[i];
        squares += d * d;
    }
    const double distance = std::sqrt(squares);
    // The fraction is cut off: an offset of (3, 4, 0) gives 5 and one of (1, 1, 0) gives 1.
    // Distances beyond the int range are held at its end, because converting them would be
    // undefined.
    return distance >= INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(distance);
}

std::int32_t HostSendTextToAll(SCRIPT_VM& vm, const std::int32_t* a) {
    // The text is taken before the session test, so its reference is given up even when nothing is
    // sent.
    const std::string text = Cut(Take(vm, a[0]), kTextToSideLength);
    if (SCRIPT_GAME* game = Game(); game != nullptr && game->InSession())
        game->SendText(-1, text);
    return 0;
}

std::int32_t HostSendTextToSide(SCRIPT_VM& vm, const std::int32_t* a) {
    const std::string text = Cut(Take(vm, a[1]), kTextToSideLength);
    if (SCRIPT_GAME* game = Game(); game != nullptr && game->InSession())
        game->SendText(a[0], text);
    return 0;
}

std::int32_t HostUnitMapCoordinates(SCRIPT_VM& vm, const std::int32_t* a) {
    SCRIPT_UNIT_PLACE place;
    // A point has a place without a game, but the map text needs one. The script receives a string
    // in either case.
    if (!Place(U(a[0]), place) || Game() == nullptr)
        return Made(vm, " Unknown Coordinates");
    return Made(vm, Game()->MapText(place.position[0], place.position[1]));
}

std::int32_t HostNumberToText(SCRIPT_VM& vm, const std::int32_t* a) {
    return Made(vm, std::to_string(a[0]));
}

std::int32_t HostSidesEnemies(SCRIPT_VM&, const std::int32_t* a) {
    // Sides outside 0 to 8 are never passed to the game and count as not enemies.
    if (a[0] < 0 || a[0] > 8 || a[1] < 0 || a[1] > 8 || Game() == nullptr)
        return 0;
    return Game()->SidesEnemies(a[0], a[1]) ? 1 : 0;
}

// A source a script names: a bare name inside the script folder.
std::string ScriptSource(const std::string& name) {
    // A name that is not bare gives an empty source, which both callers treat as a failure before
    // they reach the service.
    return IsBareScriptName(name) ? std::string(kScriptFolder) + name : std::string();
}

std::int32_t HostStartModule(SCRIPT_VM& vm, const std::int32_t* a) {
    const std::string source = ScriptSource(Take(vm, a[0]));
    // Failure is -1 here, while HostRunScript answers 0 for failure and 1 for success.
    if (source.empty() || g_service == nullptr)
        return -1;
    return g_service->Start(source.c_str());
}

std::int32_t HostRunScript(SCRIPT_VM& vm, const std::int32_t* a) {
    const std::string source = ScriptSource(Take(vm, a[0]));
    if (source.empty() || g_service == nullptr)
        return 0;
    return g_service->CompileAndRun(source.c_str()) ? 1 : 0;
}

std::int32_t HostCreateDynamicMission(SCRIPT_VM& vm, const std::int32_t* a) {
    const std::string text = Take(vm, a[3]);
    SCRIPT_GAME* game = Game();
    if (game != nullptr && game->InSession() && Exists(U(a[4])))
        game->CreateDynamicMission(a[2] != 0, a[1], a[0], text, U(a[4]));
    return 0;
}

std::int32_t HostUnitSide(SCRIPT_VM&, const std::int32_t* a) {
    // A point answers -1, which keeps it apart from the 0 given for an unknown unit.
    if (FindTargetPoint(U(a[0])) != nullptr)
        return -1;
    SCRIPT_GAME* game = GameUnit(U(a[0]));
    return game != nullptr ? game->UnitSide(U(a[0])) : 0;
}

std::int32_t HostSceneByIndex(SCRIPT_VM&, const std::int32_t* a) {
    SCRIPT_GAME* game = Game();
    if (game == nullptr || a[0] < 0 || a[0] >= game->SceneCount())
        return 0;
    return static_cast<std::int32_t>(game->SceneByIndex(a[0]));
}

std::int32_t HostSceneCount(SCRIPT_VM&, const std::int32_t*) {
    return Game() != nullptr ? Game()->SceneCount() : 0;
}

std::int32_t HostUnitTaskTarget(SCRIPT_VM&, const std::int32_t* a) {
    SCRIPT_TASKS* tasks = GameUnit(U(a[0])) != nullptr ? Tasks() : nullptr;
    return tasks != nullptr ? static_cast<std::int32_t>(tasks->TaskTarget(U(a[0]))) : 0;
}

std::int32_t HostUnitName(SCRIPT_VM& vm, const std::int32_t* a) {
    if (FindTargetPoint(U(a[0])) != nullptr)
        return Made(vm, "DUMMY1");
    SCRIPT_GAME* game = GameUnit(U(a[0]));
    return Made(vm, game != nullptr ? game->UnitName(U(a[0])) : std::string(" Unknown"));
}

std::int32_t HostUnitClassName(SCRIPT_VM& vm, const std::int32_t* a) {
    if (FindTargetPoint(U(a[0])) != nullptr)
        return Made(vm, "DUMMY");
    SCRIPT_GAME* game = GameUnit(U(a[0]));
    return Made(vm, game != nullptr ? game->UnitClassName(U(a[0])) : std::string(" Unknown"));
}

float F(std::int32_t value) {
    return static_cast<float>(value);
}

std::int32_t PointFromText(const std::string& text, float height, float size) {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // The z that MapPlace fills in serves only as a check: a negative one rejects the text. The
    // point's own height comes from the height argument and the ground.
    if (Game() == nullptr || !Game()->MapPlace(text, x, y, z) || z < 0.0f)
        return 0;
    return static_cast<std::int32_t>(MakeTargetPoint(x, y, height, size));
}

std::int32_t HostPointFromMapText(SCRIPT_VM& vm, const std::int32_t* a) {
    const std::string text = Take(vm, a[0]);
    // The height is an offset from the ground, so -1 puts the point one unit below it: on ground
    // at 120 the point lies at 119.
    return PointFromText(text, -1.0f, F(a[1]));
}

std::int32_t HostPoint(SCRIPT_VM&, const std::int32_t* a) {
    return static_cast<std::int32_t>(MakeTargetPoint(F(a[0]), F(a[1]), -1.0f, F(a[2])));
}

std::int32_t HostPointAboveGround(SCRIPT_VM&, const std::int32_t* a) {
    return static_cast<std::int32_t>(MakeTargetPoint(F(a[0]), F(a[1]), F(a[2]), F(a[3])));
}

std::int32_t HostPointFromMapTextAboveGround(SCRIPT_VM& vm, const std::int32_t* a) {
    const std::string text = Take(vm, a[0]);
    return PointFromText(text, F(a[1]), F(a[2]));
}

// Places a point relative to a unit's heading, using only the horizontal part of the direction.
// Heading (0, 1) at (1000, 1000) with 100 to the side and 200 forward gives (1100, 1200). A
// negative side or forward value goes the opposite way.
std::int32_t HostPointNearUnit(SCRIPT_VM&, const std::int32_t* a) {
    SCRIPT_UNIT_PLACE place;
    if (!Place(U(a[0]), place))
        return 0;
    double dx = place.direction[0];
    double dy = place.direction[1];
    // A unit pointing almost straight up or down has next to no horizontal heading. The nudge
    // along y gives the division below a usable length: (0, 0) becomes (0, 0.1) and then (0, 1).
    if (dx * dx + dy * dy < 0.001)
        dy += 0.1;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length > 0.00001) {
        dx /= length;
        dy /= length;
    }
    const double side = a[1];
    const double forward = a[2];
    // The side axis is the heading turned a quarter to the right, (dy, -dx), hence the minus in
    // the y line. Both results lose their fraction towards zero.
    const auto x = std::trunc(place.position[0] + forward * dx + side * dy);
    const auto y = std::trunc(place.position[1] + forward * dy - side * dx);
    return static_cast<std::int32_t>(
        MakeTargetPoint(static_cast<float>(x), static_cast<float>(y), F(a[3]), F(a[4])));
}

std::int32_t HostPlayerUnit(SCRIPT_VM&, const std::int32_t*) {
    return Game() != nullptr ? static_cast<std::int32_t>(Game()->PlayerUnit()) : 0;
}

std::int32_t HostCreateSideUnits(SCRIPT_VM& vm, const std::int32_t* a) {
    const std::string given = Take(vm, a[0]);
    const std::int32_t count = a[1];
    const std::uint32_t unit = U(a[2]);
    // Only 0 and 1 select a side record. With any other value the call acts like
    // HostCreateUnitsNear.
    if (a[3] < 0 || a[3] > 1)
        return CreateNear(given, count, unit);
    // A count of 0 creates nothing, but any other count is only a go-ahead: the number of units
    // comes from the side record.
    if (count == 0 || g_service == nullptr)
        return 0;
    const SCRIPT_SIDE_RECORD& record = g_service->Side(a[3]);
    SCRIPT_UNIT_PLACE place;
    const bool placed = Place(unit, place);
    std::uint32_t target = placed ? unit : 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // A map place in the record takes precedence over the given unit. If the text does not
    // resolve, the unit remains the target, provided it has a place.
    if (!record.second.empty() && Game() != nullptr && Game()->MapPlace(record.second, x, y, z) && z >= 0.0f)
        target = MakeTargetPoint(x, y, placed ? place.position[2] : 0.0f, 10.0f);
    if (target == 0 || record.value <= 0 || Game() == nullptr)
        return 0;
    // The record's type wins; the script's own type is used only when the record names none.
    const std::string& type = record.first.empty() ? given : record.first;
    return static_cast<std::int32_t>(Game()->CreateUnits(type, target, record.value));
}

// Answers 0 so that the setting functions can return its result directly. Without a game the value
// is dropped.
std::int32_t Setting(SCRIPT_SETTING which, std::int32_t value) {
    if (SCRIPT_GAME* game = Game())
        game->SetSetting(which, value);
    return 0;
}

std::int32_t HostSetTankUseRes(SCRIPT_VM&, const std::int32_t* a) {
    return Setting(SCRIPT_SETTING::kTankUseRes, a[0]);
}
std::int32_t HostSetShipUseRes(SCRIPT_VM&, const std::int32_t* a) {
    return Setting(SCRIPT_SETTING::kShipUseRes, a[0]);
}

std::int32_t HostSeconds(SCRIPT_VM&, const std::int32_t*) {
    return g_service != nullptr ? g_service->Seconds() : 0;
}

constexpr int kCommands = 1024;
constexpr int kConditions = 256;

std::int32_t HostCommandKeysText(SCRIPT_VM& vm, const std::int32_t* a) {
    // An unknown command still yields a string, an empty one, so the script gets a handle it can
    // use like any other.
    const bool known = a[0] >= 0 && a[0] < kCommands && Game() != nullptr;
    return Made(vm, known ? Game()->CommandKeysText(a[0]) : std::string());
}

std::int32_t HostClearCommandCount(SCRIPT_VM&, const std::int32_t* a) {
    if (a[0] >= 0 && a[0] < kCommands && Game() != nullptr)
        Game()->ClearCommandCount(a[0]);
    return 0;
}

std::int32_t HostCommandCount(SCRIPT_VM&, const std::int32_t* a) {
    return a[0] >= 0 && a[0] < kCommands && Game() != nullptr ? Game()->CommandCount(a[0]) : 0;
}

std::int32_t HostStartChecker(SCRIPT_VM&, const std::int32_t* a) {
    // Only the condition number is checked against its range; the second argument goes to the game
    // as it is.
    if (a[0] >= 0 && a[0] < kConditions && Game() != nullptr)
        Game()->StartChecker(a[0], a[1]);
    return 0;
}

std::int32_t HostStopChecker(SCRIPT_VM&, const std::int32_t* a) {
    if (a[0] >= 0 && a[0] < kConditions && Game() != nullptr)
        Game()->StopChecker(a[0]);
    return 0;
}

std::int32_t HostCheckerState(SCRIPT_VM&, const std::int32_t* a) {
    return a[0] >= 0 && a[0] < kConditions && Game() != nullptr ? Game()->CheckerState(a[0]) : 0;
}

std::int32_t HostSetMessageTiming(SCRIPT_VM&, const std::int32_t* a) {
    if (SCRIPT_GAME* game = Game())
        game->SetMessageTiming(a[0], a[1], a[2]);
    return 0;
}

std::int32_t HostClearMessages(SCRIPT_VM&, const std::int32_t*) {
    if (SCRIPT_GAME* game = Game())
        game->ClearMessages();
    return 0;
}

std::int32_t HostPlaySound(SCRIPT_VM&, const std::int32_t* a) {
    // Sound 0 means none and is not passed on.
    if (SCRIPT_GAME* game = Game(); game != nullptr && a[0] != 0)
        game->PlaySound(a[0]);
    return 0;
}

std::int32_t HostSetMissionValue(SCRIPT_VM& vm, const std::int32_t* a) {
    const std::string name = Take(vm, a[0]);
    if (SCRIPT_GAME* game = Game())
        game->SetMissionValue(name, a[1]);
    return 0;
}

std::int32_t HostShowMessage(SCRIPT_VM& vm, const std::int32_t* a) {
    const std::string text = Take(vm, a[0]);
    if (SCRIPT_GAME* game = Game())
        game->ShowMessage(text);
    return 0;
}

std::int32_t HostSetMessageColour(SCRIPT_VM&, const std::int32_t* a) {
    return Setting(SCRIPT_SETTING::kMessageColour, a[0]);
}

std::int32_t HostPlacePlayerPlane(SCRIPT_VM&, const std::int32_t* a) {
    if (SCRIPT_GAME* game = Game())
        game->PlacePlayerPlane(a[0], a[1], a[2], a[3]);
    return 0;
}

std::int32_t HostPlayerAltitude(SCRIPT_VM&, const std::int32_t*) {
    // Without a game the answer is -1, as in HostPlayerSpeed.
    return Game() != nullptr ? Game()->PlayerAltitude() : -1;
}

std::int32_t HostPlayerSpeed(SCRIPT_VM&, const std::int32_t*) {
    return Game() != nullptr ? Game()->PlayerSpeed() : -1;
}

std::int32_t HostOffCarrierAxis(SCRIPT_VM&, const std::int32_t*) {
    // The game's answer is inverted: 1 means off the axis, and a missing game counts as off.
    return Game() != nullptr && Game()->OnCarrierAxis() ? 0 : 1;
}

std::int32_t HostSoldierLimit(SCRIPT_VM&, const std::int32_t* a) {
    return Game() != nullptr ? Game()->SoldierLimit(a[0]) : 50;
}

std::int32_t HostSetMessageLayout(SCRIPT_VM&, const std::int32_t* a) {
    return Setting(SCRIPT_SETTING::kMessageLayout, a[0]);
}

std::int32_t HostSetCargoWeights(SCRIPT_VM&, const std::int32_t* a) {
    Setting(SCRIPT_SETTING::kCargoWeight1, a[0]);
    Setting(SCRIPT_SETTING::kCargoWeight2, a[1]);
    return Setting(SCRIPT_SETTING::kCargoWeight3, a[2]);
}

std::int32_t HostSetProductionRate(SCRIPT_VM&, const std::int32_t* a) {
    // Held to 0 to 1000: -5 is stored as 0 and 2500 as 1000.
    return Setting(SCRIPT_SETTING::kProductionRate, a[0] < 0 ? 0 : a[0] > 1000 ? 1000 : a[0]);
}

std::int32_t HostSetGroupArrivalShare(SCRIPT_VM&, const std::int32_t* a) {
    return Setting(SCRIPT_SETTING::kGroupArrivalShare, a[0]);
}

std::int32_t HostSetGroupCountEmpty(SCRIPT_VM&, const std::int32_t* a) {
    // Any nonzero argument is stored as 1, so the setting holds only 0 or 1.
    return Setting(SCRIPT_SETTING::kGroupCountEmpty, a[0] != 0 ? 1 : 0);
}

std::int32_t HostSendValueTextToSide(SCRIPT_VM& vm, const std::int32_t* a) {
    const std::string text = Cut(Take(vm, a[1]), kValueTextLength);
    // The script gives side, text, value; the game takes side, value, text.
    if (SCRIPT_GAME* game = Game(); game != nullptr && game->InSession())
        game->SendValueText(a[0], a[2], text);
    return 0;
}

// Sends a question and lets the running script wait for the reply. The request key ties the two
// together: it goes out in the message and is noted with the script along with the address for the
// answer. The call itself returns 0 at once.
std::int32_t HostAskServer(SCRIPT_VM& vm, const std::int32_t* a) {
    const std::string text = Cut(Take(vm, a[0]), kAskServerLength);
    SCRIPT_GAME* game = Game();
    if (game == nullptr || !game->InSession() || g_service == nullptr)
        return 0;
    const std::uint16_t key = g_service->NextRequestKey();
    // Keys have 16 bits and so come round again. A script still waiting under the same key has its
    // wait ended with 0, so that the new answer cannot be taken for the old one's. Script()
    // answers null past the last position, which ends the loop.
    for (int position = 0; SCRIPT_VM* waiting = g_service->Script(position); ++position)
        if (waiting->answerKey == key)
            waiting->EndAnswerWait(0);
    SCRIPT_VM* current = g_service->Current();
    if (current == nullptr)
        return 0;
    // The answer goes only into a variable address of the machine.
    std::int32_t probe = 0;
    // The read serves only to test the address; the value is not used. If it fails, no wait
    // begins, but the message is still sent.
    if (current->ReadVariable(U(a[1]), probe))
        current->BeginAnswerWait(key, U(a[1]));
    // The layout is the byte 122, the key with its low byte first, the text and a zero, which the
    // initial fill supplies. Key 0x0102 with "hi" makes six bytes: 122, 2, 1, 'h', 'i', 0.
    std::vector<std::uint8_t> message(3 + text.size() + 1, 0);
    message[0] = 122;
    message[1] = static_cast<std::uint8_t>(key);
    message[2] = static_cast<std::uint8_t>(key >> 8);
    for (std::size_t i = 0; i < text.size(); ++i) message[3 + i] = static_cast<std::uint8_t>(text[i]);
    game->SendMessage(message);
    return 0;
}

std::int32_t HostCountScenes(SCRIPT_VM&, const std::int32_t* a) {
    return Game() != nullptr ? Game()->CountScenes(U(a[0]), U(a[1])) : 0;
}

std::int32_t HostUnitSceneKind(SCRIPT_VM&, const std::int32_t* a) {
    SCRIPT_GAME* game = GameUnit(U(a[0]));
    // Points and unknown units answer -1.
    return game != nullptr ? game->SceneKind(U(a[0])) : -1;
}

std::int32_t HostSetGroupWaitSeconds(SCRIPT_VM&, const std::int32_t* a) {
    return Setting(SCRIPT_SETTING::kGroupWaitSeconds, a[0]);
}

std::int32_t HostSetGroupDistance(SCRIPT_VM&, const std::int32_t* a) {
    return Setting(SCRIPT_SETTING::kGroupDistance, a[0]);
}

// A row's position in kRows is the index its function is registered under, so inserting or moving
// a row renumbers those after it. An unused index keeps a row with a null function, which
// registration passes over.
struct ROW {
    int signature;
    HOST_FUNCTION function;
};

// Indexes 0 to 71; 39 has no entry.
const ROW kRows[kHostSlots] = {
    {2, &HostWait},
    {7, &HostRandom},
    {6, &HostNextSide},
    {6, &HostUnitExists},
    {8, &HostCreateUnitsNear},
    {6, &HostUnitTaskKind},
    {7, &HostSetUnitTask},
    {8, &HostSetUnitTaskAgainst},
    {2, &HostIdleUnit},
    {2, &HostActivateUnit},
    {1, &HostPrintText},
    {2, &HostPrintNumber},
    {2, &HostNothing},
    {2, &HostNothing},
    {2, &HostNothing},
    {2, &HostNothing},
    {6, &HostNearestHostileScene},
    {7, &HostUnitDistance},
    {1, &HostSendTextToAll},
    {14, &HostSendTextToSide},
    {6, &HostUnitMapCoordinates},
    {6, &HostNumberToText},
    {7, &HostSidesEnemies},
    {11, &HostStartModule},
    {11, &HostRunScript},
    {10, &HostCreateDynamicMission},
    {6, &HostUnitSide},
    {6, &HostSceneByIndex},
    {5, &HostSceneCount},
    {6, &HostUnitTaskTarget},
    {6, &HostUnitName},
    {6, &HostUnitClassName},
    {6, &HostUnitActiveTaskKind},
    {7, &HostPointFromMapText},
    {8, &HostPoint},
    {9, &HostPointAboveGround},
    {8, &HostPointFromMapTextAboveGround},
    {10, &HostPointNearUnit},
    {5, &HostPlayerUnit},
    {0, nullptr},
    {9, &HostCreateSideUnits},
    {2, &HostSetTankUseRes},
    {2, &HostSetShipUseRes},
    {5, &HostSeconds},
    {6, &HostCommandKeysText},
    {2, &HostClearCommandCount},
    {6, &HostCommandCount},
    {3, &HostStartChecker},
    {2, &HostStopChecker},
    {6, &HostCheckerState},
    {8, &HostSetMessageTiming},
    {0, &HostClearMessages},
    {2, &HostPlaySound},
    {3, &HostSetMissionValue},
    {1, &HostShowMessage},
    {2, &HostSetMessageColour},
    {4, &HostPlacePlayerPlane},
    {5, &HostPlayerAltitude},
    {5, &HostPlayerSpeed},
    {5, &HostOffCarrierAxis},
    {6, &HostSoldierLimit},
    {2, &HostSetMessageLayout},
    {8, &HostSetCargoWeights},
    {2, &HostSetProductionRate},
    {2, &HostSetGroupArrivalShare},
    {2, &HostSetGroupCountEmpty},
    {8, &HostSendValueTextToSide},
    {13, &HostAskServer},
    {7, &HostCountScenes},
    {6, &HostUnitSceneKind},
    {2, &HostSetGroupWaitSeconds},
    {2, &HostSetGroupDistance},
};

}  // namespace

ADDITIVE_RANDOM::ADDITIVE_RANDOM() {
    Reset();
}

// The position and the carried word are cleared along with the table; with either left over, the
// sequence would not repeat.
void ADDITIVE_RANDOM::Reset() {
    for (int i = 0; i < 32; ++i) words_[i] = kStartWords[i];
    index_ = 0;
    last_ = 0;
}

// Steps by 7 through the 32 words, visiting 7, 14, 21, 28, 3 and so on. As 7 and 32 share no
// factor, every word is used once in 32 draws. Each word has the previous result added to it,
// wrapping at 32 bits, and is stored back.
std::uint32_t ADDITIVE_RANDOM::Draw() {
    index_ = (index_ + 7) % 32;
    words_[index_] += last_;
    last_ = words_[index_];
    // Answers the middle 16 bits, 0 to 65535: 0x12345678 gives 0x3456.
    return (last_ >> 8) & 0xFFFFu;
}

// One generator serves all callers, so every draw, from wherever it is made, moves the sequence on
// for the others.
ADDITIVE_RANDOM& SharedRandom() {
    static ADDITIVE_RANDOM random;
    return random;
}

// Takes the next slot and goes back to the first after the last. Once the ring has gone round, an
// older handle to the same slot finds the new point.
std::uint32_t MakeTargetPoint(float x, float y, float height, float size) {
    const int slot = g_nextPoint;
    g_nextPoint = (g_nextPoint + 1) % kTargetPoints;
    SCRIPT_GAME* game = Game();
    // The stored height is absolute, ground plus the given offset; without a game the ground
    // counts as 0.
    g_points[slot] = TARGET_POINT{size, x, y, (game != nullptr ? game->GroundHeight(x, y) : 0.0f) + height};
    return kTargetPointTag | static_cast<std::uint32_t>(slot);
}

const TARGET_POINT* FindTargetPoint(std::uint32_t handle) {
    // All tag bits must be set and the rest must be a slot number below kTargetPoints. This is
    // what tells a point's handle from a unit's, so the tag and the slot numbers must not share
    // bits.
    if ((handle & kTargetPointTag) != kTargetPointTag || (handle & ~kTargetPointTag) >= kTargetPoints)
        return nullptr;
    return &g_points[handle & ~kTargetPointTag];
}

void RegisterGameHostFunctions(MSN_SCRIPT& service) {
    // Only the address is kept, so the service has to outlive the scripts that call these
    // functions. A later call replaces it.
    g_service = &service;
    for (int index = 0; index < kHostSlots; ++index)
        if (kRows[index].function != nullptr)
            RegisterHostFunction(index, kRows[index].signature, kRows[index].function);
}

}  // namespace SCRIPT
