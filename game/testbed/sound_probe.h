#pragma once

// The probe's sound line: where the sound listener stands and looks, and
// the nearest looping positional source holding a channel (an engine, a
// gun's fire), its distance, the channel's volume (hundredths of a decibel
// below full) and pan. Sounds that play once are left out: when they end
// is up to the device.

#include <string>

namespace TESTBED {

std::string SoundLine(int frame);

// The engine's sound line: the device its sound manager plays on ("No
// Sound" for the silent one), where the scenes' sounds are heard from, how
// many of them play and the nearest playing one: its wave, place and the
// gains of its two sides.
std::string EngineSoundLine(int frame);

}  // namespace TESTBED
