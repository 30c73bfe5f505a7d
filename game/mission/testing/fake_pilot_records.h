/*
 * Puts test functions behind the pilot records interface, with null, false, an empty list or no
 * action wherever a cell is unset. For code that needs a whole record there is a shortcut:
 * ServeFile points the record cell at an object the caller owns, and SERVED_PILOT_FILE bundles
 * such a record, the fake and its installation into one scoped object.
 */
#pragma once

// Test support: the pilots' records as cells a test fills; an empty cell
// answers as no pilot would (none current, nothing saved).

#include <functional>
#include <string>
#include <vector>

#include "base/testing/scoped_interface.h"
#include "mission/records/pilot_file.h"
#include "mission/records/pilot_records.h"

namespace GAME_TESTING {

struct FAKE_PILOT_RECORDS : PILOT_RECORDS {
    std::function<void()> loadPilotFile;
    std::function<void()> makeSideNames;
    std::function<void()> applySideColours;
    std::function<PILOT_CHOICE*()> currentPilot;
    std::function<PILOT_FILE*()> currentPilotFile;
    std::function<bool()> savePilot;
    std::function<void()> destroySideNames;
    std::function<void()> clearPilotRecords;
    std::function<std::vector<std::string>()> pilotNames;
    std::function<void(const char*)> addPilot;
    std::function<void(const char*)> deletePilot;
    std::function<void(const char*, const char*)> renamePilot;
    std::function<void(const char*)> selectPilot;
    std::function<bool()> writePilotFile;

    // Also undoes ServeFile, since that is only a cell like the others.
    void Clear() { *this = FAKE_PILOT_RECORDS(); }
    // The record (kept by the caller) as the current pilot's whole record.
    void ServeFile(PILOT_FILE& record) {
        // Holds the address, not a copy: what the code under test writes lands in the caller's
        // record, which must outlive this cell. CurrentPilot has its own cell and stays null.
        currentPilotFile = [&record] { return &record; };
    }

    void LoadPilotFile() override { Call(loadPilotFile); }
    void MakeSideNames() override { Call(makeSideNames); }
    void ApplySideColours() override { Call(applySideColours); }
    PILOT_CHOICE* CurrentPilot() override { return currentPilot ? currentPilot() : nullptr; }
    PILOT_FILE* CurrentPilotFile() override { return currentPilotFile ? currentPilotFile() : nullptr; }
    // False when unset, so code under test sees a save that didn't succeed unless the test
    // supplies a cell.
    bool SavePilot() override { return savePilot && savePilot(); }
    void DestroySideNames() override { Call(destroySideNames); }
    void ClearPilotRecords() override { Call(clearPilotRecords); }
    std::vector<std::string> PilotNames() override {
        return pilotNames ? pilotNames() : std::vector<std::string>();
    }
    void AddPilot(const char* name) override {
        // The pointer is passed straight on; a cell that keeps the name should copy it into a
        // string.
        if (addPilot)
            addPilot(name);
    }
    void DeletePilot(const char* name) override {
        if (deletePilot)
            deletePilot(name);
    }
    void RenamePilot(const char* oldName, const char* newName) override {
        if (renamePilot)
            renamePilot(oldName, newName);
    }
    void SelectPilot(const char* name) override {
        if (selectPilot)
            selectPilot(name);
    }
    bool WritePilotFile() override { return writePilotFile && writePilotFile(); }

private:
    static void Call(const std::function<void()>& cell) {
        if (cell)
            cell();
    }
};

// A whole pilot record served as the current one while this lives (the
// fake installed as PILOT_RECORDS).
struct SERVED_PILOT_FILE {
    // Runs after the members below are built, so the record already exists when its address is
    // taken.
    SERVED_PILOT_FILE() { pilots.ServeFile(record); }
    // A copy's fake would still point at the first object's record, so copying is barred.
    SERVED_PILOT_FILE(const SERVED_PILOT_FILE&) = delete;
    SERVED_PILOT_FILE& operator=(const SERVED_PILOT_FILE&) = delete;

    PILOT_FILE record;
    FAKE_PILOT_RECORDS pilots;
    // Declared last so that it is destroyed first: the installation ends while the fake and the
    // record it refers to are still alive.
    SCOPED_INTERFACE<PILOT_RECORDS> scope{pilots};
};

}  // namespace GAME_TESTING
