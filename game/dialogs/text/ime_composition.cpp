/*
 * Passes input-method notifications on as dialog events, and opens, closes and cancels the input
 * method for the toolkit. The UTF-8 text of a notification is converted to the program's code page
 * before it goes into an event. One static state holds the managed flag, the remembered open
 * state, the parser override and the subscriber. ImeAttach must come first: until then ImeRelease
 * and ImeSetState do nothing.
 */
#include "dialogs/text/ime_composition.h"

#include <memory>
#include <string>

#include "base/events/receivers.h"
#include "dialogs/text/ime_events.h"
#include "dialogs/toolkit_host.h"
#include "platform/display/clipboard.h"

namespace UI {
namespace {

// The parser is only pointed to, so whoever sets it must keep it alive; the subscriber is owned.
struct IME_STATE {
    int managed = 0;
    int rememberedOpen = 0;
    IME_MESSAGE_PARSER* parser = nullptr;
    std::unique_ptr<IME_SUBSCRIBER> subscriber;
};

IME_STATE& State() {
    static IME_STATE state;
    return state;
}

// The lead byte gives the length of each character, and the bytes after it must have the form
// 10xxxxxx. A three-byte character cut after two bytes fails, since 0 + 3 > 2; empty text passes.
bool IsUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t n = lead < 0x80         ? 1
                              : (lead >> 5) == 6  ? 2
                              : (lead >> 4) == 14 ? 3
                              : (lead >> 3) == 30 ? 4
                                                  : 0;
        if (n == 0 || i + n > text.size())
            return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += n;
    }
    return true;
}

// The first count characters of UTF-8 text (all of it when it has fewer).
std::string FirstCharacters(const std::string& text, int count) {
    std::size_t i = 0;
    for (int c = 0; c < count && i < text.size(); ++c) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return text.substr(0, i);
}

int CharacterCount(const std::string& text) {
    int count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

}  // namespace

bool WideToMultiByte(CORE::STRING& out, const char* utf8) {
    // Null counts as empty text, which is valid, so out is emptied and the result is true.
    const std::string text = utf8 != nullptr ? utf8 : "";
    if (!IsUtf8(text))
        return false;
    out = platform::CodePageFromUtf8(text).c_str();
    return true;
}

void IME_SUBSCRIBER::OnImeNotify(const IME_NOTIFY& notify) {
    CORE::STRING text;
    // Kept in UTF-8 because the cursor counts characters, which are easily found there, while the
    // converted text has other byte lengths.
    if (WideToMultiByte(text, notify.text.c_str()))
        lastComposition = notify.text.c_str();
    switch (notify.code) {
        case IME_NOTIFY::kStart: {
            composing = 1;
            DLG_IME_EVENT_START_COMPOSITION event;
            GAME::RECEIVER<DLG_IME_EVENT_START_COMPOSITION>::Send(event);
            break;
        }
        case IME_NOTIFY::kEnd:
            composing = 0;
            // With valid text, lastComposition now holds this notification's own, so an end with
            // empty text is sent as a cancel.
            if (!lastComposition.IsEmpty()) {
                DLG_IME_EVENT_FINISH_COMPOSITION event{text};
                GAME::RECEIVER<DLG_IME_EVENT_FINISH_COMPOSITION>::Send(event);
            } else {
                DLG_IME_EVENT_CANCEL_COMPOSITION event;
                GAME::RECEIVER<DLG_IME_EVENT_CANCEL_COMPOSITION>::Send(event);
            }
            break;
        case IME_NOTIFY::kChange: {
            composing = 1;
            const std::string last = lastComposition.c_str();
            int cursor = 0;
            CORE::STRING head;
            // The characters before the cursor are converted and their bytes counted: two hiragana
            // give 4 in the Japanese code page, though they take 6 in UTF-8. A cursor of 0 or past
            // the end gives 0.
            if (notify.cursor > 0 && notify.cursor <= CharacterCount(last) &&
                WideToMultiByte(head, FirstCharacters(last, notify.cursor).c_str()))
                cursor = static_cast<int>(std::string(head.c_str()).size());
            DLG_IME_EVENT_CHANGE_COMPOSITION event{text, cursor};
            GAME::RECEIVER<DLG_IME_EVENT_CHANGE_COMPOSITION>::Send(event);
            break;
        }
        default:
            composing = 0;
            break;
    }
}

void CreateImeSubscriber() {
    if (State().subscriber != nullptr)
        return;
    State().subscriber = std::make_unique<IME_SUBSCRIBER>();
    Host().Trace("input-method subscriber created");
}

void ReleaseImeSubscriber() {
    State().subscriber.reset();
}

IME_SUBSCRIBER* ImeSubscriber() {
    return State().subscriber.get();
}

void ImeAttach() {
    State().managed = 1;
    IME_MESSAGE_PARSER* parser = ImeParser();
    State().rememberedOpen = parser != nullptr && parser->IsOpen() ? 1 : 0;
}

void ImeRelease() {
    if (!State().managed)
        return;
    IME_MESSAGE_PARSER* parser = ImeParser();
    // Must be read before Close, or the method would be remembered as closed.
    State().rememberedOpen = parser != nullptr && parser->IsOpen() ? 1 : 0;
    if (parser != nullptr)
        parser->Close();
}

void ImeSetState(int restore, int cancel) {
    if (!State().managed)
        return;
    IME_MESSAGE_PARSER* parser = ImeParser();
    if (restore) {
        // After a closed state was remembered, ImeSetState(1, 1) ends in this branch and does not
        // look at cancel.
        if (!State().rememberedOpen) {
            if (parser != nullptr)
                parser->Close();
            return;
        }
        if (parser != nullptr)
            parser->Open();
    }
    if (cancel)
        ImeCancelComposition();
}

bool ImeManaged() {
    return State().managed != 0;
}

void ImeCancelComposition() {
    IME_MESSAGE_PARSER* parser = ImeParser();
    if (parser == nullptr || !parser->IsComposing())
        return;
    // The platform has no cancel of its own: the composition ends without
    // its result and text input restarts, which drops the system's string.
    const bool open = parser->IsOpen();
    parser->EndComposition(false);
    // Only a method that was open is restarted, so a cancel does not open a closed one.
    if (open) {
        parser->Close();
        parser->Open();
    }
}

void SetImeParser(IME_MESSAGE_PARSER* parser) {
    State().parser = parser;
}

IME_MESSAGE_PARSER* ImeParser() {
    return State().parser != nullptr ? State().parser : CurrentImeParser();
}

// The subscriber and a parser set through SetImeParser stay in place.
void ResetIme() {
    State().managed = 0;
    State().rememberedOpen = 0;
}

}  // namespace UI
