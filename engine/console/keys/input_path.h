#pragma once

// The console input path (the console variable con_ipathopen). While it is
// closed no key or axis event reaches the console or the bindings, and the
// console neither edits nor draws. It starts open.

namespace CONSOLE {

int IsInputPathOpen();
void SetInputPathOpen(int open);

}  // namespace CONSOLE
