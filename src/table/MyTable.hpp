#pragma once

#include <map>
#include <vector>

#include "platform/Component.hpp"

class Card;

// The table: parent of the players' objects and the stock, and keeper of the melds laid in a game,
// one numbered column each (0, 1, 2, ... without gaps). The columns point at cards the scene owns.
class MyTable : public Component {
public:
    using Columns = std::map<int, std::vector<Card*>>;

    Columns colAppo;

    Columns& getAllCol() { return colAppo; }
    const Columns& getAllCol() const { return colAppo; }
    // the column must exist
    std::vector<Card*>& getColApp(int idxCol) { return colAppo.at(idxCol); }
    // destroys the melds' cards and empties the table
    void reset();
};
