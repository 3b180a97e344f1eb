/*
 * Turns an encode check into a plain-text report and into ordered JSON. checkText puts together
 * the title, a column-aligned row table, the disc figures and, when files were measured, a section
 * per file. checkJson carries the same rows, disc and files, plus the probe errors, in insertion
 * order. Values that were not measured become JSON null. Every path passes through pathText.
 */
#include "cli/checkreport.h"

#include "common/terminaltext.h"
#include "common/textutil.h"
#include "engine/numberformat.h"
#include "engine/projectmodel.h"
#include "texts/sprachmodul.h"

#include <algorithm>

namespace report {
namespace {

using namespace CheckTexts;
using nlohmann::ordered_json;
using textutil::padLeft;
using textutil::padRight;
using textutil::shown;
using textutil::widthOf;

// The one number mask shared by every Mbit and seconds figure in the text report, so the columns
// line up.
std::string fixed2(double v) {
    return numfmt::format(v, "-########0.00");
}

// The header is the first line, so its texts take part in the column widths. The name column is
// padded on the right and the number columns on the left. The status column comes last and is not
// padded, so no line ends in spaces.
std::string rowsTable(const EncodeCheck& check) {
    struct Line {
        std::string cells[6];
    };
    std::vector<Line> lines{{{kColumnRow(), kColumnName(), kColumnPlanned(), kColumnActual(),
                              kColumnDifference(), kColumnStatus()}}};
    for (const RowCheck& c : check.rows)
        lines.push_back({{std::to_string(c.row), shown(c.name), fixed2(c.comparedPlannedMbit),
                          c.checked() ? fixed2(c.comparedActualMbit) : "-", differenceText(c, '.'),
                          shown(rowStatusText(c))}});
    std::size_t width[6] = {};
    // Widths use widthOf, the displayed width of each cell, over every line. A header of 10
    // columns over values of 6 gives the column 10.
    for (const Line& l : lines)
        for (int k = 0; k < 6; ++k) width[k] = std::max(width[k], widthOf(l.cells[k]));
    std::string s;
    for (const Line& l : lines) {
        std::string line = padLeft(l.cells[0], width[0]) + "  " + padRight(l.cells[1], width[1]);
        for (int k = 2; k < 5; ++k) line += "  " + padLeft(l.cells[k], width[k]);
        line += "  " + l.cells[5];
        s += line + "\n";
    }
    return s;
}

std::string discSection(const DiscCheck& d) {
    // Labels and values are paired by index, so the two arrays must keep the same order and
    // length.
    const std::string labels[] = {
        kCapacity(), kUsable(), kPlannedUsed(), kCheckedUsed(), kCheckedWithOverhead(), kFree()};
    const double values[] = {
        double(d.capacityMbit),        d.usableMbit, d.plannedUsedMbit, d.checkedUsedMbit,
        d.checkedUsedWithOverheadMbit, d.freeMbit};
    std::size_t labelWidth = 0, valueWidth = 0;
    for (const std::string& l : labels) labelWidth = std::max(labelWidth, widthOf(l));
    // Value width is the longest formatted figure, so the decimal points line up under padLeft.
    for (double v : values) valueWidth = std::max(valueWidth, fixed2(v).size());
    std::string s = kDiscHeading() + "\n";
    for (std::size_t i = 0; i < std::size(labels); ++i)
        s += "  " + padRight(labels[i], labelWidth + 2) + padLeft(fixed2(values[i]), valueWidth) +
             " MBit\n";
    s += "  " + (d.fits ? kFits() : kDoesNotFit()) + "\n";
    return s;
}

// Microseconds to seconds: 2500000 becomes 2.5 before formatting. No duration gives "-".
std::string seconds(const std::optional<std::int64_t>& us) {
    return us ? fixed2(static_cast<double>(*us) / 1e6) : "-";
}

std::string filesSection(const EncodeCheck& check) {
    std::string s = kFilesHeading() + "\n";
    for (const FileMatch& f : check.files) {
        // Each match is taken to carry a measured file; it is dereferenced without a check.
        const media::MeasuredFile& file = *f.file;
        // A file tied to a row names that row; a file without one gets the no-row text.
        s += "  " + shown(file.path) + "  (" +
             (f.row ? textutil::filled(kFileRow(), {std::to_string(*f.row)}) : kFileNoRow()) +
             ")\n";
        s += "    " +
             textutil::filled(kFileSizes(),
                              {std::to_string(file.fileBytes), std::to_string(file.payloadBytes()),
                               std::to_string(file.overheadBytes())}) +
             "\n";
        for (const media::MeasuredStream& st : file.streams)
            s += "    " +
                 textutil::filled(kStreamLine(),
                                  {streamKindText(st.kind), shown(st.codec),
                                   std::to_string(st.bytes), seconds(st.durationMicroseconds)}) +
                 "\n";
    }
    return s;
}

// Null instead of 0, so a reader can tell a missing measurement from a measured zero.
ordered_json optional(const std::optional<double>& v) {
    return v ? ordered_json(*v) : ordered_json(nullptr);
}

const char* kindKey(media::StreamKind kind) {
    switch (kind) {
    case media::StreamKind::Video:
        return "video";
    case media::StreamKind::Audio:
        return "audio";
    case media::StreamKind::Subtitle:
        // Subtitle streams are written under the report's own word, "subpicture".
        return "subpicture";
    case media::StreamKind::Other:
        break;
    }
    // Other, and any value not listed in the switch, gives "other".
    return "other";
}

// JSON text is UTF-8: a path that is not is written with U+FFFD in place of its bytes.
std::string pathText(const std::string& path) {
    return textutil::validUtf8(path);
}

} // namespace

std::string checkText(const ProjectModel& m, const EncodeCheck& check, const std::string& title) {
    std::string s =
        textutil::filled(kReportTitle(),
                         {shown(title), check.disc.type + (m.PAL ? ", PAL" : ", NTSC")}) +
        "\n\n";
    s += rowsTable(check) + "\n" + discSection(check.disc);
    if (!check.files.empty()) s += "\n" + filesSection(check);
    // The no-match note is shown only when files were measured and every one of them is unmatched;
    // with no files, neither section appears.
    if (!check.files.empty() && check.unmatched.size() == check.files.size())
        s += "\n" + kNoFileMatches() + "\n";
    return s;
}

ordered_json checkJson(const ProjectModel& m, const EncodeCheck& check,
                       const std::string& projectFile,
                       const std::vector<media::ProbeError>& unreadable) {
    ordered_json j;
    j["project"] = {
        {"name", m.NameEFProjet}, {"author", m.NameEFAuthor}, {"file", pathText(projectFile)}};
    const DiscCheck& d = check.disc;
    j["disc"] = {{"type", d.type},
                 {"capacityMbit", d.capacityMbit},
                 {"usableMbit", d.usableMbit},
                 {"plannedUsedMbit", d.plannedUsedMbit},
                 {"checkedUsedMbit", d.checkedUsedMbit},
                 {"checkedUsedWithOverheadMbit", d.checkedUsedWithOverheadMbit},
                 {"freeMbit", d.freeMbit},
                 {"fits", d.fits}};
    ordered_json rows = ordered_json::array();
    for (const RowCheck& c : check.rows) {
        ordered_json files = ordered_json::array();
        for (const std::string& f : c.files) files.push_back(pathText(f));
        ordered_json row;
        row["row"] = c.row;
        row["name"] = c.name;
        row["files"] = std::move(files);
        row["plannedVideoMbit"] = c.plannedVideoMbit;
        // Each actual figure and the ratio may be absent and then become null; the planned figures
        // are always present.
        row["actualVideoMbit"] = optional(c.actualVideoMbit);
        row["plannedAudioMbit"] = c.plannedAudioMbit;
        row["actualAudioMbit"] = optional(c.actualAudioMbit);
        row["plannedSubpictureMbit"] = c.plannedSubpictureMbit;
        row["actualSubpictureMbit"] = optional(c.actualSubpictureMbit);
        row["ratio"] = optional(c.ratio);
        row["status"] = checkStatusName(c.status);
        row["missing"] = c.missing;
        rows.push_back(std::move(row));
    }
    j["rows"] = std::move(rows);
    ordered_json files = ordered_json::array();
    for (const FileMatch& f : check.files) {
        ordered_json streams = ordered_json::array();
        for (const media::MeasuredStream& st : f.file->streams)
            streams.push_back(
                {{"kind", kindKey(st.kind)},
                 {"codec", st.codec},
                 {"bytes", st.bytes},
                 {"seconds", st.durationMicroseconds
                                 ? ordered_json(static_cast<double>(*st.durationMicroseconds) / 1e6)
                                 : ordered_json(nullptr)}});
        files.push_back({{"file", pathText(f.file->path)},
                         {"row", f.row ? ordered_json(*f.row) : ordered_json(nullptr)},
                         {"bytes", f.file->fileBytes},
                         {"payloadBytes", f.file->payloadBytes()},
                         {"overheadBytes", f.file->overheadBytes()},
                         {"streams", std::move(streams)}});
    }
    j["files"] = std::move(files);
    ordered_json unmatched = ordered_json::array();
    for (const std::string& f : check.unmatched) unmatched.push_back(pathText(f));
    j["unmatched"] = std::move(unmatched);
    ordered_json failed = ordered_json::array();
    // Files that could not be probed are listed apart from the check, each with its reason.
    for (const media::ProbeError& e : unreadable)
        failed.push_back({{"file", pathText(e.path)}, {"reason", e.reason}});
    j["unreadable"] = std::move(failed);
    return j;
}

} // namespace report
