#pragma once

// What a crater asks of the game above the world: whether a mission runs
// and the film being recorded, which records each crater made and gone.
// The shell installs it; without it no crater is filmed.

struct CRATER_FILM {
    static constexpr const char* kInterfaceName = "CRATER_FILM";
    static constexpr int kInterfaceVersion = 1;
    virtual ~CRATER_FILM();

    virtual bool MissionExists() = 0;
    // Into the film being recorded, if any: made or gone, the crater's
    // kind + 1 and its position.
    virtual void WriteCrater(bool made, int kind, const float position[3]) = 0;
};
