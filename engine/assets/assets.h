// Files as the game sees them: packaged resources by path and the per-user data folder.
#pragma once

#include "engine/assets/data_directory.h"
#include "engine/assets/resources.h"
