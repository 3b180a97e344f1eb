#pragma once
// The printed report as PDF is drawn with Qt, which quorvex-report itself does not load: its
// text and JSON reports start faster without it. `--pdf` runs the helper program
// quorvex-report-pdf, which lies beside quorvex-report, and hands it the project text on its
// standard input; the helper repeats what the report did to the project (fit, the preparation
// for saving) and writes the PDF.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace report {

inline constexpr const char* kPdfHelperName = "quorvex-report-pdf";

struct PdfRequest {
    std::string out;      // the PDF file to write
    bool fit = false;     // the rates were fitted to the disc first
    bool asSaved = false; // the project was prepared for saving (--save) first
    bool operator==(const PdfRequest&) const = default;
};

// The helper's arguments for a request, and the request they stand for (nothing when they are
// not such arguments).
std::vector<std::string> pdfHelperArgs(const PdfRequest& request);
std::optional<PdfRequest> parsePdfHelperArgs(const std::vector<std::string>& args);

// The helper beside the running program (found through /proc/self/exe).
std::optional<std::string> pdfHelperPath(std::string* reason);

// Runs the helper (without a shell) on `projectText` and waits for it. Returns nothing when the
// PDF was written; otherwise the message for the user, empty when the helper has already told
// the user why (it ended with kExitOutputFailed).
std::optional<std::string> runPdfHelper(const PdfRequest& request, std::string_view projectText);

} // namespace report
