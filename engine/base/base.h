// The engine's small value types and services as the game sees them: colours, vectors, matrices,
// images, the log, the random generator, UTF-8, text read line by line, the program's names, floats
// in text.
#pragma once

#include "engine/base/beside.h"
#include "engine/base/bit_cast.h"
#include "engine/base/color.h"
#include "engine/base/image.h"
#include "engine/base/line_reader.h"
#include "engine/base/log.h"
#include "engine/base/matrix.h"
#include "engine/base/number_text.h"
#include "engine/base/pixel_size.h"
#include "engine/base/program.h"
#include "engine/base/random.h"
#include "engine/base/utf8.h"
#include "engine/base/vector.h"
