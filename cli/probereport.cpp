/*
 * Shows probed rows as an aligned text report or as a JSON array. probeText writes a heading that
 * names the disc and the standard, then a block of label and value lines for each file. probeJson
 * writes one object per file with the same data, its keys in a fixed order. Both take the audio
 * tracks from tracksOf.
 */
#include "cli/probereport.h"

#include "common/displaytext.h"
#include "common/terminaltext.h"
#include "common/textutil.h"
#include "engine/catalogues.h"
#include "engine/timecode.h"
#include "texts/sprachmodul.h"

#include <algorithm>

namespace report {
namespace {

using namespace MediaTexts;
using textutil::collapseBlanks;
using textutil::shown;
using textutil::widthOf;

// Zero entries in the recipe's audio list are skipped, so {2, 0, 5} gives the tracks {2, 5}.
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
    // Width is measured with widthOf, the same measure the padding uses; with a widest label of 11
    // and a label of 4, line pads with 11 + 2 - 4 = 9 spaces.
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
        // A row without tracks gets a single Audio line with the text for none.
        if (tracks.empty()) s += line(kReportAudio(), ReportTexts::kNone());
        // Only the first track carries the Audio label; later tracks get an empty label padded to
        // the same column.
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
