#pragma once

class GameObject;
class Scene;

#include <functional>

// "Come si gioca": the rules on one page of the menu, each with drawn cards for an example: a set, a run,
// a joker, the opening and laying off, and how a turn goes. Opened by the menu's "Regole", closed by
// "Chiudi" or Escape; its "Regole della casa" closes it and calls houseRules (the house rules' panel).
GameObject* buildRulesPage(Scene& scene, std::function<void()> houseRules);
