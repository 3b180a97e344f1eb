#pragma once
// The files one run of quorvex-report writes, checked before anything is read or written: an
// output must not be the project file it reports on, nor the file of another output.

#include "cli/options.h"

#include <optional>
#include <string>
#include <vector>

namespace report {

struct Output {
    std::string option; // "--save", "--pdf"
    std::string path;
};

// The outputs the options ask for, in the order of the options' table.
std::vector<Output> outputsOf(const Options& o);

// Why the outputs cannot be written as asked (a usage error), or nothing.
std::optional<std::string> checkOutputPaths(const Options& o);

// Why --save cannot write its file, before anything is written: the target is no regular file or
// is write-protected, or its name does not end in .qvxproj or .xml (the ending picks the form).
std::optional<std::string> checkSaveTarget(const std::string& path);

} // namespace report
