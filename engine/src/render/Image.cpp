/*
 * Decodes PNG, JPEG and other SDL_image formats into tightly packed RGBA bytes, and writes such
 * bytes back as PNG. loadImageFile reads a file into memory and hands it to decodeImage, which
 * sets up the codecs on demand; prepareDecoding does that set-up in advance. Failures are returned
 * as false, with a message if the loader's caller passed a string for it.
 */
#include "engine/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>

namespace engine {
namespace {

void initCodecs() {
    // The codec libraries are loaded once; decoding itself is re-entrant.
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// The error string is optional throughout, so null means the caller wants no message.
void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

void prepareDecoding() {
    SDL_HasSSE2();  // fills the whole feature cache
    initCodecs();
}

// out is cleared first, so after a failure it is empty and holds nothing from an earlier picture.
bool decodeImage(const std::vector<uint8_t>& bytes, Image& out, std::string* error) {
    initCodecs();
    out = Image{};
    if (bytes.empty()) {
        setError(error, "empty file");
        return false;
    }
    // SDL reads straight from the vector without copying, so bytes must stay unchanged until the
    // load below has finished.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        setError(error, SDL_GetError());
        return false;
    }
    // The 1 lets SDL_image close the stream, on failure too.
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) {
        setError(error, std::string("cannot decode picture: ") + IMG_GetError());
        return false;
    }
    SDL_Surface* rgba = loaded;
    // RGBA32 means the byte order R, G, B, A on any machine, which is the layout Image holds.
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    if (!rgba) {
        setError(error, std::string("cannot convert picture: ") + SDL_GetError());
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    // Copied row by row because the surface may pad its rows: a picture 3 wide needs 12 bytes a
    // row, while pitch can be larger.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4,
                    src + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch), static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool loadImageFile(const std::string& fullPath, Image& out, std::string* error) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        out = Image{};
        setError(error, "cannot open " + fullPath);
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!decodeImage(bytes, out, error)) {
        // Puts the path before the decoder's message, for example "a.png: empty file".
        if (error) *error = fullPath + ": " + *error;
        return false;
    }
    return true;
}

// Refuses sizes that are not positive and buffers shorter than w * h * 4 bytes; extra bytes are
// ignored.
bool savePng(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h) {
    initCodecs();
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4) return false;
    // The surface borrows the caller's pixels, and saving only reads them, which is why the
    // const_cast is acceptable.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    // Written under a temporary name and renamed when complete, so a failed save does not leave a
    // half-written picture at path.
    const std::string temp = path + ".part";
    bool ok = IMG_SavePNG(surface, temp.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temp.c_str());
    return ok;
}

}  // namespace engine
