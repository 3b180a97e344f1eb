/*
 * Keeps the lower-case list of media endings, tests a name's ending against it with letter case
 * ignored, and lists a folder's matching regular files, sorted by name and joined to the folder
 * path.
 */
#include "media/mediaendings.h"

#include "common/textutil.h"

#include <algorithm>
#include <filesystem>

namespace media {

const std::vector<std::string_view>& mediaFileEndings() {
    static const std::vector<std::string_view> endings{
        "mpg",  "mpeg", "m1v",   "m2v",  "vob", "ts",   "m2ts", "mts",  "mp4",  "m4v",
        "mkv",  "mov",  "avi",   "webm", "264", "h264", "265",  "hevc", "vc1",  "ac3",
        "eac3", "dts",  "dtshd", "thd",  "mlp", "mp2",  "mp3",  "aac",  "flac", "wav",
        "w64",  "aif",  "aiff",  "srt",  "ass", "ssa",  "idx"};
    return endings;
}

bool hasMediaEnding(std::string_view path) {
    const auto dot = path.rfind('.');
    // Only a dot after the last slash starts an ending: "/a.d/file" has none, while "Film.MKV"
    // yields "mkv" and matches.
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos)
        return false;
    std::string ending(path.substr(dot + 1));
    for (char& c : ending) c = textutil::asciiLower(c);
    const auto& all = mediaFileEndings();
    return std::find(all.begin(), all.end(), ending) != all.end();
}

std::vector<std::string> mediaFilesInFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code error;
    // An error ends the listing quietly, so an unreadable folder gives no files.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        // A failed type check counts as not a regular file.
        if (name.empty() || name[0] == '.' || !hasMediaEnding(name) ||
            !it->is_regular_file(typeError))
            continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> files;
    // "/m/" and "/m" both yield "/m/a.mkv".
    const bool slash = !folder.empty() && folder.back() == '/';
    for (const std::string& name : names) files.push_back(folder + (slash ? "" : "/") + name);
    return files;
}

} // namespace media
