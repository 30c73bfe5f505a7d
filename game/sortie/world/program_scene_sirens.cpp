#include "sortie/world/program_scene_sirens.h"

#include <algorithm>

#include "base/interfaces.h"
#include "cockpit/film_or_live.h"
#include "film/writer/film_writer.h"
#include "mission/core/mission_runtime.h"
#include "sound/sound_sources.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_tables.h"

namespace SORTIE {

namespace {

PROGRAM_SCENE_SIRENS* g_current = nullptr;

}  // namespace

// The sound owner of one siren sound at the scene's point. A sound that
// ends by itself is only marked here: the scene is told at the next step,
// outside the sound module's own update.
struct PROGRAM_SCENE_SIRENS::VOICE : GAME::SOUND::OBJECT_OWN_ORG {
    TERRAIN_WORLD::TRN_SCENE* scene = nullptr;
    GAME::SOUND::SOURCE* source = nullptr;
    int number = 0;  // the source's number for the scene
    bool ended = false;
    bool deleting = false;

    void OnSourceAdded(GAME::SOUND::SOURCE* added) override { source = added; }
    void OnSourceRemoved(GAME::SOUND::SOURCE*) override {
        source = nullptr;
        ended = !deleting;
    }
};

PROGRAM_SCENE_SIRENS::PROGRAM_SCENE_SIRENS() : previous_(g_current) {
    g_current = this;
}

PROGRAM_SCENE_SIRENS::~PROGRAM_SCENE_SIRENS() {
    for (auto& voice : voices_) voice->deleting = true;
    voices_.clear();
    if (g_current == this)
        g_current = previous_;
}

PROGRAM_SCENE_SIRENS* PROGRAM_SCENE_SIRENS::Current() {
    return g_current;
}

int PROGRAM_SCENE_SIRENS::Now() {
    return static_cast<int>(COCKPIT::GetGameTime());
}

// Asked also while the program's parts go (a site's gunner stopping as
// the world unloads), when the runtime may be gone already: no mission then.
bool PROGRAM_SCENE_SIRENS::MissionRuns() {
    MISSION_RUNTIME* runtime = GAME::Installed<MISSION_RUNTIME>();
    return runtime != nullptr && runtime->Exists();
}

int PROGRAM_SCENE_SIRENS::StartSound(TERRAIN_WORLD::TRN_SCENE& owner, int sound, const VECTOR3& point) {
    auto voice = std::make_unique<VOICE>();
    voice->origin = point;
    voice->scene = &owner;
    if (!GAME::SOUND::CreateSource(voice.get(), 0, sound, GAME::SOUND::SOURCE_STATIC, 0, nullptr))
        return 0;
    voice->number = nextSource_;
    // 0 stands for no sound.
    nextSource_ = nextSource_ == 0x7FFFFFFF ? 1 : nextSource_ + 1;
    voices_.push_back(std::move(voice));
    return voices_.back()->number;
}

PROGRAM_SCENE_SIRENS::VOICE* PROGRAM_SCENE_SIRENS::Find(int source) {
    for (auto& voice : voices_)
        if (voice->number == source)
            return voice.get();
    return nullptr;
}

void PROGRAM_SCENE_SIRENS::DeleteSound(int source) {
    VOICE* voice = source != 0 ? Find(source) : nullptr;
    if (voice == nullptr)
        return;
    voice->deleting = true;
    GAME::SOUND::DeleteSource(voice->source);
    std::erase_if(voices_, [voice](const std::unique_ptr<VOICE>& v) { return v.get() == voice; });
}

void PROGRAM_SCENE_SIRENS::RecordSiren(int scene, bool started) {
    FILM::WRITER* film = FILM::Recorder();
    if (film == nullptr)
        return;
    if (started)
        film->WriteRec182(scene);
    else
        film->WriteRec183(scene);
}

void PROGRAM_SCENE_SIRENS::Step() {
    std::vector<TERRAIN_WORLD::TRN_SCENE*> ended, sounding;
    for (const auto& voice : voices_) (voice->ended ? ended : sounding).push_back(voice->scene);
    std::erase_if(voices_, [](const std::unique_ptr<VOICE>& v) { return v->ended; });
    // Telling a scene may start its next sound or delete another.
    for (TERRAIN_WORLD::TRN_SCENE* scene : ended) scene->SirenSoundFinished();
    sounding.insert(sounding.end(), ended.begin(), ended.end());
    // A loaded scene whose guns fire without a sound (none could be made
    // while the sound was muted) tries again.
    for (const auto& scene : TERRAIN_WORLD::WorldTables().scenes)
        if (scene != nullptr && (scene->sirenCount > 0 || scene->sirenSound != 0))
            sounding.push_back(scene.get());
    std::sort(sounding.begin(), sounding.end());
    sounding.erase(std::unique(sounding.begin(), sounding.end()), sounding.end());
    for (TERRAIN_WORLD::TRN_SCENE* scene : sounding) scene->UpdateSiren(0);
}

int PROGRAM_SCENE_SIRENS::Sounding() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [](const std::unique_ptr<VOICE>& v) { return !v->ended; }));
}

void StepSceneSirens() {
    if (PROGRAM_SCENE_SIRENS* sirens = PROGRAM_SCENE_SIRENS::Current())
        sirens->Step();
}

}  // namespace SORTIE
