#include "table/MyTable.hpp"

#include "card/Card.hpp"

void MyTable::reset() {
    for (auto& [idx, col] : colAppo) {
        for (Card* c : col) c->removeMe();
        col.clear();
    }
    colAppo.clear();
}
