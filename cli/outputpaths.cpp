#include "cli/outputpaths.h"

#include "common/fileio.h"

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
            return out.option + " " + out.path + " would overwrite the project file " + o.file;
        for (std::size_t k = 0; k < i; ++k)
            if (fileio::sameFile(out.path, outputs[k].path))
                return outputs[k].option + " and " + out.option + " name the same file " + out.path;
    }
    return std::nullopt;
}

} // namespace report
