/*
 * Supplies the object that drives the game: a factory makes it by group and class name, and its
 * methods forward to the command-line parser, the current step and the shut-down.
 */
#include "shell/frame_object.h"

#include "core/runtime/factory.h"
#include "core/runtime/wakeup.h"
#include "prefs/start_options.h"
#include "shell/game_command_line.h"
#include "shell/game_steps.h"
#include "shell/shutdown.h"

namespace {

// The game's frame object: no state of its own, the step machine is global.
class VEX_TIPA_SCRIPT_CLASS : public TIPA_SCRIPT {
public:
    ~VEX_TIPA_SCRIPT_CLASS() override {
        // Deleting the object ends the game, but only once the shut-down has been armed.
        if (GameShutdownArmed())
            ShutdownGame();
    }
    void ParseCommandLine() override { ParseGameCommandLine(ProgramArguments()); }
    void Step() override { RunCurrentStep(); }
};

class VEX_TIPA_SCRIPT_FACTORY : public CORE::CFACTORY<TIPA_SCRIPT> {
public:
    CORE::STRING GetClassName() const override { return GetGameModuleName(); }
    CORE::STRING GetGroupName() const override { return "TIPA_SCRIPT"; }
    TIPA_SCRIPT* CreateInstance(REFERENCEABLE*) override {
        auto* object = new VEX_TIPA_SCRIPT_CLASS();
        // Runs before the object is handed out, so the preferences are loaded by the time a caller
        // can ask it to parse the command line.
        LinkGameConfiguration();
        return object;
    }
};

WAKEUP<VEX_TIPA_SCRIPT_FACTORY, 0> vexFactory;

}  // namespace

const CORE::STRING& GetGameModuleName() {
    static const CORE::STRING name("VEX");
    return name;
}

// Both names must match what the factory's GetGroupName and GetClassName answer.
TIPA_SCRIPT* CreateFrameObject() {
    return CORE::CreateObjectAs<TIPA_SCRIPT>("TIPA_SCRIPT", GetGameModuleName().c_str());
}
