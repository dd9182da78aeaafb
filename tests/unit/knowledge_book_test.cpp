// Paging through the knowledge book: spreads of two pages, a lone last page,
// on into the next chapter and back into the last spread of the one before.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Model/CKnowledgeBook.h"

namespace {

// Chapters of 5, 4 and 3 pages.
CKnowledgeBook book() {
    return CKnowledgeBook(3, [](int key) { return key == 1 ? 5 : key == 2 ? 4 : key == 3 ? 3 : 0; });
}

using Spread = std::pair<int, int>;  // chapter, left page
std::vector<Spread> walk(CKnowledgeBook& b, bool forward, int steps) {
    std::vector<Spread> seen;
    for (int i = 0; i < steps; ++i) {
        if (forward)
            b.next();
        else
            b.previous();
        seen.emplace_back(b.getSummaryKey(), b.getContentPageKey());
    }
    return seen;
}

}  // namespace

TEST(KnowledgeBookPaging, ForwardFromThePrefaceThroughEveryChapter) {
    CKnowledgeBook b = book();
    const std::vector<Spread> expected = {{1, 1}, {1, 3}, {1, 5}, {2, 1}, {2, 3}, {3, 1}, {3, 3}, {3, 3}};
    EXPECT_EQ(walk(b, true, 8), expected);
    // The last chapter's lone third page has an empty right-hand page.
    EXPECT_EQ(b.rightPage(), 0);
}

TEST(KnowledgeBookPaging, BackwardLandsOnTheLastSpreadOfEachChapterAndThenThePreface) {
    CKnowledgeBook b = book();
    b.openChapter(3);
    // Into the 4-page chapter at 3-4, into the 5-page chapter at 5 alone.
    const std::vector<Spread> expected = {{2, 3}, {2, 1}, {1, 5}, {1, 3}, {1, 1}, {0, 0}, {0, 0}};
    const std::vector<Spread> seen = walk(b, false, 7);
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(b.isSummaryShown());

    b.openChapter(1);
    b.previous();
    b.next();
    EXPECT_EQ(b.getSummaryKey(), 1);
}

TEST(KnowledgeBookPaging, SpreadPagesAndTheContentsButton) {
    CKnowledgeBook b = book();
    EXPECT_FALSE(b.returnSummary());  // already on the preface
    b.openChapter(1);
    b.next();
    b.next();
    EXPECT_EQ(b.leftPage(), 5);
    EXPECT_EQ(b.rightPage(), 0);
    b.previous();
    EXPECT_EQ(b.leftPage(), 3);
    EXPECT_EQ(b.rightPage(), 4);
    EXPECT_TRUE(b.returnSummary());
    EXPECT_EQ(b.getSummaryKey(), 0);
    EXPECT_EQ(b.leftPage(), 0);
}
