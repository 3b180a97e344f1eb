#include "projectfile/internal/strictxml.h"

#include "common/textutil.h"
#include "projectfile/xmlerror.h"
#include "texts/sprachmodul.h"

#include <charconv>
#include <cstring>
#include <unordered_set>
#include <vector>

namespace strictxml {
namespace {

// Without parse_escapes: the references are decoded here, where an undefined entity can be
// refused and a forbidden character replaced. parse_fragment keeps text and elements after the
// root, so that they can be refused rather than silently dropped; parse_doctype keeps a document
// type declaration, which is refused with its own message instead of its entities being called
// undefined.
constexpr unsigned kParseFlags = (pugi::parse_default & ~pugi::parse_escapes) |
                                 pugi::parse_declaration | pugi::parse_fragment |
                                 pugi::parse_doctype;

struct Failure {
    std::size_t offset;
    std::string detail;
    std::string element = {}; // when it is not the one open at the offset
};

// Characters that XML 1.0 allows.
bool isXmlChar(unsigned long cp) {
    return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
           (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

void appendUtf8(std::string& out, unsigned long cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The character a reference "&#...;" or "&#x...;" stands for (`body` without "&#" and ";"), or
// nothing when it is malformed.
std::optional<unsigned long> characterReference(std::string_view body) {
    int base = 10;
    if (!body.empty() && body.front() == 'x') {
        base = 16;
        body.remove_prefix(1);
    }
    if (body.empty() || body.size() > 8) return std::nullopt;
    unsigned long cp = 0;
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), cp, base);
    if (ec != std::errc() || end != body.data() + body.size() || cp > 0x10FFFF) return std::nullopt;
    return cp;
}

// Decodes the references of a value. On failure `bad` holds the offending reference as written.
bool decodeReferences(std::string_view raw, std::string& out, std::string& bad) {
    out.clear();
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size();) {
        if (raw[i] != '&') {
            out += raw[i++];
            continue;
        }
        const std::size_t semi = raw.find(';', i + 1);
        // Names and references are short; a far ";" belongs to other text.
        if (semi == std::string_view::npos || semi - i > 32) {
            bad = raw.substr(i, std::min<std::size_t>(raw.size() - i, 12));
            return false;
        }
        const std::string_view name = raw.substr(i + 1, semi - i - 1);
        if (name == "lt") {
            out += '<';
        } else if (name == "gt") {
            out += '>';
        } else if (name == "amp") {
            out += '&';
        } else if (name == "apos") {
            out += '\'';
        } else if (name == "quot") {
            out += '"';
        } else if (!name.empty() && name.front() == '#') {
            const auto cp = characterReference(name.substr(1));
            if (!cp) {
                bad = raw.substr(i, semi - i + 1);
                return false;
            }
            if (isXmlChar(*cp))
                appendUtf8(out, *cp);
            else
                out += textutil::kReplacementCharacter;
        } else {
            bad = raw.substr(i, semi - i + 1);
            return false;
        }
        i = semi + 1;
    }
    return true;
}

// The parser's reason in the user's language; its own English text for a status it may add later.
std::string parserReason(const pugi::xml_parse_result& r) {
    using Text = const std::string& (*)();
    static const std::pair<pugi::xml_parse_status, Text> kReasons[] = {
        {pugi::status_out_of_memory, ReaderTexts::kXmlOutOfMemory},
        {pugi::status_internal_error, ReaderTexts::kXmlInternalError},
        {pugi::status_unrecognized_tag, ReaderTexts::kXmlUnrecognizedTag},
        {pugi::status_bad_pi, ReaderTexts::kXmlBadPi},
        {pugi::status_bad_comment, ReaderTexts::kXmlBadComment},
        {pugi::status_bad_cdata, ReaderTexts::kXmlBadCdata},
        {pugi::status_bad_doctype, ReaderTexts::kXmlBadDoctype},
        {pugi::status_bad_pcdata, ReaderTexts::kXmlBadPcdata},
        {pugi::status_bad_start_element, ReaderTexts::kXmlBadStartElement},
        {pugi::status_bad_attribute, ReaderTexts::kXmlBadAttribute},
        {pugi::status_bad_end_element, ReaderTexts::kXmlBadEndElement},
        {pugi::status_end_element_mismatch, ReaderTexts::kXmlTagMismatch},
        {pugi::status_no_document_element, ReaderTexts::kXmlNoDocumentElement},
    };
    for (const auto& [status, text] : kReasons)
        if (r.status == status) return text();
    return r.description();
}

std::string badReferenceDetail(const std::string& bad) {
    if (bad.size() > 1 && bad[1] == '#')
        return textutil::filled(ReaderTexts::kMalformedReference(), {bad});
    if (bad.back() != ';') return ReaderTexts::kLoneAmpersand();
    return textutil::filled(ReaderTexts::kUndefinedEntity(), {bad});
}

std::size_t nodeOffset(const pugi::xml_node& n) {
    const std::ptrdiff_t o = n.offset_debug();
    return o < 0 ? 0 : static_cast<std::size_t>(o);
}

bool isBlank(std::string_view t) {
    return t.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The name of an attribute that an element carries twice, which XML forbids; nothing when none.
const char* repeatedAttribute(const pugi::xml_node& n) {
    const pugi::xml_attribute first = n.first_attribute();
    if (!first || !first.next_attribute()) return nullptr;
    // A hostile file may give one element very many attributes: no pairwise comparison then.
    std::unordered_set<std::string_view> seen;
    for (pugi::xml_attribute a = first; a; a = a.next_attribute())
        if (!seen.insert(a.name()).second) return a.name();
    return nullptr;
}

// Decodes every text and attribute value of the tree in place. A text that is only whitespace
// once decoded ("&#32;") is dropped like raw whitespace, as either form of a file must read alike.
// The library's own walk visits the nodes (a hostile file may nest deeply, and a walk through the
// public accessors costs as much as the parse); the texts to drop are removed after it.
class TreeDecoder : public pugi::xml_tree_walker {
  public:
    // A text without "&" holds no reference: then only the attributes are looked at.
    explicit TreeDecoder(std::string_view text)
        : text_(text), references_(text.find('&') != std::string_view::npos) {}

    std::optional<Failure> decode(pugi::xml_node root) {
        if (visit(root) && root.traverse(*this))
            for (pugi::xml_node blank : blanks_) blank.parent().remove_child(blank);
        return std::move(failure_);
    }

    bool for_each(pugi::xml_node& n) override { return visit(n); }

  private:
    bool visit(pugi::xml_node n) {
        const pugi::xml_node_type type = n.type();
        if (type == pugi::node_element) {
            if (const char* twice = repeatedAttribute(n)) {
                failure_ =
                    Failure{nodeOffset(n),
                            textutil::filled(ReaderTexts::kAttributeTwice(), {twice}), n.name()};
                return false;
            }
            if (!references_) return true;
            for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
                if (!std::strchr(a.value(), '&')) continue;
                if (!decodeReferences(a.value(), decoded_, bad_)) {
                    failure_ = Failure{nodeOffset(n), badReferenceDetail(bad_), n.name()};
                    return false;
                }
                a.set_value(decoded_.c_str());
            }
        } else if (references_ && type == pugi::node_pcdata && std::strchr(n.value(), '&')) {
            if (!decodeReferences(n.value(), decoded_, bad_)) {
                // The value's line ends are normalised; find the reference in the text itself.
                const std::size_t at = text_.find(bad_, nodeOffset(n));
                failure_ = Failure{at == std::string_view::npos ? nodeOffset(n) : at,
                                   badReferenceDetail(bad_)};
                return false;
            }
            if (isBlank(decoded_))
                blanks_.push_back(n);
            else
                n.set_value(decoded_.c_str());
        }
        return true;
    }

    std::string_view text_;
    bool references_;
    std::string decoded_, bad_;
    std::vector<pugi::xml_node> blanks_;
    std::optional<Failure> failure_;
};

// One root element, a declaration only at the very start, nothing else outside the root.
std::optional<Failure> checkTopLevel(std::string_view text, const pugi::xml_document& doc,
                                     pugi::xml_node& root) {
    const std::size_t bom = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    bool first = true;
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling(), first = false) {
        switch (n.type()) {
        case pugi::node_declaration:
            // The offset is that of the name, after "<?".
            if (!first || nodeOffset(n) != bom + 2)
                return Failure{nodeOffset(n), ReaderTexts::kDeclarationNotAtStart()};
            break;
        case pugi::node_doctype:
            return Failure{nodeOffset(n), SprachModul::msgErrorDoctype()};
        case pugi::node_element:
            if (root) return Failure{nodeOffset(n), ReaderTexts::kSecondRoot()};
            root = n;
            break;
        default:
            return Failure{nodeOffset(n), ReaderTexts::kTextOutsideRoot()};
        }
    }
    if (!root) return Failure{text.size(), ReaderTexts::kNoRoot()};
    return std::nullopt;
}

} // namespace

std::optional<ParseFailure> parse(std::string_view text, pugi::xml_document& doc) {
    doc.reset();
    auto failure = [&](std::string_view parsed, const Failure& f) {
        doc.reset();
        return ParseFailure{xmlerror::lineAt(parsed, f.offset),
                            f.element.empty() ? xmlerror::elementAt(parsed, f.offset) : f.element,
                            f.detail};
    };
    if (const auto bad = xmlerror::firstInvalidUtf8(text))
        return failure(text, {*bad, ReaderTexts::kNotUtf8()});
    // Forbidden characters give way before parsing: a raw NUL would otherwise end the text.
    std::string replaced;
    if (textutil::hasForbiddenXmlChars(text)) {
        replaced = textutil::withoutForbiddenXmlChars(text);
        text = replaced;
    }
    const pugi::xml_parse_result r =
        doc.load_buffer(text.data(), text.size(), kParseFlags, pugi::encoding_utf8);
    if (!r)
        return failure(text,
                       {r.offset < 0 ? 0 : static_cast<std::size_t>(r.offset), parserReason(r)});
    pugi::xml_node root;
    if (auto f = checkTopLevel(text, doc, root)) return failure(text, *f);
    if (auto f = TreeDecoder(text).decode(root)) return failure(text, *f);
    return std::nullopt;
}

} // namespace strictxml
