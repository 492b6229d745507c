// The frame as the game sees it: the engine, its two drivers, routines, game time and drawing
// between physics steps.
#pragma once

#include "engine/loop/engine.h"
#include "engine/loop/headless_driver.h"
#include "engine/loop/routine.h"
#include "engine/loop/step_interpolation.h"
#include "engine/loop/time.h"
#include "engine/loop/window_driver.h"
