// vexgame: the game program.

#include "shell/application/program_entry.h"

int main(int argc, char** argv) {
    return VexMain(argc, argv);
}
