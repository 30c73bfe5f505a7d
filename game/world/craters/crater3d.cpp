/*
 * Makes the drawn craters, keeps them in one world list and reports them to the film being
 * recorded. A batch word is unpacked to a place, set on the ground, turned by the ground's normal
 * and the sun, and built into a crater. The constructor enters the crater in the list and the
 * destructor takes it out, so the count follows the live objects.
 */
#include "world/craters/crater3d.h"

#include <algorithm>
#include <vector>

#include "base/events/game_clock.h"
#include "base/interfaces.h"
#include "files/game_texts.h"
#include "files/text_buffer.h"
#include "world/atmosphere/world_sky.h"
#include "world/craters/crater_film.h"
#include "world/craters/crater_models.h"
#include "world/world_queries.h"

namespace {

std::vector<CRATER3D*>& WorldCraters() {
    static std::vector<CRATER3D*> craters;
    return craters;
}

VECTOR3 SunDirection() {
    WORLD_SKY::SUN sun;
    // Without a sky, or when it gives no sun, the light comes from straight above.
    if (GAME::IsInstalled<WORLD_SKY>() && GAME::Use<WORLD_SKY>().Sun(sun))
        return sun.direction;
    return VECTOR3{0, 0, 1};
}

CRATER_FILM* CraterFilm() {
    return GAME::IsInstalled<CRATER_FILM>() ? &GAME::Use<CRATER_FILM>() : nullptr;
}

void FilmCrater(bool made, int kind, const float position[3]) {
    if (CRATER_FILM* film = CraterFilm())
        film->WriteCrater(made, kind + 1, position);
}

}  // namespace

CRATER_FILM::~CRATER_FILM() = default;

std::string CRATER3D::ModelName(std::uint32_t word) {
    const GAME::STRING_TABLE* table = GAME::ObjectTextTable();
    const char* name = table != nullptr ? table->GetString(CRATERS::ModelEntry(word)) : nullptr;
    // An empty string replaces null, from which a std::string must not be built.
    return name != nullptr ? name : "";
}

CRATER3D::CRATER3D(int sector, std::uint32_t word, int batchNumber, const MATRIX4& matrix, bool noSend,
                   bool isLocal)
    : INTERFACE_OBJECT(ModelName(word).c_str(), CollisionDefinitionName(ModelName(word)).c_str(), kFlags,
                       matrix),
      word_(word),
      sector_(sector),
      noSend_(noSend),
      created_(GAME::GAME_TIME::Now()),
      position_{matrix.m[3][0], matrix.m[3][1], matrix.m[3][2]} {
    x = matrix.m[3][0];
    y = matrix.m[3][1];
    // The low two bits hold the kind, 0 to 3: word 0x16 gives 2, filmed as 3.
    kind = static_cast<int>(word & 3);
    weight = WeightOfKind(kind);
    local = isLocal;
    batch = batchNumber;
    WorldCraters().push_back(this);
}

// The world's list is left in every case: a crater never stays listed
// after it went.
CRATER3D::~CRATER3D() {
    // The going is filmed only while the film reports a mission.
    if (CRATER_FILM* film = CraterFilm(); film != nullptr && film->MissionExists())
        FilmCrater(false, kind, position_);
    auto& list = WorldCraters();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void CRATER3D::FilmBirth() const {
    FilmCrater(true, kind, position_);
}

int CRATER3D::Count() {
    return static_cast<int>(WorldCraters().size());
}

std::unique_ptr<REGISTERED_CRATER> CreateCraterFromBatch(std::uint32_t word, int sector, int batch) {
    const CRATER_POSITION place = UnpackCraterPosition(word, sector);
    VECTOR3 position{place.x, place.y, 0};
    VECTOR3 normal{0, 0, 1};
    // The height depends on x and y, so z starts at 0 and is filled in here.
    position.z = GetGroundHeightAndNormal(position, normal);
    const MATRIX4 matrix = CRATERS::BatchCraterMatrix(position, normal, SunDirection());
    auto crater = std::make_unique<CRATER3D>(sector, word, batch, matrix, true, false);
    // Called here and not by the constructor, so a crater constructed directly is not filmed as
    // made.
    crater->FilmBirth();
    return crater;
}
