#pragma once

// Configuration files: prepared "*.cfg" data of sections and keys, found by
// name without regard to letter case, with typed lookups and defaults. And
// PARAM_LIST, the short "Name(key=value,...)" texts held inside one value.

#include <cstdint>
#include <memory>

#include "base/whash.h"
#include "core/containers/array.h"
#include "core/text/strings.h"
#include "files/text_buffer.h"

namespace GAME {

class CFG_FILE : public TEXT_BUFFER {
public:
    struct KEY : WHASH_NODE {
        const char* name = nullptr;
        CORE::STRING value;
        bool MatchesKey(const char* const& key) const;
    };
    struct SECTION : WHASH_NODE {
        const char* name = nullptr;
        WHASH<KEY, const char*> keys{16, 1};
        CORE::ARRAY<std::unique_ptr<KEY>> store;
        bool MatchesKey(const char* const& key) const;
    };

    CFG_FILE() = default;
    // A missing file (or a null name) gives a configuration without sections.
    explicit CFG_FILE(const char* name);
    // Parses plain bytes (a file's unscrambled content).
    void ParsePlain(const void* data, int size);

    int SectionCount() const { return sections_.Count(); }
    // pattern: the wildcard of FindNext ("*" when none).
    void SetSection(const char* name, const char* pattern = "*");
    int FindNext();
    const KEY* CurrentKey() const { return key_; }
    // The current section's keys in the order of their lines (none without
    // a current section), repeated names included.
    int KeyCount() const { return section_ != nullptr ? section_->store.Count() : 0; }
    const KEY* KeyAt(int index) const { return section_->store[index].get(); }

    const char* GetString(const char* name, const char* defaultText) const;
    const char* GetStringOrNull(const char* name) const;
    int GetInt(const char* name, int defaultValue) const;
    float GetFloat(const char* name, float defaultValue) const;
    int GetBool(const char* name, int defaultValue) const;
    int GetChoice(const char* name, const char* letters, char defaultLetter) const;
    float GetDistance(const char* name, float defaultValue) const;
    void GetDate(const char* name, const char* defaultText, int* day, int* month, int* year) const;
    void GetTime(const char* name, const char* defaultText, int* hours, int* minutes) const;

private:
    void Parse();
    const KEY* Lookup(const char* name) const;

    WHASH<SECTION, const char*> sections_{16, 1};
    CORE::ARRAY<std::unique_ptr<SECTION>> store_;
    SECTION* section_ = nullptr;
    const KEY* key_ = nullptr;
    WHASH_ITERATOR iterator_;
    CORE::STRING pattern_;
    bool iterating_ = false;
};

// Date and time rules of CFG_FILE on a text.
void ParseCfgDate(const char* text, int* day, int* month, int* year);
float ParseCfgDistance(const char* text);

class PARAM_LIST {
public:
    explicit PARAM_LIST(const char* text);
    // Opens the group after name (the text's start when null); 1 when found.
    int Open(const char* name);
    // The key's value in the open group, or the default. The key is matched
    // as a whole name after '(' or ','.
    const char* GetValue(const char* key, const char* defaultText);
    int GetInt(const char* key, int defaultValue);
    float GetFloat(const char* key, float defaultValue);

private:
    void Restore();

    CORE::ARRAY<char> text_;
    int group_ = -1;     // first character of the open group, -1 when none
    int groupEnd_ = -1;  // where ')' was cut
    int valueEnd_ = -1;  // where ',' was cut
};

}  // namespace GAME
