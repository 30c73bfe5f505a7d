#include "sortie/film/film_world_replay.h"

#include "cockpit/view_camera.h"
#include "cockpit/view_control.h"
#include "cockpit/view_state.h"
#include "defs/game_def.h"
#include "dialogs/dialog_stack.h"
#include "film/writer/film_writer.h"
#include "sortie/flight/sound_listener.h"
#include "sound/sound_sources.h"

namespace SORTIE {

// The recorder wrote the recede view's third row as the forward vector and
// its second as the up vector; the reader's third axis (forward x up) is
// then minus the first row.
void FILM_WORLD_REPLAY::SetPlacedCamera(const std::array<float, 3>& position,
                                        const std::array<std::array<float, 3>, 3>& axes) {
    COCKPIT::VIEW_STATE& view = COCKPIT::View();
    for (int c = 0; c < 3; ++c) {
        view.orbitCentre[c] = position[static_cast<std::size_t>(c)];
        view.recedeMatrix[3][c] = position[static_cast<std::size_t>(c)];
        view.recedeMatrix[2][c] = axes[0][static_cast<std::size_t>(c)];
        view.recedeMatrix[1][c] = axes[1][static_cast<std::size_t>(c)];
        view.recedeMatrix[0][c] = -axes[2][static_cast<std::size_t>(c)];
    }
}

void FILM_WORLD_REPLAY::SetLookAtTarget(bool on) {
    COCKPIT::View().lookAtTarget = on;
}

void FILM_WORLD_REPLAY::SteerView(float across, float up, float zoom) {
    if (across != 0.0f)
        COCKPIT::RotateViewHorizontal(across);
    if (up != 0.0f)
        COCKPIT::RotateViewVertical(up);
    if (zoom != 0.0f)
        COCKPIT::SetViewZoom(zoom);
}

// The record keeps a side in four bits: 15 is a neutral scene's -1, and 8
// to 14 name no camp of the game (a damaged record), which is left alone.
void FILM_WORLD_REPLAY::SetSceneSide(int scene, int side) {
    const auto& scenes = TERRAIN_WORLD::WorldTables().scenes;
    if (!worldLoaded_ || scene < 0 || scene >= static_cast<int>(scenes.size()) ||
        scenes[static_cast<std::size_t>(scene)] == nullptr)
        return;
    if (side == kNeutralSideBits)
        side = -1;
    else if (side < 0 || side >= GAME_DEF::kCamps) {
        DebugLogPrintf(nullptr, "Film scene %i: side %i is no camp\n", scene, side);
        return;
    }
    scenes[static_cast<std::size_t>(scene)]->SetCamp(side);
    DebugLogPrintf(nullptr, "Film scene %i takes side %i\n", scene, side);
}

void FILM_WORLD_REPLAY::PlaySound(int sound) {
    const int played = GAME::SOUND::CreateCameraSource(sound);
    DebugLogPrintf(nullptr, "Film sound %i %s\n", sound, played != 0 ? "played" : "not played");
}

// The film plane the view follows, -1 for none (and the object it follows
// when that is no film plane).
int FILM_WORLD_REPLAY::FollowedPlane(const INTERFACE_OBJECT** object) const {
    const COCKPIT::VIEW_STATE& view = COCKPIT::View();
    const INTERFACE_OBJECT* followed = view.followTarget   ? view.target
                                       : view.followSecond ? view.second
                                                           : nullptr;
    if (object != nullptr)
        *object = followed;
    if (followed != nullptr)
        for (int number = 0; number < FILM::WRITER::kPlanes; ++number)
            if (planes_.Object(number) == followed)
                return number;
    return -1;
}

std::optional<FILM_COCKPIT_PLANE> FILM_WORLD_REPLAY::ViewedPlane() const {
    const int number = FollowedPlane(nullptr);
    return number >= 0 ? planes_.CockpitPlane(number) : std::nullopt;
}

VECTOR3 FILM_WORLD_REPLAY::ViewVelocity() const {
    const INTERFACE_OBJECT* object = nullptr;
    if (const int number = FollowedPlane(&object); number >= 0) {
        const std::array<float, 3>& v = planes_.Track(number)->velocity;
        return VECTOR3{v[0], v[1], v[2]};
    }
    if (object == nullptr)
        return VECTOR3{0.0f, 0.0f, 0.0f};
    float velocity[3];
    COCKPIT::GetViewVelocity(velocity);
    return VECTOR3{velocity[0], velocity[1], velocity[2]};
}

// The frame's sounds are heard from the camera the frame was placed at:
// updated once the listener stands at the view (the dialog pass of the
// film's key step, before the replay moved it, leaves them while a film
// plays).
// An airfield on no ship leaves its planes where their tracks have them.
void FILM_WORLD_REPLAY::RideDecks(const FILM::FILM_FLOAT_AIRFIELDS& airfields, std::int32_t filmTime) {
    for (int id = 0; id < FILM::kFloatAirfields; ++id) {
        const FILM::FILM_FLOAT_AF* airfield = airfields.FindFilmFloatAirfield(id);
        if (airfield == nullptr || airfield->Passengers().empty())
            continue;
        // One made on a film ship has no pose of its own once it left it.
        FILM_SHIP_MODELS::DECK_FRAME deck;
        if (airfield->Ship() < 0 && airfield->ShipType() < 0)
            continue;
        if (airfield->Ship() < 0)
            deck =
                ships_.OwnDeckFrame(airfield->ShipType(), airfield->X(), airfield->Y(), airfield->Heading());
        else if (!ships_.DeckFrame(airfield->Ship(), deck))
            continue;
        for (const FILM::FILM_FLOAT_AF::PASSENGER& p : airfield->Passengers())
            planes_.PlaceOnDeck(p.plane, deck.Point(p.spot), deck.Direction(p.forward), deck.Direction(p.up),
                                filmTime);
    }
}

void FILM_WORLD_REPLAY::HearFromTheView() const {
    PlaceSoundListener(COCKPIT::LastViewMatrix(), ViewVelocity());
    GAME::SOUND::UpdateSources();
}

void FILM_WORLD_REPLAY::FrameHearsTheSounds(bool on) {
    UI::SetFrameUpdatesSounds(on);
}

}  // namespace SORTIE
