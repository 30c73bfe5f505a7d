#pragma once

// Named events: handlers registered under a case-sensitive name; a dispatch
// of the name calls them newest first. Handlers may add and remove records,
// their own included, while a dispatch runs: a removal then only marks the
// record dead and the dispatch frees it.

#include <cstdint>
#include <functional>

namespace GAME {

class EVENTS {
public:
    using HANDLER = std::function<void(int argument)>;
    using FUNCTION = void (*)(int argument);

    // A handler of an object; token names it for removal (a member-function
    // identity: any non-null pointer the owner picks).
    static void Add(const char* name, const void* client, const void* token, HANDLER handler);
    static void AddStatic(const char* name, FUNCTION function);

    // Answers the number of handlers called.
    static int Dispatch(const char* name, int argument);
    // token null: any handler of the client under that name.
    static int Remove(const char* name, const void* client, const void* token);
    static int RemoveStatic(const char* name, FUNCTION function);
    static void RemoveAllOf(const void* client);
    // Frees every record (tests and shut-down).
    static void Clear();
};

}  // namespace GAME
