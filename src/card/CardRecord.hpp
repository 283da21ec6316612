#pragma once

// What the rules know of one physical card: its identity (value, suit, pack) and the records the meld
// check writes on jokers and aces. The scene's card object extends this; the rules engine sees only
// this part, so it builds and tests without a scene.
//
// Values: 1 ace .. 13 king, 14 joker. Suits: 0 fiori, 1 picche, 2 cuori, 3 quadri; 5 and 6 tell the two
// jokers of a pack apart. Back: 0 first pack, 1 second pack.
struct CardRecord {
    static constexpr int VAL_JOLLY = 14;

    int valore = -1;
    int seme = -1;
    int dorso = -1;
    int valoreOrd = -1;        // value a joker stands for, or 1 / 14 for an ace counted low / high
    int mySemeOrder = -1;      // suit a joker stands for (5: a set's joker, suit not chosen yet)
    int valoreOrdFreez = -1;   // copies taken when the card is laid on the table
    int mySemeOrderFreez = -1;
    bool isJollyTris = false;  // the joker stands in a set

    CardRecord() = default;
    CardRecord(int v, int s, int d) : valore(v), seme(s), dorso(d) {}
    // the same card with the same records (identity alone: sameCard)
    bool operator==(const CardRecord&) const = default;

    // identity
    int getMyValore() const { return valore; }
    int getMySeme() const { return seme; }
    int getMyDorso() const { return dorso; }
    bool sameCard(const CardRecord& o) const { return valore == o.valore && seme == o.seme && dorso == o.dorso; }

    // represented and frozen records
    void setValoreOrd(int val, int s) { valoreOrd = val; mySemeOrder = s; }
    int getValoreOrd() const { return valoreOrd; }
    int getValoreOrdFreez() const { return valoreOrdFreez; }
    int getMyValoreOrd() const { return valoreOrd == -1 ? valore : valoreOrd; }
    int getMyValoreOrdFreez() const { return valoreOrdFreez == -1 ? valore : valoreOrdFreez; }
    bool isJollyUse() const { return valoreOrdFreez != -1; }
    int getMySemeOrder() const { return mySemeOrder; }
    void setIsJollyTris(bool val) { isJollyTris = val; }

    // Freezing keeps what a joker or ace stood for when its meld was laid; later checks rewrite only
    // the live records.
    void setValoreOrdFreez() {
        if (valore != VAL_JOLLY && valore != 1) return;
        valoreOrdFreez = valoreOrd;
        mySemeOrderFreez = mySemeOrder;
        if (mySemeOrder == -1) isJollyTris = false;
    }

    // A joker taken back into a hand forgets what it stood for.
    void resetRecords() {
        valoreOrd = mySemeOrder = valoreOrdFreez = mySemeOrderFreez = -1;
        isJollyTris = false;
    }
};
