#pragma once
// Decoded pictures in memory and PNG output. Decoding touches no engine state,
// so it may run on any thread.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Straight (not premultiplied) RGBA8, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
};

// Sets up the decoders and the C library's CPU feature cache. Call it on the
// main thread before decoding on others: that cache is filled lazily and
// unguarded, and a half-filled one seen by another thread can disable SDL's
// audio sample converters for the rest of the run.
void prepareDecoding();

// Decodes PNG or JPEG bytes. On failure returns false and fills `error`.
bool decodeImage(const std::vector<uint8_t>& bytes, Image& out, std::string* error = nullptr);

// Reads and decodes a file given by its full path.
bool loadImageFile(const std::string& fullPath, Image& out, std::string* error = nullptr);

// Writes RGBA8 pixels (top row first) as a PNG. The file is written beside its
// final name and renamed over it, so a failed write never leaves half a file.
bool savePng(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h);

}  // namespace engine
