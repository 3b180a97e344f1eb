/*
 * Turns a project's encoder targets into the text of one chosen format, and names the file a save
 * dialog suggests for it. A fixed table of four formats backs every lookup: by enum, by
 * command-line name, for the list of names, and for the suffix and script flag that shape the file
 * name. The CSV and JSON texts are built here from the same target fields in the same order; the
 * two shell-script forms come from ffmpegScript and handbrakeScript. targetsText dispatches on the
 * format, and its ProjectModel overload first derives the targets with encoderTargets.
 */
#include "engine/targetformats.h"

#include "common/displaytext.h"
#include "common/terminaltext.h"
#include "engine/encodertargets.h"
#include "engine/targetscripts.h"
#include "texts/sprachmodul.h"

#include <nlohmann/json.hpp>

#include <array>

namespace {

// The order here is the order targetFormats hands out and targetFormatNames lists. Both script
// forms share the suffix "sh", so targetsFileName puts their names into the file name to keep the
// two files apart.
constexpr std::array<TargetFormatInfo, 4> kFormats{{
    {TargetFormat::Csv, "csv", "csv", false, AppTexts::kFileTypeTargetsCsv},
    {TargetFormat::Json, "json", "json", false, AppTexts::kFileTypeTargetsJson},
    {TargetFormat::Ffmpeg, "ffmpeg", "sh", true, AppTexts::kFileTypeTargetsFfmpeg},
    {TargetFormat::HandBrake, "handbrake", "sh", true, AppTexts::kFileTypeTargetsHandBrake},
}};

// A text field: control and reordering characters shown as "\u{202e}", as the text report
// shows them; a leading apostrophe where a spreadsheet would take the text for a formula; quoted
// as RFC 4180 requires where it holds a separator, a quote or a line break, its quotes doubled.
std::string csvField(std::string_view raw) {
    // The shown form comes first, so the apostrophe and quoting tests below see the text as it
    // will be written.
    std::string text = textutil::shown(raw);
    // Only the first character is tested: "=SUM(A1)" becomes "'=SUM(A1)", and "-5" becomes "'-5"
    // too.
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        text.insert(text.begin(), '\'');
    // Without a comma, quote, CR or LF the field goes out bare, so "Main Feature" stays as it is.
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return text;
    // Example: the text a"b,c is written as "a""b,c", with each quote doubled and the whole field
    // between quotes.
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

// The tracks in one field: "AC-3 448;PCM 1536".
std::string audioField(const EncoderTarget& e) {
    // A target without audio tracks gives an empty string, and so an empty CSV field.
    std::string s;
    for (const TargetAudio& a : e.audio) {
        if (!s.empty()) s += ';';
        s += a.format + " " + std::to_string(a.kbps);
    }
    return s;
}

} // namespace

std::span<const TargetFormatInfo> targetFormats() {
    return kFormats;
}

const TargetFormatInfo& targetFormatInfo(TargetFormat format) {
    // This is a linear search of four entries; a value not in the table gets the CSV entry.
    for (const TargetFormatInfo& f : kFormats)
        if (f.format == format) return f;
    return kFormats.front();
}

std::optional<TargetFormat> targetFormatNamed(std::string_view name) {
    // The comparison is exact and case-sensitive, so "CSV" or "csv " gives nullopt.
    for (const TargetFormatInfo& f : kFormats)
        if (f.name == name) return f.format;
    return std::nullopt;
}

std::string targetFormatNames() {
    std::string s;
    for (const TargetFormatInfo& f : kFormats) {
        if (!s.empty()) s += ", ";
        s += f.name;
    }
    return s;
}

std::string targetsFileName(std::string_view projectPath, TargetFormat format) {
    // Only '/' separates the folder from the name. For example, "/a/film.proj" splits into the
    // folder "/a/" and the name "film.proj".
    const auto slash = projectPath.rfind('/');
    const std::size_t nameBegin = slash == std::string_view::npos ? 0 : slash + 1;
    const std::string_view folder = projectPath.substr(0, nameBegin);
    std::string_view name = projectPath.substr(nameBegin);
    // A leading dot names a hidden file, not an ending.
    if (const auto dot = name.rfind('.'); dot != std::string_view::npos && dot > 0)
        name = name.substr(0, dot);
    // An empty path, or one ending in '/', gives "encoder", so "" becomes "encoder-targets.csv".
    // Only the last ending is cut: "a.b.proj" gives "a.b", and ".proj" keeps its whole name.
    if (name.empty()) name = "encoder";
    const TargetFormatInfo& f = targetFormatInfo(format);
    // "/a/film.proj" gives "/a/film-targets.csv" for CSV and "/a/film-ffmpeg.sh" for the ffmpeg
    // script.
    return std::string(folder) + std::string(name) + "-" +
           std::string(f.script ? f.name : "targets") + "." + std::string(f.suffix);
}

std::string targetsCsv(const EncoderTargets& t) {
    static constexpr std::string_view kEnd = "\r\n";
    // The column names follow the order of the fields array below, so adding a column means
    // changing both.
    std::string s = "row,name,kind,videoType,codec,seconds,mixedAngleSeconds,count,angles,"
                    "averageKbps,maximumKbps,audio,subpictures";
    s += kEnd;
    for (const EncoderTarget& e : t.targets) {
        // Free text (the name, video type and audio list) goes through csvField. Numbers and the
        // names from kindName and codecName are written as they come.
        const std::string fields[] = {std::to_string(e.row),
                                      csvField(e.name),
                                      std::string(kindName(e.kind)),
                                      csvField(e.videoType),
                                      std::string(codecName(e.codec)),
                                      std::to_string(e.seconds),
                                      std::to_string(e.mixedAngleSeconds),
                                      std::to_string(e.count),
                                      std::to_string(e.angles),
                                      std::to_string(e.averageKbps),
                                      std::to_string(e.maximumKbps),
                                      csvField(audioField(e)),
                                      std::to_string(e.subpictures)};
        bool first = true;
        for (const std::string& f : fields) {
            if (!first) s += ',';
            s += f;
            first = false;
        }
        s += kEnd;
    }
    return s;
}

std::string targetsJson(const EncoderTargets& t) {
    using nlohmann::ordered_json;
    // ordered_json keeps keys in insertion order, so the document lists them as written here
    // rather than sorted.
    ordered_json j;
    j["project"] = {{"name", t.projectName}, {"author", t.author}};
    j["disc"] = {{"type", t.discType},
                 {"typeIndex", t.discTypeID},
                 {"standard", t.pal ? "PAL" : "NTSC"},
                 {"dvdPlusR", t.dvdPlusR}};
    // The array is created empty up front, so a project without targets writes "targets": []
    // rather than null.
    ordered_json targets = ordered_json::array();
    for (const EncoderTarget& e : t.targets) {
        ordered_json audio = ordered_json::array();
        for (const TargetAudio& a : e.audio)
            audio.push_back({{"format", a.format}, {"kbps", a.kbps}});
        ordered_json o;
        o["row"] = e.row;
        o["name"] = e.name;
        o["kind"] = kindName(e.kind);
        o["videoType"] = e.videoType;
        o["codec"] = codecName(e.codec);
        o["seconds"] = e.seconds;
        o["mixedAngleSeconds"] = e.mixedAngleSeconds;
        o["count"] = e.count;
        o["angles"] = e.angles;
        o["averageKbps"] = e.averageKbps;
        o["maximumKbps"] = e.maximumKbps;
        o["audio"] = std::move(audio);
        o["subpictures"] = e.subpictures;
        targets.push_back(std::move(o));
    }
    j["targets"] = std::move(targets);
    // A name that is not valid UTF-8 (a hand-edited file) is shown with U+FFFD, never refused;
    // control and reordering characters are escaped, as in the report's JSON.
    return textutil::displayable(j.dump(2, ' ', false, ordered_json::error_handler_t::replace),
                                 textutil::ShownIn::Json) +
           "\n";
}

std::string targetsText(const EncoderTargets& t, TargetFormat format) {
    // Every enum value returns inside the switch; the empty string after it is reached only for a
    // value outside the enum.
    switch (format) {
    case TargetFormat::Csv:
        return targetsCsv(t);
    case TargetFormat::Json:
        return targetsJson(t);
    case TargetFormat::Ffmpeg:
        return ffmpegScript(t);
    case TargetFormat::HandBrake:
        return handbrakeScript(t);
    }
    return {};
}

std::string targetsText(const ProjectModel& m, TargetFormat format) {
    // The targets are recomputed from the model on every call.
    return targetsText(encoderTargets(m), format);
}
