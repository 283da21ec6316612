#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Task.hpp"

class GameObject;
class MgrGame;
class Scene;

// The game scene's short messages and their sounds, and the end-of-game panel. A message is one
// line of Italian text in a box for 2.5 seconds with the warning sound; a new message neither waits
// for nor stops an earlier one, they share the one box. The panel shows the mode's statistics when a
// game ends and its control starts the next game.
class MgrMessage : public Component {
public:
    // set by the scene
    GameObject* txtMessageBox = nullptr;
    GameObject* txtMessage = nullptr;
    GameObject* me = nullptr;  // carries the sound player
    MgrGame* mgrGame = nullptr;
    std::string soundWorn = "warning";
    std::string soundApplause = "win";
    std::string soundLost = "lose";

    GameObject* panelStatistiche = nullptr;
    GameObject* txtNumeroGiocatori = nullptr;
    GameObject* txtPartiteVinte = nullptr;
    GameObject* txtPartitePerse = nullptr;
    GameObject* txtPartiteInterrotte = nullptr;
    GameObject* txtPartiteTotali = nullptr;
    GameObject* txtNumeroPartita = nullptr;  // the deal's number
    GameObject* txtPuntiMano = nullptr;      // a single game's points left in each hand but the winner's
    // a match's rows instead of the four counts: per seat its name, the hand's points and the total
    GameObject* matchHeader = nullptr;
    std::array<std::array<GameObject*, 3>, 4> matchRows{};
    GameObject* btnNuovaPartita = nullptr;
    GameObject* btnRigioca = nullptr;

    // messages
    void displayMessage(int tipoMsg, const std::string& msg, bool isAutomatic, float width, float height);
    void displayMessageForAll(const std::string& msg, float width, float height);
    Task displayMessageCore(int tipoMsg, std::string msg);

    // the end-of-game panel: plWinner -1 when the stock ran out; in a match, the hand's points and
    // the totals, or at the match's end its winner
    void displayStatistics(int plWinner, int numMani, int partCons, int tipoSt);
    // what a match's panel says, row by row (title, then one line a seat in play)
    std::vector<std::string> matchPanelLines() const;
    // "Punti in mano: Marco 37 · Tu 12": every seat in play but the winner, with the points its hand
    // still holds; empty without a game
    std::string handPointsLine(int winner) const;
    void closeStatistics();
    // the panel's other controls: the same deal again, back to the menu
    void replayDeal();
    void goHome();

    // the box's width for a message: the Italian width given, in another language its text's own
    static float boxWidth(const std::string& msg, float italianWidth);

    // what the screen shows, for the state dump and the tests
    bool messageShown() const;
    std::string messageText() const;
    bool panelShown() const;
    // title, won, lost, interrupted, total
    std::array<std::string, 5> panelTexts() const;
    // the single game's line of points left on the panel, "" in a match or while not shown
    std::string pointsText() const;

private:
    void playSoundWorning();
    void playSoundApplause();
    void playSoundLost();
    void playSound(const std::string& clip);
    void startMessage(int tipoMsg, const std::string& msg, float width, float height);
};

// Builds the message box, the panel and its controls in the scene (hidden) and the component that
// drives them.
MgrMessage* buildMessages(Scene& scene, MgrGame* mgr);
