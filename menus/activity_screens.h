// The three activity screens the mode select opens. An activity whose own screen is not in the
// build yet is served by a minimal stand-in of the same class (see placeholder_activities.h).
#pragma once

#include "menus/placeholder_activities.h"

#if !GLAMBERLY_PLACEHOLDER_SPA
#include "spa/spa_screen_playarea.h"
#endif
#if !GLAMBERLY_PLACEHOLDER_MAKEUP
#include "makeup/makeover_screen_playarea.h"
#endif
#if !GLAMBERLY_PLACEHOLDER_DRESSUP
#include "dressup/Dressup_playarea.h"
#endif
