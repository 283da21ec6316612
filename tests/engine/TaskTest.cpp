/*
 * Checks when coroutine tasks run and what ends them. A test starts a task on an object, lets it
 * write events stamped with frame numbers into a Trace, and advances the virtual clock, so the
 * expected lists are exact. Other tests destroy the object, its parent or the scene, then run past
 * the task's next due time to show that it does not resume. The last test measures a tap on the
 * same clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "platform/headless/HeadlessBackend.hpp"

namespace {

struct Trace {
    std::vector<std::string> events;
    Engine* engine = nullptr;
    void at(const std::string& what) {
        // Adding 0.5 rounds to the nearest frame: a time a hair under 0.6 s would otherwise be cut
        // to 35 instead of 36.
        events.push_back(what + "@" + std::to_string(int(engine->time() * 60 + 0.5)));
    }
};

// name is taken by value because the task outlives the call that starts it, and a reference to the
// caller's temporary would dangle after the first pause. t is a reference, so the Trace must live
// as long as the task can run.
Task stepper(Trace& t, std::string name, double first, double second) {
    t.at(name + "0");
    co_await pause(first);
    t.at(name + "1");
    co_await pause(second);
    t.at(name + "2");
}

}  // namespace

TEST(Task, FirstStepRunsInsideTheStartingCall) {
    EngineFixture f;
    Trace t{.events = {}, .engine = f.engine.get()};
    GameObject* o = f.scene().create("o");
    f.scene().startTask(o, stepper(t, "a", 0.5, 0.5));
    t.at("caller");
    // "a0" comes before "caller" with no frame run, so startTask itself carries the task to its
    // first pause.
    EXPECT_EQ(t.events, (std::vector<std::string>{"a0@0", "caller@0"}));
}

TEST(Task, PausesLastTheirLengthOnTheVirtualClock) {
    EngineFixture f;
    Trace t{.events = {}, .engine = f.engine.get()};
    GameObject* o = f.scene().create("o");
    f.scene().startTask(o, stepper(t, "a", 0.6, 0.05));
    f.advance(1.0);
    // frame numbers at 60 per second: 0.6 s is 36 frames, 0.05 s three more
    EXPECT_EQ(t.events, (std::vector<std::string>{"a0@0", "a1@36", "a2@39"}));
}

TEST(Task, ZeroPauseWaitsForTheNextFrame) {
    EngineFixture f;
    Trace t{.events = {}, .engine = f.engine.get()};
    GameObject* o = f.scene().create("o");
    f.scene().startTask(o, stepper(t, "z", 0, 0));
    f.frames(1);
    // A pause of zero still gives up the rest of the frame: one frame moves the task one step, not
    // through both pauses.
    EXPECT_EQ(t.events, (std::vector<std::string>{"z0@0", "z1@1"}));
    f.frames(1);
    EXPECT_EQ(t.events.back(), "z2@2");
}

TEST(Task, TasksDueInOneFrameRunInTheOrderTheyStarted) {
    EngineFixture f;
    Trace t{.events = {}, .engine = f.engine.get()};
    GameObject* o = f.scene().create("o");
    f.scene().startTask(o, stepper(t, "a", 0.1, 0.2));
    f.scene().startTask(o, stepper(t, "b", 0.1, 0.1));
    f.advance(0.5);
    // Both are due at frame 6, where "a" goes first as the earlier start. After that the due time
    // decides: "b" at 6 + 6 = 12, "a" at 6 + 12 = 18.
    EXPECT_EQ(t.events, (std::vector<std::string>{"a0@0", "b0@0", "a1@6", "b1@6", "b2@12", "a2@18"}));
}

TEST(Task, TaskEndsWithItsObjectAndFreesItsFrame) {
    EngineFixture f;
    Trace t{.events = {}, .engine = f.engine.get()};
    GameObject* keep = f.scene().create("keep");
    GameObject* gone = f.scene().create("gone");
    f.scene().startTask(keep, stepper(t, "k", 0.1, 0.1));
    f.scene().startTask(gone, stepper(t, "g", 0.1, 0.1));
    // Destroyed while its task is paused, so "g1", due at frame 6, must not appear.
    gone->destroy();
    f.advance(0.5);
    EXPECT_EQ(t.events, (std::vector<std::string>{"k0@0", "g0@0", "k1@6", "k2@12"}));
    // Zero covers two endings: "k" ran to its end, "g" went with its object.
    EXPECT_EQ(f.scene().tasks().liveCount(), 0u);
    EXPECT_EQ(f.scene().find("gone"), nullptr);
}

TEST(Task, TaskMayDestroyItsOwnObject) {
    EngineFixture f;
    int after = 0;
    GameObject* o = f.scene().create("self");
    // Object and counter are parameters, not captures: a coroutine keeps its parameters in its own
    // frame, while captures stay in the lambda object.
    auto selfDestruct = [](GameObject* me, int& after) -> Task {
        co_await pause(0.1);
        // Called from inside the task it ends, whose frame must stay valid until control reaches
        // the next co_await.
        me->destroy();
        co_await pause(0.1);
        ++after;  // never reached: the object is gone
    };
    f.scene().startTask(o, selfDestruct(o, after));
    f.advance(0.5);
    EXPECT_EQ(after, 0);
}

TEST(Task, ChildObjectsTakeTheirTasksWithThem) {
    EngineFixture f;
    Trace t{.events = {}, .engine = f.engine.get()};
    GameObject* parent = f.scene().create("parent");
    GameObject* child = f.scene().create("child", parent);
    f.scene().startTask(child, stepper(t, "c", 0.1, 0.1));
    // The task belongs to the child, yet destroying the parent alone has to stop it. The 18 frames
    // that follow pass both due times, 6 and 12.
    parent->destroy();
    f.advance(0.3);
    EXPECT_EQ(t.events, (std::vector<std::string>{"c0@0"}));
}

TEST(Task, SwitchingScenesEndsEveryTask) {
    EngineFixture f;
    Trace t{.events = {}, .engine = f.engine.get()};
    f.scene().startTask(f.scene().create("o"), stepper(t, "s", 0.1, 0.1));
    // Leaves the task's scene while it waits for frame 6; the 0.3 s run afterwards would show "s1"
    // if it had survived.
    f.engine->loadScene("Other");
    f.advance(0.3);
    EXPECT_EQ(f.engine->sceneName(), "Other");
    EXPECT_EQ(t.events, (std::vector<std::string>{"s0@0"}));
}

TEST(Task, UpdatesRunBeforeTasksInAFrame) {
    EngineFixture f;
    std::vector<std::string> order;
    struct Upd : Component {
        std::vector<std::string>* order;
        explicit Upd(std::vector<std::string>* o) : order(o) {}
        void update(float, float) override { order->push_back("update"); }
    };
    GameObject* o = f.scene().create("o");
    auto task = [](std::vector<std::string>& order) -> Task {
        // Without this pause "task" would be written inside startTask, before any update. Waiting
        // puts it in the same frame as the first update, where the order can be compared.
        co_await pause(0);
        order.push_back("task");
    };
    o->addComponent<Upd>(&order);
    f.scene().startTask(o, task(order));
    f.frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"update", "task"}));
}

TEST(Headless, TapHoldsForTheGivenTimeOnTheVirtualClock) {
    EngineFixture f;
    struct Timer : Component {
        // -1 marks an event that has not come; if neither came, the difference would be 0 and the
        // 0.4 check would fail.
        double pressed = -1, released = -1;
        void onPress() override { pressed = engine().time(); }
        void onRelease() override { released = engine().time(); }
    };
    GameObject* o = f.scene().create("o");
    o->sprite = f.assets.load("card");
    o->pressable = true;
    auto* t = o->addComponent<Timer>();
    HeadlessBackend h(*f.engine);
    h.tap(*o, 0.4);
    EXPECT_NEAR(t->released - t->pressed, 0.4, 1e-6);
    h.runFor(1.0);
    // The tap takes one frame beyond its hold: 0.4 + 1/60 for the tap, then 1.0 for runFor, about
    // 1.4167 s.
    EXPECT_NEAR(f.engine->time(), 1.0 + 0.4 + 1.0 / 60, 1e-6);
}
