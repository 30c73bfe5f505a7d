#pragma once

namespace SKY {

// The lens flare weighs each sample round the sun by its nearness to a
// reference sky colour: that is the colour this sky drew round the sun in
// this frame (it follows the hour and the glare), so open sky counts in full
// and a cloud or haze over the sun dims the flare. Called before the flare.
void TuneLensFlareToSky();

}  // namespace SKY
