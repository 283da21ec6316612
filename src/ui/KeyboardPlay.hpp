#pragma once

#include <cstddef>

#include "platform/Component.hpp"

class Card;
class GameObject;
class MgrGame;
class Scene;

// The whole game without the mouse. Left and Right move a visible focus along the person's row,
// Space taps the focused card (select or lower), Shift with Left or Right moves it within the row as
// a drag does, P draws, S takes or throws on the pile, Enter plays the selection on the table, 1 to 9
// lay off on that table column (0 the tenth), Up takes the focus onto the table's columns (numbered
// while it is there: Left and Right go along them, Enter or Space lays off on the focused one, Down
// or Escape come back to the row), O sorts, A asks for a hint, T opens the match's score sheet, L
// the moves of the game, Escape goes home, F1 lists the keys.
// With the end-of-game panel up, Enter starts the next game and Escape goes to the menu.
//
// Each key goes through what the press it stands for calls, with the same refusals, messages and
// gating: a key does nothing a click could not do at that moment.
class KeyboardPlay : public Component {
public:
    MgrGame* mgr = nullptr;
    GameObject* marker = nullptr;     // the focus, over the focused card
    GameObject* bar = nullptr;        // and a bar under the row (an interface element)
    GameObject* keysPanel = nullptr;  // the list of the keys

    void onKey(const KeyPress& key) override;
    void update(float deltaTime, float timeSinceStart) override;

    // the focused card of the person's row while the focus shows (after the first key) and is not
    // on the table, else none; never a card the row no longer holds (a reset between two frames
    // takes them all away)
    Card* focused() const;
    // the table column the focus is on, -1 while it is on the row
    int focusedColumn() const { return column_; }
    bool keysShown() const;

private:
    void follow();
    void moveFocus(int by);
    void moveCard(int by);
    // the focus on the table: Up, Left and Right, and back; false when the key is not the table's
    bool tableKey(const KeyPress& k);
    void layOffOn(int col);
    template <class T>
    T* control(const char* name) const;

    Card* focus_ = nullptr;
    size_t index_ = 0;
    bool shown_ = false;
    int column_ = -1;
};

// Builds the focus marker, the keys panel (hidden) and the component.
KeyboardPlay* buildKeyboardPlay(Scene& scene, MgrGame* mgr);
