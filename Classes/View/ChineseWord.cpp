/*
 * Serves the game's numbered words out of one shared table. The first getInstance() call builds it
 * by reading each text widget whose tag is a word number and copying its string, so later reads
 * need no layout.
 */
#include "View/ChineseWord.h"

#include "engine/Log.h"
#include "engine/RefPtr.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

namespace {
const char* const kWordLayout = "pictures/wordUI/wordUI_1.ExportJson";
}

// C++ runs a local static's initialiser once, so the layout is read a single time even if that
// load fails.
ChineseWord* ChineseWord::getInstance() {
    static ChineseWord* instance = [] {
        auto* table = new ChineseWord();
        table->initWords();
        return table;  // kept for the life of the process
    }();
    return instance;
}

// Numbers 5 to 8 and 29 to 31 are gaps: word(5) gives an empty string and setWord(5, ...) changes
// nothing.
bool ChineseWord::isWordNumber(int n) { return (n >= 1 && n <= 4) || (n >= 9 && n <= 28) || (n >= 32 && n <= 70); }

bool ChineseWord::initWords() {
    Node::init();
    engine::RefPtr<engine::ui::Widget> root(engine::ui::LayoutReader::load(kWordLayout));
    if (!root) {
        engine::Log::error("%s : %s", "ChineseWord", "word table layout could not be read; words are empty");
        return false;
    }
    for (int n = 1; n <= 70; ++n) {
        if (!isWordNumber(n)) continue;
        auto* text = dynamic_cast<engine::ui::Text*>(engine::ui::findWidgetByTag(root.get(), n));
        if (text) {
            m_words[static_cast<size_t>(n)] = text->getString();
        } else {
            engine::Log::warning("%s : word %d missing from %s", "ChineseWord", n, kWordLayout);
        }
    }
    return true;
}

std::string ChineseWord::word(int n) const { return isWordNumber(n) ? m_words[static_cast<size_t>(n)] : std::string(); }

void ChineseWord::setWord(int n, const std::string& text) {
    if (isWordNumber(n)) m_words[static_cast<size_t>(n)] = text;
}
