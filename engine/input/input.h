// Input as the game sees it: platform events, the input system with its touches, keys and pads, and
// input scripts.
#pragma once

#include "engine/input/control_values.h"
#include "engine/input/input_event.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/input/touch.h"
