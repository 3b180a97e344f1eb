/*
 * Finds the files a run will write and checks them before anything happens. outputsOf collects the
 * --save and --pdf paths, checkOutputPaths compares each of them with the project file and with
 * every earlier output through fileio::sameFile, and checkSaveTarget looks at the --save target
 * itself. Each check returns the first problem as a message, or nothing.
 */
#include "cli/outputpaths.h"

#include "common/fileio.h"
#include "common/textutil.h"
#include "texts/sprachmodul.h"

namespace report {

std::vector<Output> outputsOf(const Options& o) {
    std::vector<Output> outputs;
    if (!o.saveTo.empty()) outputs.push_back({"--save", o.saveTo});
    if (!o.pdfTo.empty()) outputs.push_back({"--pdf", o.pdfTo});
    return outputs;
}

std::optional<std::string> checkOutputPaths(const Options& o) {
    const std::vector<Output> outputs = outputsOf(o);
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const Output& out = outputs[i];
        if (!o.file.empty() && fileio::sameFile(out.path, o.file))
            return textutil::filled(CommandLineTexts::kOutputIsProject(),
                                    {out.option, out.path, o.file});
        // Comparing each output only with earlier ones checks every pair once; when --save and
        // --pdf name the same file, the message names --save first.
        for (std::size_t k = 0; k < i; ++k)
            if (fileio::sameFile(out.path, outputs[k].path))
                return textutil::filled(CommandLineTexts::kOutputsSameFile(),
                                        {outputs[k].option, out.option, out.path});
    }
    return std::nullopt;
}

std::optional<std::string> checkSaveTarget(const std::string& path) {
    // What the file is comes first: a device or a folder is refused for being one, whatever
    // its name ends in.
    if (const auto reason = fileio::checkWritableTarget(path))
        return SprachModul::msgErrorSaveFile() + "\n" + *reason;
    if (!textutil::endsWithIgnoreCase(path, ".qvxproj") &&
        !textutil::endsWithIgnoreCase(path, ".xml"))
        return CommandLineTexts::kSaveEnding();
    return std::nullopt;
}

} // namespace report
