// RowCoverage: stb_truetype's conversion of a scanline's running sums into coverage bytes (the
// end of stbtt__rasterize_sorted_edges), with SSE2 loops that give the same bytes where no fill
// entry changes the running sum.
#include "text/raster/RowCoverage.h"

#include <cmath>
#include <cstring>

// MSVC never defines __SSE2__, but every x86-64 processor has SSE2. PINEWHISTLE_NO_SIMD leaves
// the portable loops alone in, so a build can show that they give the same bytes.
#if !defined(PINEWHISTLE_NO_SIMD) && (defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64))
#define PINEWHISTLE_SSE2 1
#include <emmintrin.h>
#endif

namespace pinewhistle::raster {

namespace {

unsigned char CoverageByte(float area, float sum)
{
    float k = area + sum;
    k = std::fabs(k) * 255 + 0.5f;
    int m = static_cast<int>(k);
    if (m > 255) {
        m = 255;
    }
    return static_cast<unsigned char>(m);
}

#if defined(PINEWHISTLE_SSE2)
// CoverageByte for four pixels that share one running sum, as 32-bit lanes. Only 0..255 and
// the conversion's overflow value, whose low byte is 0 as in the scalar conversion, come out.
__m128i CoverageFour(const float* scanline, __m128 sum)
{
    const __m128 k = _mm_add_ps(_mm_loadu_ps(scanline), sum);
    const __m128 magnitude = _mm_andnot_ps(_mm_set1_ps(-0.0f), k);
    const __m128 scaled = _mm_add_ps(_mm_mul_ps(magnitude, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f));
    const __m128i m = _mm_cvttps_epi32(scaled);
    const __m128i maxByte = _mm_set1_epi32(255);
    const __m128i over = _mm_cmpgt_epi32(m, maxByte);
    return _mm_or_si128(_mm_andnot_si128(over, m), _mm_and_si128(over, maxByte));
}

bool AllZero(const float* sixteen)
{
    const __m128 zero = _mm_setzero_ps();
    __m128 nonZero = _mm_cmpneq_ps(_mm_loadu_ps(sixteen), zero);
    for (int at = 4; at < 16; at += 4) {
        nonZero = _mm_or_ps(nonZero, _mm_cmpneq_ps(_mm_loadu_ps(sixteen + at), zero));
    }
    return _mm_movemask_ps(nonZero) == 0;
}

void StoreFour(__m128i coverage, unsigned char* row)
{
    const __m128i words = _mm_packs_epi32(coverage, coverage);
    const int bytes = _mm_cvtsi128_si32(_mm_packus_epi16(words, words));
    std::memcpy(row, &bytes, 4);
}

// Four pixels whose fill entries may change the running sum: the sums are taken one after the
// other, as the scalar loop does, and converted together.
void CoverageFourInTurn(const float* scanline, const float* scanlineFill, float& sum,
                        unsigned char* row)
{
    const float sum0 = sum + scanlineFill[0];
    const float sum1 = sum0 + scanlineFill[1];
    const float sum2 = sum1 + scanlineFill[2];
    const float sum3 = sum2 + scanlineFill[3];
    sum = sum3;
    StoreFour(CoverageFour(scanline, _mm_setr_ps(sum0, sum1, sum2, sum3)), row);
}
#endif

} // namespace

// Turns the row's areas and running fill into coverage and clears both buffers for the next
// row. Where fill entries are zero the running sum stays what it was (up to the sign of a zero,
// which the absolute value removes), so those pixels are converted sixteen or four at a time.
void AccumulateRow(float* scanline, float* scanlineFill, int length, unsigned char* row)
{
    float sum = 0;
    int i = 0;
#if defined(PINEWHISTLE_SSE2)
    const __m128 zero = _mm_setzero_ps();
    for (; i + 16 <= length; i += 16) {
        int changes = 0;
        for (int quad = 0; quad < 4; ++quad) {
            const int at = i + 4 * quad;
            const __m128 fill = _mm_loadu_ps(scanlineFill + at);
            changes |= (_mm_movemask_ps(_mm_cmpneq_ps(fill, zero)) != 0 ? 1 : 0) << quad;
        }
        if (changes == 0 && AllZero(scanline + i)) {
            // Inside or outside the outline, away from its edges: one value for all sixteen.
            const auto byte = static_cast<char>(CoverageByte(0.0f, sum));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_set1_epi8(byte));
        } else if (changes == 0) {
            const __m128 sums = _mm_set1_ps(sum);
            const __m128i low = _mm_packs_epi32(CoverageFour(scanline + i, sums),
                                                CoverageFour(scanline + i + 4, sums));
            const __m128i high = _mm_packs_epi32(CoverageFour(scanline + i + 8, sums),
                                                 CoverageFour(scanline + i + 12, sums));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_packus_epi16(low, high));
        } else {
            for (int quad = 0; quad < 4; ++quad) {
                const int at = i + 4 * quad;
                if ((changes & (1 << quad)) != 0) {
                    CoverageFourInTurn(scanline + at, scanlineFill + at, sum, row + at);
                } else {
                    StoreFour(CoverageFour(scanline + at, _mm_set1_ps(sum)), row + at);
                }
            }
        }
        for (int quad = 0; quad < 4; ++quad) {
            const int at = i + 4 * quad;
            _mm_storeu_ps(scanline + at, zero);
            _mm_storeu_ps(scanlineFill + at, zero);
        }
    }
    for (; i + 4 <= length; i += 4) {
        if (_mm_movemask_ps(_mm_cmpneq_ps(_mm_loadu_ps(scanlineFill + i), zero)) != 0) {
            CoverageFourInTurn(scanline + i, scanlineFill + i, sum, row + i);
        } else {
            StoreFour(CoverageFour(scanline + i, _mm_set1_ps(sum)), row + i);
        }
        _mm_storeu_ps(scanline + i, zero);
        _mm_storeu_ps(scanlineFill + i, zero);
    }
#endif
    for (; i < length; ++i) {
        sum += scanlineFill[i];
        row[i] = CoverageByte(scanline[i], sum);
        scanline[i] = 0;
        scanlineFill[i] = 0;
    }
    scanlineFill[length] = 0;
}

} // namespace pinewhistle::raster
