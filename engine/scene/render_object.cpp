/*
 * Copies the shared data of render objects and keeps their sets of hide keys, through which
 * several independent holders can hide one object.
 */
#include "scene/render_object.h"

ROBJECT_DATA::ROBJECT_DATA(const ROBJECT_DATA& other)
    : localMatrix(other.localMatrix),
      worldMatrix(other.worldMatrix),
      thirdMatrix(other.thirdMatrix),
      clipFlag(other.clipFlag),
      scene(other.scene),
      owner(other.owner),
      depthKey(other.depthKey),
      depthFactor(other.depthFactor),
      name(other.name) {}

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
        // Answers true only when the set stops or starts being empty: adding A then B gives true,
        // false; removing them gives false, true.
        return set.Count() == 1;
    }
    if (!hide && found >= 0) {
        set.Erase(found);
        return set.IsEmpty();
    }
    return false;
}
