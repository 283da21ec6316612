/*
 * A press starts a timed task that sets excDrag if onDrag is still true when the wait ends, and a
 * release clears both.
 */
#include "card/MgrClick.hpp"

#include <string>

#include "game/Durations.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"

void MgrClick::onPress() {
    onDrag = true;
    gameObject()->scene().startTask(gameObject(), startDrag());
}

Task MgrClick::startDrag() {
    co_await pause(durations::HOLD_TO_DRAG);
    if (onDrag) excDrag = true;
}

void MgrClick::onRelease() {
    onDrag = false;
    excDrag = false;
}

void MgrClick::onClick() { engine().log().write(std::string(55, 'X')); }
