// The suite runs inside one started engine, set up exactly as for the
// file-system suite: the start-up levels build the codec registries, the file
// system with "!MEM" and the codec factories. One environment serves both.

#include "vfs/tests/vfs_environment.cpp"
