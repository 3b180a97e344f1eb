/*
 * Converts between a file name's system bytes and a QString without losing bytes that are not
 * UTF-8. A name that survives QFile::decodeName and QFile::encodeName unchanged takes that path
 * both ways. Otherwise the bytes are walked one UTF-8 sequence at a time, and each byte outside a
 * well-formed sequence becomes one lone surrogate. systemFileName reverses this by cutting the
 * string at those surrogates.
 */
#include "ui/commands/systemfilename.h"

#include <QFile>

#include <algorithm>

namespace {

constexpr char16_t kEscapedByteBase = 0xDC00;

// The range that kEscapedByteBase plus a byte of 0x80..0xFF gives. Bytes below 0x80 are never
// escaped, because utf8SequenceAt accepts them as length 1.
bool isEscapedByte(QChar c) {
    return c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF;
}

// The length of the well-formed UTF-8 sequence at `at`, or 0.
int utf8SequenceAt(const QByteArray& b, qsizetype at) {
    const auto byte = [&b](qsizetype i) { return static_cast<unsigned char>(b[i]); };
    const unsigned char c = byte(at);
    int length = 0;
    char32_t min = 0;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) {
        length = 2;
        min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3;
        min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    if (at + length > b.size()) return 0;
    // The lead byte keeps 5, 4 or 3 payload bits for lengths 2, 3 or 4.
    char32_t cp = c & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(at + i) & 0x3F);
    }
    // Overlong forms, values beyond the Unicode range and encoded surrogates all count as
    // malformed. For example, C0 80 gives 0, which is below 0x80, so each of its two bytes is
    // escaped separately.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

} // namespace

QString fileNameFromSystem(const QByteArray& bytes) {
    const QString decoded = QFile::decodeName(bytes);
    // Only a name that fails to round-trip is decoded byte by byte.
    if (QFile::encodeName(decoded) == bytes) return decoded;
    QString name;
    for (qsizetype at = 0; at < bytes.size();) {
        const int n = utf8SequenceAt(bytes, at);
        if (n > 0) {
            name += QString::fromUtf8(bytes.constData() + at, n);
            at += n;
        } else {
            // For example, "a", 0xE9, "b" is a truncated three-byte lead at 0xE9, so the name
            // becomes "a", U+DCE9, "b".
            name += QChar(char16_t(kEscapedByteBase + static_cast<unsigned char>(bytes[at])));
            ++at;
        }
    }
    return name;
}

QByteArray systemFileName(const QString& name) {
    if (std::none_of(name.begin(), name.end(), isEscapedByte)) return QFile::encodeName(name);
    QByteArray bytes;
    qsizetype from = 0;
    // The extra pass at i == size flushes the text after the last escaped byte. For "a", U+DCE9,
    // "b", the bytes come out as "a", then 0xE9, then "b".
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i < name.size() && !isEscapedByte(name[i])) continue;
        bytes += name.mid(from, i - from).toUtf8();
        if (i < name.size()) bytes += char(name[i].unicode() - kEscapedByteBase);
        from = i + 1;
    }
    return bytes;
}
