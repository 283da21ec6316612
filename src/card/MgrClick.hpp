#pragma once

#include "platform/Component.hpp"
#include "platform/Task.hpp"

// A long-press detector for an interface element: excDrag turns on once a press has been held for
// the same time that starts a card's drag. Nothing in the game reads it yet.
class MgrClick : public Component {
public:
    bool onDrag = false;   // a press is held
    bool excDrag = false;  // and has been held long enough

    void onPress() override;
    void onRelease() override;
    void onLeave() override { onDrag = false; }
    void onClick() override;

private:
    Task startDrag();
};
