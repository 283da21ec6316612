/*
 * Steps coroutines against a clock handed in from outside. start() takes the handle out of its
 * Task and runs the first step; each pause writes a wake time into the task's record, which
 * resumeDue() compares with the clock on later frames. Cancelling only sets a flag, and collect()
 * frees the coroutine frame and its record.
 */
#include "platform/Task.hpp"

#include <algorithm>
#include <limits>

void Pause::await_suspend(Task::Handle h) const noexcept {
    TaskRecord* r = h.promise().record;
    r->resumeAt = r->scheduler->now() + seconds;
    r->suspendedInFrame = r->scheduler->frame();
}

TaskScheduler::~TaskScheduler() {
    cancelAll();
    collect();
}

void TaskScheduler::start(GameObject* owner, Task task) {
    auto rec = std::make_unique<TaskRecord>();
    rec->handle = task.release();
    rec->owner = owner;
    rec->scheduler = this;
    rec->seq = nextSeq_++;
    // Linked before the first resume, since a pause in that first step writes through this
    // pointer.
    rec->handle.promise().record = rec.get();
    TaskRecord& r = *rec;
    tasks_.push_back(std::move(rec));
    resume(r);
}

void TaskScheduler::resume(TaskRecord& r) {
    r.running = true;
    r.handle.resume();
    r.running = false;
    if (r.handle.done()) r.done = true;
}

void TaskScheduler::resumeDue(double now, uint64_t frame) {
    now_ = now;
    frame_ = frame;
    // Tasks started during this pass are not in it: they already ran their first step.
    const size_t n = tasks_.size();
    // Indexed because a resumed task may start another, and the push_back can move the vector's
    // storage.
    for (size_t i = 0; i < n; ++i) {
        TaskRecord& r = *tasks_[i];
        if (r.done || r.cancelled || r.running) continue;
        if (r.suspendedInFrame >= frame) continue;
        // The slack absorbs rounding: a task due at 1.0 still runs when the clock reads
        // 0.9999999999.
        if (now + 1e-9 < r.resumeAt) continue;
        resume(r);
    }
}

void TaskScheduler::cancelOwnedBy(const GameObject* owner) {
    for (auto& r : tasks_)
        if (r->owner == owner) r->cancelled = true;
}

void TaskScheduler::cancelAll() {
    for (auto& r : tasks_) r->cancelled = true;
}

void TaskScheduler::collect() {
    // A task may cancel itself (by destroying its owner): its frame is freed once it has suspended.
    std::erase_if(tasks_, [](const std::unique_ptr<TaskRecord>& r) {
        if (r->running || !(r->done || r->cancelled)) return false;
        r->handle.destroy();
        return true;
    });
}

size_t TaskScheduler::liveCount() const {
    return std::count_if(tasks_.begin(), tasks_.end(),
                         [](const auto& r) { return !r->done && !r->cancelled; });
}

double TaskScheduler::nextResumeAt() const {
    double at = std::numeric_limits<double>::infinity();
    for (const auto& r : tasks_)
        if (!r->done && !r->cancelled && r->resumeAt < at) at = r->resumeAt;
    return at;
}
