#pragma once

// A router that answers from a script, for the strategies' routing tests:
// each served request gets the legs the script gives for its start and
// goal (none: no route), handed over point by point until the client stops
// taking them, the last as the route's end. A client that answers "later"
// stays queued. It notes the requests, and what the client answers about
// the ways of each kind: whether it accepts them and their cost a length
// of 100.

#include <functional>
#include <map>
#include <vector>

#include "ai/routing/router.h"

namespace ROUTE_TESTING {

struct LEG {
    float x = 0, y = 0;
    int kind = 2;
};

class SCRIPTED_ROUTER final : public AI::ROUTERI {
public:
    using SCRIPT = std::function<std::vector<LEG>(const AI::ROUTE_POINT& start, const AI::ROUTE_POINT& goal)>;
    explicit SCRIPTED_ROUTER(SCRIPT script) : script_(std::move(script)) {}

    void Process() override {
        std::vector<AI::ROUTERCLIENTI*> clients;
        for (GAME::DOUBLELINKED* l = waiting_.next; l != &waiting_; l = l->next)
            clients.push_back(static_cast<AI::ROUTERCLIENTI*>(l));
        for (AI::ROUTERCLIENTI* client : clients) {
            AI::ROUTE_POINT start, goal;
            if (!client->GetRequest(&start, &goal))
                continue;  // route later
            client->Unlink();
            starts.push_back(start), goals.push_back(goal);
            for (int kind = 1; kind <= 5; ++kind) {
                accepted[kind] = client->AcceptSegment(0, kind, 0, 1e9f, nullptr);
                costs[kind] = client->GetSegmentCost(kind, 100.0f);
            }
            const std::vector<LEG> legs = script_(start, goal);
            if (legs.empty()) {
                client->OnNoRoute();
                continue;
            }
            unsigned char state = 0;
            bool going = true;
            for (std::size_t i = 0; going && i + 1 < legs.size(); ++i) {
                client->AcceptSegment(0, legs[i].kind, 0, 1e9f, &state);
                going = client->AddPoint(AI::ROUTE_POINT{legs[i].x, legs[i].y}, legs[i].kind);
            }
            if (going) {
                client->AcceptSegment(0, legs.back().kind, 0, 1e9f, &state);
                client->FinishRoute(AI::ROUTE_POINT{legs.back().x, legs.back().y}, legs.back().kind);
            }
        }
    }

    std::vector<AI::ROUTE_POINT> starts, goals;
    std::map<int, bool> accepted;
    std::map<int, float> costs;

private:
    SCRIPT script_;
};

}  // namespace ROUTE_TESTING
