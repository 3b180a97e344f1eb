#include "cli/options.h"

#include "engine/catalogues.h"
#include "engine/targetformats.h"

#include <charconv>
#include <functional>
#include <set>

namespace report {
namespace {

struct OptionInfo {
    const char* name;
    const char* valueName; // nullptr for a switch
    const char* help;
    std::function<void(Options&, const std::string&)> apply;
};

const std::vector<OptionInfo>& optionTable() {
    static const std::vector<OptionInfo> table{
        {"--json", nullptr, "print the report as JSON",
         [](Options& o, const std::string&) { o.json = true; }},
        {"--fit", nullptr, "first fit the Video and Transition rates to the disc",
         [](Options& o, const std::string&) { o.fit = true; }},
        {"--discs", nullptr, "compare every disc type instead of printing the budget",
         [](Options& o, const std::string&) { o.discs = true; }},
        {"--targets", "FORMAT",
         "print each row's encoder targets instead of the report, as FORMAT: csv, json, "
         "ffmpeg or handbrake",
         [](Options& o, const std::string& v) { o.targets = v; }},
        {"--save", "OUT",
         "write the recalculated project to OUT (ending \"qvxproj\" or \"xml\" chooses the form)",
         [](Options& o, const std::string& v) { o.saveTo = v; }},
        {"--pdf", "OUT", "write the printed report to OUT as PDF (A4)",
         [](Options& o, const std::string& v) { o.pdfTo = v; }},
        {"--probe", nullptr,
         "print the row each media file would make (the files follow instead of FILE)",
         [](Options& o, const std::string&) { o.probe = true; }},
        {"--disc", "INDEX",
         "with --probe: the index of the disc type the rows are for (4, DVD-5, by default)",
         [](Options& o, const std::string& v) {
             // A value that is no disc type is refused after the arguments are read.
             int id = -1;
             const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), id);
             o.discTypeID = error == std::errc{} && end == v.data() + v.size() ? id : -1;
         }},
        {"--ntsc", nullptr, "with --probe: the rows are for NTSC (PAL by default)",
         [](Options& o, const std::string&) { o.ntsc = true; }},
        {"--help", nullptr, "show this help",
         [](Options& o, const std::string&) { o.help = true; }},
    };
    return table;
}

// --probe takes media files instead of a project file, and none of a project's outputs.
std::optional<std::string> checkProbe(Options& out, std::vector<std::string> files) {
    if (files.empty() && !out.help) return "--probe needs media files";
    for (const auto& [given, name] :
         {std::pair{out.fit, "--fit"}, std::pair{out.discs, "--discs"},
          std::pair{!out.saveTo.empty(), "--save"}, std::pair{!out.pdfTo.empty(), "--pdf"},
          std::pair{!out.targets.empty(), "--targets"}})
        if (given) return std::string("--probe and ") + name + " cannot be combined";
    if (!catalog::isDiscTypeID(out.discTypeID))
        return "--disc needs a disc type index from 0 to " +
               std::to_string(catalog::kDiscTypeCount - 1);
    out.media = std::move(files);
    return std::nullopt;
}

} // namespace

std::optional<std::string> parseOptions(const std::vector<std::string>& args, Options& out) {
    bool optionsEnded = false;
    std::set<std::string> given; // an option given twice would silently lose one of its values
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!optionsEnded && a == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && a.size() > 1 && a[0] == '-') {
            std::string name = a;
            std::string value;
            bool inlineValue = false;
            if (const auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
                name = a.substr(0, eq);
                value = a.substr(eq + 1);
                inlineValue = true;
            }
            if (name == "-h") name = "--help";
            const OptionInfo* option = nullptr;
            for (const OptionInfo& s : optionTable())
                if (name == s.name) option = &s;
            if (!option) return "unknown option " + a;
            if (!given.insert(option->name).second)
                return std::string(option->name) + " given twice";
            if (option->valueName && !inlineValue) {
                if (i + 1 >= args.size())
                    return std::string(option->name) + " needs " + option->valueName;
                value = args[++i];
            } else if (!option->valueName && inlineValue) {
                return std::string(option->name) + " takes no value";
            }
            if (option->valueName && value.empty())
                return std::string(option->name) + " needs " + option->valueName;
            option->apply(out, value);
            continue;
        }
        files.push_back(a);
    }
    if (out.probe) return checkProbe(out, std::move(files));
    if (given.contains("--disc") || out.ntsc)
        return std::string(given.contains("--disc") ? "--disc" : "--ntsc") + " needs --probe";
    if (files.size() > 1)
        return "only one project file, please (got " + files[0] + " and " + files[1] + ")";
    if (!files.empty()) out.file = files[0];
    if (out.file.empty() && !out.help) return "no project file given";
    if (out.fit && out.discs) return "--fit and --discs cannot be combined";
    if (!out.targets.empty()) {
        if (!targetFormatNamed(out.targets))
            return "unknown encoder-target format " + out.targets + " (one of " +
                   targetFormatNames() + ")";
        if (out.json || out.discs)
            return std::string("--targets and ") + (out.json ? "--json" : "--discs") +
                   " cannot be combined";
    }
    return std::nullopt;
}

std::string usageText() {
    std::string s = "usage: quorvex-report [OPTIONS] FILE\n"
                    "       quorvex-report --probe [--disc INDEX] [--ntsc] [--json] MEDIA...\n"
                    "Prints the disc budget of a Quorvex project file, or the rows media files "
                    "would make.\n\nOptions:\n";
    for (const OptionInfo& o : optionTable()) {
        std::string left =
            std::string("  ") + o.name + (o.valueName ? std::string(" ") + o.valueName : "");
        if (left.size() < 16)
            left.resize(16, ' ');
        else
            left += "  ";
        s += left + o.help + "\n";
    }
    s += "\nExit status: 0 done, 1 an output could not be written, 2 the project file could not be "
         "read\n(with --probe: a media file), 3 --fit could not fit the project (nothing written), "
         "64 wrong command line.\n";
    return s;
}

} // namespace report
