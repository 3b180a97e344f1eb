#pragma once
// The messages of quorvex-report and of its PDF helper on standard error, one line each:
// "quorvex-report: SUBJECT: message".

#include <string>

namespace report {

// Names and messages may carry bytes of a hostile file or path: shown, never sent as controls.
void complain(const std::string& subject, const std::string& message);

// A message with the reason on its next line, on one line: "Error while saving File: reason".
std::string oneLine(std::string message);

} // namespace report
