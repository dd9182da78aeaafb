/*
 * Gives the rest of the program its texts by number from one shared table. Each numbered getter
 * and setter passes its fixed number to word or setWord, so access by name and access by number
 * reach the same stored string. The object comes from getInstance, which has already tried to load
 * the table by the time it returns, so the getters do no loading themselves.
 */
#pragma once
// The table of every sentence the player sees. The words are read once from
// the word-table layout (text widget tag N = word N) and kept for the run;
// setters change a word in memory only.
#include <array>
#include <string>

#include "engine/Node.h"

// Holds plain strings only. initWords copies the texts out of the layout and then drops its
// reference to the widgets, so callers get text and never a widget.
class ChineseWord : public engine::Node {
public:
    // The first call pays for reading the layout; later calls return the same pointer. The caller
    // doesn't own it and must not delete it.
    static ChineseWord* getInstance();

    // Word numbers that exist: 1-4, 9-28 and 32-70.
    static bool isWordNumber(int n);
    // The word, or "" for a number outside the table or a word the layout lacks.
    std::string word(int n) const;
    // The next read through word or the numbered getter sees the new text. Strings handed out
    // earlier are copies and keep the old one.
    void setWord(int n, const std::string& text);

    // In each pair below, the number in the name and the number passed on must agree, since
    // nothing else ties them together: getWord1 reads slot 1, which was filled from the text
    // widget with tag 1.
    virtual std::string getWord1() const { return word(1); }
    // The fixed numbers in these setters all lie inside the table, so unlike a direct setWord call
    // with a computed number, the write is not dropped.
    virtual void setWord1(const std::string& text) { setWord(1, text); }
    virtual std::string getWord2() const { return word(2); }
    virtual void setWord2(const std::string& text) { setWord(2, text); }
    // The fertilizer list prints this word straight after the number of hours saved, so a change
    // here shows in each row built afterwards.
    virtual std::string getWord3() const { return word(3); }
    virtual void setWord3(const std::string& text) { setWord(3, text); }
    virtual std::string getWord4() const { return word(4); }
    virtual void setWord4(const std::string& text) { setWord(4, text); }
    // The numbering jumps from 4 to 9. isWordNumber refuses 5 to 8, so a pair added for one of
    // them would read an empty string and lose its writes until that range is widened too.
    virtual std::string getWord9() const { return word(9); }
    virtual void setWord9(const std::string& text) { setWord(9, text); }
    virtual std::string getWord10() const { return word(10); }
    virtual void setWord10(const std::string& text) { setWord(10, text); }
    virtual std::string getWord11() const { return word(11); }
    virtual void setWord11(const std::string& text) { setWord(11, text); }
    virtual std::string getWord12() const { return word(12); }
    virtual void setWord12(const std::string& text) { setWord(12, text); }
    virtual std::string getWord13() const { return word(13); }
    virtual void setWord13(const std::string& text) { setWord(13, text); }
    virtual std::string getWord14() const { return word(14); }
    virtual void setWord14(const std::string& text) { setWord(14, text); }
    virtual std::string getWord15() const { return word(15); }
    virtual void setWord15(const std::string& text) { setWord(15, text); }
    virtual std::string getWord16() const { return word(16); }
    virtual void setWord16(const std::string& text) { setWord(16, text); }
    virtual std::string getWord17() const { return word(17); }
    virtual void setWord17(const std::string& text) { setWord(17, text); }
    virtual std::string getWord18() const { return word(18); }
    virtual void setWord18(const std::string& text) { setWord(18, text); }
    virtual std::string getWord19() const { return word(19); }
    virtual void setWord19(const std::string& text) { setWord(19, text); }
    virtual std::string getWord20() const { return word(20); }
    virtual void setWord20(const std::string& text) { setWord(20, text); }
    virtual std::string getWord21() const { return word(21); }
    virtual void setWord21(const std::string& text) { setWord(21, text); }
    virtual std::string getWord22() const { return word(22); }
    virtual void setWord22(const std::string& text) { setWord(22, text); }
    virtual std::string getWord23() const { return word(23); }
    virtual void setWord23(const std::string& text) { setWord(23, text); }
    virtual std::string getWord24() const { return word(24); }
    virtual void setWord24(const std::string& text) { setWord(24, text); }
    virtual std::string getWord25() const { return word(25); }
    virtual void setWord25(const std::string& text) { setWord(25, text); }
    virtual std::string getWord26() const { return word(26); }
    virtual void setWord26(const std::string& text) { setWord(26, text); }
    virtual std::string getWord27() const { return word(27); }
    virtual void setWord27(const std::string& text) { setWord(27, text); }
    // 28 is the last number of the middle range: isWordNumber accepts it because 9 <= 28 <= 28,
    // while 29 fails all three ranges.
    virtual std::string getWord28() const { return word(28); }
    virtual void setWord28(const std::string& text) { setWord(28, text); }
    // The second gap, 29 to 31, ends here; 32 opens the last range, which runs without a break to
    // 70.
    virtual std::string getWord32() const { return word(32); }
    virtual void setWord32(const std::string& text) { setWord(32, text); }
    virtual std::string getWord33() const { return word(33); }
    virtual void setWord33(const std::string& text) { setWord(33, text); }
    virtual std::string getWord34() const { return word(34); }
    virtual void setWord34(const std::string& text) { setWord(34, text); }
    virtual std::string getWord35() const { return word(35); }
    virtual void setWord35(const std::string& text) { setWord(35, text); }
    virtual std::string getWord36() const { return word(36); }
    virtual void setWord36(const std::string& text) { setWord(36, text); }
    virtual std::string getWord37() const { return word(37); }
    virtual void setWord37(const std::string& text) { setWord(37, text); }
    virtual std::string getWord38() const { return word(38); }
    virtual void setWord38(const std::string& text) { setWord(38, text); }
    virtual std::string getWord39() const { return word(39); }
    virtual void setWord39(const std::string& text) { setWord(39, text); }
    virtual std::string getWord40() const { return word(40); }
    virtual void setWord40(const std::string& text) { setWord(40, text); }
    virtual std::string getWord41() const { return word(41); }
    virtual void setWord41(const std::string& text) { setWord(41, text); }
    virtual std::string getWord42() const { return word(42); }
    virtual void setWord42(const std::string& text) { setWord(42, text); }
    virtual std::string getWord43() const { return word(43); }
    virtual void setWord43(const std::string& text) { setWord(43, text); }
    virtual std::string getWord44() const { return word(44); }
    virtual void setWord44(const std::string& text) { setWord(44, text); }
    virtual std::string getWord45() const { return word(45); }
    virtual void setWord45(const std::string& text) { setWord(45, text); }
    virtual std::string getWord46() const { return word(46); }
    virtual void setWord46(const std::string& text) { setWord(46, text); }
    virtual std::string getWord47() const { return word(47); }
    virtual void setWord47(const std::string& text) { setWord(47, text); }
    virtual std::string getWord48() const { return word(48); }
    virtual void setWord48(const std::string& text) { setWord(48, text); }
    virtual std::string getWord49() const { return word(49); }
    virtual void setWord49(const std::string& text) { setWord(49, text); }
    virtual std::string getWord50() const { return word(50); }
    virtual void setWord50(const std::string& text) { setWord(50, text); }
    // A getter returns a new string on each call. A pointer taken from it with c_str() is good
    // only until the end of that full expression, so keep the string itself if the text is needed
    // longer.
    virtual std::string getWord51() const { return word(51); }
    virtual void setWord51(const std::string& text) { setWord(51, text); }
    virtual std::string getWord52() const { return word(52); }
    virtual void setWord52(const std::string& text) { setWord(52, text); }
    virtual std::string getWord53() const { return word(53); }
    virtual void setWord53(const std::string& text) { setWord(53, text); }
    virtual std::string getWord54() const { return word(54); }
    virtual void setWord54(const std::string& text) { setWord(54, text); }
    virtual std::string getWord55() const { return word(55); }
    virtual void setWord55(const std::string& text) { setWord(55, text); }
    virtual std::string getWord56() const { return word(56); }
    virtual void setWord56(const std::string& text) { setWord(56, text); }
    virtual std::string getWord57() const { return word(57); }
    virtual void setWord57(const std::string& text) { setWord(57, text); }
    virtual std::string getWord58() const { return word(58); }
    virtual void setWord58(const std::string& text) { setWord(58, text); }
    virtual std::string getWord59() const { return word(59); }
    virtual void setWord59(const std::string& text) { setWord(59, text); }
    virtual std::string getWord60() const { return word(60); }
    virtual void setWord60(const std::string& text) { setWord(60, text); }
    virtual std::string getWord61() const { return word(61); }
    virtual void setWord61(const std::string& text) { setWord(61, text); }
    virtual std::string getWord62() const { return word(62); }
    virtual void setWord62(const std::string& text) { setWord(62, text); }
    virtual std::string getWord63() const { return word(63); }
    virtual void setWord63(const std::string& text) { setWord(63, text); }
    virtual std::string getWord64() const { return word(64); }
    virtual void setWord64(const std::string& text) { setWord(64, text); }
    virtual std::string getWord65() const { return word(65); }
    virtual void setWord65(const std::string& text) { setWord(65, text); }
    virtual std::string getWord66() const { return word(66); }
    virtual void setWord66(const std::string& text) { setWord(66, text); }
    virtual std::string getWord67() const { return word(67); }
    virtual void setWord67(const std::string& text) { setWord(67, text); }
    virtual std::string getWord68() const { return word(68); }
    virtual void setWord68(const std::string& text) { setWord(68, text); }
    virtual std::string getWord69() const { return word(69); }
    virtual void setWord69(const std::string& text) { setWord(69, text); }
    // This is the highest word. A word 71 would need a wider range in isWordNumber, a higher loop
    // limit in initWords and a larger m_words, as well as its own pair here.
    virtual std::string getWord70() const { return word(70); }
    virtual void setWord70(const std::string& text) { setWord(70, text); }

private:
    // Private, so that code outside the class can't make a second table whose words were never
    // loaded.
    ChineseWord() = default;
    // Returns false when the layout can't be read, leaving every word empty. A single missing text
    // widget is only logged: that word stays empty, the others load and the result is still true.
    bool initWords();

    // Indexed directly by word number, which is why it has 71 slots for a highest number of 70.
    // Slots 0, 5 to 8 and 29 to 31 belong to no word and stay empty, leaving 63 in use.
    std::array<std::string, 71> m_words;
};
