#pragma once
// Where the reader is in the tea-knowledge book: the preface with the chapter
// lists, or a chapter open on a two-page spread. Paging runs on into the
// neighbouring chapters; back from the first spread returns to the preface.
// Chapters are numbered 1..N and their pages 1..P without gaps.
#include <functional>

class CKnowledgeBook {
public:
    // Number of pages of chapter `key` (1..chapterCount).
    using PageCount = std::function<int(int key)>;

    CKnowledgeBook(int chapterCount, PageCount pages);

    int getSummaryKey() const { return m_summaryKey; }
    int getContentPageKey() const { return m_contentPageKey; }
    bool isSummaryShown() const { return m_isSummaryShown; }
    int chapterCount() const { return m_chapterCount; }
    // Page numbers of the open spread; 0 means an empty page.
    int leftPage() const { return m_summaryKey ? m_contentPageKey : 0; }
    int rightPage() const;

    void openChapter(int key);
    // Each returns whether anything changed.
    bool next();
    bool previous();
    bool returnSummary();

private:
    void __showFromStart(int key);
    int __pages(int key) const { return m_pages ? m_pages(key) : 0; }

    int m_chapterCount;
    PageCount m_pages;
    int m_summaryKey = 0;
    int m_contentPageKey = 0;
    bool m_isSummaryShown = true;
};
