/*
 * Moves a reader through a book by changing the chapter, the left page and the summary flag
 * together. Chapter 0 with left page 0 is the preface; inside a chapter the left page stays odd,
 * since paging starts at 1 and steps by 2.
 */
#include "Model/CKnowledgeBook.h"

#include <utility>

CKnowledgeBook::CKnowledgeBook(int chapterCount, PageCount pages)
    : m_chapterCount(chapterCount), m_pages(std::move(pages)) {}

int CKnowledgeBook::rightPage() const {
    if (!m_summaryKey) return 0;
    const int right = m_contentPageKey + 1;
    return right <= __pages(m_summaryKey) ? right : 0;
}

void CKnowledgeBook::__showFromStart(int key) {
    m_summaryKey = key;
    m_contentPageKey = 1;
    m_isSummaryShown = false;
}

void CKnowledgeBook::openChapter(int key) {
    if (key < 1 || key > m_chapterCount) return;
    __showFromStart(key);
}

bool CKnowledgeBook::next() {
    if (m_chapterCount < 1) return false;
    if (m_summaryKey == 0) {
        __showFromStart(1);
        return true;
    }
    // With 5 pages the left page goes 1, 3, 5; at 5 the test 6 < 5 fails and the next chapter
    // opens.
    if (m_contentPageKey + 1 < __pages(m_summaryKey)) {
        m_contentPageKey += 2;
        return true;
    }
    if (m_summaryKey != m_chapterCount) {
        __showFromStart(m_summaryKey + 1);
        return true;
    }
    return false;
}

bool CKnowledgeBook::previous() {
    if (m_summaryKey == 0) return false;
    if (m_contentPageKey > 2) {
        m_contentPageKey -= 2;
        return true;
    }
    if (m_summaryKey == 1) return returnSummary();
    m_summaryKey -= 1;
    const int pages = __pages(m_summaryKey);
    // Land on the last spread: a lone last page when the count is odd.
    m_contentPageKey = pages % 2 ? pages : pages - 1;
    // A chapter without pages gives -1 above; it still opens at left page 1.
    if (m_contentPageKey < 1) m_contentPageKey = 1;
    return true;
}

bool CKnowledgeBook::returnSummary() {
    if (m_isSummaryShown) return false;
    m_isSummaryShown = true;
    m_summaryKey = 0;
    m_contentPageKey = 0;
    return true;
}
