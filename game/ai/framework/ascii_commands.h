#pragma once

// Named text commands of the computer units, for testing and tuning: each
// is a static object that registers itself by name in one program-wide
// list of its own (apart from the console's) and unregisters when it goes.
// A command gets the rest of its line and answers in the reply text, which
// every run starts empty and which holds at most kReplySize - 1 characters.

#include <cstddef>

namespace AI {

class STATICASCIICMD {
public:
    explicit STATICASCIICMD(const char* name);
    STATICASCIICMD(const STATICASCIICMD&) = delete;
    STATICASCIICMD& operator=(const STATICASCIICMD&) = delete;
    virtual ~STATICASCIICMD();

    // Runs the command with the rest of its line.
    virtual void Execute(const char* text) = 0;
    const char* GetName() const { return name_; }
    int GetNameLength() const { return nameLength_; }
    void Register();
    void Unregister();

private:
    const char* name_;
    int nameLength_;
    bool registered_ = false;
};

class STATICASCII_FVOID final : public STATICASCIICMD {
public:
    STATICASCII_FVOID(const char* name, void (*function)()) : STATICASCIICMD(name), function_(function) {}
    void Execute(const char*) override { function_(); }

private:
    void (*function_)();
};

class STATICASCII_FCASCII final : public STATICASCIICMD {
public:
    STATICASCII_FCASCII(const char* name, void (*function)(const char*))
        : STATICASCIICMD(name), function_(function) {}
    void Execute(const char* text) override { function_(text); }

private:
    void (*function_)(const char*);
};

// Reads an integer after blanks and '(' (0 when none), calls the function
// with it and appends " name(n) -> true" or "false".
class STATICASCII_FBOOLINT final : public STATICASCIICMD {
public:
    STATICASCII_FBOOLINT(const char* name, bool (*function)(int))
        : STATICASCIICMD(name), function_(function) {}
    void Execute(const char* text) override;

private:
    bool (*function_)(int);
};

// Reads a value after blanks and '=' into the variable when one follows,
// then writes "name = value" over the reply.
template <class T>
class STATICASCII_VAR final : public STATICASCIICMD {
public:
    STATICASCII_VAR(const char* name, T* variable) : STATICASCIICMD(name), variable_(variable) {}
    void Execute(const char* text) override;

private:
    T* variable_;
};
template <>
void STATICASCII_VAR<int>::Execute(const char* text);
template <>
void STATICASCII_VAR<float>::Execute(const char* text);

// ---- the reply ----
inline constexpr std::size_t kReplySize = 1024;
const char* ReplyText();
void ClearReply();
// Formats over the reply, or after it; cut to what the reply holds.
void SetReply(const char* format, ...) __attribute__((format(printf, 1, 2)));
void AppendReply(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The command whose name begins the line (the longest such name); null
// when none.
STATICASCIICMD* FindAsciiCommand(const char* line);
// Starts an empty reply and runs the command the line names with the rest
// of the line; false when no command is named.
bool RunAsciiCommand(const char* line);

}  // namespace AI
