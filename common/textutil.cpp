#include "common/textutil.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace textutil {

bool hasForbiddenXmlChars(std::string_view text) {
    // Every file read passes here whole, so sixteen bytes are tested at a time where the
    // processor allows: only a block with a control character other than TAB, LF and CR, or with
    // 0xEF (U+FFFE and U+FFFF begin with it), is looked at closely.
    std::size_t i = 0;
#ifdef __SSE2__
    const __m128i below20 = _mm_set1_epi8(0x1F);
    const __m128i zero = _mm_setzero_si128();
    const __m128i tab = _mm_set1_epi8('\t'), lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    const __m128i ef = _mm_set1_epi8(static_cast<char>(0xEF));
    for (; i + 16 <= text.size(); i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        const __m128i control = _mm_cmpeq_epi8(_mm_subs_epu8(v, below20), zero);
        const __m128i allowed = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(v, tab), _mm_cmpeq_epi8(v, lf)), _mm_cmpeq_epi8(v, cr));
        const __m128i suspect =
            _mm_or_si128(_mm_andnot_si128(allowed, control), _mm_cmpeq_epi8(v, ef));
        if (_mm_movemask_epi8(suspect) == 0) continue;
        for (std::size_t k = i; k < i + 16; ++k)
            if (forbiddenXmlCharAt(text, k)) return true;
    }
#endif
    for (; i < text.size(); ++i)
        if (forbiddenXmlCharAt(text, i)) return true;
    return false;
}

std::string withoutForbiddenXmlChars(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t n = forbiddenXmlCharAt(text, i)) {
            out += kReplacementCharacter;
            i += n;
        } else {
            out += text[i++];
        }
    }
    return out;
}

} // namespace textutil
