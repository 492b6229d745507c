/*
 * Forwards static time queries to the clock of the current engine, so callers need no reference to
 * either. No state is held here: each call looks up Engine::Current() afresh. The fixed step
 * length is the exception, a constant of Clock that is read without an engine.
 */
#include "engine/loop/time.h"

#include "engine/loop/detail/clock.h"
#include "engine/loop/engine.h"

namespace engine {

float Time::time() {
    return Engine::Current().clock().time();
}
double Time::timeAsDouble() {
    return Engine::Current().clock().timeExact();
}
float Time::SecondsSince(double start) {
    return Engine::Current().clock().SecondsSince(start);
}
bool Time::HasPassed(double start, float seconds) {
    return Engine::Current().clock().HasPassed(start, seconds);
}
float Time::deltaTime() {
    return Engine::Current().clock().deltaTime();
}
float Time::unscaledDeltaTime() {
    return Engine::Current().clock().unscaledDeltaTime();
}
float Time::fixedDeltaTime() {
    return Clock::kFixedDeltaTime;
}
float Time::timeScale() {
    return Engine::Current().clock().timeScale();
}
void Time::set_timeScale(float scale) {
    Engine::Current().clock().set_timeScale(scale);
}
uint64_t Time::frameCount() {
    return Engine::Current().clock().frameCount();
}

}  // namespace engine
