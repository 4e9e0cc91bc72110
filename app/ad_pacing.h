// Full-screen ad pacing: one process-wide counter shared by the makeup and dress-up screens;
// every 30th counted pick (the 31st after launch first) asks the host for a full-screen ad.
#pragma once

#include <cstdint>

extern std::int32_t FullScreen_ad;

// Runs after a screen has recorded an item pick and before the pick's sound and texture change.
void ad_pacing_step();
