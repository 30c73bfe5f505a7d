/*
 * Builds the frame with entering fixed at 0 and marks its tab.
 */
#include "hq/pages/hq_score.h"

hq_score::hq_score() : ART_HQ_DIALOG(0) {
    name = "hq_score";
    ShowOwnTab(scoresButton);
}
