// Seeds of the chat line target: channel prefixes, plain chat and every
// administrator command with and without its arguments.

#include "seeds.h"

namespace SEEDS {

void WriteChatLineSeeds() {
    const char* lines[] = {"a:hello",      "S;hello",           "x:hello",       "##",
                           "##ban Fred 2", "##banall Fred(0)",  "##gag Fred,-1", "##unban Fred",
                           "##kick",       "##gagroom",         "##joinoff",     "##msg Fred hello there",
                           "##allchaton",  "##nosuchword Fred", "##ban",         "b:##ungagall Fred"};
    int index = 0;
    for (const char* line : lines) Save("chat_line", "line" + std::to_string(index++), line);
}

}  // namespace SEEDS
