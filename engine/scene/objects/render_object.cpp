/*
 * Copies and resets the common data of render objects and keeps their hide sets, where an object
 * stays hidden until the last key is taken out.
 */
#include "scene/objects/render_object.h"

// Fields missing from this list start from their defaults in the class, so a new field has to be
// added here to be copied.
ROBJECT_DATA::ROBJECT_DATA(const ROBJECT_DATA& other)
    : clipFlag(other.clipFlag),
      scene(other.scene),
      owner(other.owner),
      depthKey(other.depthKey),
      depthFactor(other.depthFactor),
      worldMatrix(other.worldMatrix),
      localMatrix(other.localMatrix),
      thirdMatrix(other.thirdMatrix),
      name(other.name) {}

void ROBJECT_DATA::InitNamed(const CORE::STRING& objectName) {
    worldCached = secondCacheFlag = clipFlag = unchanged = 0;
    hideSet.ReleaseArrayStorage();
    scene = nullptr;
    owner = nullptr;
    depthKey = 0.0f;
    depthFactor = 1.0f;
    worldMatrix = localMatrix = thirdMatrix = MATRIX4::Identity;
    name = objectName;
}

void ROBJECT::SetHiddenBy(bool hide, HIDE_KEY key) {
    if (ChangeHideSet(hideSet, hide, key))
        UpdateHidden();
}

bool ChangeHideSet(HIDE_SET& set, bool hide, HIDE_KEY key) {
    int found = -1;
    for (int i = 0; i < set.Count(); ++i) {
        if (set[i] == key) {
            found = i;
            break;
        }
    }
    if (hide && found < 0) {
        set.Add(key);
        // With keys A and B, hiding by A answers true and by B false; showing by A then answers
        // false and by B true.
        return set.Count() == 1;
    }
    if (!hide && found >= 0) {
        set.Erase(found);
        return set.IsEmpty();
    }
    return false;
}
