#pragma once
// TrueType text: font lookup, line breaking and rasterising. Characters the
// chosen font lacks are drawn with the default font, so Chinese text stays
// readable in a Latin-only font. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Types.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Font {
public:
    // A font file named by the game (asset path, or a full path) at a pixel
    // size. An empty name, or a file that is absent or unreadable, gives the
    // default font. Null only when no font at all can be opened. Fonts are
    // cached for the run.
    static Font* get(const std::string& file, int pixelSize);

    // The default font's full path, found through fontconfig: a sans-serif
    // face that covers both Simplified Chinese and Latin. Empty if none.
    static const std::string& defaultFontPath();

    // Drops every cached font (for tests and shutdown).
    static void purgeCache();

    ~Font();
    int pixelSize() const { return size_; }
    int lineHeight() const;
    // Width of one line of text (no line breaks inside).
    float measure(const std::string& utf8) const;
    // Lines after explicit "\n" and, when maxWidth > 0, greedy wrapping: at
    // spaces and between CJK characters, never before closing punctuation,
    // and inside a word only when the word alone is too wide.
    std::vector<std::string> wrap(const std::string& utf8, float maxWidth) const;
    // White text with alpha coverage. `area` of 0 in a dimension fits the text
    // in it; otherwise the lines are placed inside the area by the alignments.
    Image render(const std::string& utf8, float maxWidth, Size area, TextHAlignment h, TextVAlignment v) const;
    const std::string& path() const { return path_; }

    struct Impl;

private:
    Font(std::string path, int size, std::unique_ptr<Impl> impl);
    std::string path_;
    int size_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
