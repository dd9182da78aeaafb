#pragma once
// One item of a shop as the buy dialog offers it: its price and currency, the
// gates in front of it (tea-art level, player level, money), the quantity rule,
// and the purchase itself, worked out here once. A purchase is one
// engine::FileTransaction: the price is charged before the goods are given,
// and a refusal anywhere writes nothing.
#include <string>

#include "Data/CItemProperty.h"
#include "Model/CPlayer.h"

class COffer {
public:
    enum class Shop { Plantation = 0, Processing = 1 };
    enum class Kind { None, GoldSeed, DiamondSeed, Tool, ProcessingTool };
    enum class Currency { Gold, Diamonds };
    // What keeps the dialog from buying, as its warning picture says.
    enum class Gate { None, TeaArt, Level, Money };
    enum class Refusal { None, Unknown, Gate, Quantity, Range, Player, Bag, Store };

    static constexpr int kMinQuantity = 1;
    static constexpr int kMaxQuantity = 100;
    static constexpr int kTrueSeedMinLevel = 13;
    // The diamond seed that sells back for 200 times its price.
    static constexpr int kExpensiveSeedKey = 120;
    // Tool types: growth fertilizer (one per unit), experience item (used at once); others come in tens.
    static constexpr int kFertilizerType = 1;
    static constexpr int kExperienceType = 2;

    struct Purchase {
        bool ok = false;
        Refusal refusal = Refusal::None;
        CPlayer::Change player;  // the charge (on a player refusal, why)
        std::string itemName;
        long long total = 0;
        int quantity = 0;
    };

    // The offer of `key` in a shop's tab from the row the shop shows (null:
    // not in the shop); `teaArtLevel` is the highest seed level the grades allow.
    static COffer make(Shop shop, int tab, int key, const CItemProperty* row, int teaArtLevel);

    Kind kind() const { return m_kind; }
    bool known() const { return m_kind != Kind::None; }
    int key() const { return m_key; }
    int unitPrice() const { return m_unitPrice; }
    Currency currency() const { return m_currency; }
    int itemLevel() const { return m_itemLevel; }
    const CItemProperty* row() const { return m_row.get(); }

    // The player's money in the offer's currency.
    int money(const CPlayer::State& player) const;
    long long total(int quantity) const { return static_cast<long long>(m_unitPrice) * quantity; }
    // The first gate that shuts the offer when the dialog opens (one item).
    Gate openingGate(const CPlayer::State& player) const;
    bool affordable(int quantity, const CPlayer::State& player) const { return money(player) >= total(quantity); }
    // The quantity buttons step 1..100 and wrap round at both ends.
    static int step(int quantity, bool plus);

    // Charges `quantity` items and puts them in the bag (an experience item is used at once).
    Purchase buy(int quantity) const;

private:
    Kind m_kind = Kind::None;
    int m_key = 0;
    int m_unitPrice = 0;
    Currency m_currency = Currency::Gold;
    int m_itemLevel = 0;
    int m_teaArtLevel = 0;
    ItemRef m_row;
};
