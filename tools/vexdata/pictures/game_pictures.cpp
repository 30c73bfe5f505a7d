/*
 * Gathers the pictures of the separate makers into one list held in memory, then writes that list
 * out as loose files. Everything is drawn before the first file is written, so a failure while
 * drawing leaves the folder untouched. A failure while writing ends the run and keeps the files
 * already written.
 */
#include "game_pictures.h"

#include <algorithm>
#include <filesystem>

#include "arena_icons.h"
#include "arrow_pictures.h"
#include "cloud_pictures.h"
#include "cursor_pictures.h"
#include "gamedata/archive_writer.h"
#include "loading_pictures.h"
#include "reflection_maps.h"
#include "sea_pictures.h"
#include "vexdata/effect_data.h"

namespace VEXDATA {

std::vector<std::pair<std::string, std::string>> MakeGamePictures() {
    std::vector<std::pair<std::string, std::string>> pictures = MakeLoadingPictures();
    // The loop keeps the returned temporary alive, and the non-const reference lets each file's
    // bytes be moved instead of copied.
    for (auto& picture : MakeCursorPictures()) pictures.push_back(std::move(picture));
    for (auto& picture : MakeArrowPictures()) pictures.push_back(std::move(picture));
    for (auto& picture : MakeArenaIcons()) pictures.push_back(std::move(picture));
    for (auto& picture : MakeEffectPictures()) pictures.push_back(std::move(picture));
    for (auto& picture : MakeSpritePictures()) pictures.push_back(std::move(picture));
    for (auto& picture : MakeWakePictures()) pictures.push_back(std::move(picture));
    for (auto& picture : MakeReflectionPictures()) pictures.push_back(std::move(picture));
    for (auto& picture : MakeCloudPictures()) pictures.push_back(std::move(picture));
    for (auto& picture : MakeStarPictures()) pictures.push_back(std::move(picture));
    for (auto& picture : MakeReflectionMaps()) pictures.push_back(std::move(picture));
    for (auto& picture : MakeSeaPictures()) pictures.push_back(std::move(picture));
    return pictures;
}

bool WriteGamePictures(const std::string& folder, std::string* message) {
    for (const auto& [path, bytes] : MakeGamePictures()) {
        std::string relative = path;
        // On systems where '\' is an ordinary character, "JPG\ar_up.bmp" would otherwise become
        // one file name directly in the folder instead of JPG/ar_up.bmp.
        std::replace(relative.begin(), relative.end(), '\\', '/');
        const std::filesystem::path file = std::filesystem::path(folder) / relative;
        std::error_code error;
        // A directory that already exists is no error, so pictures can share one and reruns work.
        std::filesystem::create_directories(file.parent_path(), error);
        if (error || !GAMEDATA::WriteFileAtomically(file.string(), bytes)) {
            *message = "cannot write " + file.string();
            return false;
        }
    }
    // On success the message is left as it was.
    return true;
}

}  // namespace VEXDATA
