// Process-wide launch flags, set once at launch and read by the activity screens.
#pragma once

#include <cstdint>

// True after launch: the activity screens squeeze their layer vertically (tall phone layout).
extern bool isiphone5;
// 60 after launch; kept for the Android build's settings, no longer added to any hit test
// because touches are converted into the space of the node they are tested against.
extern std::int32_t i5_height;
