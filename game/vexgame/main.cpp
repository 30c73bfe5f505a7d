// vexgame: the game program.

#include "shell/program_entry.h"

int main(int argc, char** argv) {
    return VexMain(argc, argv);
}
