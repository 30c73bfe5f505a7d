#pragma once

namespace platform {

// Fills 16 bytes with a random (version 4) UUID from the kernel's random
// source. Answers 0 on success, else the errno of the failure.
int CreateRandomUuid(unsigned char (&bytes)[16]);

}  // namespace platform
