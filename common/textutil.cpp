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

std::string filled(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(text[i + 1] - '1');
            if (n < values.size()) {
                out.append(values.begin()[n]);
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

namespace {

// The length of the well-formed UTF-8 sequence at text[i], or 0; `valid` counts the bytes that
// began one before it broke off (a maximal subpart is replaced as one character).
std::size_t utf8SequenceAt(std::string_view text, std::size_t i, std::size_t& valid) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = at(i);
    valid = 1;
    if (c < 0x80) return 1;
    std::size_t length = 0;
    unsigned char lo = 0x80, hi = 0xBF; // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= text.size()) return 0;
        const unsigned char b = at(i + k);
        if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) return 0;
        ++valid;
    }
    return length;
}

} // namespace

std::string validUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t valid = 0;
        if (const std::size_t n = utf8SequenceAt(text, i, valid)) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            out += kReplacementCharacter;
            i += valid;
        }
    }
    return out;
}

} // namespace textutil
