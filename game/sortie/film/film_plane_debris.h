#pragma once

// A played film's planes' debris: a film plane's first hit makes its
// debris object (the world's smoke sources make it for the plane's model)
// and puts it into the scene; each hit throws a burst at its point (type 1
// when a hitting object came with it, else 0). Every played frame the
// debris follows its plane's model; when the film jumps in time every
// fragment goes at once. A plane's debris goes with it and when the film
// stops. Without the smoke sources there is no debris.

#include <array>
#include <map>

class DEBRIS_INTERFACE;
class OBJECT;

namespace SORTIE {

class FILM_PLANE_DEBRIS {
public:
    FILM_PLANE_DEBRIS() = default;
    ~FILM_PLANE_DEBRIS();
    FILM_PLANE_DEBRIS(const FILM_PLANE_DEBRIS&) = delete;
    FILM_PLANE_DEBRIS& operator=(const FILM_PLANE_DEBRIS&) = delete;

    // A hit at the point of the plane's model axes.
    void AddHit(int number, OBJECT& model, bool withObject, const std::array<float, 3>& point);
    // Each plane's debris placed by its model now (modelOf: the plane's
    // model by its number, null for none).
    template <class MODEL_OF>
    void FollowAll(const MODEL_OF& modelOf) {
        for (const auto& [number, debris] : debris_)
            if (const OBJECT* model = modelOf(number))
                Follow(*debris, *model);
    }
    // Every fragment of every plane gone (a jump in time).
    void RemoveAllDebris();
    void PlaneGone(int number);
    void Clear();

    int Count() const { return static_cast<int>(debris_.size()); }

private:
    static void Follow(DEBRIS_INTERFACE& debris, const OBJECT& model);
    std::map<int, DEBRIS_INTERFACE*> debris_;
};

}  // namespace SORTIE
