#pragma once

// What the start-up steps and the transitions ask of the terrain worlds (the
// terrains' descriptions and the loaded world): the shell installs their
// interface at start.

struct TERRAIN_WORLDS {
    static constexpr const char* kInterfaceName = "TERRAIN_WORLDS";
    static constexpr int kInterfaceVersion = 1;
    virtual ~TERRAIN_WORLDS();

    // Reads the descriptions of every terrain.
    virtual void LoadTerrainDescriptions() = 0;
    // Loads the terrain's world (unloading the one loaded before).
    virtual void LoadWorld(int terrain) = 0;
    virtual void UnloadWorld() = 0;
    virtual bool TerrainExists(int terrain) = 0;
    // The terrain's ground objects, and the sum of the first five counts of
    // its description: they size the loading progress.
    virtual int CountGroundObjects(int terrain) = 0;
    virtual int TerrainCountsSum(int terrain) = 0;
};
