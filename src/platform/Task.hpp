#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

class GameObject;
class TaskScheduler;
struct TaskRecord;

// A timed task: a coroutine that pauses for given seconds between its steps (co_await pause(s)).
// Started with Scene::startTask, its first step runs at once inside that call and control returns to
// the caller at its first pause. A task belongs to an object and ends when the object is destroyed.
class Task {
public:
    struct promise_type {
        TaskRecord* record = nullptr;
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Task(Handle h) : handle_(h) {}
    Handle handle_;
};

struct Pause {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
// A pause of 0 seconds resumes at the next frame: a task never runs twice in one frame.
inline Pause pause(double seconds) { return Pause{seconds}; }

struct TaskRecord {
    Task::Handle handle;
    GameObject* owner = nullptr;
    TaskScheduler* scheduler = nullptr;
    uint64_t seq = 0;
    double resumeAt = 0;
    uint64_t suspendedInFrame = 0;
    bool done = false;
    bool cancelled = false;
    bool running = false;
};

// Runs the tasks of one scene on the engine's clock.
class TaskScheduler {
public:
    TaskScheduler() = default;
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    void start(GameObject* owner, Task task);
    // resumes, in the order they were started, the tasks whose pause has elapsed
    void resumeDue(double now, uint64_t frame);
    void cancelOwnedBy(const GameObject* owner);
    void cancelAll();
    // frees the frames of finished and cancelled tasks
    void collect();

    double now() const { return now_; }
    uint64_t frame() const { return frame_; }
    size_t liveCount() const;
    // the earliest time a live task waits for; infinity when none waits
    double nextResumeAt() const;

    void setClock(double now, uint64_t frame) { now_ = now; frame_ = frame; }

private:
    void resume(TaskRecord& r);
    std::vector<std::unique_ptr<TaskRecord>> tasks_;
    uint64_t nextSeq_ = 0;
    double now_ = 0;
    uint64_t frame_ = 0;
};
