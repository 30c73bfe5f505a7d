#pragma once

// Input-method text for the dialogs: one replaceable parser, made by class
// name in the "IME_MESSAGE_PARSER" family ("NONE" keeps the input method
// closed, "MIN" handles composition itself), watches the input method,
// keeps the composition and result strings and raises IME_NOTIFY for the
// dialog toolkit. The input method's messages come from the platform's text
// input events: an editing event while idle starts a composition, each
// editing event changes it, a text event while composing is its result and
// ends it, an empty editing event cancels it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "screen2d/managers/factory_registry.h"

namespace platform {
struct TEXT_INPUT_EVENT;
}

// The event raised for the dialogs; text in UTF-8, cursor in characters.
struct IME_NOTIFY {
    enum CODE { kStart = 0, kEnd = 1, kChange = 2, kResult = 3 };
    int code = 0;
    std::string text;
    int cursor = 0;
};

// A subscriber receives every IME_NOTIFY while it lives, in the order subscribed.
class IME_NOTIFY_SUBSCRIBER {
public:
    IME_NOTIFY_SUBSCRIBER();
    IME_NOTIFY_SUBSCRIBER(const IME_NOTIFY_SUBSCRIBER&) = delete;
    IME_NOTIFY_SUBSCRIBER& operator=(const IME_NOTIFY_SUBSCRIBER&) = delete;
    virtual ~IME_NOTIFY_SUBSCRIBER();
    virtual void OnImeNotify(const IME_NOTIFY& notify) = 0;

    static void Raise(const IME_NOTIFY& notify);
};

// Handlers answer true to pass the message on, false to consume it.
class IME_MESSAGE_PARSER : public W3::FACTORY::OBJECT {
public:
    static constexpr const char* kFamily = "IME_MESSAGE_PARSER";
    // The change flags of OnComposition.
    static constexpr std::uint32_t kCompositionString = 0x0008;
    static constexpr std::uint32_t kResultString = 0x0800;

    virtual const char* GetName() const = 0;
    virtual bool IsOpen() const = 0;
    virtual bool IsComposing() const = 0;
    virtual const std::string& GetCompositionString() const = 0;
    virtual const std::string& GetResultString() const = 0;
    virtual void EndComposition(bool complete) = 0;
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual void UpdateOpenStatus() = 0;

    virtual bool OnSetContext(std::uintptr_t show) = 0;
    // Dispatches a notification code to the handlers below.
    virtual bool OnNotify(std::uintptr_t code, std::intptr_t param) = 0;
    virtual bool OnChar(int character) = 0;
    virtual bool OnComposition(std::uint32_t flags) = 0;
    virtual bool OnCompositionFull() = 0;
    virtual bool OnControl() = 0;
    virtual bool OnEndComposition() = 0;
    virtual bool OnInputLangChange() = 0;
    virtual bool OnSelect() = 0;
    virtual bool OnStartComposition() = 0;

    virtual bool OnChangeCandidate(const std::vector<int>& lists) = 0;
    virtual bool OnCloseCandidate(const std::vector<int>& lists) = 0;
    virtual bool OnCloseStatusWindow() = 0;
    virtual bool OnGuideline() = 0;
    virtual bool OnOpenCandidate(const std::vector<int>& lists) = 0;
    virtual bool OnOpenStatusWindow() = 0;
    virtual bool OnSetCandidatePos(const std::vector<int>& lists) = 0;
    virtual bool OnSetCompositionFont() = 0;
    virtual bool OnSetCompositionWindow() = 0;
    virtual bool OnSetConversionMode() = 0;
    virtual bool OnSetOpenStatus() = 0;
    virtual bool OnSetSentenceMode() = 0;
    virtual bool OnSetStatusWindowPos() = 0;
};

// The base of both parsers: every handler passes on, OnNotify dispatches,
// and the platform's text input events become the input method's messages
// (the strings they carry are what the input method answers when asked).
class IME_VPARSER : public IME_MESSAGE_PARSER {
public:
    bool OnSetContext(std::uintptr_t) override { return true; }
    bool OnNotify(std::uintptr_t code, std::intptr_t param) override;
    bool OnChar(int) override { return true; }
    bool OnComposition(std::uint32_t) override { return true; }
    bool OnCompositionFull() override { return true; }
    bool OnControl() override { return true; }
    bool OnEndComposition() override { return true; }
    bool OnInputLangChange() override { return true; }
    bool OnSelect() override { return true; }
    bool OnStartComposition() override { return true; }
    bool OnChangeCandidate(const std::vector<int>&) override { return true; }
    bool OnCloseCandidate(const std::vector<int>&) override { return true; }
    bool OnCloseStatusWindow() override { return true; }
    bool OnGuideline() override { return true; }
    bool OnOpenCandidate(const std::vector<int>&) override { return true; }
    bool OnOpenStatusWindow() override { return true; }
    bool OnSetCandidatePos(const std::vector<int>&) override { return true; }
    bool OnSetCompositionFont() override { return true; }
    bool OnSetCompositionWindow() override { return true; }
    bool OnSetConversionMode() override { return true; }
    bool OnSetOpenStatus() override { return true; }
    bool OnSetSentenceMode() override { return true; }
    bool OnSetStatusWindowPos() override { return true; }

    // One text input event as the input method's messages; true when the
    // parser took it (a taken text makes no characters).
    bool OnTextInput(const platform::TEXT_INPUT_EVENT& event);

protected:
    // What the input method answers: the last composition with its cursor
    // and the last result.
    std::string imeComposition_;
    int imeCursor_ = 0;
    std::string imeResult_;
};

class IME_PARSER_NONE : public IME_VPARSER {
public:
    const char* GetName() const override { return "NONE"; }
    bool IsOpen() const override { return false; }
    bool IsComposing() const override { return false; }
    const std::string& GetCompositionString() const override { return empty_; }
    const std::string& GetResultString() const override { return empty_; }
    void EndComposition(bool) override {}
    bool Open() override { return false; }
    void Close() override;
    void UpdateOpenStatus() override { Close(); }
    bool OnSetOpenStatus() override;

private:
    std::string empty_;
};

class IME_PARSER_MIN : public IME_VPARSER {
public:
    static constexpr std::uint32_t kOpen = 1;
    static constexpr std::uint32_t kComposing = 2;

    const char* GetName() const override { return "MIN"; }
    bool IsOpen() const override { return (flags_ & kOpen) != 0; }
    bool IsComposing() const override { return (flags_ & kComposing) != 0; }
    const std::string& GetCompositionString() const override { return composition_; }
    const std::string& GetResultString() const override { return result_; }
    void EndComposition(bool complete) override;
    bool Open() override;
    void Close() override;
    void UpdateOpenStatus() override;

    bool OnSetContext(std::uintptr_t) override { return false; }
    bool OnChar(int character) override;
    bool OnComposition(std::uint32_t flags) override;
    bool OnCompositionFull() override { return false; }
    bool OnControl() override { return false; }
    bool OnEndComposition() override;
    bool OnStartComposition() override;
    bool OnSetOpenStatus() override;

    // Places the input method's candidate window (client pixels).
    void PlaceCandidateWindow(int x, int y, int width, int height);

private:
    std::uint32_t flags_ = 0;
    std::string composition_;
    std::string result_;
};

// The current parser: null until one is chosen.
IME_MESSAGE_PARSER* CurrentImeParser();
// Chooses the current parser by class name: an empty name drops the current
// one first; an unknown name keeps what was current. The chosen parser
// reads the open status and receives the platform's text input events.
void SetCurrentImeParser(const char* name);
// The class names of the parsers that can be made.
std::vector<std::string> ImeParserNames();
