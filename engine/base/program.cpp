/*
 * Keeps one process-wide Program, all names empty until Set replaces it as a whole.
 */
#include "engine/base/program.h"

namespace engine {
namespace {

Program& Stored() {
    static Program program;
    return program;
}

}  // namespace

void Program::Set(Program program) {
    Stored() = std::move(program);
}

const Program& Program::Current() {
    return Stored();
}

}  // namespace engine
