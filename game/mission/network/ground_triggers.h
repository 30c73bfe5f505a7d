#pragma once

// The ground triggers: a side defending or attacking a scene (the server's
// word to the AI host) and a scene changing sides on the AI host call the
// mission scripts' handlers "defense_scene", "attack_scene" and
// "capture_scene", so that scripts can answer with computer units. The
// scene reaches a handler as its unit handle (0 for none).

#include <cstdint>
#include <string>

namespace SCRIPT {
class MSN_SCRIPT;
}

namespace MISSION_LOOP {

// The handler calls the triggers make; the program's are the mission
// script service's (SCRIPT_TRIGGER_HANDLERS).
struct TRIGGER_HANDLERS {
    virtual ~TRIGGER_HANDLERS() = default;
    virtual bool Active() = 0;
    virtual void CallHandlerInt(const char* name, std::int32_t first, std::int32_t second) = 0;
    virtual void CallHandlerString(const char* name, std::int32_t first, std::int32_t second,
                                   const char* text) = 0;
};

class SCRIPT_TRIGGER_HANDLERS : public TRIGGER_HANDLERS {
public:
    explicit SCRIPT_TRIGGER_HANDLERS(SCRIPT::MSN_SCRIPT& scripts) : scripts_(scripts) {}
    bool Active() override;
    void CallHandlerInt(const char* name, std::int32_t first, std::int32_t second) override;
    void CallHandlerString(const char* name, std::int32_t first, std::int32_t second,
                           const char* text) override;

private:
    SCRIPT::MSN_SCRIPT& scripts_;
};

// An empty text reaches the handlers as "AI".
void DefenseTrigger(TRIGGER_HANDLERS& handlers, int side, std::uint32_t scene, const std::string& text);
void AttackTrigger(TRIGGER_HANDLERS& handlers, int side, std::uint32_t scene, const std::string& text);
void CaptureTrigger(TRIGGER_HANDLERS& handlers, int formerSide, std::uint32_t scene);

}  // namespace MISSION_LOOP
