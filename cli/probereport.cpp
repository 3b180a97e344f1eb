#include "cli/probereport.h"

#include "common/displaytext.h"
#include "common/textutil.h"
#include "engine/catalogues.h"
#include "engine/timecode.h"
#include "texts/sprachmodul.h"

#include <algorithm>

namespace report {
namespace {

using namespace MediaTexts;

// Names and paths can hold anything a file system allows: shown, never sent.
std::string shown(std::string_view s) {
    return textutil::displayable(s, textutil::ShownIn::Terminal);
}

// The catalogue's texts carry runs of blanks meant for a proportional font.
std::string collapseBlanks(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Columns count characters, not bytes: German labels carry letters of several bytes.
std::size_t widthOf(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::vector<int> tracksOf(const MediaRow& row) {
    std::vector<int> tracks;
    for (int entry : row.recipe.audio)
        if (entry != 0) tracks.push_back(entry);
    return tracks;
}

} // namespace

std::string probeText(const std::vector<ProbedFile>& files, const MediaRowTarget& target) {
    const std::string labels[] = {kReportName(),  kReportDuration(),    kReportVideoType(),
                                  kReportAudio(), kReportSubpictures(), kReportNote()};
    std::size_t width = 0;
    for (const std::string& l : labels) width = std::max(width, widthOf(l));
    const auto line = [width](const std::string& label, const std::string& value) {
        return "  " + label + std::string(width + 2 - widthOf(label), ' ') + value + "\n";
    };

    std::string s = textutil::filled(
        kReportRowsFor(),
        {collapseBlanks(catalog::discType(target.discTypeID).name), target.pal ? "PAL" : "NTSC"});
    s += "\n";
    for (const ProbedFile& f : files) {
        const MediaRow& row = f.row;
        s += "\n" + shown(f.file) + "\n";
        s += line(kReportName(), shown(row.recipe.name.value_or("")));
        s += line(kReportDuration(), timecode::fromSeconds(row.seconds));
        s += line(kReportVideoType(),
                  collapseBlanks(catalog::videoTypeText(row.recipe.videoType, target.pal)));
        const std::vector<int> tracks = tracksOf(row);
        if (tracks.empty()) s += line(kReportAudio(), ReportTexts::kNone());
        for (std::size_t k = 0; k < tracks.size(); ++k)
            s +=
                line(k == 0 ? kReportAudio() : std::string(), catalog::audioDisplayText(tracks[k]));
        s += line(kReportSubpictures(), std::to_string(row.recipe.subpictures));
        for (const std::string& note : row.notes) s += line(kReportNote(), note);
    }
    return s;
}

nlohmann::ordered_json probeJson(const std::vector<ProbedFile>& files) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ProbedFile& f : files) {
        // JSON text is UTF-8: a path that is not is written with U+FFFD in place of its bytes.
        list.push_back({{"file", textutil::validUtf8(f.file)},
                        {"name", f.row.recipe.name.value_or("")},
                        {"seconds", f.row.seconds},
                        {"videoTypeIndex", f.row.recipe.videoType},
                        {"audio", tracksOf(f.row)},
                        {"subpictures", f.row.recipe.subpictures},
                        {"aspect", f.row.aspect.empty() ? nlohmann::ordered_json()
                                                        : nlohmann::ordered_json(f.row.aspect)},
                        {"notes", f.row.notes}});
    }
    return list;
}

} // namespace report
