#pragma once

// The program's pilots' records: the list of records read from and saved to
// the pilot file, and the current record, chosen by the current pilot name.
// The sides' names and colours belong to the shell, which overrides them.

#include <functional>
#include <string>
#include <vector>

#include "mission/records/pilot_file.h"
#include "mission/records/pilot_records.h"

class GAME_PILOT_RECORDS : public PILOT_RECORDS {
public:
    // path: the pilot file (asked when it is read or written, as the
    // writable folder is known only after start); pilotName: the current
    // pilot name.
    GAME_PILOT_RECORDS(std::function<std::string()> path, std::function<std::string()> pilotName);
    // The current record points into the list.
    GAME_PILOT_RECORDS(const GAME_PILOT_RECORDS&) = delete;
    GAME_PILOT_RECORDS& operator=(const GAME_PILOT_RECORDS&) = delete;
    // With the switch on, one record serves whatever name is current.
    void SetSinglePilot(bool on) { singlePilot_ = on; }

    // Reads the file once at start. A missing, short or unmarked file is
    // replaced by the records in memory; a damaged or cut one is copied to
    // "<path>.bad", its records read before the fault are kept and the file
    // is rewritten with them.
    void LoadPilotFile() override;
    void MakeSideNames() override {}
    void ApplySideColours() override {}
    PILOT_CHOICE* CurrentPilot() override;
    PILOT_FILE* CurrentPilotFile() override { return SelectCurrentPilotRecord(); }
    bool SavePilot() override;
    void DestroySideNames() override {}
    void ClearPilotRecords() override;

    // Saves the records aside, then over the file; false (noted in the debug
    // log) when it cannot be written, the previous file left as it was.
    bool WritePilotFile() override;
    // A new name gets a record with the defaults at the end of the list (with
    // one record for all, the last record is renamed), then the file is saved.
    void AddPilot(const char* name) override;
    std::vector<std::string> PilotNames() override;
    void DeletePilot(const char* name) override;
    void RenamePilot(const char* oldName, const char* newName) override;
    void SelectPilot(const char* name) override;
    // The record of the current pilot name, made current (null: none).
    PILOT_FILE* SelectCurrentPilotRecord();
    const std::vector<PILOT_FILE>& Records() const { return records_; }

private:
    PILOT_FILE* FindRecord(const char* name);

    std::function<std::string()> path_;
    std::function<std::string()> pilotName_;
    bool singlePilot_ = false;
    std::vector<PILOT_FILE> records_;
    PILOT_FILE* current_ = nullptr;
};
