#include "ui/screens/spesial_can_banned_dialogs.h"

#include "files/game_texts.h"
#include "ui/boxes/wait_boxes.h"

namespace UI {
namespace {

// The notice's buffer of the box (512 bytes with its end).
constexpr int kNoticeLimit = 512;

}  // namespace

CORE::STRING BanNotice(std::int32_t seconds) {
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    if (minutes != 0)
        return GAME::FillTextBounded(kNoticeLimit, GAME::GameText(1650), {minutes, rest});
    if (rest != 0)
        return GAME::FillTextBounded(kNoticeLimit, GAME::GameText(1651), {rest});
    return GAME::FillTextBounded(kNoticeLimit, GAME::GameText(290), {});
}

void SPESIAL_CAN_BANNED_DIALOGS::Receive(NET::EVENT_BANNED_PLAYER& event) {
    CAN_BANNED_DIALOGS::Receive(event);
    const CORE::STRING notice = BanNotice(event.value);
    // The toolkit's stack owns the box from here on.
    new SECOND_CANCEL_DIALOG(notice.c_str(), "", kNoticeMs, 1);
}

}  // namespace UI
