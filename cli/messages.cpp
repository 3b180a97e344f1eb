/*
 * Writes the program's error lines to standard error, with both the subject and the message passed
 * through shown, and turns a two-line message into one line.
 */
#include "cli/messages.h"

#include "common/terminaltext.h"
#include "common/textutil.h"

#include <iostream>

namespace report {
using textutil::shown;

void complain(const std::string& subject, const std::string& message) {
    // An empty subject drops the "SUBJECT: " part, which leaves "quorvex-report: message".
    std::cerr << "quorvex-report: " << (subject.empty() ? "" : shown(subject) + ": ")
              << shown(message) << "\n";
}

std::string oneLine(std::string message) {
    const auto lineEnd = message.find('\n');
    if (lineEnd == std::string::npos) return message;
    std::string first = message.substr(0, lineEnd);
    if (!first.empty() && first.back() == '.') first.pop_back();
    return first + ": " + textutil::replaceAll(message.substr(lineEnd + 1), "\n", " ");
}

} // namespace report
