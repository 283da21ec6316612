#pragma once

class GameObject;
class Scene;

// "Come si gioca": the rules on one page of the menu, each with drawn cards for an example: a set, a run,
// a joker, the opening and laying off, and how a turn goes. Opened by the menu's "i" control,
// closed by "Chiudi" or Escape.
GameObject* buildRulesPage(Scene& scene);
