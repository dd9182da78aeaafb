// The knowledge book, the quiz and exam questions and the grade rows as the player
// meets them: every chapter opens on readable pages, every question can be answered
// right, and the exams find every question they number.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using rapidjson::Value;

const fs::path kData = fs::path(VERDALUNE_SOURCE_ASSETS) / "data";

// The book's page texts are laid out for this many characters; longer pages overflow.
constexpr size_t kMaxPageChars = 200;

// A RapidJSON document can't be copied, so a table is filled in place by load() and passed on by
// reference. Index rows() only after load() has passed without a fatal failure, since the root may
// otherwise not be an array.
struct Table {
    std::string name;
    rapidjson::Document doc;
    const Value& rows() const { return doc; }
};

// Parses a file that must be a JSON array of objects; failures are reported with the file name.
void load(const fs::path& file, Table& t) {
    // Set before the first assertion, because each message below starts with it.
    t.name = fs::relative(file, kData.parent_path()).string();
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << t.name << ": missing";
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    // This form of Parse copies the strings into the document, so the local text may go when
    // load() returns.
    t.doc.Parse(text.c_str(), text.size());
    ASSERT_FALSE(t.doc.HasParseError()) << t.name << ": not valid JSON at byte " << t.doc.GetErrorOffset();
    // The loop below and the callers ask for Size(), which RapidJSON allows on an array only. The
    // check of each entry does the same for FindMember(), which needs an object.
    ASSERT_TRUE(t.doc.IsArray()) << t.name << ": the entries must form an array";
    for (rapidjson::SizeType i = 0; i < t.doc.Size(); ++i)
        ASSERT_TRUE(t.doc[i].IsObject()) << t.name << ": entry " << i << " is not an object";
}

std::string where(const Table& t, rapidjson::SizeType i, const char* member) {
    return t.name + ": entry " + std::to_string(i) + ": " + member;
}

// An int member written without a decimal point, as the readers require.
bool intMember(const Table& t, rapidjson::SizeType i, const char* member, int& out) {
    const Value& row = t.rows()[i];
    auto it = row.FindMember(member);
    // RapidJSON stores 5.0 as a double and "5" as a string, so both fail here, as does a number
    // too large for an int. On failure out keeps the caller's value, so callers that collect or
    // compare it look at the result first.
    if (it == row.MemberEnd() || !it->value.IsInt()) {
        ADD_FAILURE() << where(t, i, member) << ": expected an int";
        return false;
    }
    out = it->value.GetInt();
    return true;
}

// A text member that the player will see, so it must not be empty.
std::string textMember(const Table& t, rapidjson::SizeType i, const char* member) {
    const Value& row = t.rows()[i];
    auto it = row.FindMember(member);
    if (it == row.MemberEnd() || !it->value.IsString()) {
        // The failure is not fatal: the caller gets an empty string and goes on, so one run
        // reports the other faults of the file too.
        ADD_FAILURE() << where(t, i, member) << ": expected a text";
        return {};
    }
    std::string s(it->value.GetString(), it->value.GetStringLength());
    EXPECT_FALSE(s.empty()) << where(t, i, member) << ": empty";
    return s;
}

// Counts characters of UTF-8 text by leaving out the continuation bytes, which have the form
// 10xxxxxx. For "茶a" the bytes are E8 8C B6 61: E8 and 61 count, 8C and B6 don't, which gives 2
// for a size() of 4.
size_t codePoints(const std::string& s) {
    size_t n = 0;
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// Keys 1..n, each once, in any file order.
void expectConsecutive(const Table& t, const std::vector<int>& keys, const char* what) {
    // The upper end is the number of keys read, duplicates included. Keys 1, 2, 2 are reported
    // twice over: 2 appears twice, and 3 is missing from 1..3. An empty list passes, so the
    // callers check the number of rows or keys themselves.
    std::set<int> seen;
    for (int k : keys) EXPECT_TRUE(seen.insert(k).second) << t.name << ": " << what << " " << k << " appears twice";
    for (int k = 1; k <= static_cast<int>(keys.size()); ++k)
        EXPECT_TRUE(seen.count(k)) << t.name << ": " << what << " " << k << " is missing (keys must run 1.."
                                   << keys.size() << ")";
}

// The four choices of a question: all present, none empty, no two alike.
void expectChoices(const Table& t, rapidjson::SizeType i) {
    // Compares the whole text, so choices that differ only in a space count as different.
    std::set<std::string> choices;
    for (const char* c : {"A", "B", "C", "D"}) {
        std::string text = textMember(t, i, c);
        EXPECT_TRUE(choices.insert(text).second) << where(t, i, c) << ": same text as another choice";
    }
}

// A fatal failure in here ends this function and not the calling test, so the loop over the
// chapters still checks the ones that follow.
void checkPages(const fs::path& file, const std::string& chapter) {
    Table pages;
    ASSERT_NO_FATAL_FAILURE(load(file, pages)) << "chapter " << chapter;
    ASSERT_GT(pages.rows().Size(), 0u) << pages.name << ": holds no page";
    std::vector<int> keys;
    for (rapidjson::SizeType i = 0; i < pages.rows().Size(); ++i) {
        int key = 0;
        // A row with an unreadable key is left out of the list but still has its text checked. The
        // shorter list then lowers the range that expectConsecutive() asks for.
        if (intMember(pages, i, "pageKey", key)) keys.push_back(key);
        std::string text = textMember(pages, i, "content");
        // The limit counts characters, not bytes: a page of 200 Chinese characters takes about 600
        // bytes and still fits.
        EXPECT_LE(codePoints(text), kMaxPageChars) << where(pages, i, "content") << ": too long for a page";
    }
    expectConsecutive(pages, keys, "page");
}

TEST(KnowledgeBook, EveryChapterOfEveryTabOpensOnConsecutivePages) {
    Table summary;
    ASSERT_NO_FATAL_FAILURE(load(kData / "teaKnowledgeSummary.json", summary));
    std::vector<int> keys;
    // Holds the first title seen for each tab number; later rows of the same tab are compared with
    // it.
    std::map<int, std::string> tabTitles;
    std::set<std::string> codes;
    for (rapidjson::SizeType i = 0; i < summary.rows().Size(); ++i) {
        int key = 0, tab = 0;
        if (intMember(summary, i, "key", key)) keys.push_back(key);
        std::string name = textMember(summary, i, "name");
        EXPECT_LE(codePoints(name), 7u) << where(summary, i, "name") << ": too long for a chapter cell";
        std::string tabTitle = textMember(summary, i, "typeName");
        if (intMember(summary, i, "typeKey", tab)) {
            EXPECT_TRUE(tab >= 1 && tab <= 8) << where(summary, i, "typeKey") << ": no such tab " << tab;
            // emplace() leaves an existing entry alone and returns it with fresh false. If one row
            // titles tab 2 "a" and a later one "b", the first stays stored and the later row is
            // the one reported.
            auto [it, fresh] = tabTitles.emplace(tab, tabTitle);
            EXPECT_TRUE(fresh || it->second == tabTitle)
                << where(summary, i, "typeName") << ": tab " << tab << " is already titled " << it->second;
        }
        std::string code = textMember(summary, i, "code");
        // The code becomes a file name: plain letters, digits and underscores keep it in its folder.
        bool plain = !code.empty();
        for (char c : code) plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
        EXPECT_TRUE(plain) << where(summary, i, "code") << ": \"" << code << "\" is not a plain file name";
        // XU.json lies in the same folder as the chapters, so its name would pass the other checks
        // of a code.
        EXPECT_NE(code, "XU") << where(summary, i, "code") << ": the preface is not a chapter";
        EXPECT_TRUE(codes.insert(code).second) << where(summary, i, "code") << ": two chapters share " << code;
        // Only a code that passed the character check becomes a path. Another one has already been
        // reported and can't lead outside the folder.
        if (plain) checkPages(kData / "teaKnowledgeContent" / (code + ".json"), code);
    }
    EXPECT_GE(keys.size(), 24u) << "the book wants at least 24 chapters";
    expectConsecutive(summary, keys, "chapter");
    // A tab number outside 1..8 has failed above, so eight entries here mean that no tab is left
    // without a chapter.
    EXPECT_EQ(tabTitles.size(), 8u) << "each of the eight tabs lists chapters";
}

// The chapter test refuses the code XU, so the preface gets its page checks from here.
TEST(KnowledgeBook, PrefaceHasItsFirstPage) { checkPages(kData / "teaKnowledgeContent" / "XU.json", "XU"); }

TEST(PracticeQuiz, EachGradeHasTenAnswerableQuestions) {
    Table quiz;
    ASSERT_NO_FATAL_FAILURE(load(kData / "exams.json", quiz));
    std::vector<int> nums;
    for (rapidjson::SizeType i = 0; i < quiz.rows().Size(); ++i) {
        int num = 0;
        if (intMember(quiz, i, "num", num)) nums.push_back(num);
        // Called for its checks alone; the text itself isn't needed.
        textMember(quiz, i, "content");
        expectChoices(quiz, i);
        // The quiz reads any text other than A, B or C as D, so a typo would mark the wrong box right.
        std::string answer = textMember(quiz, i, "answer");
        EXPECT_TRUE(answer == "A" || answer == "B" || answer == "C" || answer == "D")
            << where(quiz, i, "answer") << ": \"" << answer << "\" names no choice";
    }
    // Counts the numbers that could be read. With the check that follows, the questions must be
    // numbered exactly 1 to 40, in any order.
    EXPECT_EQ(nums.size(), 40u) << "four grades of ten questions";
    expectConsecutive(quiz, nums, "question");
}

TEST(FormalExam, QuestionsOneToHundredAreNumberedAndAnswerable) {
    Table exam;
    ASSERT_NO_FATAL_FAILURE(load(kData / "trueExamData.json", exam));
    EXPECT_GE(exam.rows().Size(), 120u) << "the daily exam draws from a wider pool than the formal one";
    // A set instead of a list for expectConsecutive(), because keys above 100 may have gaps: they
    // need only be unique.
    std::set<int> keys;
    std::set<std::string> questions;
    for (rapidjson::SizeType i = 0; i < exam.rows().Size(); ++i) {
        int key = 0, answer = 0;
        bool hasKey = intMember(exam, i, "key", key);
        if (hasKey) {
            EXPECT_TRUE(keys.insert(key).second) << where(exam, i, "key") << ": " << key << " appears twice";
        }
        // For key 12 the text must begin with "12." and go on after it; "12." alone fails on its
        // size.
        std::string content = textMember(exam, i, "examContent");
        // The formal exam shows the text as it is; the daily exam swaps the number before the first '.'.
        const std::string prefix = std::to_string(key) + ".";
        if (hasKey) {
            EXPECT_TRUE(content.rfind(prefix, 0) == 0 && content.size() > prefix.size())
                << where(exam, i, "examContent") << ": must start with \"" << prefix << "\" and a question";
        }
        // Drops the number so that the same question under two numbers is found: "7.Why?" and
        // "93.Why?" both leave "Why?". Without a '.' find() returns npos, npos + 1 wraps round to
        // 0, and the whole text is compared.
        std::string question = content.substr(std::min(content.size(), content.find('.') + 1));
        EXPECT_TRUE(questions.insert(question).second) << where(exam, i, "examContent") << ": asked twice";
        expectChoices(exam, i);
        // Here the answer is a number from 1 to 4, while exams.json writes a letter.
        if (intMember(exam, i, "answer", answer)) {
            EXPECT_TRUE(answer >= 1 && answer <= 4) << where(exam, i, "answer") << ": " << answer << " names no choice";
        }
    }
    // Looks for each formal question by its key, so the wider pool may stand in any order around
    // them.
    for (int k = 1; k <= 100; ++k) EXPECT_TRUE(keys.count(k)) << exam.name << ": the formal exam asks question " << k;
}

TEST(FormalExam, SavedProgressStartsWithEveryQuestionUnseen) {
    Table progress;
    ASSERT_NO_FATAL_FAILURE(load(kData / "bagTrueExamData.json", progress));
    std::vector<int> keys;
    for (rapidjson::SizeType i = 0; i < progress.rows().Size(); ++i) {
        int key = 0, state = 0;
        if (intMember(progress, i, "key", key)) keys.push_back(key);
        if (intMember(progress, i, "trueExamState", state)) {
            // State 1 is the unseen one, not 0, so a row left at zero fails.
            EXPECT_EQ(state, 1) << where(progress, i, "trueExamState") << ": a fresh exam has seen nothing";
        }
    }
    // One row for each of the questions 1 to 100 that the formal exam asks.
    EXPECT_EQ(keys.size(), 100u);
    expectConsecutive(progress, keys, "question");
}

TEST(Grades, FourGradesOpenOneAfterAnother) {
    Table grades;
    ASSERT_NO_FATAL_FAILURE(load(kData / "teaexamintro.json", grades));
    // Maps a title to its row, so the grades may stand in any order in the file while the levels
    // are compared in the order of the grades.
    std::map<std::string, rapidjson::SizeType> byTitle;
    for (rapidjson::SizeType i = 0; i < grades.rows().Size(); ++i)
        EXPECT_TRUE(byTitle.emplace(textMember(grades, i, "title"), i).second)
            << where(grades, i, "title") << ": twice";
    // Starting from 0 makes the first grade open at level 1 or above.
    int lastLevel = 0;
    for (const char* title : {"Tong", "Yin", "Jin", "BaiJin"}) {
        auto it = byTitle.find(title);
        // Fatal, because the row index is read through the iterator on the next line.
        ASSERT_NE(it, byTitle.end()) << grades.name << ": grade " << title << " is missing";
        rapidjson::SizeType i = it->second;
        int level = 0, passScore = 0, shopTools = 0;
        if (intMember(grades, i, "level", level)) {
            EXPECT_GT(level, lastLevel) << where(grades, i, "level") << ": grades open at rising levels";
            // Moves on even after a failure, so each grade is measured against the one just before
            // it.
            lastLevel = level;
        }
        if (intMember(grades, i, "passScore", passScore)) {
            EXPECT_EQ(passScore, 60) << where(grades, i, "passScore");
        }
        // Checks that the member is an int; the value is not compared with anything here.
        intMember(grades, i, "shopTools", shopTools);
        for (const char* text : {"testName", "pre_exam_qualification", "passCondition", "access_award",
                                 "exam_qualification", "access_qulification"})
            textMember(grades, i, text);
    }
}

TEST(ExtraTexts, IntroductionRulesCertificateHiveAndActivityTextsExist) {
    Table texts;
    ASSERT_NO_FATAL_FAILURE(load(kData / "ChineseWordData.json", texts));
    std::vector<int> keys;
    for (rapidjson::SizeType i = 0; i < texts.rows().Size(); ++i) {
        int key = 0;
        if (intMember(texts, i, "key", key)) keys.push_back(key);
        textMember(texts, i, "content");
        textMember(texts, i, "remarks");
    }
    // Together with the next check this pins the keys to exactly 1 to 5.
    EXPECT_EQ(keys.size(), 5u);
    expectConsecutive(texts, keys, "text");
}

}  // namespace

// Where the right answers stand must not give them away: each letter about as
// often as the others, no run of blocks of four using every letter once, and a
// letter repeating on the next question about as often as chance has it.
TEST(Questions, RightAnswersAreSpreadOverTheLetters) {
    struct Source {
        const char* file;
        bool numeric;  // "answer" is 1..4 rather than a letter
    };
    for (const Source& s : {Source{"exams.json", false}, Source{"trueExamData.json", true}}) {
        SCOPED_TRACE(s.file);
        Table t;
        ASSERT_NO_FATAL_FAILURE(load(kData / s.file, t));
        std::vector<int> letters;
        for (rapidjson::SizeType i = 0; i < t.rows().Size(); ++i) {
            // Expects each row to hold an answer of the kind that numeric states, since the
            // getters below don't convert between types.
            const Value& a = t.rows()[i]["answer"];
            if (s.numeric) {
                // Brings both files to the same numbers 0 to 3, with 1 and "A" both becoming 0.
                letters.push_back(a.GetInt() - 1);
            } else {
                const std::string text = a.GetString();
                // Any other text counts as D, as the quiz reads it.
                letters.push_back(text == "A" ? 0 : text == "B" ? 1 : text == "C" ? 2 : 3);
            }
        }
        const size_t n = letters.size();
        std::map<int, size_t> count;
        size_t repeats = 0, permutations = 0;
        for (size_t i = 0; i < n; ++i) {
            ++count[letters[i]];
            if (i > 0 && letters[i] == letters[i - 1]) ++repeats;
        }
        // Steps through separate blocks from the start of the file: A B C D counts, A A B C
        // doesn't. One to three questions left over at the end belong to no block.
        for (size_t i = 0; i + 4 <= n; i += 4) {
            const auto block = letters.begin() + static_cast<std::ptrdiff_t>(i);
            permutations += std::set<int>(block, block + 4).size() == 4;
        }
        // For 40 questions no letter may be right more than 12 times, where an even spread gives
        // 10. Three letters then cover 36 at most, so the fourth must appear at least 4 times.
        for (const auto& [letter, c] : count) EXPECT_LE(c, n * 3 / 10) << "letter " << letter;
        // For 40 questions that is 10 / 3 = 3 blocks at most. Letters drawn at random use all four
        // in about 9 % of the blocks (24 of 256), so a random order stays well within it.
        EXPECT_LE(permutations, n / 4 / 3) << "blocks of four using every letter";
        // Chance repeats a letter on about a quarter of the steps, and half of that is enough: 39
        // / 8 = 4 repeats for 40 questions. An order that avoids repeats would let the player rule
        // out the letter just used.
        EXPECT_GE(repeats, (n - 1) / 8) << "a letter repeating on the next question";
    }
}

// The grade texts say the pass mark the rules use: 60 passes.
TEST(Grades, TextsGiveTheSamePassMarkAsTheRules) {
    for (const char* file : {"teaexamintro.json", "ChineseWordData.json"}) {
        std::ifstream in(kData / file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string text = ss.str();
        // The two phrases say "above 60" and "more than 60", which would both shut out a score of
        // exactly 60.
        EXPECT_EQ(text.find("高于60"), std::string::npos) << file;
        EXPECT_EQ(text.find("超过60"), std::string::npos) << file;
    }
}
