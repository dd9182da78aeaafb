/*
 * Works out which tea-art grades a player may sit and what the best passed one opens in the shop.
 * The scores sit in four separate fields of usermessage, so bestScore() and setBestScore() map a
 * grade index to its field. kTitles ties the same index to a row of the grade table.
 */
#include "Model/CTeaArtGrades.h"

#include "Data/CDataRW.h"

namespace {
constexpr const char* kTitles[CTeaArtGrades::kGradeCount] = {"Tong", "Yin", "Jin", "BaiJin"};
constexpr int kUserId = 1;

// Keeps an index inside kTitles: -1 becomes 0 and 7 becomes 3.
int clampGrade(int grade) { return grade < 0 ? 0 : grade > 3 ? 3 : grade; }
}  // namespace

const char* CTeaArtGrades::title(int grade) { return kTitles[clampGrade(grade)]; }

int CTeaArtGrades::bestScore(const usermessage& user, int grade) {
    switch (clampGrade(grade)) {
        case 0:
            return user.TongScore;
        case 1:
            return user.YinScore;
        case 2:
            return user.JinScore;
        default:
            return user.BaiJinScore;
    }
}

void CTeaArtGrades::setBestScore(usermessage& user, int grade, int score) {
    switch (clampGrade(grade)) {
        case 0:
            user.TongScore = score;
            break;
        case 1:
            user.YinScore = score;
            break;
        case 2:
            user.JinScore = score;
            break;
        default:
            user.BaiJinScore = score;
            break;
    }
}

std::array<CTeaArtGrades::Grade, CTeaArtGrades::kGradeCount> CTeaArtGrades::grades(const usermessage& user,
                                                                                   const ItemTextMap& table) {
    std::array<Grade, kGradeCount> out{};
    for (int g = 0; g < kGradeCount; ++g) {
        Grade& grade = out[static_cast<size_t>(g)];
        grade.best = bestScore(user, g);
        const auto row = table.find(kTitles[g]);
        grade.known = row != table.end() && row->second;
        if (!grade.known) continue;
        const bool levelOk = user.userlevel >= row->second->getTeaexamintro().level;
        // Looks at the grade directly before: with scores 70, 50 and 80, grade 2 is Closed
        // although its own 80 would pass, because 50 is under 60.
        const bool previousOk = g == 0 || passed(bestScore(user, g - 1));
        if (!levelOk || !previousOk)
            grade.state = State::Closed;
        else
            grade.state = passed(grade.best) ? State::Passed : State::Open;
    }
    return out;
}

std::array<CTeaArtGrades::Grade, CTeaArtGrades::kGradeCount> CTeaArtGrades::current() {
    ItemTextMap table;
    CDataRW::readTeaexamintroDataToMap(table);
    return grades(CDataRW::readUserMessage(kUserId), table);
}

int CTeaArtGrades::shopLevel(const usermessage& user, const ItemTextMap& table, int fallback) {
    for (int g = kGradeCount - 1; g >= 0; --g) {
        // Goes from the highest grade down and answers at the first pass. If that grade's row is
        // missing the result is fallback, not a lower grade's shopTools.
        if (!passed(bestScore(user, g))) continue;
        const auto row = table.find(kTitles[g]);
        return row != table.end() && row->second ? row->second->getTeaexamintro().shopTools : fallback;
    }
    return fallback;
}
