#include "effects/PixelBlender.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace k3307 {

namespace {

// The colour bytes of pixel `Pixel` of four 32-bit pixels.
template <int Pixel>
__m128i ColourOf(__m128i pixels) {
  return _mm_and_si128(pixels, _mm_slli_si128(_mm_setr_epi32(0x00FFFFFF, 0, 0, 0), 4 * Pixel));
}

// Four 24-bit pixels (12 bytes, no byte beyond them read) as four 32-bit ones whose fourth
// bytes are 0: byte 3i + c moves to 4i + c.
__m128i Load24(const BYTE* p) {
  int last;
  std::memcpy(&last, p + 8, 4);
  __m128i packed = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_cvtsi32_si128(last));
  return _mm_or_si128(_mm_or_si128(ColourOf<0>(packed), ColourOf<1>(_mm_slli_si128(packed, 1))),
                      _mm_or_si128(ColourOf<2>(_mm_slli_si128(packed, 2)), ColourOf<3>(_mm_slli_si128(packed, 3))));
}

// The colour bytes of four 32-bit pixels written as four 24-bit ones (12 bytes).
void Store24(BYTE* p, __m128i pixels) {
  __m128i packed = _mm_or_si128(_mm_or_si128(ColourOf<0>(pixels), _mm_srli_si128(ColourOf<1>(pixels), 1)),
                                _mm_or_si128(_mm_srli_si128(ColourOf<2>(pixels), 2), _mm_srli_si128(ColourOf<3>(pixels), 3)));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(p), packed);
  int last = _mm_cvtsi128_si32(_mm_srli_si128(packed, 8));
  std::memcpy(p + 8, &last, 4);
}

// x / 255 rounded down, exact for every 16-bit x.
__m128i Div255(__m128i x) {
  return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// 255 x for x up to 255.
__m128i Times255(__m128i x) { return _mm_sub_epi16(_mm_slli_epi16(x, 8), x); }

// Two pixels as 16-bit lanes B, G, R, A: the blended lanes, and in `exact` the colour lanes
// whose n / 65025 leaves no remainder and so need the formula itself. Every intermediate
// stays below 65536. At full opacity n = 255 t with t = s A + d (255 - A). Otherwise, with
// opacity x A = 255 q + r, n = 255 (s q + d (255 - A)) + s r, and with s r = 255 u + v
// (v < 255), n / 65025 rounds down to (s q + d (255 - A) + u) / 255 and leaves no remainder
// only when v and that division's remainder are both 0. A of 0 gives d, and A of 255 at full
// opacity gives s, exactly in the formula's doubles too.
template <bool Opaque>
__m128i BlendTwo(__m128i s, __m128i d, __m128i opacity, __m128i& exact) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(255);
  const __m128i colourLanes = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
  __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
  __m128i dPart = _mm_mullo_epi16(d, _mm_sub_epi16(full, a));
  __m128i checked = _mm_andnot_si128(_mm_cmpeq_epi16(a, zero), colourLanes);
  __m128i sum, noRemainder;
  if constexpr (Opaque) {
    sum = _mm_add_epi16(_mm_mullo_epi16(s, a), dPart);
    checked = _mm_andnot_si128(_mm_cmpeq_epi16(a, full), checked);
    noRemainder = _mm_set1_epi16(-1);
  } else {
    __m128i weight = _mm_mullo_epi16(a, opacity);
    __m128i q = Div255(weight);
    __m128i r = _mm_sub_epi16(weight, Times255(q));
    __m128i sr = _mm_mullo_epi16(s, r);
    __m128i u = Div255(sr);
    noRemainder = _mm_cmpeq_epi16(_mm_sub_epi16(sr, Times255(u)), zero);
    sum = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, q), dPart), u);
  }
  __m128i result = Div255(sum);
  noRemainder = _mm_and_si128(noRemainder, _mm_cmpeq_epi16(_mm_sub_epi16(sum, Times255(result)), zero));
  exact = _mm_and_si128(noRemainder, checked);
  return result;
}

}  // namespace

PixelBlender::PixelBlender(BYTE opacity) : FOpacity(opacity) {
  // The two weights per alpha value, computed once with the same expressions as per pixel.
  double k = opacity / 255.0;
  for (int alpha = 0; alpha < 256; ++alpha) {
    double a = alpha / 255.0;
    FSourceWeight[alpha] = k * a;
    FDestWeight[alpha] = 1.0 - a;
  }
}

// Alpha 0 leaves the destination and full alpha at full opacity gives the source: the
// formula's own results, without its arithmetic.
void PixelBlender::ReferenceRow(const BYTE* s, BYTE* d, int width, int destBytes) const {
  for (int j = 0; j < width; ++j, s += 4, d += destBytes) {
    BYTE alpha = s[3];
    if (alpha == 0) continue;
    if (alpha == 255 && FOpacity == 255) {
      d[0] = s[0], d[1] = s[1], d[2] = s[2];
      continue;
    }
    d[0] = Mix(s[0], d[0], alpha), d[1] = Mix(s[1], d[1], alpha), d[2] = Mix(s[2], d[2], alpha);
  }
}

void PixelBlender::Row(const BYTE* source, BYTE* dest, int width, int destBytes) const {
  bool opaque = FOpacity == 255;
  if (destBytes == 4) {
    opaque ? FastRow<4, true>(source, dest, width) : FastRow<4, false>(source, dest, width);
  } else {
    opaque ? FastRow<3, true>(source, dest, width) : FastRow<3, false>(source, dest, width);
  }
}

// Four pixels at a time, in runs of at most 64 groups of four; the last few of the row by
// the reference.
template <int DestBytes, bool Opaque>
void PixelBlender::FastRow(const BYTE* s, BYTE* d, int width) const {
  constexpr int RunGroups = 64;
  int groups = width / 4;
  for (int first = 0; first < groups; first += RunGroups)
    FastGroups<DestBytes, Opaque>(s + 16 * first, d + 4 * DestBytes * first, std::min(RunGroups, groups - first));
  ReferenceRow(s + 16 * groups, d + 4 * DestBytes * groups, width - 4 * groups, DestBytes);
}

// Four clear pixels are passed over and four opaque ones copied at full opacity, but a mix
// goes through the arithmetic whole, without a branch per pixel: a skin's edges mix all
// three kinds. The colour bytes whose integers are exact are noted with the destination's
// bytes as they were, without a branch, and computed by the formula after the run.
template <int DestBytes, bool Opaque>
void PixelBlender::FastGroups(const BYTE* s, BYTE* d, int groups) const {
  const __m128i zero = _mm_setzero_si128();
  const __m128i ones = _mm_cmpeq_epi8(zero, zero);
  const __m128i opacity = _mm_set1_epi16(FOpacity);
  constexpr int AlphaBits = 0x8888;
  struct Exact {
    __m128i dest;  // the four destination pixels before the blend, 32 bits each
    int group;
    int bytes;  // bit 4i + c: colour byte c of pixel i
  };
  Exact exact[64];
  int exactGroups = 0;
  for (int g = 0; g < groups; ++g) {
    const BYTE* sg = s + 16 * g;
    BYTE* dg = d + 4 * DestBytes * g;
    __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sg));
    if ((_mm_movemask_epi8(_mm_cmpeq_epi8(source, zero)) & AlphaBits) == AlphaBits) continue;
    __m128i dest = DestBytes == 3 ? Load24(dg) : _mm_loadu_si128(reinterpret_cast<const __m128i*>(dg));
    __m128i blended = source;
    if (!Opaque || (_mm_movemask_epi8(_mm_cmpeq_epi8(source, ones)) & AlphaBits) != AlphaBits) {
      __m128i exactLow, exactHigh;
      __m128i low = BlendTwo<Opaque>(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(dest, zero), opacity, exactLow);
      __m128i high =
          BlendTwo<Opaque>(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(dest, zero), opacity, exactHigh);
      blended = _mm_packus_epi16(low, high);
      int bytes = _mm_movemask_epi8(_mm_packs_epi16(exactLow, exactHigh));
      exact[exactGroups] = {dest, g, bytes};
      exactGroups += bytes != 0;
    }
    if constexpr (DestBytes == 3) {
      Store24(dg, blended);
    } else {
      const __m128i fourthBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
      blended = _mm_or_si128(_mm_andnot_si128(fourthBytes, blended), _mm_and_si128(dest, fourthBytes));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dg), blended);
    }
  }
  for (int e = 0; e < exactGroups; ++e) {
    alignas(16) BYTE before[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(before), exact[e].dest);
    for (unsigned bytes = exact[e].bytes; bytes; bytes &= bytes - 1) {
      int lane = std::countr_zero(bytes), pixel = lane / 4, colour = lane % 4;
      const BYTE* sp = s + 16 * exact[e].group + 4 * pixel;
      d[(4 * exact[e].group + pixel) * DestBytes + colour] = Mix(sp[colour], before[lane], sp[3]);
    }
  }
}

}  // namespace k3307
