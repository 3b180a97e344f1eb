#pragma once
// Where in a text an XML parse failed: the line (CR, LF and CR LF each end a line) and the
// element that was open there. Also the check that a text is well-formed UTF-8.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace xmlerror {

// The 1-based line of the byte at `offset`.
int lineAt(std::string_view text, std::size_t offset);

// The innermost element whose start tag begins before `offset` and is not yet closed there;
// empty when there is none.
std::string elementAt(std::string_view text, std::size_t offset);

// The offset of the first byte that does not belong to a well-formed UTF-8 sequence.
std::optional<std::size_t> firstInvalidUtf8(std::string_view text);

} // namespace xmlerror
