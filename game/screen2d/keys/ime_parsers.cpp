/*
 * Feeds text input to the current input-method parser and passes what it makes of it to the
 * subscribers. Factories enter the parsers' names; SetCurrentImeParser creates one by name and, on
 * its first call, installs the listener that hands events to IME_VPARSER::OnTextInput. That calls
 * the start, composition, end and character handlers, whose IME_PARSER_MIN versions keep the state
 * and raise notices. These handlers return false for input they took, but OnTextInput returns
 * true, hence its negations.
 */
#include "screen2d/keys/ime_parsers.h"

#include <algorithm>

#include "core/runtime/wakeup.h"
#include "platform/display/text_input.h"

namespace {

// A function-local static is built on first use, so static objects elsewhere can subscribe during
// start-up whatever the order of initialisation. FactoryNames and Current work the same way.
std::vector<IME_NOTIFY_SUBSCRIBER*>& Subscribers() {
    static std::vector<IME_NOTIFY_SUBSCRIBER*> list;
    return list;
}

std::vector<std::string>& FactoryNames() {
    static std::vector<std::string> names;
    return names;
}

template <class PARSER>
class IME_PARSER_FACTORY : public W3::FACTORY::FACTORY_BASE {
public:
    // Builds a temporary PARSER just to ask its name, so the parser's constructor also runs when
    // the factory is set up.
    IME_PARSER_FACTORY() : FACTORY_BASE(IME_MESSAGE_PARSER::kFamily, PARSER().GetName()) {
        FactoryNames().push_back(ClassName().c_str());
    }
    ~IME_PARSER_FACTORY() override {
        auto& names = FactoryNames();
        // Relies on the name the constructor added still being in the list, since erasing the end
        // iterator is undefined.
        names.erase(std::find(names.begin(), names.end(), ClassName().c_str()));
    }
    W3::FACTORY::OBJECT* Create(const W3::FACTORY::OBJECT::PARAMS*) override { return new PARSER; }
};

WAKEUP<IME_PARSER_FACTORY<IME_PARSER_NONE>, 0> noneFactory;
WAKEUP<IME_PARSER_FACTORY<IME_PARSER_MIN>, 0> minFactory;

std::unique_ptr<IME_MESSAGE_PARSER>& Current() {
    static std::unique_ptr<IME_MESSAGE_PARSER> parser;
    return parser;
}

void Raise(int code, const std::string& text, int cursor) {
    IME_NOTIFY_SUBSCRIBER::Raise({code, text, cursor});
}

// The numbers of the set bits of a candidate-list mask, ascending.
std::vector<int> SetBits(std::intptr_t param) {
    std::vector<int> bits;
    // Only the low 32 bits count: a param of 5 gives lists 0 and 2.
    const auto mask = static_cast<std::uint32_t>(param);
    for (int i = 0; i < 32; ++i)
        if (mask & (1u << i))
            bits.push_back(i);
    return bits;
}

// The first character of UTF-8 text (0 for none or a broken sequence).
int FirstCharacter(const std::string& text) {
    if (text.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || text.size() < static_cast<std::size_t>(length))
        return 0;
    // The mask strips the length marker from the lead byte: E3 81 82 has length 3, keeps 3 from
    // the lead, and builds 0xC1 and then 0x3042.
    int value = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) value = value << 6 | (static_cast<unsigned char>(text[i]) & 0x3F);
    return value;
}

}  // namespace

IME_NOTIFY_SUBSCRIBER::IME_NOTIFY_SUBSCRIBER() {
    Subscribers().push_back(this);
}

IME_NOTIFY_SUBSCRIBER::~IME_NOTIFY_SUBSCRIBER() {
    auto& list = Subscribers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void IME_NOTIFY_SUBSCRIBER::Raise(const IME_NOTIFY& notify) {
    // A copy: a subscriber may come or go while it is called.
    const std::vector<IME_NOTIFY_SUBSCRIBER*> list = Subscribers();
    // Each pointer is looked up in the live list before use, so a subscriber destroyed by an
    // earlier callback is skipped; one that joins during the round is first called for the next
    // notice.
    for (IME_NOTIFY_SUBSCRIBER* subscriber : list)
        if (std::find(Subscribers().begin(), Subscribers().end(), subscriber) != Subscribers().end())
            subscriber->OnImeNotify(notify);
}

bool IME_VPARSER::OnNotify(std::uintptr_t code, std::intptr_t param) {
    // Turns the mask into list numbers for the handler; an empty mask answers true without calling
    // it, as an unknown code does.
    const auto candidates = [&](bool (IME_VPARSER::*handler)(const std::vector<int>&)) {
        const std::vector<int> lists = SetBits(param);
        return lists.empty() ? true : (this->*handler)(lists);
    };
    switch (code) {
        case 1:
            return OnCloseStatusWindow();
        case 2:
            return OnOpenStatusWindow();
        case 3:
            return candidates(&IME_VPARSER::OnChangeCandidate);
        case 4:
            return candidates(&IME_VPARSER::OnCloseCandidate);
        case 5:
            return candidates(&IME_VPARSER::OnOpenCandidate);
        case 6:
            return OnSetConversionMode();
        case 7:
            return OnSetSentenceMode();
        case 8:
            return OnSetOpenStatus();
        case 9:
            return candidates(&IME_VPARSER::OnSetCandidatePos);
        case 10:
            return OnSetCompositionFont();
        case 11:
            return OnSetCompositionWindow();
        case 12:
            return OnSetStatusWindowPos();
        case 13:
            return OnGuideline();
        default:
            return true;
    }
}

bool IME_VPARSER::OnTextInput(const platform::TEXT_INPUT_EVENT& event) {
    using KIND = platform::TEXT_INPUT_EVENT::KIND;
    if (event.kind == KIND::Editing) {
        if (event.text.empty())  // cancelled (or nothing to compose)
            return IsComposing() ? !OnEndComposition() : false;
        bool taken = false;
        // The first editing text opens the composition before it is delivered, because
        // IME_PARSER_MIN::OnComposition ignores text outside one. taken keeps the start handler's
        // answer, so the event counts as taken if either handler took it.
        if (!IsComposing())
            taken = !OnStartComposition();
        imeComposition_ = event.text;
        imeCursor_ = event.cursor;
        return !OnComposition(kCompositionString) || taken;
    }
    if (IsComposing()) {
        // Committed text ends the composition. With IME_PARSER_MIN, editing text followed by a
        // commit raises kStart, kChange, kResult and kEnd in that order.
        imeResult_ = event.text;
        const bool taken = !OnComposition(kResultString);
        return !OnEndComposition() || taken;
    }
    return !OnChar(FirstCharacter(event.text));
}

void IME_PARSER_NONE::Close() {
    platform::CloseInputMethod();
}

bool IME_PARSER_NONE::OnSetOpenStatus() {
    // Closes the input method again whenever this notice finds it open.
    if (platform::IsInputMethodOpen())
        Close();
    return true;
}

bool IME_PARSER_MIN::Open() {
    const bool opened = platform::OpenInputMethod();
    OnSetOpenStatus();  // the notice the input method gives
    return opened;
}

void IME_PARSER_MIN::Close() {
    platform::CloseInputMethod();
    // Refreshes the kOpen flag and drops an unfinished composition without raising kEnd.
    OnSetOpenStatus();
}

void IME_PARSER_MIN::UpdateOpenStatus() {
    flags_ = platform::IsInputMethodOpen() ? flags_ | kOpen : flags_ & ~kOpen;
}

void IME_PARSER_MIN::EndComposition(bool complete) {
    if (!IsComposing())
        return;
    // With complete set, the text composed so far is first delivered as the result; otherwise
    // subscribers get only kEnd.
    if (complete && !composition_.empty()) {
        imeResult_ = composition_;
        OnComposition(kResultString);
    }
    OnEndComposition();
}

bool IME_PARSER_MIN::OnStartComposition() {
    composition_.clear();
    // kEnd carries result_, so clearing it here keeps a cancelled composition from reporting the
    // previous one's text.
    result_.clear();
    flags_ |= kComposing;
    Raise(IME_NOTIFY::kStart, {}, 0);
    return false;
}

// A non-empty result takes precedence: with both flags set only kResult is raised.
bool IME_PARSER_MIN::OnComposition(std::uint32_t flags) {
    if (!IsComposing())
        return true;
    // An empty string is one the input method cannot give.
    if ((flags & kResultString) && !imeResult_.empty()) {
        composition_ = result_ = imeResult_;
        Raise(IME_NOTIFY::kResult, result_, 0);
    } else if ((flags & kCompositionString) && !imeComposition_.empty()) {
        composition_ = imeComposition_;
        Raise(IME_NOTIFY::kChange, composition_, imeCursor_);
    }
    return false;
}

bool IME_PARSER_MIN::OnEndComposition() {
    if (!IsComposing())
        return true;
    // The state is reset before the notice goes out, so a subscriber that asks during kEnd finds
    // no composition running.
    flags_ &= ~kComposing;
    composition_.clear();
    Raise(IME_NOTIFY::kEnd, result_, 0);
    return false;
}

bool IME_PARSER_MIN::OnChar(int) {
    return !IsComposing();
}

bool IME_PARSER_MIN::OnSetOpenStatus() {
    UpdateOpenStatus();
    flags_ &= ~kComposing;
    if (IsOpen()) {
        composition_.clear();
        result_.clear();
    }
    return true;
}

void IME_PARSER_MIN::PlaceCandidateWindow(int x, int y, int width, int height) {
    platform::SetInputMethodRect(x, y, width, height);
}

IME_MESSAGE_PARSER* CurrentImeParser() {
    return Current().get();
}

void SetCurrentImeParser(const char* name) {
    // The static's initialiser installs the listener once. The listener looks up the parser for
    // each event, so later changes need no new one; without a parser, or with one that is no
    // IME_VPARSER, the event is left untaken.
    static const bool listening = [] {
        platform::SetTextInputListener([](const platform::TEXT_INPUT_EVENT& event) {
            auto* parser = dynamic_cast<IME_VPARSER*>(CurrentImeParser());
            return parser != nullptr && parser->OnTextInput(event);
        });
        return true;
    }();
    (void)listening;
    if (name == nullptr || *name == '\0')
        Current().reset();
    std::unique_ptr<IME_MESSAGE_PARSER> parser(
        W3::FACTORY::CreateAs<IME_MESSAGE_PARSER>(IME_MESSAGE_PARSER::kFamily, name ? name : ""));
    // The old parser is replaced only after the new one exists, so a failed creation changes
    // nothing here.
    if (!parser)
        return;
    Current() = std::move(parser);
    // The input method may already be open, so a new parser has to read its state at once.
    Current()->UpdateOpenStatus();
}

std::vector<std::string> ImeParserNames() {
    return FactoryNames();
}
