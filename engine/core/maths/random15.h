#pragma once

// The program-wide 15-bit generator behind every "rand" of the engine:
// numbers 0..32767 from one linear congruential state. Start-up seeds it
// from the time; tests seed it to repeat a run.

// Restarts the sequence.
void SeedRandom15(unsigned seed);
// The next number in 0..32767.
int Random15();
// A uniform number in [-1, 1] made from the next number: r x k - 1, k the
// float just above 2 / 32767 (bits 0x388000FD).
float RandomSigned();
