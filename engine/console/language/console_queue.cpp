#include "console/language/console_queue.h"

#include "console/language/command_language.h"
#include "console/output/console_output.h"
#include "core/containers/array.h"
#include "core/runtime/exception.h"
#include "core/runtime/wakeup.h"

namespace CONSOLE {

namespace {
WAKEUP<CORE::ARRAY<EXECUTION_QUEUE_ITEM>, 0> g_queue;
}  // namespace

void Enqueue(const CORE::STRING& line, int activate) {
    if (g_queue.Get() != nullptr)
        g_queue->Add(EXECUTION_QUEUE_ITEM{line, activate});
}

void RunQueue() {
    if (g_queue.Get() == nullptr)
        return;
    // By index and by copy: a running line may append and so move the items.
    for (int i = 0; i < g_queue->Count(); ++i) {
        const EXECUTION_QUEUE_ITEM item = (*g_queue)[i];
        try {
            Execute(item.line, item.activate);
        } catch (const CORE::Exception& error) {
            Printf("%s", error.Message().c_str());
        }
    }
    g_queue->Clear();
}

int GetQueueLength() {
    return g_queue.Get() != nullptr ? g_queue->Count() : 0;
}

}  // namespace CONSOLE
