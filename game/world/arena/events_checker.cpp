/*
 * Keeps numbered conditions that are started, polled and counted: Start puts a checker on the
 * active list, Poll asks the checkers on that list, and Stop or StopAll takes them off again. The
 * slots own the checkers; the list only points at them, so a checker has to leave the list before
 * it is deleted. The roll and turn checkers turn their argument into a row of attitudes when
 * started, and each poll compares the plane's axes with the next attitude in the row. Their
 * tolerances are read from fields that also stand in the table of named values.
 */
#include "world/arena/events_checker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace W3 {

namespace {

constexpr double kRadians = 0.017453292519943295;

class FUNCTION_EVENT_CHECKER : public EVENT_CHECKER {
public:
    FUNCTION_EVENT_CHECKER(EVENTS_CHECKER::TEST test, EVENTS_CHECKER::CALLBACK start,
                           EVENTS_CHECKER::CALLBACK stop)
        : test_(std::move(test)), start_(std::move(start)), stop_(std::move(stop)) {}
    void Start(int) override {
        if (start_)
            start_(*this);
    }
    void Stop() override {
        if (stop_)
            stop_(*this);
    }
    int Test() override { return test_ ? test_(*this) : 0; }

private:
    EVENTS_CHECKER::TEST test_;
    EVENTS_CHECKER::CALLBACK start_, stop_;
};

PLANE_AXES& Axes() {
    static PLANE_AXES axes;
    return axes;
}

float Dot(const VECTOR3& a, const VECTOR3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// To unit length unless shorter than 0.00001.
void Normalise(VECTOR3& v) {
    const float length = std::sqrt(Dot(v, v));
    if (length >= 0.00001f)
        v = {v.x / length, v.y / length, v.z / length};
}

// v rotated about the unit axis by the angle (right-handed).
VECTOR3 Rotated(const VECTOR3& v, const VECTOR3& axis, double degrees) {
    // Rodrigues' formula; the axis must already have unit length. For example (1,0,0) about
    // (0,0,1) by 90 degrees gives (0,1,0).
    const float c = static_cast<float>(std::cos(degrees * kRadians));
    const float s = static_cast<float>(std::sin(degrees * kRadians));
    const VECTOR3 cross{axis.y * v.z - axis.z * v.y, axis.z * v.x - axis.x * v.z,
                        axis.x * v.y - axis.y * v.x};
    const float along = Dot(axis, v) * (1.0f - c);
    return {v.x * c + cross.x * s + axis.x * along, v.y * c + cross.y * s + axis.y * along,
            v.z * c + cross.z * s + axis.z * along};
}

// The dot product of two unit vectors is the cosine of the angle between them, so a direction
// passes when the product exceeds this value: 60 degrees gives 0.5. A larger angle gives a lower
// limit, up to 180 degrees.
float Tolerance(std::int32_t degrees) {
    return static_cast<float>(std::cos(degrees * kRadians));
}

// Adds a value over the field unless the table has one of the name.
void Register(NAMED_VALUES& values, std::int32_t* field, const char* name) {
    if (values.Find(name) == nullptr)
        values.Add(std::make_unique<VALUE_PT_NAME_HASH<int>>(field, name));
}

// Takes the named value away when it stands for this field.
void Unregister(NAMED_VALUES& values, std::int32_t* field, const char* name) {
    // Comparing the field keeps a checker from removing an entry of the same name that points into
    // another checker.
    if (VALUE_NAME_HASH* value = values.Find(name); value != nullptr && value->Data() == field)
        values.Remove(value);
}

}  // namespace

void SetPlayerPlaneAxes(PLANE_AXES axes) {
    Axes() = std::move(axes);
}

bool GetPlayerPlaneAxes(VECTOR3& forward, VECTOR3& up) {
    return Axes() && Axes()(forward, up);
}

EVENTS_CHECKER::EVENTS_CHECKER() : values_(32) {}

EVENTS_CHECKER::~EVENTS_CHECKER() {
    // The checkers' destructors reach into the table of named values, so they must go while it
    // still exists. Left to the members' own order, values_ would be destroyed before slots_.
    active_.clear();
    for (std::unique_ptr<EVENT_CHECKER>& slot : slots_) slot.reset();
    values_.Clear();
}

void EVENTS_CHECKER::AddFunctionChecker(int slot, TEST test, CALLBACK start, CALLBACK stop) {
    SetChecker(slot,
               std::make_unique<FUNCTION_EVENT_CHECKER>(std::move(test), std::move(start), std::move(stop)));
}

void EVENTS_CHECKER::SetChecker(int slot, std::unique_ptr<EVENT_CHECKER> checker) {
    if (slot < 0 || slot >= kSlots)
        return;
    std::unique_ptr<EVENT_CHECKER>& held = slots_[static_cast<std::size_t>(slot)];
    // The list holds plain pointers, so the old checker leaves it before the assignment below
    // deletes it. Its Stop is not called. A null checker simply empties the slot.
    if (held != nullptr)
        active_.remove(held.get());
    held = std::move(checker);
}

EVENT_CHECKER* EVENTS_CHECKER::Checker(int slot) const {
    return slot >= 0 && slot < kSlots ? slots_[static_cast<std::size_t>(slot)].get() : nullptr;
}

void EVENTS_CHECKER::Start(int slot, int argument) {
    EVENT_CHECKER* checker = Checker(slot);
    if (checker == nullptr)
        return;
    // Starting a running checker only clears its count; the new argument is not passed on. To
    // change the argument, stop the checker first.
    checker->count = 0;
    if (checker->running)
        return;
    checker->running = true;
    checker->Start(argument);
    active_.push_back(checker);
}

void EVENTS_CHECKER::Stop(int slot) {
    EVENT_CHECKER* checker = Checker(slot);
    if (checker == nullptr)
        return;
    // The count is lost here, so read GetCount before stopping.
    checker->count = 0;
    if (!checker->running)
        return;
    checker->running = false;
    checker->Stop();
    active_.remove(checker);
}

void EVENTS_CHECKER::Poll() {
    for (EVENT_CHECKER* checker : active_)
        if (checker->running && checker->Test() != 0)
            ++checker->count;
}

void EVENTS_CHECKER::StopAll() {
    // The list is moved out first, so a stop callback that changes active_ does not disturb this
    // loop.
    const std::list<EVENT_CHECKER*> running = std::move(active_);
    active_.clear();
    for (EVENT_CHECKER* checker : running) {
        checker->count = 0;
        if (checker->running) {
            checker->running = false;
            checker->Stop();
        }
    }
}

int EVENTS_CHECKER::GetCount(int slot) const {
    const EVENT_CHECKER* checker = Checker(slot);
    return checker != nullptr ? checker->count : 0;
}

ROLL_CHECKER::ROLL_CHECKER(EVENTS_CHECKER& events) : events_(&events) {
    Register(events.Values(), &dirQuality, "RollDirQuality");
    Register(events.Values(), &upQuality, "RollUpQuality");
    Register(events.Values(), &startHorizontal, "RollStartHorizontal");
}

ROLL_CHECKER::~ROLL_CHECKER() {
    Unregister(events_->Values(), &dirQuality, "RollDirQuality");
    Unregister(events_->Values(), &upQuality, "RollUpQuality");
    Unregister(events_->Values(), &startHorizontal, "RollStartHorizontal");
}

void ROLL_CHECKER::Start(int argument) {
    // The qualities are read only here; a value changed during the manoeuvre counts from the next
    // start.
    dirTolerance_ = Tolerance(dirQuality);
    upTolerance_ = Tolerance(upQuality);
    valid_ = false;
    points_.clear();
    current_ = 0;
    VECTOR3 forward{}, up{};
    // Without a plane valid_ stays false, and Test answers 0 until the checker is started again.
    if (!GetPlayerPlaneAxes(forward, up))
        return;
    valid_ = true;
    // A nose within about 11.5 degrees of level is taken as exactly level with the wings upright;
    // a steeper one keeps its true attitude as the reference.
    if (startHorizontal != 0 && std::fabs(forward.z) < 0.2f) {
        forward.z = 0.0f;
        Normalise(forward);
        up = {0.0f, 0.0f, 1.0f};
    }
    const long long angle = std::llabs(static_cast<long long>(argument));
    // 90 gives points at 45 and 90, 60 gives 30 and 60. 50 falls to steps of 15 and ends at 45,
    // the last 5 degrees unchecked. An angle of 0 makes no points, and Test then holds at once.
    const int step = angle % 45 == 0 ? 45 : angle % 30 == 0 ? 30 : 15;
    const double sign = argument < 0 ? -1.0 : 1.0;
    for (long long k = 1; k * step <= angle; ++k)
        points_.push_back({forward, Rotated(up, forward, sign * static_cast<double>(k * step))});
}

void ROLL_CHECKER::Stop() {
    points_.clear();
    current_ = 0;
}

// Passes at most one point a poll, in order. After the last point it holds at every further poll,
// so the count keeps growing.
int ROLL_CHECKER::Test() {
    if (!valid_)
        return 0;
    if (current_ >= points_.size())
        return 1;
    VECTOR3 forward{}, up{};
    if (!GetPlayerPlaneAxes(forward, up))
        return 0;
    const POINT& point = points_[current_];
    if (Dot(forward, point.forward) > dirTolerance_ && Dot(up, point.up) > upTolerance_) {
        ++current_;
        return current_ >= points_.size() ? 1 : 0;
    }
    return 0;
}

TURN_CHECKER::TURN_CHECKER(EVENTS_CHECKER& events) : events_(&events) {
    Register(events.Values(), &dirQuality, "TurnDirQuality");
}

TURN_CHECKER::~TURN_CHECKER() {
    Unregister(events_->Values(), &dirQuality, "TurnDirQuality");
}

void TURN_CHECKER::Start(int argument) {
    dirTolerance_ = Tolerance(dirQuality);
    valid_ = false;
    points_.clear();
    current_ = 0;
    VECTOR3 forward{}, up{};
    if (!GetPlayerPlaneAxes(forward, up))
        return;
    // Straight up or down has no heading to turn from.
    if (std::fabs(forward.x) + std::fabs(forward.y) < 0.01f)
        return;
    valid_ = true;
    forward.z = 0.0f;
    Normalise(forward);
    const long long angle = std::llabs(static_cast<long long>(argument));
    const VECTOR3 vertical{0.0f, 0.0f, 1.0f};
    // A positive argument turns by negative angles: with forward (1,0,0), 90 ends at (0,-1,0)
    // after points at 30 and 60 degrees. 100 makes the same three points.
    for (long long k = 1; 30 * k <= angle; ++k)
        points_.push_back(Rotated(forward, vertical, (argument > 0 ? -30.0 : 30.0) * static_cast<double>(k)));
}

void TURN_CHECKER::Stop() {
    points_.clear();
    current_ = 0;
}

int TURN_CHECKER::Test() {
    if (!valid_)
        return 0;
    if (current_ >= points_.size())
        return 1;
    VECTOR3 forward{}, up{};
    if (!GetPlayerPlaneAxes(forward, up))
        return 0;
    // The points are level but the plane's forward is not flattened, so climbing or diving also
    // uses up the tolerance.
    if (Dot(forward, points_[current_]) > dirTolerance_) {
        ++current_;
        return current_ >= points_.size() ? 1 : 0;
    }
    return 0;
}

void RegisterManoeuvreCheckers(EVENTS_CHECKER& events) {
    events.SetChecker(50, std::make_unique<ROLL_CHECKER>(events));
    events.SetChecker(51, std::make_unique<TURN_CHECKER>(events));
}

}  // namespace W3
