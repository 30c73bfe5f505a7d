/*
 * Holds one shared record of choices, built on first use.
 */
#include "setup/setup_choices.h"

namespace SUBSYSTEMS_SETUP {

CHOICES& GetChoices() {
    static CHOICES choices;
    return choices;
}

}  // namespace SUBSYSTEMS_SETUP
