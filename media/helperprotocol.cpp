/*
 * Turns requests and replies into lines of blank-separated fields and back. Each field is escaped
 * so that no blank, control byte or line end stays raw, and splitting rejects anything escaping
 * could not have written. A request or a refusal is two such fields. A probe reply is six header
 * fields followed by fifteen per stream; probeReplyLine writes them and parseProbeReply reads them
 * back in the same order through FieldReader.
 */
#include "media/helperprotocol.h"

#include <charconv>
#include <cstdint>

namespace media {
namespace {

// Indexed by the Operation's value, so this order must follow the enum's, or requestLine and
// parseRequest name the wrong operation.
constexpr std::string_view kOperationNames[] = {"probe"};
constexpr std::string_view kRefused = "refused";
constexpr std::string_view kMedia = "media";
// An empty field, which a blank-separated line could not show otherwise.
constexpr std::string_view kEmpty = "~";

// Blanks and control bytes would split fields or lines; '%' starts an escape and '~' marks an
// empty field, so a literal one of either is escaped too, which keeps a lone "~" unambiguous.
bool escaped(unsigned char c) {
    return c <= 0x20 || c == 0x7F || c == '%' || c == '~';
}

std::string escape(std::string_view s) {
    if (s.empty()) return std::string(kEmpty);
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (escaped(c)) {
            out += '%';
            // Two upper-case hex digits per byte: the field "a b~" becomes "a%20b%7E".
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += ch;
        }
    }
    return out;
}

// Upper-case digits only, as escape writes them, so "%2f" is refused.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> unescape(std::string_view s) {
    if (s == kEmpty) return std::string();
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            // A raw byte that escape would have encoded means the field was not written by escape.
            if (escaped(static_cast<unsigned char>(s[i]))) return std::nullopt;
            out += s[i];
            continue;
        }
        // The '%' needs two more bytes: for "%4", i + 2 equals the size 2, so it is refused.
        if (i + 2 >= s.size()) return std::nullopt;
        const int high = hexValue(s[i + 1]), low = hexValue(s[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// The fields of a probe reply, read in order; any field that is not what it should be spoils
// the whole reply.
class FieldReader {
  public:
    explicit FieldReader(const std::vector<std::string>& fields) : fields_(fields) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return next_ == fields_.size(); }
    // Reading past the last field gives an empty text and spoils the reply, so a short line is
    // caught once by ok() after all reads.
    std::string text() {
        if (next_ >= fields_.size()) {
            ok_ = false;
            return {};
        }
        return fields_[next_++];
    }
    template <typename Number> Number number() {
        const std::string t = text();
        Number value{};
        // The whole field must be the number: "12x", an empty field, a value out of range, or a
        // sign for an unsigned type such as the stream count spoils the reply.
        const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
        if (error != std::errc{} || end != t.data() + t.size()) ok_ = false;
        return value;
    }
    std::optional<std::int64_t> optionalNumber() {
        const std::int64_t n = number<std::int64_t>();
        // Negative stands for no value, as numberText writes -1 for an empty optional.
        return n < 0 ? std::nullopt : std::optional<std::int64_t>(n);
    }
    bool flag() { return number<int>() != 0; }

  private:
    const std::vector<std::string>& fields_;
    std::size_t next_ = 0;
    bool ok_ = true;
};

std::string numberText(std::optional<std::int64_t> n) {
    return std::to_string(n.value_or(-1));
}

} // namespace

// No fields give an empty line, while one empty field gives "~", so the two stay apart when split
// again.
std::string joinFields(const std::vector<std::string>& fields) {
    std::string line;
    for (const std::string& f : fields) {
        if (!line.empty()) line += ' ';
        line += escape(f);
    }
    return line;
}

std::optional<std::vector<std::string>> splitFields(std::string_view line) {
    std::vector<std::string> fields;
    while (!line.empty()) {
        const std::size_t blank = line.find(' ');
        const auto field = unescape(line.substr(0, blank));
        if (!field) return std::nullopt;
        fields.push_back(*field);
        if (blank == std::string_view::npos) break;
        line.remove_prefix(blank + 1);
        if (line.empty()) return std::nullopt; // a blank at the end
    }
    return fields;
}

std::string requestLine(const Request& request) {
    return joinFields(
        {std::string(kOperationNames[static_cast<std::size_t>(request.operation)]), request.path});
}

std::optional<Request> parseRequest(std::string_view line) {
    const auto fields = splitFields(line);
    // Exactly a name and a path; an empty path, sent as "~", is no request.
    if (!fields || fields->size() != 2 || (*fields)[1].empty()) return std::nullopt;
    for (std::size_t i = 0; i < std::size(kOperationNames); ++i)
        if ((*fields)[0] == kOperationNames[i])
            return Request{static_cast<Operation>(i), (*fields)[1]};
    return std::nullopt;
}

std::string refusalLine(std::string_view reason) {
    return joinFields({std::string(kRefused), std::string(reason)});
}

std::optional<std::string> refusalReason(std::string_view line) {
    const auto fields = splitFields(line);
    if (!fields || fields->size() != 2 || (*fields)[0] != kRefused) return std::nullopt;
    return (*fields)[1];
}

std::string probeReplyLine(const ProbeResult& result) {
    // A failed probe travels as a refusal, so parseProbeReply turns it back into a ProbeError with
    // the same reason.
    if (const auto* error = std::get_if<ProbeError>(&result)) return refusalLine(error->reason);
    const MediaInfo& info = std::get<MediaInfo>(result);
    std::vector<std::string> f{std::string(kMedia),
                               info.container,
                               numberText(info.durationMicroseconds),
                               std::to_string(int{info.durationEstimated}),
                               numberText(info.dataEndsMicroseconds),
                               std::to_string(info.streams.size())};
    for (const MediaStream& s : info.streams) {
        // Fifteen fields per stream, in the order parseProbeReply reads them; its count check
        // divides by this same 15.
        const std::string numbers[] = {std::to_string(static_cast<int>(s.kind)),
                                       s.codec,
                                       s.profile,
                                       std::to_string(s.width),
                                       std::to_string(s.height),
                                       std::to_string(s.frameRateNum),
                                       std::to_string(s.frameRateDen),
                                       std::to_string(s.channels),
                                       std::to_string(s.sampleRate),
                                       std::to_string(s.bitsPerSample),
                                       std::to_string(s.bitRate),
                                       numberText(s.durationMicroseconds),
                                       std::to_string(int{s.attachedPicture}),
                                       std::to_string(s.aspectNum),
                                       std::to_string(s.aspectDen)};
        f.insert(f.end(), std::begin(numbers), std::end(numbers));
    }
    return joinFields(f);
}

ProbeResult parseProbeReply(std::string_view line, const std::string& path) {
    if (auto reason = refusalReason(line)) return ProbeError{path, std::move(*reason)};
    const ProbeError garbled{path, "the media helper gave an answer that is not one"};
    const auto fields = splitFields(line);
    if (!fields || fields->empty() || (*fields)[0] != kMedia) return garbled;
    FieldReader r(*fields);
    // Skips the "media" field checked above.
    r.text();
    MediaInfo info;
    info.path = path;
    info.container = r.text();
    info.durationMicroseconds = r.optionalNumber();
    info.durationEstimated = r.flag();
    info.dataEndsMicroseconds = r.optionalNumber();
    // With 6 header fields and 2 streams the line has 36 fields; 36 / 15 is 2, so a count of 3 is
    // refused before any stream is read.
    const auto count = r.number<std::size_t>();
    // Each stream takes 15 fields: a count beyond what the line holds is no count.
    if (!r.ok() || count > fields->size() / 15) return garbled;
    for (std::size_t i = 0; i < count; ++i) {
        MediaStream s;
        const int kind = r.number<int>();
        // Kinds travel as the enum's numeric value, so only 0 up to StreamKind::Other are
        // accepted.
        if (kind < 0 || kind > static_cast<int>(StreamKind::Other)) return garbled;
        s.kind = static_cast<StreamKind>(kind);
        s.codec = r.text();
        s.profile = r.text();
        s.width = r.number<int>();
        s.height = r.number<int>();
        s.frameRateNum = r.number<int>();
        s.frameRateDen = r.number<int>();
        s.channels = r.number<int>();
        s.sampleRate = r.number<int>();
        s.bitsPerSample = r.number<int>();
        s.bitRate = r.number<std::int64_t>();
        s.durationMicroseconds = r.optionalNumber();
        s.attachedPicture = r.flag();
        s.aspectNum = r.number<int>();
        s.aspectDen = r.number<int>();
        info.streams.push_back(std::move(s));
    }
    // Extra fields after the last stream spoil the reply as surely as missing ones.
    if (!r.ok() || !r.atEnd()) return garbled;
    return info;
}

} // namespace media
