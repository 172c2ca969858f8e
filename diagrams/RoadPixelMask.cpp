/*
 * Each row is scanned in two parts: whole words of 64 pixels by a vector routine picked for the
 * processor, then the remaining pixels one by one. Both parts write the same mask and gather in
 * missingAlpha the alpha bits that some road pixel lacks, so one pass answers both where the road
 * is and whether it is fully opaque.
 */
#include "diagrams/RoadPixelMask.h"

#include "diagrams/DiagramFillRegions.h"

#include <immintrin.h>

namespace {

constexpr std::size_t kWordPixels = 64;
// Masking the alpha off before the compare lets a translucent grey such as 0x80C2C2C2 still count
// as road.
constexpr std::uint32_t kColour = 0x00FFFFFFu;
constexpr std::uint32_t kRoadGrey = 0x00C2C2C2u;
constexpr std::uint32_t kAlpha = 0xFF000000u;

// Each scans whole words of 64 pixels and returns the alpha bits missing from some road pixel.
using WordScan = std::uint32_t (*)(const std::uint32_t* pixels, std::size_t words, std::uint64_t* bits);

std::uint32_t scanWordsSse2(const std::uint32_t* pixels, std::size_t words, std::uint64_t* bits) {
    const __m128i colour = _mm_set1_epi32(int(kColour)), grey = _mm_set1_epi32(int(kRoadGrey));
    __m128i missingAlpha = _mm_setzero_si128();
    for (std::size_t w = 0; w < words; ++w, pixels += kWordPixels) {
        std::uint64_t word = 0;
        for (std::size_t lane = 0; lane < kWordPixels; lane += 4) {
            const __m128i pixel = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + lane));
            const __m128i road = _mm_cmpeq_epi32(_mm_and_si128(pixel, colour), grey);
            // The and-not keeps the inverted pixel in road lanes and zero elsewhere. A road pixel
            // with alpha 0x80 leaves 0x7F in the top byte, an opaque one leaves 0.
            missingAlpha = _mm_or_si128(missingAlpha, _mm_andnot_si128(pixel, road));
            // The move mask gives one bit per pixel, lowest lane first, so the four pixels at lane
            // 8 fill bits 8 to 11.
            word |= std::uint64_t(unsigned(_mm_movemask_ps(_mm_castsi128_ps(road)))) << lane;
        }
        bits[w] = word;
    }
    // Folding the upper half onto the lower, then the second lane onto the first, leaves the OR of
    // all four lanes in the lowest. The kAlpha mask is needed because the inverted colour of any
    // road pixel is non-zero too.
    const __m128i lanes = _mm_or_si128(missingAlpha, _mm_srli_si128(missingAlpha, 8));
    return std::uint32_t(_mm_cvtsi128_si32(_mm_or_si128(lanes, _mm_srli_si128(lanes, 4)))) & kAlpha;
}

// The attribute allows AVX2 instructions in this function alone, so it must be called only after
// the processor check in wordScan.
__attribute__((target("avx2"))) std::uint32_t scanWordsAvx2(const std::uint32_t* pixels, std::size_t words,
                                                            std::uint64_t* bits) {
    const __m256i colour = _mm256_set1_epi32(int(kColour)), grey = _mm256_set1_epi32(int(kRoadGrey));
    __m256i missingAlpha = _mm256_setzero_si256();
    for (std::size_t w = 0; w < words; ++w, pixels += kWordPixels) {
        std::uint64_t word = 0;
        for (std::size_t lane = 0; lane < kWordPixels; lane += 8) {
            const __m256i pixel = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + lane));
            const __m256i road = _mm256_cmpeq_epi32(_mm256_and_si256(pixel, colour), grey);
            missingAlpha = _mm256_or_si256(missingAlpha, _mm256_andnot_si256(pixel, road));
            word |= std::uint64_t(unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(road)))) << lane;
        }
        bits[w] = word;
    }
    // The two 128-bit halves are joined first; from there the fold is the same as in the SSE2
    // routine.
    const __m128i halves =
        _mm_or_si128(_mm256_castsi256_si128(missingAlpha), _mm256_extracti128_si256(missingAlpha, 1));
    const __m128i lanes = _mm_or_si128(halves, _mm_srli_si128(halves, 8));
    return std::uint32_t(_mm_cvtsi128_si32(_mm_or_si128(lanes, _mm_srli_si128(lanes, 4)))) & kAlpha;
}

WordScan wordScan(RoadPixelMask::Compares compares) {
    static const WordScan widest = __builtin_cpu_supports("avx2") ? scanWordsAvx2 : scanWordsSse2;
    return compares == RoadPixelMask::Compares::Widest ? widest : scanWordsSse2;
}

}  // namespace

bool RoadPixelMask::scan(std::span<const std::uint32_t> row, std::uint64_t* bits, Compares compares) {
    const std::size_t words = row.size() / kWordPixels;
    std::uint32_t missingAlpha = wordScan(compares)(row.data(), words, bits);
    // A row of 150 pixels has 2 whole words, so the tail starts at pixel 128 and its 22 pixels go
    // to bits 0 to 21 of bits[2].
    const std::size_t tail = words * kWordPixels;
    // A row that is a multiple of 64 long, or empty, has no further word; writing one would run
    // past the room the caller must give.
    if (tail == row.size()) return missingAlpha != 0;
    std::uint64_t word = 0;
    for (std::size_t x = tail; x < row.size(); ++x) {
        const bool road = DiagramFillRegions::isRoadPixel(row[x]);
        word |= std::uint64_t(road) << (x - tail);
        if (road) missingAlpha |= ~row[x] & kAlpha;
    }
    bits[words] = word;
    return missingAlpha != 0;
}
