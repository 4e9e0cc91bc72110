// The launch flags: false and 0 until the application's launch sets them.
#include "app/launch_flags.h"

bool isiphone5 = false;
std::int32_t i5_height = 0;
