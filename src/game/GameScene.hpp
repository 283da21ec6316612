#pragma once

class Scene;

// The game scene "Game": the table, the camera framing, the stock count and the object templates,
// then the game manager, which deals the first game at once. Reads numPlayer, cardSize,
// selectedCardsColor and selectedTableColor from the preference store.
void buildGameScene(Scene& scene);
// The same scene with no deal at its start (a record's viewer puts its positions on the table), and
// no game counted in the statistics.
void buildGameSceneWithoutDeal(Scene& scene);
