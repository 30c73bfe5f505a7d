/*
 * Keeps the pilots' records in memory, reads them from and saves them to the pilot file, and finds
 * the record of the current pilot name. LoadPilotFile fills the list and repairs the file where
 * needed; the methods that add, delete or newly select a pilot change the list and then save it
 * through WritePilotFile. The current record is a raw pointer into the list, so code that grows,
 * shrinks or reloads the list has to drop or renew it. SelectCurrentPilotRecord works it out
 * afresh from the pilot name on each call.
 */
#include "mission/records/game_pilot_records.h"

#include <string>
#include <utility>

#include "core/base/debug_log.h"
#include "platform/storage/whole_files.h"

namespace {

// The first of "<path>.bad", "<path>.bad.1", ... that does not exist, so an
// earlier kept copy is never written over.
std::string FreeKeptAsideName(const std::string& path) {
    constexpr int kMostCopies = 1000;
    std::string target = path + ".bad";
    for (int n = 1; n < kMostCopies && platform::PathExists(target); ++n)
        target = path + ".bad." + std::to_string(n);
    return target;
}

}  // namespace

GAME_PILOT_RECORDS::GAME_PILOT_RECORDS(std::function<std::string()> path,
                                       std::function<std::string()> pilotName)
    : path_(std::move(path)), pilotName_(std::move(pilotName)) {}

void GAME_PILOT_RECORDS::LoadPilotFile() {
    const std::string path = path_();
    std::string content;
    if (!platform::ReadWholeFile(path, content)) {
        // Nothing could be read, so the file is made from the records already in memory.
        WritePilotFile();
        return;
    }
    // Reading refills the list, which would leave the pointer hanging.
    current_ = nullptr;
    const auto* bytes = reinterpret_cast<const unsigned char*>(content.data());
    // The outcome decides what records_ holds: an unmarked file leaves it untouched, while a
    // damaged or cut one leaves the records read before the fault. The rewrite at the end saves
    // whichever it is.
    switch (ReadPilotFileBytes(bytes, content.size(), records_)) {
        case PILOT_FILE_READ::Whole:
            return;
        case PILOT_FILE_READ::Unmarked:
            // An empty file is the one written without records; anything
            // else that is not a pilot file is kept, not written over.
            if (content.empty())
                break;
            [[fallthrough]];
        case PILOT_FILE_READ::Damaged:
        case PILOT_FILE_READ::Cut:
            if (const std::string kept = FreeKeptAsideName(path);
                platform::ReplaceWholeFile(kept, content.data(), content.size()))
                DebugLogPrintf(nullptr, "Pilot file %s is damaged: kept as %s, %zu records read\n",
                               path.c_str(), kept.c_str(), records_.size());
            else
                DebugLogPrintf(nullptr, "Pilot file %s is damaged and cannot be kept aside\n", path.c_str());
            break;
    }
    WritePilotFile();
}

bool GAME_PILOT_RECORDS::WritePilotFile() {
    const std::string path = path_();
    // Without records this is empty and the file becomes zero bytes long, which LoadPilotFile
    // recognises and does not keep aside.
    const std::vector<unsigned char> bytes = WritePilotFileBytes(records_);
    if (platform::ReplaceWholeFile(path, bytes.data(), bytes.size()))
        return true;
    DebugLogPrintf(nullptr, "Cannot write the pilot file %s\n", path.c_str());
    return false;
}

PILOT_FILE* GAME_PILOT_RECORDS::SelectCurrentPilotRecord() {
    current_ = nullptr;
    const std::string name = pilotName_ ? pilotName_() : std::string();
    if (singlePilot_) {
        if (!records_.empty()) {
            // With one record for all, the first record takes on the current name; an empty list
            // gives null.
            current_ = &records_.front();
            current_->SetName(name.c_str());
        }
        return current_;
    }
    // Compares exactly, case included, unlike FindRecord. An empty name matches nothing, so a
    // nameless record is never chosen.
    for (PILOT_FILE& record : records_)
        if (!name.empty() && record.Name() == name) {
            current_ = &record;
            break;
        }
    return current_;
}

PILOT_CHOICE* GAME_PILOT_RECORDS::CurrentPilot() {
    return SelectCurrentPilotRecord();
}

bool GAME_PILOT_RECORDS::SavePilot() {
    if (SelectCurrentPilotRecord() == nullptr)
        return false;
    WritePilotFile();
    return true;
}

void GAME_PILOT_RECORDS::AddPilot(const char* name) {
    // Adding a record may move the list in memory, so the pointer is dropped first.
    current_ = nullptr;
    if (singlePilot_ && !records_.empty()) {
        records_.back().SetName(name);
    } else {
        PILOT_FILE record;
        // Set before the comparison, so the name is compared as it would be stored, already cut to
        // fit. A name already held, in whatever case, returns without a save.
        record.SetName(name);
        for (const PILOT_FILE& held : records_)
            if (SamePilotName(held.name.data(), record.name.data()))
                return;
        records_.push_back(record);
    }
    WritePilotFile();
}

std::vector<std::string> GAME_PILOT_RECORDS::PilotNames() {
    std::vector<std::string> names;
    for (const PILOT_FILE& record : records_)
        if (record.name[0] != '\0')
            names.push_back(record.Name());
    return names;
}

PILOT_FILE* GAME_PILOT_RECORDS::FindRecord(const char* name) {
    for (PILOT_FILE& record : records_)
        if (SamePilotName(record.name.data(), name))
            return &record;
    return nullptr;
}

void GAME_PILOT_RECORDS::DeletePilot(const char* name) {
    if (PILOT_FILE* record = FindRecord(name)) {
        // Erasing shifts the later records down, so a kept pointer could end up on another pilot
        // or past the end.
        current_ = nullptr;
        records_.erase(records_.begin() + (record - records_.data()));
        WritePilotFile();
    }
}

// Changes the name in memory for each record that matches; the file follows with the next
// WritePilotFile. No record moves, so the current pointer stays good.
void GAME_PILOT_RECORDS::RenamePilot(const char* oldName, const char* newName) {
    for (PILOT_FILE& record : records_)
        if (SamePilotName(record.name.data(), oldName))
            record.SetName(newName);
}

void GAME_PILOT_RECORDS::SelectPilot(const char* name) {
    if (PILOT_FILE* record = FindRecord(name)) {
        // Takes over the caller's spelling: FindRecord ignores case, but SelectCurrentPilotRecord
        // would not find "ACE" under "Ace".
        record->SetName(name);
        current_ = record;
        return;
    }
    PILOT_FILE record;
    record.SetName(name);
    records_.push_back(record);
    // Taken after the record is added, as growing the list may move all records. It holds until
    // SelectCurrentPilotRecord next chooses by the pilot name.
    current_ = &records_.back();
    WritePilotFile();
}

// Empties the memory alone; the file keeps its records until the next write.
void GAME_PILOT_RECORDS::ClearPilotRecords() {
    current_ = nullptr;
    records_.clear();
}
