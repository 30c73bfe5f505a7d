#pragma once

// What the start-up steps, the transitions and the screens ask of the running
// mission (the mission runtime, still to come): the shell installs its
// interface at start.

struct MISSION_RUNTIME {
    static constexpr const char* kInterfaceName = "MISSION_RUNTIME";
    static constexpr int kInterfaceVersion = 1;
    virtual ~MISSION_RUNTIME();

    // True while a mission runs.
    virtual bool Exists() = 0;
    // The key filter while the player waits for the server, and the cursor's
    // capture by the flight.
    virtual void InstallWaitingKeyFilter() = 0;
    virtual void RemoveWaitingKeyFilter() = 0;
    virtual void UpdateCursorCapture() = 0;
    // Leaves the mission: closes the dialogs, removes the waiting filter and
    // asks the application to quit. False when the runtime has no leaving of
    // its own (the caller then does the same through the dialogs and the console).
    virtual bool LeaveMission() = 0;
    // The system suspends (1) or resumes (0): the mission pauses its sound.
    virtual void NotifySuspend(int suspending) = 0;
};
