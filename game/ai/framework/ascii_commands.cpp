/*
 * Keeps one map from name to command object and one fixed reply buffer for the whole program.
 * Constructing a command enters it in the map and destroying it takes it out. RunAsciiCommand
 * empties the reply, picks the command with the longest matching name and hands it the text behind
 * that name. The command answers through SetReply or AppendReply, and the caller reads ReplyText
 * before the next run overwrites it.
 */
#include "ai/framework/ascii_commands.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace AI {
namespace {

struct COMMANDS {
    // By full name; a line finds the longest name that begins it.
    std::map<std::string, STATICASCIICMD*> byName;
};

// Kept to the program's very end: commands are static objects of other
// files that unregister while those are destroyed.
COMMANDS& Commands() {
    static COMMANDS& commands = *new COMMANDS;
    return commands;
}

char g_reply[kReplySize];
// Index of the closing zero, where the next AppendReply writes; at most kReplySize - 1.
std::size_t g_replyLength = 0;

void FormatAt(std::size_t at, const char* format, va_list args) {
    if (at >= kReplySize - 1)
        return;
    const int written = std::vsnprintf(g_reply + at, kReplySize - at, format, args);
    // On a format error the reply falls back to what stood before this call.
    if (written < 0) {
        g_reply[at] = 0;
        g_replyLength = at;
        return;
    }
    // vsnprintf returns the length the uncut text would have had: 1000 characters held plus 50
    // more gives 1050, which is brought back to 1023, where the closing zero stands.
    g_replyLength = at + static_cast<std::size_t>(written);
    if (g_replyLength > kReplySize - 1)
        g_replyLength = kReplySize - 1;
}

const char* Skip(const char* text, char also) {
    while (*text == ' ' || *text == '\t' || *text == also) ++text;
    return text;
}

bool IsDigit(char c) {
    // isdigit is undefined for negative values other than EOF, which a plain char can hold, hence
    // the cast.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

const char* ReplyText() {
    return g_reply;
}

void ClearReply() {
    g_reply[0] = 0;
    g_replyLength = 0;
}

void SetReply(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatAt(0, format, args);
    va_end(args);
}

void AppendReply(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatAt(g_replyLength, format, args);
    va_end(args);
}

STATICASCIICMD::STATICASCIICMD(const char* name)
    : name_(name), nameLength_(static_cast<int>(std::strlen(name))) {
    Register();
}

STATICASCIICMD::~STATICASCIICMD() {
    Unregister();
}

void STATICASCIICMD::Register() {
    if (registered_)
        return;
    // A second command of the same name takes the first one's place.
    auto& byName = Commands().byName;
    // Marking the displaced command unregistered makes its later Unregister return at once, so the
    // new entry stays.
    if (auto old = byName.find(name_); old != byName.end())
        old->second->registered_ = false;
    byName[name_] = this;
    registered_ = true;
}

void STATICASCIICMD::Unregister() {
    if (!registered_)
        return;
    auto& byName = Commands().byName;
    if (auto found = byName.find(name_); found != byName.end() && found->second == this)
        byName.erase(found);
    registered_ = false;
}

void STATICASCII_FBOOLINT::Execute(const char* text) {
    const char* p = Skip(text, '(');
    // atol stops at the first character that is no digit, so "(-3)" gives -3 and the closing
    // bracket needs no handling.
    const int value = IsDigit(*p) || *p == '.' || *p == '-' || *p == '+' ? static_cast<int>(std::atol(p)) : 0;
    const bool result = function_(value);
    AppendReply(" %s(%d) -> %s", GetName(), value, result ? "true" : "false");
}

template <>
void STATICASCII_VAR<int>::Execute(const char* text) {
    const char* p = Skip(text, '=');
    // Without a number the variable keeps its value, so the bare name just shows it.
    if (IsDigit(*p) || *p == '-' || *p == '+')
        *variable_ = static_cast<int>(std::atol(p));
    SetReply("%s = %d", GetName(), *variable_);
}

template <>
void STATICASCII_VAR<float>::Execute(const char* text) {
    const char* p = Skip(text, '=');
    if (IsDigit(*p) || *p == '-' || *p == '+' || *p == '.')
        *variable_ = static_cast<float>(std::atof(p));
    SetReply("%s = %f", GetName(), static_cast<double>(*variable_));
}

STATICASCIICMD* FindAsciiCommand(const char* line) {
    if (line == nullptr)
        return nullptr;
    STATICASCIICMD* best = nullptr;
    // The match is a plain prefix test: with "fire" and "firerate" registered, "firerate 5" fits
    // both and the longer name wins, whatever the map's order.
    for (const auto& [name, command] : Commands().byName)
        if (std::strncmp(line, name.c_str(), name.size()) == 0 &&
            (best == nullptr || command->GetNameLength() > best->GetNameLength()))
            best = command;
    return best;
}

bool RunAsciiCommand(const char* line) {
    ClearReply();
    if (line == nullptr)
        return false;
    line = Skip(line, ' ');
    STATICASCIICMD* command = FindAsciiCommand(line);
    if (command == nullptr)
        return false;
    // Leading blanks are already skipped, so the name starts at line and its length leads to the
    // arguments.
    command->Execute(line + command->GetNameLength());
    return true;
}

}  // namespace AI
