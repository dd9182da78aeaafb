/*
 * Finds, caches and draws fonts, turning UTF-8 text into pixel images. Font::get returns one
 * shared object per resolved path and pixel size, and links a non-default font to the default one
 * at that size as its fallback. Text is first wrapped into lines, and each line is split into runs
 * by the face that draws them; measure and render use the same split, so widths and drawing agree.
 * The cache owns the fonts, so pointers from get, fallback links included, are dangling once
 * purgeCache has run.
 */
#include "engine/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "render/Utf8.h"

namespace engine {

// Closes its own TTF_Font and leaves the fallback alone, because the cache owns that one as well.
// The fonts can therefore be destroyed in any order when the cache is cleared.
struct Font::Impl {
    TTF_Font* font = nullptr;
    Font* fallback = nullptr;  // default font at the same size; null for the default itself
    ~Impl() {
        if (font) TTF_CloseFont(font);
    }
};

namespace {

// Keyed by resolved path and pixel size, so two names that lead to the same file share one font.
// Being a function-local static, the map is built on first use.
std::map<std::pair<std::string, int>, std::unique_ptr<Font>>& cache() {
    static std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts;
    return fonts;
}

// True only if the face has a glyph for each listed character. The character set still belongs to
// the pattern and must not be freed here.
bool covers(FcPattern* font, std::initializer_list<FcChar32> chars) {
    FcCharSet* set = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &set) != FcResultMatch) return false;
    for (FcChar32 c : chars)
        if (!FcCharSetHasChar(set, c)) return false;
    return true;
}

// Returns an empty string when fontconfig cannot start or no face qualifies. Candidates come in
// fontconfig's order of preference, and the loop stops at the first match.
std::string findDefaultFont() {
    if (!FcInit()) return {};
    // The language only steers the sort order; the actual coverage is tested glyph by glyph below.
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    std::string path;
    FcResult result;
    // The first sorted face that draws both scripts; scalable faces only, as
    // labels are rasterised at any size.
    if (FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result)) {
        for (int i = 0; i < set->nfont && path.empty(); ++i) {
            FcBool scalable = FcFalse;
            FcPatternGetBool(set->fonts[i], FC_SCALABLE, 0, &scalable);
            FcChar8* file = nullptr;
            if (scalable && covers(set->fonts[i], {0x4E2D, 0x8336, 0x3002, 'A', 'g', '0'}) &&
                FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
                path = reinterpret_cast<const char*>(file);
        }
        // The file name pointed into this set, so it had to be copied into path before the set is
        // destroyed.
        FcFontSetDestroy(set);
    }
    FcPatternDestroy(pattern);
    return path;
}

// Tells which characters may be broken between without a space. The ranges take in kana, CJK
// punctuation and full-width forms besides the ideographs, so wrap also needs the closing and
// opening lists below to keep punctuation attached.
bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FA1F);
}

// Characters that may not begin a line, and ones that may not end one.
bool isClosing(char32_t c) {
    static const std::u32string closing = U"，。、！？；：）」』》〉】〕”’…·,.!?;:)]}%";
    return closing.find(c) != std::u32string::npos;
}
bool isOpening(char32_t c) {
    static const std::u32string opening = U"（「『《〈【〔“‘([{";
    return opening.find(c) != std::u32string::npos;
}

// Drops trailing blanks so that they neither count towards a line's width nor end up in the
// finished line.
void rtrim(std::string& s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
}

}  // namespace

Font::Font(std::string path, int size, std::unique_ptr<Impl> impl)
    : path_(std::move(path)), size_(size), impl_(std::move(impl)) {}

// Defined here because destroying the owned Impl needs its complete type, which exists only in
// this source file.
Font::~Font() = default;

// The search runs once, on the first call, and its result is kept for the life of the process,
// even when it is empty.
const std::string& Font::defaultFontPath() {
    static const std::string path = [] {
        std::string p = findDefaultFont();
        if (p.empty())
            Log::error("no installed font covers Chinese and Latin text; labels will be empty");
        else
            Log::info("default font: %s", p.c_str());
        return p;
    }();
    return path;
}

// Closes the cached fonts and makes every Font pointer handed out so far invalid. Call it while
// SDL_ttf is still running, as TTF_CloseFont must not come after TTF_Quit.
void Font::purgeCache() { cache().clear(); }

// Returns a font owned by the cache, or null when not even the default can be used. A name that is
// empty, cannot be resolved or cannot be opened leads to the default font at the same size, so
// callers need only check for null.
Font* Font::get(const std::string& file, int pixelSize) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::error("cannot start the font renderer: %s", TTF_GetError());
        return nullptr;
    }
    // Sizes outside 1 to 1000 are clamped before the key is made, so a request for 0 shares the
    // entry of size 1.
    pixelSize = std::clamp(pixelSize, 1, 1000);
    std::string path;
    if (!file.empty()) {
        path = FileUtils::getInstance()->fullPathForFilename(file);
        if (path.empty()) {
            // Each missing name is reported once, although it is resolved anew on every call.
            static std::set<std::string> reported;
            if (reported.insert(file).second) Log::warning("font %s not found; using the default font", file.c_str());
        }
    }
    const bool isDefault = path.empty();
    if (isDefault) path = defaultFontPath();
    if (path.empty()) return nullptr;

    auto key = std::make_pair(path, pixelSize);
    auto& fonts = cache();
    if (auto it = fonts.find(key); it != fonts.end()) return it->second.get();

    // A file that failed to open once is not tried (and reported) again.
    static std::set<std::string> broken;
    // The recursion ends after one step: the empty name makes isDefault true, and a broken default
    // then gives null. Failures are recorded by path alone, so one failed size rules out the
    // others too.
    if (broken.count(path)) return isDefault ? nullptr : get("", pixelSize);
    auto impl = std::make_unique<Impl>();
    impl->font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!impl->font) {
        Log::error("cannot open font %s: %s", path.c_str(), TTF_GetError());
        broken.insert(path);
        if (isDefault || path == defaultFontPath()) return nullptr;
        return get("", pixelSize);
    }
    // The default font gets no fallback, which keeps the chain to one link. This call may insert
    // the default into the same map; std::map keeps the fonts reference valid, and the new entry
    // is added only afterwards.
    if (path != defaultFontPath()) impl->fallback = get("", pixelSize);
    auto* font = new Font(path, pixelSize, std::move(impl));
    fonts[key].reset(font);
    return font;
}

// The taller of the two faces sets the height, so a line keeps the same height whether or not it
// contains fallback glyphs.
int Font::lineHeight() const {
    int h = TTF_FontHeight(impl_->font);
    if (impl_->fallback) h = std::max(h, impl_->fallback->lineHeight());
    return h;
}

namespace {

// A stretch of neighbouring characters drawn by one face. The font pointer is borrowed.
struct Run {
    TTF_Font* font;
    std::string text;
};

// Splits a line into pieces drawn by the main font and by the fallback.
std::vector<Run> runsOf(const std::string& line, TTF_Font* main, TTF_Font* fallback) {
    std::vector<Run> runs;
    for (utf8::Reader r(line); !r.done();) {
        size_t start = r.offset();
        char32_t c = r.next();
        TTF_Font* f = main;
        // ASCII stays with the main font, and so does a character that neither face has. If the
        // main font lacks 中, "A中B" becomes three runs: main, fallback, main.
        if (fallback && c > 0x7F && !TTF_GlyphIsProvided32(main, c) && TTF_GlyphIsProvided32(fallback, c)) f = fallback;
        if (runs.empty() || runs.back().font != f) runs.push_back({f, {}});
        runs.back().text.append(line, start, r.offset() - start);
    }
    return runs;
}

}  // namespace

// Adds up the run widths in pixels. Expects a single line; a run that cannot be measured counts as
// zero.
float Font::measure(const std::string& utf8) const {
    int total = 0;
    for (const Run& run : runsOf(utf8, impl_->font, impl_->fallback ? impl_->fallback->impl_->font : nullptr)) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h) == 0) total += w;
    }
    return float(total);
}

// Each newline starts a new paragraph, and an empty paragraph still gives an empty line, so the
// result has at least one entry. A maxWidth of zero or less turns wrapping off.
std::vector<std::string> Font::wrap(const std::string& utf8, float maxWidth) const {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = utf8.find('\n', start);
        std::string para = utf8.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (maxWidth <= 0) {
            lines.push_back(para);
        } else {
            // Break opportunities: each CJK character is a piece; a Latin word
            // with its trailing spaces is a piece; opening brackets join the
            // next piece and closing punctuation the previous one.
            std::vector<std::string> pieces;
            bool joinNext = false;
            char32_t prev = 0;
            for (utf8::Reader r(para); !r.done();) {
                size_t s = r.offset();
                char32_t c = r.next();
                std::string ch = para.substr(s, r.offset() - s);
                // "Hello 世界。" gives the pieces "Hello ", "世" and "界。": the space stays with its
                // word, each ideograph starts a piece, and the full stop joins the one before it.
                bool startsPiece =
                    pieces.empty() || (!joinNext && !isClosing(c) &&
                                       (isCjk(c) || isCjk(prev) || prev == ' ' || isOpening(c)) && c != ' ');
                if (startsPiece)
                    pieces.push_back(ch);
                else
                    pieces.back() += ch;
                joinNext = isOpening(c);
                prev = c;
            }
            std::string line;
            for (const std::string& piece : pieces) {
                std::string candidate = line + piece;
                std::string trimmed = candidate;
                rtrim(trimmed);
                // An empty line takes the next piece whatever its width, since moving it down
                // would not help; the cutting loop below deals with the excess. Trailing blanks
                // are left out of the measurement.
                if (line.empty() || measure(trimmed) <= maxWidth) {
                    line = candidate;
                } else {
                    rtrim(line);
                    lines.push_back(line);
                    line = piece;
                }
                // A piece wider than the whole line is cut between characters.
                std::string t = line;
                rtrim(t);
                // Each pass outputs the longest prefix that fits. With characters 10 wide and a
                // limit of 25, "abcdef" puts out "ab" and "cd" and leaves "ef" as the current
                // line, which later pieces may extend.
                while (measure(t) > maxWidth) {
                    std::string head;
                    utf8::Reader r(t);
                    size_t cut = 0;
                    while (!r.done()) {
                        size_t s = r.offset();
                        r.next();
                        // The first character is accepted even when it is too wide, so every pass
                        // moves forward.
                        if (s > 0 && measure(t.substr(0, r.offset())) > maxWidth) break;
                        cut = r.offset();
                    }
                    if (cut == 0 || cut >= t.size()) break;
                    lines.push_back(t.substr(0, cut));
                    // t is line without its trailing blanks, so the byte offset is valid in both,
                    // and the remainder keeps its blanks for the next piece.
                    line = line.substr(cut);
                    t = line;
                    rtrim(t);
                }
            }
            rtrim(line);
            lines.push_back(line);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// Draws white text whose shape lies only in the alpha channel. A positive area side fixes that
// side of the image, and otherwise the text decides it; the result is an empty Image if either
// side comes to zero.
Image Font::render(const std::string& utf8, float maxWidth, Size area, TextHAlignment h, TextVAlignment v) const {
    std::vector<std::string> lines = wrap(utf8, maxWidth);
    TTF_Font* main = impl_->font;
    TTF_Font* fallback = impl_->fallback ? impl_->fallback->impl_->font : nullptr;
    const int lineH = lineHeight();
    // Both faces share one baseline. With ascents of 20 and 24 the baseline lies 24 below the
    // line's top, so main glyphs start 4 pixels lower than fallback ones.
    const int ascent = std::max(TTF_FontAscent(main), fallback ? TTF_FontAscent(fallback) : 0);

    std::vector<int> widths;
    int textW = 0;
    for (const std::string& line : lines) {
        widths.push_back(static_cast<int>(measure(line)));
        textW = std::max(textW, widths.back());
    }
    const int textH = lineH * static_cast<int>(lines.size());
    Image img;
    img.width = area.width > 0 ? static_cast<int>(std::ceil(area.width)) : textW;
    img.height = area.height > 0 ? static_cast<int>(std::ceil(area.height)) : textH;
    if (img.width <= 0 || img.height <= 0) return Image{};
    img.rgba.assign(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4, 0);
    for (size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = 255;

    int top = 0;
    // Negative when the text is taller than the image: 30 pixels of text in 20 give -5, which cuts
    // off both ends equally. The bounds checks in the pixel loops make this harmless.
    if (v == TextVAlignment::Center) top = (img.height - textH) / 2;
    if (v == TextVAlignment::Bottom) top = img.height - textH;
    const SDL_Color white{255, 255, 255, 255};
    for (size_t li = 0; li < lines.size(); ++li) {
        int x = 0;
        if (h == TextHAlignment::Center) x = (img.width - widths[li]) / 2;
        if (h == TextHAlignment::Right) x = img.width - widths[li];
        const int baseline = top + static_cast<int>(li) * lineH + ascent;
        for (const Run& run : runsOf(lines[li], main, fallback)) {
            SDL_Surface* s = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), white);
            if (!s) continue;
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
            if (!argb) continue;
            const int oy = baseline - TTF_FontAscent(run.font);
            SDL_LockSurface(argb);
            for (int y = 0; y < argb->h; ++y) {
                int dy = oy + y;
                if (dy < 0 || dy >= img.height) continue;
                // Rows are found through pitch because SDL may pad them beyond four bytes per
                // pixel.
                const auto* row =
                    reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                      static_cast<size_t>(y) * static_cast<size_t>(argb->pitch));
                for (int px = 0; px < argb->w; ++px) {
                    int dx = x + px;
                    if (dx < 0 || dx >= img.width) continue;
                    uint8_t a = static_cast<uint8_t>(row[px] >> 24);
                    const size_t at =
                        static_cast<size_t>(dy) * static_cast<size_t>(img.width) + static_cast<size_t>(dx);
                    uint8_t& dst = img.rgba[at * 4 + 3];
                    // Keeping the larger alpha stops the transparent edge of one run from erasing
                    // glyph pixels of the run before it.
                    dst = std::max(dst, a);
                }
            }
            SDL_UnlockSurface(argb);
            SDL_FreeSurface(argb);
            int advance = 0, unused = 0;
            TTF_SizeUTF8(run.font, run.text.c_str(), &advance, &unused);
            // Steps by the same width that measure adds up, so the runs fill the width used for
            // alignment.
            x += advance;
        }
    }
    return img;
}

}  // namespace engine
