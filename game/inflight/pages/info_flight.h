#pragma once

// What the information pages ask of the flight, the film and the session:
// the player's plane (its salvo, delay, state bits, gunners and gun-owner
// mode), whether a session exists or the program is the computer-unit host
// with a game definition, the definition's gunner rule, the screen modes of
// the flight and the film with the view lock, and the cockpit reloads. The
// program's answers read the running mission; tests set their own.

#include <cstdint>

namespace UI {

class INFO_FLIGHT {
public:
    virtual ~INFO_FLIGHT() = default;

    virtual bool PlaneExists() const;
    virtual std::uint32_t PlaneStateFlags() const;
    virtual int PlaneGunners() const;
    // The plane offers screen mode 6.
    virtual bool PlaneOffersScores() const;
    // The plane's salvo (bombs a release, 1/50 s steps between them) and delay (s).
    virtual void SetPlaneSalvo(std::uint8_t size, std::uint16_t interval);
    virtual void SetPlaneDelay(float seconds);
    virtual void SetGunOwnerMode(int mode);

    virtual bool SessionExists() const;
    virtual bool AiHostWithDefinition() const;
    // The current definition's gunner-control rule (0 without one).
    virtual int GunnerRule() const;

    virtual bool MissionRunning() const;
    virtual bool ViewLock() const;
    virtual int ScreenMode() const;
    virtual void SetScreenMode(int mode, bool enter);
    virtual int FilmScreenMode() const;
    virtual void SetFilmScreenMode(int mode, bool enter);
    // The message log rebuilt for the log-screen setting.
    virtual void ReloadCockpitModel();
    virtual void ReloadFilmCockpitModel();
    // After the switch to the map: the position report where the arena asks it.
    virtual void ReturnToFlight() {}
};

// The answers in use (the program's unless a test set others; null restores).
INFO_FLIGHT& InfoFlight();
void SetInfoFlight(INFO_FLIGHT* flight);

}  // namespace UI
