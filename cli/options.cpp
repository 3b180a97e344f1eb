/*
 * Turns the argument list into an Options value and then checks that the options given fit
 * together. Each option is one row of optionTable: its name, the name of its value (none for a
 * switch), its help text and a lambda that stores the value in Options. parseOptions looks names
 * up in the table and usageText lists the same rows, so the help always matches what is accepted.
 * parseOptions first reads every argument and only then checks the combinations, returning the
 * first problem as a filled message, or nothing. The checks for --probe sit apart in checkProbe.
 */
#include "cli/options.h"

#include "common/textutil.h"
#include "common/version.h"
#include "engine/catalogues.h"
#include "engine/targetformats.h"
#include "texts/sprachmodul.h"

#include <charconv>
#include <functional>
#include <set>

namespace report {
namespace {

using Text = const std::string& (*)();
using namespace CommandLineTexts;

struct OptionInfo {
    const char* name;
    Text valueName; // nullptr for a switch
    // What the option does, for the help; "%1" stands for the encoder-target formats.
    Text help;
    std::function<void(Options&, const std::string&)> apply;
};

const std::vector<OptionInfo>& optionTable() {
    static const std::vector<OptionInfo> table{
        {"--json", nullptr, kReportJson, [](Options& o, const std::string&) { o.json = true; }},
        {"--fit", nullptr, kReportFit, [](Options& o, const std::string&) { o.fit = true; }},
        {"--discs", nullptr, kReportDiscs, [](Options& o, const std::string&) { o.discs = true; }},
        {"--targets", kValueFormat, kReportTargets,
         [](Options& o, const std::string& v) { o.targets = v; }},
        {"--save", kValueOut, kReportSave, [](Options& o, const std::string& v) { o.saveTo = v; }},
        {"--pdf", kValueOut, kReportPdf, [](Options& o, const std::string& v) { o.pdfTo = v; }},
        {"--probe", nullptr, kReportProbe, [](Options& o, const std::string&) { o.probe = true; }},
        {"--disc", kValueIndex, kReportDisc,
         [](Options& o, const std::string& v) {
             // A value that is no disc type is refused after the arguments are read.
             int id = -1;
             // from_chars fails on an empty string or a number too large for int, and stops early
             // on "3x" so that end falls short; each of these stores -1 rather than a partial
             // number.
             const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), id);
             o.discTypeID = error == std::errc{} && end == v.data() + v.size() ? id : -1;
         }},
        {"--ntsc", nullptr, kReportNtsc, [](Options& o, const std::string&) { o.ntsc = true; }},
        {"--version", nullptr, kOptionVersion,
         [](Options& o, const std::string&) { o.version = true; }},
        {"--help", nullptr, kOptionHelp, [](Options& o, const std::string&) { o.help = true; }},
    };
    return table;
}

// --probe takes media files instead of a project file, and none of a project's outputs.
std::optional<std::string> checkProbe(Options& out, std::vector<std::string> files) {
    if (files.empty() && !out.help) return kProbeNeedsMedia();
    for (const auto& [given, name] :
         {std::pair{out.fit, "--fit"}, std::pair{out.discs, "--discs"},
          std::pair{!out.saveTo.empty(), "--save"}, std::pair{!out.pdfTo.empty(), "--pdf"},
          std::pair{!out.targets.empty(), "--targets"}})
        if (given) return textutil::filled(kOptionsExclusive(), {"--probe", name});
    // The --disc value, or the default when --disc was not given, must be a disc type; the message
    // names the highest index, kDiscTypeCount - 1.
    if (!catalog::isDiscTypeID(out.discTypeID))
        return textutil::filled(kDiscNeedsIndex(), {std::to_string(catalog::kDiscTypeCount - 1)});
    // The files become media files, and out.file stays empty, so none of the project checks apply.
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
        // After "--" every argument is a file, even one such as "--json".
        if (!optionsEnded && a == "--") {
            optionsEnded = true;
            continue;
        }
        // A lone "-" is taken as a file name because the argument must be longer than one
        // character.
        if (!optionsEnded && a.size() > 1 && a[0] == '-') {
            std::string name = a;
            std::string value;
            bool inlineValue = false;
            // Only long options take an inline value: "--save=out.xml" splits into "--save" and
            // "out.xml", while "-h=x" keeps the whole text as its name and is unknown.
            if (const auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
                name = a.substr(0, eq);
                value = a.substr(eq + 1);
                inlineValue = true;
            }
            if (name == "-h") name = "--help";
            if (name == "-v") name = "--version";
            const OptionInfo* option = nullptr;
            for (const OptionInfo& s : optionTable())
                if (name == s.name) option = &s;
            if (!option) return textutil::filled(kUnknownOption(), {a});
            // Duplicates are counted by the table name, so "-h --help" counts as the same option
            // given twice.
            if (!given.insert(option->name).second)
                return textutil::filled(kOptionGivenTwice(), {option->name});
            if (option->valueName && !inlineValue) {
                if (i + 1 >= args.size())
                    return textutil::filled(kOptionNeedsValue(),
                                            {option->name, option->valueName()});
                // The next argument is taken whatever it looks like: "--save --json" saves to a
                // file named "--json".
                value = args[++i];
            } else if (!option->valueName && inlineValue) {
                return textutil::filled(kOptionTakesNoValue(), {option->name});
            }
            // An empty value, from "--save=" or from an empty next argument, is refused just as a
            // missing one is.
            if (option->valueName && value.empty())
                return textutil::filled(kOptionNeedsValue(), {option->name, option->valueName()});
            option->apply(out, value);
            continue;
        }
        files.push_back(a);
    }
    // Help and version need nothing else.
    if (out.help || out.version) return std::nullopt;
    // With --probe, checkProbe's checks replace all the project checks below.
    if (out.probe) return checkProbe(out, std::move(files));
    // --disc and --ntsc only shape the probe rows, so without --probe they are errors.
    if (given.contains("--disc") || out.ntsc)
        return textutil::filled(kNeedsProbe(), {given.contains("--disc") ? "--disc" : "--ntsc"});
    // For "a.xml b.xml c.xml" the message names only a.xml and b.xml.
    if (files.size() > 1) return textutil::filled(kOneProjectFile(), {files[0], files[1]});
    if (!files.empty()) out.file = files[0];
    if (out.file.empty()) return kNoProjectFile();
    if (out.fit && out.discs) return textutil::filled(kOptionsExclusive(), {"--fit", "--discs"});
    // --targets must name a known format and replaces the report, so it cannot go with --json or
    // --discs; when both of those are given, the message names --json.
    if (!out.targets.empty()) {
        if (!targetFormatNamed(out.targets))
            return textutil::filled(kUnknownTargetFormat(), {out.targets, targetFormatNames()});
        if (out.json || out.discs)
            return textutil::filled(kOptionsExclusive(),
                                    {"--targets", out.json ? "--json" : "--discs"});
    }
    return std::nullopt;
}

std::string usageText() {
    std::string s =
        textutil::filled(kReportUsage(), {"quorvex-report"}) + "\n\n" + kOptionsHeading() + "\n";
    for (const OptionInfo& o : optionTable()) {
        const std::string_view name = o.name;
        // These short names are the same aliases that parseOptions maps to --help and --version.
        const char* shortName = name == "--help" ? "-h, " : name == "--version" ? "-v, " : "";
        std::string left =
            "  " + (shortName + std::string(name)) + (o.valueName ? " " + o.valueName() : "");
        // The left part is padded to 20 characters so that the help texts line up; a left part of
        // 20 or more gets two spaces instead, so it never runs into its help.
        if (left.size() < 20)
            left.resize(20, ' ');
        else
            left += "  ";
        s += left + textutil::filled(o.help(), {targetFormatNames()}) + "\n";
    }
    s += "\n" + kReportExitStatus() + "\n";
    return s;
}

std::string versionText() {
    return "quorvex-report " + Globals::myVersion + "\n" + kLicenceLine() + "\n";
}

// The message gets a full stop and then the hint on the same line.
std::string withHelpHint(const std::string& message) {
    return message + ". " + textutil::filled(kTryHelp(), {"quorvex-report"});
}

} // namespace report
