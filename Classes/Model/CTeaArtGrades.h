#pragma once
// The four tea-art grades (bronze, silver, gold, platinum), their pass mark,
// which of them a player may sit, and what passing them opens in the shop.
#include <array>
#include <string>

#include "Data/CItemProperty.h"
#include "Data/Records.h"

enum TeaArtTestStyle { TEA_ART_TONG = 0, TEA_ART_YIN = 1, TEA_ART_JIN = 2, TEA_ART_BAIJIN = 3 };

class CTeaArtGrades {
public:
    static constexpr int kGradeCount = 4;
    // A score of this or more passes a grade, everywhere: quiz, grades screen, shop.
    static constexpr int kPassScore = 60;

    enum class State { Closed, Open, Passed };
    struct Grade {
        State state = State::Closed;
        int best = 0;
        bool known = false;  // the grade table has a row for it
    };

    // "Tong", "Yin", "Jin", "BaiJin"; a value above 3 counts as platinum.
    static const char* title(int grade);
    static int bestScore(const usermessage& user, int grade);
    static void setBestScore(usermessage& user, int grade, int score);
    static bool passed(int score) { return score >= kPassScore; }

    // Open when the player's level reaches the grade's and, after bronze, the
    // grade before it was passed. A grade missing from the table stays closed.
    static std::array<Grade, kGradeCount> grades(const usermessage& user, const ItemTextMap& table);
    static std::array<Grade, kGradeCount> current();

    // The seed level the best passed grade allows in the shop, or `fallback`
    // when none is passed (or its row is missing).
    static int shopLevel(const usermessage& user, const ItemTextMap& table, int fallback);
};
