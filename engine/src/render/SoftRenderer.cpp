/*
 * Draws on the CPU into an RGBA buffer of the output size. Between beginFrame and endFrame the
 * draw calls record commands, with vertices already converted to output pixels; endFrame then
 * replays the list, split into horizontal bands when helper threads are in use. Within a band each
 * command goes through the clip to a box fill, an upright copy, a span walk or the general
 * triangle routine, in the order recorded. Blending works on four or eight pixels at a time where
 * the processor allows. readPixels returns the finished frame at the design size.
 */
#include "render/SoftRenderer.h"

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// Says only that the AVX2 functions can be compiled; haveAvx2 decides at run time whether they may
// be called.
#define VERDALUNE_AVX2 1
#endif

#include "render/QuadShape.h"

namespace engine {
namespace {

using Box = SoftRenderer::Box;

// a * b / 255, rounded.
inline unsigned mul255(unsigned a, unsigned b) {
    // For 255 * 128 the sum is 32768, adding its high byte gives 32896, and the shift gives 128.
    // The largest t is 65153, so it fits 16 bits, which the vector versions depend on.
    unsigned t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// The mode is a template argument, so the choice costs nothing per pixel. Colours are straight,
// not multiplied by alpha beforehand.
template <BlendMode Mode>
inline void blend(uint8_t* d, unsigned r, unsigned g, unsigned b, unsigned a) {
    if (a == 0) return;
    if constexpr (Mode == BlendMode::Alpha) {
        if (a == 255) {
            d[0] = uint8_t(r), d[1] = uint8_t(g), d[2] = uint8_t(b), d[3] = 255;
            return;
        }
        const unsigned ia = 255 - a;
        // With 200 at alpha 128 over 100, the two products round to 100 and 50 and give 150. Each
        // is rounded by itself, and blendSpan and tintRow repeat exactly that.
        d[0] = uint8_t(mul255(r, a) + mul255(d[0], ia));
        d[1] = uint8_t(mul255(g, a) + mul255(d[1], ia));
        d[2] = uint8_t(mul255(b, a) + mul255(d[2], ia));
        d[3] = uint8_t(a + mul255(d[3], ia));
    } else {
        // Sums stop at 255 instead of wrapping to dark values, and the destination's alpha byte is
        // left as it is.
        d[0] = uint8_t(std::min(255u, d[0] + mul255(r, a)));
        d[1] = uint8_t(std::min(255u, d[1] + mul255(g, a)));
        d[2] = uint8_t(std::min(255u, d[2] + mul255(b, a)));
    }
}

inline void blendAny(BlendMode mode, uint8_t* d, unsigned r, unsigned g, unsigned b, unsigned a) {
    if (mode == BlendMode::Alpha)
        blend<BlendMode::Alpha>(d, r, g, b, a);
    else
        blend<BlendMode::Additive>(d, r, g, b, a);
}

// A texel (bytes R, G, B, A) tinted by a vertex colour.
inline void blendTexel(BlendMode mode, uint8_t* d, const uint8_t* s, Color4B c) {
    blendAny(mode, d, mul255(s[0], c.r), mul255(s[1], c.g), mul255(s[2], c.b), mul255(s[3], c.a));
}

// Straight-alpha "over" of a packed texel on an opaque pixel, two channels
// at a time. Opaque texels only write, clear ones touch nothing.
inline void over(uint32_t s, uint32_t* dp) {
    // The packed value has alpha in its top byte, as bytes R, G, B, A read on a little-endian
    // machine.
    const uint32_t a = s >> 24;
    if (a == 0) return;
    if (a == 255) {
        *dp = s;
        return;
    }
    const uint32_t d = *dp, ia = 255 - a;
    // Red and blue sit 16 bits apart, and each sum is at most 65153, so neither spills into the
    // other. The sum is rounded once here, while blend rounds twice: 3 over 1 at alpha 50 gives 1
    // here and 2 there.
    uint32_t rb = (s & 0x00ff00ffu) * a + (d & 0x00ff00ffu) * ia + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    uint32_t g = ((s >> 8) & 0xffu) * a + ((d >> 8) & 0xffu) * ia + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xffu;
    *dp = rb | (g << 8) | 0xff000000u;
}

#if defined(__SSE2__)
// `over` on four pixels: the same sums and roundings in 16-bit lanes, so
// the result is bit for bit the scalar one.
// (t + (t >> 8)) >> 8, the rounding of mul255, equals t * 257 >> 16 for
// every 16-bit t: one multiply instead of two shifts and an add.
inline __m128i overLanes(__m128i s, __m128i d, __m128i a) {
    const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
    // The multiply keeps the low 16 bits, enough because each sum is at most 65153. The sums can
    // pass 32767, so the high multiply below has to be the unsigned one.
    __m128i t = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, ia)), _mm_set1_epi16(128));
    return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
}

// Selector 0xff picks lane 3 four times, so each pixel's alpha is spread over its own four lanes.
inline __m128i alphaLanes(__m128i px16) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xff), 0xff); }

inline void over4(__m128i s, uint32_t* dp) {
    // The byte mask is 0xffff only when all four alphas match. Four opaque texels are stored
    // without reading the destination; a mixed group goes through the full sum, where alpha 255
    // yields the texel itself.
    const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), _mm_set1_epi32(255)));
    if (opaque == 0xffff) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dp), s);
        return;
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), _mm_setzero_si128())) == 0xffff) return;
    const __m128i zero = _mm_setzero_si128();
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dp));
    const __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
    const __m128i lo = overLanes(slo, _mm_unpacklo_epi8(d, zero), alphaLanes(slo));
    const __m128i hi = overLanes(shi, _mm_unpackhi_epi8(d, zero), alphaLanes(shi));
    // The alpha lanes went through the colour formula and hold no usable alpha, so they are
    // overwritten with 255, as the scalar version does.
    const __m128i out = _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(static_cast<int>(0xff000000u)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dp), out);
}
#endif

#if defined(__SSE2__)
// A tinted texel blended by the alpha rule, four pixels at a time: the tint
// and both products rounded per channel as blendTexel does; the alpha
// channel takes the tinted alpha itself, not its product.
inline __m128i tintLanes(__m128i s16, __m128i d16, __m128i tint16, __m128i alphaLane) {
    const __m128i round = _mm_set1_epi16(128), by257 = _mm_set1_epi16(257);
    const __m128i st = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(s16, tint16), round), by257);
    // The weight is the alpha after tinting, not the texel's own, so it must be taken from st.
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(st, 0xff), 0xff);
    __m128i p = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(st, a), round), by257);
    p = _mm_or_si128(_mm_andnot_si128(alphaLane, p), _mm_and_si128(alphaLane, a));
    const __m128i q =
        _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(_mm_set1_epi16(255), a)), round), by257);
    // Cannot pass 255: the two rounded products are at most a and 255 - a.
    return _mm_add_epi16(p, q);
}

inline void tint4(__m128i s, uint32_t* dp, __m128i tint16) {
    // Set in lanes 3 and 7, the alpha lanes of the two pixels held in one half.
    const __m128i zero = _mm_setzero_si128(), alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dp));
    const __m128i lo = tintLanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tint16, alphaLane);
    const __m128i hi = tintLanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tint16, alphaLane);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dp), _mm_packus_epi16(lo, hi));
}
#endif

#if defined(VERDALUNE_AVX2)
// The same eight pixels at a time, on processors that have AVX2 (checked
// once when a renderer is made). Each returns how many pixels it did.
__attribute__((target("avx2"))) inline __m256i overLanes8(__m256i s16, __m256i d16) {
    const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, 0xff), 0xff);
    const __m256i t =
        _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(s16, a),
                                          _mm256_mullo_epi16(d16, _mm256_sub_epi16(_mm256_set1_epi16(255), a))),
                         _mm256_set1_epi16(128));
    return _mm256_mulhi_epu16(t, _mm256_set1_epi16(257));
}

// The mask here covers 32 bytes, so "all equal" reads as -1 in a signed int.
__attribute__((target("avx2"))) inline void over8(__m256i s, uint32_t* dp) {
    const __m256i alpha = _mm256_srli_epi32(s, 24);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255))) == -1) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dp), s);
        return;
    }
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, _mm256_setzero_si256())) == -1) return;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dp));
    // Unpacking and packing both work inside each 128-bit half, so the pixels return to their
    // original order without a permute.
    const __m256i lo = overLanes8(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
    const __m256i hi = overLanes8(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
    const __m256i out = _mm256_or_si256(_mm256_packus_epi16(lo, hi), _mm256_set1_epi32(static_cast<int>(0xff000000u)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dp), out);
}

// Handles whole groups of eight and returns the count, so the caller's four-pixel and single loops
// continue from there.
__attribute__((target("avx2"))) int overRow8(const uint32_t* s, uint32_t* d, int n) {
    int x = 0;
    for (; x + 8 <= n; x += 8) over8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x)), d + x);
    return x;
}

__attribute__((target("avx2"))) int overRowIndexed8(const uint32_t* s, const int* cols, uint32_t* d, int n) {
    int x = 0;
    for (; x + 8 <= n; x += 8)
        over8(_mm256_i32gather_epi32(reinterpret_cast<const int*>(s),
                                     _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cols + x)), 4),
              d + x);
    return x;
}

// `src` is the colour already multiplied by its alpha, with the alpha in the top byte; `ia` is 255
// minus that alpha. The destination is scaled and the constant added per byte.
__attribute__((target("avx2"))) int blendSpan8(uint32_t* d, int n, uint32_t src, unsigned ia) {
    const __m256i zero = _mm256_setzero_si256(), ia16 = _mm256_set1_epi16(static_cast<short>(ia)),
                  round = _mm256_set1_epi16(128), by257 = _mm256_set1_epi16(257),
                  src8 = _mm256_set1_epi32(static_cast<int>(src));
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
        const __m256i lo =
            _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(v, zero), ia16), round), by257);
        const __m256i hi =
            _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(v, zero), ia16), round), by257);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_add_epi8(_mm256_packus_epi16(lo, hi), src8));
    }
    return x;
}

__attribute__((target("avx2"))) inline __m256i tintLanes8(__m256i s16, __m256i d16, __m256i tint16) {
    const __m256i round = _mm256_set1_epi16(128), by257 = _mm256_set1_epi16(257),
                  alphaLane = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
    const __m256i st = _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(s16, tint16), round), by257);
    const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(st, 0xff), 0xff);
    __m256i p = _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(st, a), round), by257);
    p = _mm256_or_si256(_mm256_andnot_si256(alphaLane, p), _mm256_and_si256(alphaLane, a));
    const __m256i q = _mm256_mulhi_epu16(
        _mm256_add_epi16(_mm256_mullo_epi16(d16, _mm256_sub_epi16(_mm256_set1_epi16(255), a)), round), by257);
    return _mm256_add_epi16(p, q);
}

// `tint` holds r, g, b, a in four 16-bit fields, the same lane order as an unpacked texel, and is
// repeated for every pixel.
__attribute__((target("avx2"))) int tintRow8(const uint32_t* s, const int* cols, uint32_t* d, int n, uint64_t tint) {
    const __m256i zero = _mm256_setzero_si256(), tint16 = _mm256_set1_epi64x(static_cast<long long>(tint));
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i idx = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cols + x));
        const __m256i texels = _mm256_i32gather_epi32(reinterpret_cast<const int*>(s), idx, 4);
        const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
        const __m256i lo = tintLanes8(_mm256_unpacklo_epi8(texels, zero), _mm256_unpacklo_epi8(dv, zero), tint16);
        const __m256i hi = tintLanes8(_mm256_unpackhi_epi8(texels, zero), _mm256_unpackhi_epi8(dv, zero), tint16);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_packus_epi16(lo, hi));
    }
    return x;
}

bool haveAvx2() {
    // Setting VERDALUNE_SOFT_SIMD to "sse2" turns the eight-pixel paths off on a processor that
    // has them; other values change nothing.
    if (const char* only = std::getenv("VERDALUNE_SOFT_SIMD"); only && std::string_view(only) == "sse2") return false;
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
#else
bool haveAvx2() { return false; }
#endif

// A run of texels over a run of pixels, the texels consecutive.
inline void overRow(const uint32_t* s, uint32_t* d, int n, bool wide) {
    // x is carried from one loop to the next. A run of 15 in wide mode is done as 8, then 4, then
    // 3 single pixels.
    int x = 0;
#if defined(VERDALUNE_AVX2)
    if (wide) x = overRow8(s, d, n);
#else
    (void)wide;
#endif
#if defined(__SSE2__)
    for (; x + 4 <= n; x += 4) over4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x)), d + x);
#endif
    for (; x < n; ++x) over(s[x], d + x);
}

// The same through a column table (scaled or mirrored rows).
inline void overRowIndexed(const uint32_t* s, const int* cols, uint32_t* d, int n, bool wide) {
    // Texels are fetched through `cols`, so every entry must be a valid column of the row;
    // texelIndices clamps them to that range.
    int x = 0;
#if defined(VERDALUNE_AVX2)
    if (wide) x = overRowIndexed8(s, cols, d, n);
#else
    (void)wide;
#endif
#if defined(__SSE2__)
    for (; x + 4 <= n; x += 4)
        over4(_mm_setr_epi32(static_cast<int>(s[cols[x]]), static_cast<int>(s[cols[x + 1]]),
                             static_cast<int>(s[cols[x + 2]]), static_cast<int>(s[cols[x + 3]])),
              d + x);
#endif
    for (; x < n; ++x) over(s[cols[x]], d + x);
}

// Texels through a column table, tinted by one colour and blended by the
// alpha rule (sprites with a colour or an opacity), several pixels at a time.
inline void tintRow(const uint32_t* s, const int* cols, uint8_t* row, int n, Color4B c, bool wide) {
    auto* d = reinterpret_cast<uint32_t*>(row);
    int x = 0;
    // One 16-bit field per channel, red lowest, so that it lines up with a texel whose bytes have
    // been widened to 16 bits.
    const uint64_t tint = uint64_t(c.r) | (uint64_t(c.g) << 16) | (uint64_t(c.b) << 32) | (uint64_t(c.a) << 48);
#if defined(VERDALUNE_AVX2)
    if (wide) x = tintRow8(s, cols, d, n, tint);
#else
    (void)wide;
#endif
#if defined(__SSE2__)
    const __m128i tint16 = _mm_set1_epi64x(static_cast<long long>(tint));
    for (; x + 4 <= n; x += 4)
        tint4(_mm_setr_epi32(static_cast<int>(s[cols[x]]), static_cast<int>(s[cols[x + 1]]),
                             static_cast<int>(s[cols[x + 2]]), static_cast<int>(s[cols[x + 3]])),
              d + x, tint16);
#endif
    for (; x < n; ++x) blendTexel(BlendMode::Alpha, row + x * 4, reinterpret_cast<const uint8_t*>(s + cols[x]), c);
}

// One colour blended over a run of pixels, exactly as `blend` does it pixel
// by pixel, but a whole pixel (or four) at a time.
void blendSpan(uint8_t* row, int n, Color4B c, BlendMode mode, bool wide) {
    auto* d = reinterpret_cast<uint32_t*>(row);
    int x = 0;
    if (mode == BlendMode::Alpha) {
        const unsigned a = c.a, ia = 255 - a;
        // Colour times alpha is the same for every pixel; the rest is
        // destination times (255 - alpha), rounded per channel.
        const uint32_t src = mul255(c.r, a) | (mul255(c.g, a) << 8) | (mul255(c.b, a) << 16) | (a << 24);
#if defined(VERDALUNE_AVX2)
        if (wide) x = blendSpan8(d, n, src, ia);
#else
        (void)wide;
#endif
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128(), ia16 = _mm_set1_epi16(static_cast<short>(ia)),
                      round = _mm_set1_epi16(128), by257 = _mm_set1_epi16(257),
                      src4 = _mm_set1_epi32(static_cast<int>(src));
        for (; x + 4 <= n; x += 4) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
            const __m128i lo =
                _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), ia16), round), by257);
            const __m128i hi =
                _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), ia16), round), by257);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_add_epi8(_mm_packus_epi16(lo, hi), src4));
        }
#endif
        for (; x < n; ++x) {
            const uint32_t v = d[x];
            // The same two-channels-at-once rounding as in `over`, but applied to the destination
            // product alone, since the colour's share is already rounded in src.
            uint32_t rb = (v & 0x00ff00ffu) * ia + 0x00800080u;
            rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
            uint32_t ga = ((v >> 8) & 0x00ff00ffu) * ia + 0x00800080u;
            ga = ((ga + ((ga >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
            d[x] = (rb | (ga << 8)) + src;  // no channel can carry: each sum stays within 255
        }
        return;
    }
    // The top byte stays 0, so the saturating add leaves the destination's alpha alone, as the
    // additive rule in blend does.
    const uint32_t add = mul255(c.r, c.a) | (mul255(c.g, c.a) << 8) | (mul255(c.b, c.a) << 16);
#if defined(__SSE2__)
    const __m128i add4 = _mm_set1_epi32(static_cast<int>(add));
    for (; x + 4 <= n; x += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_adds_epu8(v, add4));
    }
#endif
    for (; x < n; ++x) blend<BlendMode::Additive>(reinterpret_cast<uint8_t*>(d + x), c.r, c.g, c.b, c.a);
}

// Boxes that do not meet give an end before the start, so callers test empty() before they use the
// result as a range.
Box intersect(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Rounding suits half-open ranges: a pixel is covered when its centre lies at or after the start
// and before the end. For a start of 2.5 the result is 3.  Neighbours that share an edge get the
// same number, so they neither overlap nor leave a gap.
int pixelEdge(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

// A borrowed view of the pixel buffer, passed down to the drawing functions; it owns nothing and
// must not outlive px_.
struct Target {
    uint8_t* px;
    int w;
    bool wide;  // eight pixels at a time
    uint8_t* at(int x, int y) const {
        return px + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    }
};

void fillBox(const Target& t, const Box& box, Color4B c, BlendMode mode) {
    if (box.empty() || c.a == 0) return;
    // An opaque colour replaces what is there, so whole pixels are stored without blending.
    // Copying through memcpy keeps the byte order R, G, B, A.
    if (mode == BlendMode::Alpha && c.a == 255) {
        const uint8_t bytes[4] = {c.r, c.g, c.b, 255};
        uint32_t packed;
        std::memcpy(&packed, bytes, 4);
        for (int y = box.y0; y < box.y1; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(t.at(box.x0, y));
            std::fill(row, row + (box.x1 - box.x0), packed);
        }
        return;
    }
    for (int y = box.y0; y < box.y1; ++y) blendSpan(t.at(box.x0, y), box.x1 - box.x0, c, mode, t.wide);
}

// Texel index of each pixel centre from `from` to `to` along an edge running
// from `edge0` to `edge1`, the texture coordinate going from t0 to t1.
void texelIndices(std::vector<int>& out, int from, int to, float edge0, float edge1, float t0, float t1, int size) {
    out.resize(static_cast<size_t>(std::max(0, to - from)));
    const float span = edge1 - edge0;
    for (int p = from; p < to; ++p) {
        // Samples at the pixel centre. With edges 10 and 14, t from 0 to 1 and size 8, pixel 10
        // gives 0.125 * 8, column 1, and pixel 11 gives column 3. A flipped edge has t1 below t0
        // and counts down.
        float t = t0 + (float(p) + 0.5f - edge0) / span * (t1 - t0);
        // The clamp holds coordinates outside 0..1, or rounding at the far edge, to the border
        // texel. Without it the row loops would read outside the image.
        out[static_cast<size_t>(p - from)] = std::clamp(static_cast<int>(std::floor(t * float(size))), 0, size - 1);
    }
}

// An upright quad (vertices in output pixels): a row-by-row copy.
void copyUpright(const Target& t, const Box& clip, const Image& img, const Vertex* v, BlendMode mode) {
    quadshape::Upright q;
    // The result is not tested because drawCommand calls this function only after the same check
    // succeeded. That check also rules out zero width, which texelIndices would divide by.
    quadshape::asUpright(v, q);  // in output space min.y is the top edge
    const Box box = intersect(clip, {pixelEdge(q.min.x), pixelEdge(q.min.y), pixelEdge(q.max.x), pixelEdge(q.max.y)});
    if (box.empty()) return;
    // Kept between calls to save allocations, and one pair per thread because bands are drawn at
    // the same time.
    thread_local std::vector<int> cols, rows;
    // The tables are computed from the quad's full edges even when the box is clipped, so a band
    // or clip picks the same texels as an unclipped draw.
    texelIndices(cols, box.x0, box.x1, q.min.x, q.max.x, q.uAtMinX, q.uAtMaxX, img.width);
    texelIndices(rows, box.y0, box.y1, q.min.y, q.max.y, q.vAtMinY, q.vAtMaxY, img.height);
    const Color4B c = v[0].color;
    const int n = box.x1 - box.x0;
    // Texels need no tint here, which allows the `over` routines; those write alpha 255 and so
    // count on an opaque destination.
    const bool plain = c == Color4B{255, 255, 255, 255} && mode == BlendMode::Alpha;
    // Unscaled, unflipped rows (most sprites) walk the texture directly.
    const bool consecutive = cols[static_cast<size_t>(n - 1)] - cols[0] == n - 1;
    for (int y = box.y0; y < box.y1; ++y) {
        const uint8_t* srow = img.rgba.data() + static_cast<size_t>(rows[static_cast<size_t>(y - box.y0)]) *
                                                    static_cast<size_t>(img.width) * 4;
        uint8_t* d = t.at(box.x0, y);
        if (plain) {
            auto* d32 = reinterpret_cast<uint32_t*>(d);
            const auto* s32 = reinterpret_cast<const uint32_t*>(srow);
            if (consecutive)
                overRow(s32 + cols[0], d32, n, t.wide);
            else
                overRowIndexed(s32, cols.data(), d32, n, t.wide);
        } else {
            // Only the alpha rule has a row version for tinted texels; additive quads go one pixel
            // at a time.
            if (mode == BlendMode::Alpha)
                tintRow(reinterpret_cast<const uint32_t*>(srow), cols.data(), d, n, c, t.wide);
            else
                for (int x = 0; x < n; ++x, d += 4) blendTexel(mode, d, srow + cols[static_cast<size_t>(x)] * 4, c);
        }
    }
}

// A turned (or sheared) quad with one colour: each row is a span between
// the parallelogram's edges, stepping through the texture at a constant rate.
bool parallelogram(const Target& t, const Box& clip, const Image& img, const Vertex* v, BlendMode mode) {
    // False means the shape does not fit and the caller falls back to triangles. True also covers
    // the cases where there is nothing to draw.
    if (!(v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color)) return false;
    const Vec2 p0 = v[0].position, p1 = v[1].position, p2 = v[2].position, p3 = v[3].position;
    const float ex = p1.x - p0.x, ey = p1.y - p0.y, fx = p3.x - p0.x, fy = p3.y - p0.y;
    // In a parallelogram the corner opposite p0 is p0 plus both edges; a hundredth of a pixel is
    // allowed for rounding in the transform.
    if (std::abs(p0.x + ex + fx - p2.x) > 0.01f || std::abs(p0.y + ey + fy - p2.y) > 0.01f) return false;
    const float det = ex * fy - ey * fx;
    if (std::abs(det) < 1e-6f) return true;  // degenerate: nothing to draw
    // Pixel -> (s, t) in 0..1 along the two edges, then to texture coordinates.
    const float sx = fy / det, sy = -fx / det, tx = -ey / det, ty = ex / det;
    const Vec2 uv0 = v[0].texCoord, du = v[1].texCoord - v[0].texCoord, dv = v[3].texCoord - v[0].texCoord;
    const Box box =
        intersect(clip, {pixelEdge(std::min({p0.x, p1.x, p2.x, p3.x})), pixelEdge(std::min({p0.y, p1.y, p2.y, p3.y})),
                         pixelEdge(std::max({p0.x, p1.x, p2.x, p3.x})), pixelEdge(std::max({p0.y, p1.y, p2.y, p3.y}))});
    if (box.empty()) return true;
    const Color4B c = v[0].color;
    const bool plain = c == Color4B{255, 255, 255, 255} && mode == BlendMode::Alpha;
    const float W = float(img.width), H = float(img.height);
    const auto* src = reinterpret_cast<const uint32_t*>(img.rgba.data());
    for (int y = box.y0; y < box.y1; ++y) {
        // Measured from p0, because s and t are zero at that corner.
        const float cy = float(y) + 0.5f - p0.y;
        // Keep 0 <= k * X + k0 < 1 for both s and t, X = pixel centre - p0.x.
        float lo = float(box.x0), hi = float(box.x1);
        // Narrows lo..hi to the stretch of this row where one of the two coordinates lies within
        // 0..1; calling it for both leaves the part inside the shape.
        auto limit = [&](float k, float k0) {
            if (k == 0) {
                // With k at 0 the coordinate is constant along the row, so the row is either
                // wholly in or wholly out; hi below lo marks it empty and avoids the division.
                if (k0 < 0 || k0 >= 1) hi = lo - 1;
                return;
            }
            // These are the places where the coordinate reaches 0 and 1. A negative k meets them
            // in reverse order, hence the swap.
            float a = -k0 / k + p0.x, b = (1 - k0) / k + p0.x;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, a);
            hi = std::min(hi, b);
        };
        limit(sx, sy * cy);
        limit(tx, ty * cy);
        // Converts limits to pixels by their centres. For lo 3.2 and hi 6.5 this gives 3 and 6, so
        // pixels 3 to 5 are drawn, with centres 3.5 to 5.5.
        const int x0 = std::max(box.x0, static_cast<int>(std::ceil(lo - 0.5f)));
        const int x1 = std::min(box.x1, static_cast<int>(std::ceil(hi - 0.5f)));
        if (x1 <= x0) continue;
        // The start is computed afresh on each row, so the rounding error of the repeated
        // additions cannot build up down the picture.
        const float cx0 = float(x0) + 0.5f - p0.x;
        const float s = sx * cx0 + sy * cy, tt = tx * cx0 + ty * cy;
        float u = (uv0.x + du.x * s + dv.x * tt) * W, w = (uv0.y + du.y * s + dv.y * tt) * H;
        const float stepU = (du.x * sx + dv.x * tx) * W, stepW = (du.y * sx + dv.y * tx) * H;
        // Points at column 0 of the row, since x below is an absolute column.
        auto* d = reinterpret_cast<uint32_t*>(t.at(0, y));
        for (int x = x0; x < x1; ++x, u += stepU, w += stepW) {
            // Accumulated steps may end slightly outside the image, so both indices are clamped
            // before the read.
            const int ix = std::clamp(static_cast<int>(u), 0, img.width - 1);
            const int iy = std::clamp(static_cast<int>(w), 0, img.height - 1);
            const uint32_t texel =
                src[static_cast<size_t>(iy) * static_cast<size_t>(img.width) + static_cast<size_t>(ix)];
            if (plain)
                over(texel, d + x);
            else
                blendTexel(mode, reinterpret_cast<uint8_t*>(d + x), reinterpret_cast<const uint8_t*>(&texel), c);
        }
    }
    return true;
}

// Edge i of a triangle is opposite vertex i; w_i > 0 inside. Pixels exactly
// on an edge belong to it only for top and left edges, so shared edges draw
// once.
struct Edge {
    // Coefficients of a * x + b * y + c, the signed distance from the edge times its length.
    float a, b, c;
    bool inclusive;
    float at(float cx, float cy) const { return a * cx + b * cy + c; }
    bool holds(float cx, float cy) const {
        const float w = at(cx, cy);
        return w > 0 || (w == 0 && inclusive);
    }
};

// The triangle in one winding with its edges; false when it has no area.
bool setUp(const Vertex* (&v)[3], Edge (&e)[3], float& area) {
    // Twice the signed area; its sign tells the winding.
    area = (v[1]->position.x - v[0]->position.x) * (v[2]->position.y - v[0]->position.y) -
           (v[1]->position.y - v[0]->position.y) * (v[2]->position.x - v[0]->position.x);
    if (std::abs(area) < 1e-6f) return false;
    if (area < 0) {
        // Swapping the pointers makes the area positive, so inside is the positive side for every
        // edge. It changes the caller's array, so colours and texture coordinates must afterwards
        // be read through v.
        std::swap(v[1], v[2]);
        area = -area;
    }
    for (int i = 0; i < 3; ++i) {
        // Edge i runs from vertex i+1 to i+2, and its value at vertex i equals `area`. For (0,0),
        // (1,0), (0,1), edge 0 is -x - y + 1, which is 1 at the first vertex.
        const Vec2& s = v[(i + 1) % 3]->position;
        const Vec2& q = v[(i + 2) % 3]->position;
        e[i].a = s.y - q.y;
        e[i].b = q.x - s.x;
        e[i].c = s.x * q.y - s.y * q.x;
        // An edge owns its pixels when inside lies towards larger x, or, for a level edge, towards
        // smaller y. Two triangles on opposite sides of an edge see opposite signs, so just one of
        // them owns it.
        e[i].inclusive = (e[i].a == 0 && e[i].b < 0) || e[i].a > 0;
    }
    return true;
}

Box triangleBox(const Vec2* p, int n) {
    float x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, p[i].x), y0 = std::min(y0, p[i].y);
        x1 = std::max(x1, p[i].x), y1 = std::max(y1, p[i].y);
    }
    // The extra pixel on the far sides is slack; the edge tests decide what is really covered.
    return {pixelEdge(x0), pixelEdge(y0), pixelEdge(x1) + 1, pixelEdge(y1) + 1};
}

// An upright untextured quad of one colour (a dim, a panel's background):
// the pixels the two triangles would cover, filled as one box. The two
// halves split exactly along the diagonal, so what they cover together is
// what passes the four outer edges; those are upright, so each decides
// whole columns or whole rows, found with the triangle routine's own sums.
bool uprightFill(const Target& t, const Box& clip, const Vertex* q, BlendMode mode) {
    // False leaves the quad to the triangle routine. The corner comparisons are exact, so even a
    // slight turn is refused.
    if (!(q[0].color == q[1].color && q[0].color == q[2].color && q[0].color == q[3].color)) return false;
    if (!(q[0].position.y == q[1].position.y && q[2].position.y == q[3].position.y &&
          q[1].position.x == q[2].position.x && q[3].position.x == q[0].position.x))
        return false;
    // The same split as the index pattern 0, 1, 2, 0, 2, 3, so the edge values match those of the
    // two triangles.
    const Vertex* halves[2][3] = {{&q[0], &q[1], &q[2]}, {&q[0], &q[2], &q[3]}};
    Edge columns[6], rows[6];
    int nColumns = 0, nRows = 0;
    for (auto& h : halves) {
        Edge e[3];
        float area;
        if (!setUp(h, e, area)) return false;  // a sliver: left to the triangles
        for (const Edge& edge : e) {
            // With b at 0 the test depends on x alone, with a at 0 on y alone. The diagonal has
            // both and is left out, since the halves meet there.
            if (edge.b == 0 && edge.a != 0)
                columns[nColumns++] = edge;
            else if (edge.a == 0 && edge.b != 0)
                rows[nRows++] = edge;
        }
    }
    const Vec2 corners[4] = {q[0].position, q[1].position, q[2].position, q[3].position};
    Box box = intersect(clip, triangleBox(corners, 4));
    if (box.empty()) return true;
    // Any y would do, because these edges have b equal to 0; the row test below uses a fixed x in
    // the same way.
    auto column = [&](int x) {
        for (int i = 0; i < nColumns; ++i)
            if (!columns[i].holds(float(x) + 0.5f, 0.5f)) return false;
        return true;
    };
    auto row = [&](int y) {
        for (int i = 0; i < nRows; ++i)
            if (!rows[i].holds(0.5f, float(y) + 0.5f)) return false;
        return true;
    };
    while (box.x0 < box.x1 && !column(box.x0)) ++box.x0;
    while (box.x1 > box.x0 && !column(box.x1 - 1)) --box.x1;
    while (box.y0 < box.y1 && !row(box.y0)) ++box.y0;
    while (box.y1 > box.y0 && !row(box.y1 - 1)) --box.y1;
    fillBox(t, box, q[0].color, mode);
    return true;
}

// The general path, for shapes the quad routines do not take: every pixel centre in the bounding
// box is tested against the three edges.
void triangle(const Target& t, const Box& clip, const Image* img, const Vertex& va, const Vertex& vb, const Vertex& vc,
              BlendMode mode) {
    const Vertex* v[3] = {&va, &vb, &vc};
    Edge e[3];
    float area;
    if (!setUp(v, e, area)) return;
    const Vec2 p[3] = {v[0]->position, v[1]->position, v[2]->position};
    const Box box = intersect(clip, triangleBox(p, 3));
    if (box.empty()) return;
    // With one colour at all corners the mixing is skipped, which also spares that colour any
    // rounding.
    const bool uniform = va.color == vb.color && va.color == vc.color;
    const float inv = 1.0f / area;
    for (int y = box.y0; y < box.y1; ++y) {
        const float cy = float(y) + 0.5f;
        for (int x = box.x0; x < box.x1; ++x) {
            const float cx = float(x) + 0.5f;
            float w[3];
            bool inside = true;
            for (int i = 0; i < 3 && inside; ++i) {
                w[i] = e[i].at(cx, cy);
                inside = w[i] > 0 || (w[i] == 0 && e[i].inclusive);
            }
            // The loop above stops at the first failed edge and leaves later weights unset, so
            // this must come before they are used.
            if (!inside) continue;
            // Edge values divided by the area are the weights of the vertices and add up to 1; at
            // a vertex its own weight is 1 and the others are 0.
            const float l0 = w[0] * inv, l1 = w[1] * inv, l2 = w[2] * inv;
            Color4B c = v[0]->color;
            if (!uniform) {
                auto mix = [&](uint8_t Color4B::*m) {
                    return uint8_t(std::clamp(
                        l0 * float(v[0]->color.*m) + l1 * float(v[1]->color.*m) + l2 * float(v[2]->color.*m) + 0.5f,
                        0.f, 255.f));
                };
                c = {mix(&Color4B::r), mix(&Color4B::g), mix(&Color4B::b), mix(&Color4B::a)};
            }
            uint8_t* d = t.at(x, y);
            if (!img) {
                blendAny(mode, d, c.r, c.g, c.b, c.a);
                continue;
            }
            const float u = l0 * v[0]->texCoord.x + l1 * v[1]->texCoord.x + l2 * v[2]->texCoord.x;
            const float s = l0 * v[0]->texCoord.y + l1 * v[1]->texCoord.y + l2 * v[2]->texCoord.y;
            // Takes the nearest texel, without wrapping: coordinates outside 0..1 repeat the
            // border.
            const int ix = std::clamp(static_cast<int>(std::floor(u * float(img->width))), 0, img->width - 1);
            const int iy = std::clamp(static_cast<int>(std::floor(s * float(img->height))), 0, img->height - 1);
            const size_t at = static_cast<size_t>(iy) * static_cast<size_t>(img->width) + static_cast<size_t>(ix);
            blendTexel(mode, d, img->rgba.data() + at * 4, c);
        }
    }
}

void drawCommand(const Target& t, const Box& band, const SoftRenderer::Command& cmd, const Vertex* verts,
                 const int* idx) {
    // Every write below stays inside this box, which is what lets several threads draw the same
    // command in different bands.
    const Box clip = intersect(cmd.clip, band);
    if (clip.empty()) return;
    if (cmd.fill) {
        fillBox(t, intersect(clip, cmd.fillBox), cmd.fillColor, cmd.blend);
        return;
    }
    const Image* img = cmd.texture ? &cmd.texture->image() : nullptr;
    // Indices are relative to the command's own vertices, so both pointers are moved to its first
    // entries.
    const Vertex* v = verts + cmd.firstVertex;
    const int* ix = idx + cmd.firstIndex;
    // Each path advances i itself, by 6 for a quad taken whole or by 3 for a triangle. One or two
    // left-over indices at the end are ignored.
    for (int i = 0; i + 2 < cmd.indexCount;) {
        // Quads in the usual layout take the copy, span and fill paths.
        const bool quad = i % 6 == 0 && i + 6 <= cmd.indexCount && ix[i] >= 0 && ix[i] % 4 == 0 &&
                          ix[i] + 4 <= cmd.vertexCount && quadshape::isQuadIndices(ix + i, ix[i]);
        if (quad && !img && uprightFill(t, clip, v + ix[i], cmd.blend)) {
            i += 6;
            continue;
        }
        // The cheapest path is tried first. When both refuse, for example because the corners have
        // different colours, the six indices are drawn as two triangles.
        if (quad && img) {
            quadshape::Upright q;
            if (quadshape::asUpright(v + ix[i], q)) {
                copyUpright(t, clip, *img, v + ix[i], cmd.blend);
                i += 6;
                continue;
            }
            if (parallelogram(t, clip, *img, v + ix[i], cmd.blend)) {
                i += 6;
                continue;
            }
        }
        const int a = ix[i], b = ix[i + 1], c = ix[i + 2];
        // A triangle with an index outside the command's vertices is skipped, so it cannot read
        // those of another command.
        if (a >= 0 && b >= 0 && c >= 0 && a < cmd.vertexCount && b < cmd.vertexCount && c < cmd.vertexCount)
            triangle(t, clip, img, v[a], v[b], v[c], cmd.blend);
        i += 3;
    }
}

int usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // The affinity mask counts the processors this process may run on, which can be fewer than the
    // machine has. The fallback may report 0, hence the lower bound of 1.
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// Bands per thread: small enough that an uneven picture still spreads well.
constexpr int kBandsPerThread = 4;
// Frames with fewer draws than this (the clear included) are drawn on the
// main thread alone; even a lone full-screen picture gains from the bands.
constexpr size_t kParallelFrom = 2;

}  // namespace

// Sizes below 1 are raised to 1. Threads are not started here; endFrame does that when a frame
// first needs them.
SoftRenderer::SoftRenderer(int outputWidth, int outputHeight, Size design, int threads)
    : w_(std::max(1, outputWidth)), h_(std::max(1, outputHeight)), design_(design) {
    px_.assign(static_cast<size_t>(w_) * static_cast<size_t>(h_) * 4, 0);
    updateViewport();
    // The calling thread draws too, so one is subtracted. With threads 0 and eight usable cores
    // the result is three helpers; with threads 1 there are none.
    helpers_ = (threads > 0 ? threads : std::min(usableCores(), 4)) - 1;
    wide_ = haveAvx2();
}

SoftRenderer::~SoftRenderer() {
    {
        // The flag changes under the mutex so that a worker between testing its condition and
        // going to sleep cannot miss the wake-up and leave join waiting.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void SoftRenderer::setDesignSize(Size design) {
    // Sizes that are not positive are ignored, as updateViewport divides by them. The viewport
    // follows at the next beginFrame.
    if (design.width > 0 && design.height > 0) design_ = design;
}

void SoftRenderer::updateViewport() {
    // The smaller ratio fits the whole design and leaves bars on the other axis. A 960x640 design
    // on 1920x1080 has ratios 2 and 1.6875, so the picture is 1620 wide and starts at x 150.
    scale_ = std::min(float(w_) / design_.width, float(h_) / design_.height);
    const int vw = std::max(1, static_cast<int>(std::lround(design_.width * scale_)));
    const int vh = std::max(1, static_cast<int>(std::lround(design_.height * scale_)));
    viewport_ = {(w_ - vw) / 2, (h_ - vh) / 2, (w_ - vw) / 2 + vw, (h_ - vh) / 2 + vh};
    vx_ = float(viewport_.x0);
    vy_ = float(viewport_.y0);
}

SoftRenderer::Box SoftRenderer::outputBox(const Rect& r) const {
    // The design's y grows upwards and the output's downwards, so the rectangle's maxY becomes the
    // top of the box.
    const Vec2 a = toOutput({r.minX(), r.maxY()}), b = toOutput({r.maxX(), r.minY()});
    return {pixelEdge(a.x), pixelEdge(a.y), pixelEdge(b.x), pixelEdge(b.y)};
}

void SoftRenderer::beginFrame(Color4B clearColor) {
    drawCalls_ = 0;
    updateViewport();
    blend_ = BlendMode::Alpha;
    clips_.clear();
    clip_ = {0, 0, w_, h_};
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    keep_.clear();
    // The clear itself is the first draw: margins black, the design area
    // in the clear colour.
    Command black;
    black.fill = true;
    black.blend = BlendMode::Alpha;
    black.clip = clip_;
    black.fillBox = clip_;
    black.fillColor = {0, 0, 0, 255};
    // Bars exist only when the viewport starts away from the corner. They must be recorded before
    // the clear, because this black box covers the whole output.
    if (viewport_.x0 > 0 || viewport_.y0 > 0) commands_.push_back(black);
    Command clear = black;
    clear.fillBox = viewport_;
    // The given alpha is replaced by 255: the picture has to start opaque, since the copy routines
    // assume an opaque destination.
    clear.fillColor = {clearColor.r, clearColor.g, clearColor.b, 255};
    commands_.push_back(clear);
}

void SoftRenderer::pushClip(const Rect& rect) {
    // The old clip is saved before it is narrowed, so a nested clip can shrink the area but not
    // widen it.
    clips_.push_back(clip_);
    clip_ = intersect(clip_, outputBox(rect));
}

void SoftRenderer::popClip() {
    // A pop without a matching push is ignored and keeps the current clip.
    if (clips_.empty()) return;
    clip_ = clips_.back();
    clips_.pop_back();
}

void SoftRenderer::fillRect(const Rect& rect, Color4B color) {
    // Counted before the early return, so draws that are clipped away or fully clear are in the
    // total as well.
    ++drawCalls_;
    if (clip_.empty() || color.a == 0) return;
    Command cmd;
    cmd.fill = true;
    cmd.blend = blend_;
    cmd.clip = clip_;
    cmd.fillBox = outputBox(rect);
    cmd.fillColor = color;
    commands_.push_back(cmd);
}

void SoftRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                 int indexCount) {
    ++drawCalls_;
    if (vertexCount <= 0 || clip_.empty()) return;
    if (texture && texture->image().empty()) return;
    Command cmd;
    cmd.texture = texture;
    cmd.blend = blend_;
    cmd.clip = clip_;
    // The command stores offsets, not pointers, because the shared vectors may move when later
    // draws make them grow.
    cmd.firstVertex = static_cast<int>(vertices_.size());
    cmd.vertexCount = vertexCount;
    cmd.firstIndex = static_cast<int>(indices_.size());
    for (int i = 0; i < vertexCount; ++i) {
        // Vertices are copied and converted now, so the caller may reuse its buffers at once, as
        // ParticleSystem::draw does on every call.
        Vertex v = vertices[i];
        v.position = toOutput(v.position);
        vertices_.push_back(v);
    }
    if (indices) {
        indices_.insert(indices_.end(), indices, indices + indexCount);
        cmd.indexCount = indexCount;
    } else {
        // Without indices the vertices are taken in order, three to a triangle.
        for (int i = 0; i < vertexCount; ++i) indices_.push_back(i);
        cmd.indexCount = vertexCount;
    }
    // The command has only a plain pointer, so keep_ holds the texture until the frame has been
    // drawn. Comparing with the last entry avoids repeats in a run of draws from one texture.
    if (texture && (keep_.empty() || keep_.back().get() != texture)) keep_.emplace_back(const_cast<Texture*>(texture));
    commands_.push_back(cmd);
}

// May run on several threads at once: the command lists are only read, and bands do not overlap,
// so pixels need no lock.
void SoftRenderer::rasterise(const Box& band) {
    const Target t{px_.data(), w_, wide_};
    for (const Command& cmd : commands_) drawCommand(t, band, cmd, vertices_.data(), indices_.data());
}

void SoftRenderer::workerLoop() {
    // The last generation whose bands this worker saw run out; it keeps a finished frame from
    // waking it again.
    uint64_t seen = 0;
    while (true) {
        int band;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // Both parts are needed: a new generation means a new frame, and a free band means
            // that others have not already taken all the work.
            wake_.wait(lock, [&] { return stopping_ || (generation_ != seen && nextBand_ < bands_); });
            if (stopping_) return;
            band = nextBand_++;
            if (nextBand_ >= bands_) seen = generation_;
        }
        // Drawn without the lock. bands_ cannot change meanwhile, because endFrame waits for this
        // band before it returns. Each band ends on the row where the next begins, so rounding
        // leaves no gap.
        rasterise({0, h_ * band / bands_, w_, h_ * (band + 1) / bands_});
        std::lock_guard<std::mutex> lock(mutex_);
        // Whoever finishes the last band wakes endFrame, which may already be waiting.
        if (--bandsLeft_ == 0) done_.notify_all();
    }
}

void SoftRenderer::endFrame() {
    // Without helpers, or with too few commands, the whole picture is one band on the calling
    // thread.
    if (helpers_ <= 0 || commands_.size() < kParallelFrom) {
        rasterise({0, 0, w_, h_});
    } else {
        if (workers_.empty())
            for (int i = 0; i < helpers_; ++i) workers_.emplace_back([this] { workerLoop(); });
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Three helpers give sixteen bands, so a thread with easy rows can take more of them.
            bands_ = (helpers_ + 1) * kBandsPerThread;
            nextBand_ = 0;
            bandsLeft_ = bands_;
            // All counters are set under one lock together with the generation, so a worker that
            // sees the new number also sees its bands.
            ++generation_;
        }
        wake_.notify_all();
        // The calling thread takes bands like the workers until none are left.
        while (true) {
            int band;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (nextBand_ >= bands_) break;
                band = nextBand_++;
            }
            rasterise({0, h_ * band / bands_, w_, h_ * (band + 1) / bands_});
            std::lock_guard<std::mutex> lock(mutex_);
            // No notification is needed, since this thread is the one that waits on done_.
            --bandsLeft_;
        }
        std::unique_lock<std::mutex> lock(mutex_);
        // Bands taken by workers may still be in progress. Clearing the lists below before they
        // finish would pull the vertices and textures from under them.
        done_.wait(lock, [&] { return bandsLeft_ == 0; });
    }
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    keep_.clear();
    frameReady_ = true;
}

bool SoftRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    // False until the first endFrame. The buffer is kept, so the same frame can be read more than
    // once.
    if (!frameReady_) return false;
    const int vw = viewport_.x1 - viewport_.x0, vh = viewport_.y1 - viewport_.y0;
    const int dw = static_cast<int>(design_.width), dh = static_cast<int>(design_.height);
    rgba.resize(static_cast<size_t>(dw) * static_cast<size_t>(dh) * 4);
    const Target t{px_.data(), w_, false};
    // When the picture is shown at its design size, rows are copied as they are and no resampling
    // blurs them.
    if (vw == dw && vh == dh) {
        for (int y = 0; y < dh; ++y)
            std::memcpy(rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(dw) * 4,
                        t.at(viewport_.x0, viewport_.y0 + y), static_cast<size_t>(dw) * 4);
    } else {
        // Bilinear resampling of the letterboxed area to the design size.
        for (int y = 0; y < dh; ++y) {
            // Maps pixel centres onto each other. With 1080 rows shown and 640 wanted, row 0 reads
            // at 0.5 * 1.6875 - 0.5, about 0.34; the clamp keeps samples out of the black bars.
            const float sy = std::clamp((float(y) + 0.5f) * float(vh) / float(dh) - 0.5f, 0.f, float(vh - 1));
            // On the last row or column the second sample falls back to the first, so nothing
            // outside the viewport is read.
            const int y0 = static_cast<int>(sy), y1 = std::min(y0 + 1, vh - 1);
            const float fy = sy - float(y0);
            for (int x = 0; x < dw; ++x) {
                const float sx = std::clamp((float(x) + 0.5f) * float(vw) / float(dw) - 0.5f, 0.f, float(vw - 1));
                const int x0 = static_cast<int>(sx), x1 = std::min(x0 + 1, vw - 1);
                const float fx = sx - float(x0);
                const uint8_t* a = t.at(viewport_.x0 + x0, viewport_.y0 + y0);
                const uint8_t* b = t.at(viewport_.x0 + x1, viewport_.y0 + y0);
                const uint8_t* c = t.at(viewport_.x0 + x0, viewport_.y0 + y1);
                const uint8_t* d = t.at(viewport_.x0 + x1, viewport_.y0 + y1);
                uint8_t* o =
                    rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(dw) + static_cast<size_t>(x)) * 4;
                for (int k = 0; k < 3; ++k) {
                    // Mixes along x in both rows first, then between the two results along y.
                    const float top = a[k] + (b[k] - a[k]) * fx, bottom = c[k] + (d[k] - c[k]) * fx;
                    o[k] = static_cast<uint8_t>(std::lround(top + (bottom - top) * fy));
                }
            }
        }
    }
    // The resampling loop writes just three channels, so alpha is set here, for the copied rows as
    // well.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    width = dw;
    height = dh;
    return true;
}

}  // namespace engine
