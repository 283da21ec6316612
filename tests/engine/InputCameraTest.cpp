/*
 * Checks the camera's conversions, pointer input, draw order, sprite loading and world transforms.
 * The input tests place pressable objects, send presses and releases, run a frame and compare a
 * list of events, which shows both who was told and in what order. The other tests run no frames:
 * they call the engine's functions directly and compare the results with values worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "platform/DrawList.hpp"

namespace {

// Writes callbacks as "name:event" to a list the test owns. Objects in a test share that list, so
// it also shows the order of events between them.
struct Recorder : Component {
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    void onPress() override { log->push_back(gameObject()->name + ":press"); }
    void onRelease() override { log->push_back(gameObject()->name + ":release"); }
    void onLeave() override { log->push_back(gameObject()->name + ":leave"); }
    void onClick() override { log->push_back(gameObject()->name + ":click"); }
};

// The card reaches 0.5 units either side of pos and 0.75 above and below it; the press points in
// the tests are chosen from these edges.
GameObject* card(EngineFixture& f, const std::string& name, Vec3 pos, int order, std::vector<std::string>* log) {
    GameObject* o = f.scene().create(name);
    o->sprite = f.assets.load("card");
    o->localPosition = pos;
    o->sortingOrder = order;
    o->pressable = true;
    o->addComponent<Recorder>(log);
    return o;
}

}  // namespace

TEST(Camera, ConvertsBetweenScreenViewportAndWorld) {
    EngineFixture f(1280, 720);
    Camera& c = f.engine->camera();
    // Half the view's height, so the view runs 6 units up and down and 6 * 16 / 9 = 10.67 to each
    // side.
    c.orthographicSize = 6;
    struct Case {
        Vec3 viewport;
        Vec2 world;
    } cases[] = {
        {{0.5f, 0.5f, 10}, {0, 0}},
        {{0, 0, 10}, {-6 * 16.0f / 9, -6}},
        {{1, 1, 10}, {6 * 16.0f / 9, 6}},
        {{0.5f, 0, 10}, {0, -6}},
    };
    for (const Case& k : cases) {
        Vec3 w = c.viewportToWorld(k.viewport);
        EXPECT_NEAR(w.x, k.world.x, 1e-4);
        EXPECT_NEAR(w.y, k.world.y, 1e-4);
        EXPECT_NEAR(w.z, 0, 1e-6);  // distance 10 in front of the camera at z -10
        Vec3 s = c.screenToWorld({k.viewport.x * 1280, k.viewport.y * 720, 0});
        EXPECT_NEAR(s.x, k.world.x, 1e-4);
        // The way back: world x 10.67 at 60 pixels per unit is 640 pixels right of the centre at
        // 640, so 1280.
        Vec2 back = c.worldToScreen(k.world);
        EXPECT_NEAR(back.x, k.viewport.x * 1280, 1e-2);
        EXPECT_NEAR(back.y, k.viewport.y * 720, 1e-2);
    }
    // 720 pixels over a view 2 * 6 = 12 units tall.
    EXPECT_NEAR(c.pixelsPerUnit(), 60, 1e-4);
}

TEST(Input, TopmostSortingOrderWinsAndReleaseGoesToThePressedObject) {
    EngineFixture f;
    std::vector<std::string> log;
    card(f, "low", {0, 0, 0}, 20, &log);
    card(f, "high", {0.5f, 0, 0}, 21, &log);  // overlaps the right half of "low"
    // x 0.3 lies on both cards, "low" spanning -0.5 to 0.5 and "high" 0 to 1, so order 21 against
    // 20 decides.
    f.engine->pressAt({0.3f, 0});
    f.engine->releaseAt({-0.4f, 0});  // released over "low" only
    f.frames(1);
    // The release point is off "high", so it hears leave before release and gets no click. "low"
    // hears nothing, as the press was not its own.
    EXPECT_EQ(log, (std::vector<std::string>{"high:press", "high:leave", "high:release"}));

    log.clear();
    f.engine->pressAt({-0.4f, 0});
    f.engine->releaseAt({-0.4f, 0});
    f.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"low:press", "low:release", "low:click"}));
}

TEST(Input, EqualOrdersFavourTheLaterObjectAndHiddenOnesAreSkipped) {
    EngineFixture f;
    std::vector<std::string> log;
    card(f, "first", {0, 0, 0}, 5, &log);
    GameObject* second = card(f, "second", {0, 0, 0}, 5, &log);
    f.engine->pressAt({0, 0});
    f.frames(1);
    // Hiding the pressed card ends its press: leave and release still arrive, but no click,
    // although the release is at the same point. The next press then reaches "first".
    second->setActive(false);
    f.engine->releaseAt({0, 0});
    f.engine->pressAt({0, 0});
    f.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"second:press", "second:leave", "second:release", "first:press"}));
}

TEST(Input, RotatedPressAreaFollowsTheCard) {
    EngineFixture f;
    std::vector<std::string> log;
    GameObject* c = card(f, "turned", {0, 0, 0}, 1, &log);  // 1 wide, 1.5 tall
    c->localRotation = 90;                                  // now 1.5 wide, 1 tall
    // 0.7 is beyond the unturned half width of 0.5 but within the turned one of 0.75.
    f.engine->pressAt({0.7f, 0});
    f.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"turned:press"}));
    f.engine->releaseAt({0.7f, 0});
    // An unturned card, 0.75 tall from its centre, would be hit here. Instead the pointer moves
    // off it, so leave comes last and no press follows.
    f.engine->pressAt({0, 0.7f});
    f.frames(1);
    EXPECT_EQ(log.back(), "turned:leave");  // (0, 0.7) lies outside the turned card
}

TEST(Input, InterfaceElementsLieAboveTheWorld) {
    EngineFixture f;
    std::vector<std::string> log;
    card(f, "world", {0, 0, 0}, 900, &log);
    GameObject* button = f.scene().create("button");
    button->ui = UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}};
    button->pressable = true;
    button->addComponent<Recorder>(&log);
    // Takes the object itself, not a point. The single entry shows that the card heard nothing,
    // despite its order of 900.
    f.engine->press(*button);
    f.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"button:press"}));
}

TEST(DrawList, SortsByOrderThenCreationAndPutsTheInterfaceLast) {
    EngineFixture f;
    auto make = [&](const std::string& n, int order) {
        GameObject* o = f.scene().create(n);
        o->sprite = f.assets.load(n);
        o->sortingOrder = order;
        return o;
    };
    make("b", 10);
    make("a", -47);
    make("c", 10);
    GameObject* ui = f.scene().create("ui");
    ui->ui = UiRect{};
    ui->text = UiText{"ciao"};
    // Lower than "a" at -47, yet the text is still expected last: order does not move the
    // interface below the world.
    ui->sortingOrder = -1000;
    // Order 800 would put it after "c", so its absence from the list comes from being inactive.
    make("d", 800)->setActive(false);
    auto items = buildDrawList(f.scene(), f.engine->camera(), f.engine->canvas());
    std::vector<std::string> names;
    for (auto& d : items) names.push_back(d.sprite ? d.sprite->path : d.text);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "ciao"}));
}

TEST(Assets, MissingSheetGivesAClearFallbackAndSheetsAreShared) {
    EngineFixture f;
    Sprite missing = f.assets.load("missing");
    EXPECT_TRUE(missing->fallback);
    EXPECT_TRUE(f.assets.load("card", 5)->fallback);  // index past the sheet
    // Equal pointers show that loading the same path again returns the same sprite, not a second
    // copy.
    EXPECT_EQ(f.assets.load("card").get(), f.assets.load("card").get());
    EXPECT_NEAR(f.assets.load("card")->worldHeight, 1.5f, 1e-3);
}

TEST(Scene, WorldTransformComposesParentRotationAndScale) {
    EngineFixture f;
    GameObject* table = f.scene().create("table");
    table->localPosition = {1, 2, 0};
    table->localRotation = 90;
    table->localScale = {2, 2, 1};
    GameObject* c = f.scene().create("card", table);
    c->localPosition = {1, 0, -1};
    // Scale, then rotation, then position: (1, 0) doubles to (2, 0), turns by 90 degrees to (0,
    // 2), and added to (1, 2) gives (1, 4).
    Vec3 w = c->worldPosition();
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.y, 4, 1e-5);
    EXPECT_NEAR(w.z, -1, 1e-5);
    // The same steps undone: (3, 2) less (1, 2) is (2, 0), turned back it is (0, -2), and halved
    // it is (0, -1).
    c->setWorldPosition({3, 2, -1});
    EXPECT_NEAR(c->localPosition.x, 0, 1e-5);
    EXPECT_NEAR(c->localPosition.y, -1, 1e-5);
    EXPECT_EQ(f.scene().find("card"), c);
}
