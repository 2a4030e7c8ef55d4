/*
 * Parks suspended coroutines in the engine's Scheduler, whose Tick later resumes them or destroys
 * those whose owner is gone.
 */
#include "engine/Time/Task.h"

#include "engine/Engine.h"
#include "engine/Time/Scheduler.h"

namespace engine {

void Delay::await_suspend(std::coroutine_handle<> h) const {
    Engine::Get().scheduler().ResumeAfter(seconds_, h, owner_, hasOwner_, unscaled_);
}

void NextFrame::await_suspend(std::coroutine_handle<> h) const {
    Engine::Get().scheduler().ResumeAfter(0.f, h, {}, false, true);
}

}  // namespace engine
