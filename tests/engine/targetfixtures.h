#pragma once
// Projects for the encoder targets' tests: rows made in one line, and rows named as a user may
// type them or a hand-edited file may hold them.

#include "engine/encodertargets.h"
#include "testutil.h"

#include <string>
#include <vector>

namespace targetfixtures {

// Audio format indexes of the catalogue.
constexpr int kMpeg1 = 1;
constexpr int kAc3_192 = 6;
constexpr int kAc3_448 = 11;
constexpr int kPcm960 = 13;
constexpr int kPcm1536 = 15;
constexpr int kPcm4608 = 22;
constexpr int kPcm6144 = 26;
constexpr int kDts754 = 27;
constexpr int kDdPlus768 = 32;

// Video type indexes of the catalogue.
constexpr int kSdMpeg1 = 0;
constexpr int kSdMpeg2 = 1;
constexpr int kHdH264Sd = 3;
constexpr int kHdH264At720 = 4;
constexpr int kHdMpeg2Sd = 5;
constexpr int kHdMpeg2At720 = 6;
constexpr int kHdMpeg2At1440 = 7;
constexpr int kHdMpeg2At1920 = 8;
constexpr int kBdMpeg2 = 10;
constexpr int kBdH264 = 11;
constexpr int kBdVc1 = 12;
constexpr int kBdH264At720 = 13;

inline RowRecipe row(int contentType, int videoType, int seconds, const char* average) {
    RowRecipe s;
    s.contentType = contentType;
    s.videoType = videoType;
    s.seconds = seconds;
    if (average) s.average = average;
    return s;
}

inline std::vector<std::string> hostileNames() {
    return {"He said \"cut\", twice",
            "two  spaces and a trailing one ",
            "line\nbreak\r\nand CR LF",
            "-rf",
            "--target=x",
            "$(touch pwned)",
            "`touch pwned`",
            "it's; touch pwned",
            "a,b,,c",
            "\xE2\x80\xAEgnp.exe",
            "\xC3\x9C"
            "bergang",
            "",
            "Trailer",
            "trailer",
            "=1+1",
            "@SUM(A1)"};
}

// One row per hostile name: SD MPEG-2 and HD H.264 by turns, some of them transitions, each with
// an AC-3 track; the second row has two items, the fourth two angles.
inline ProjectModel hostileNamesProject() {
    const auto list = hostileNames();
    ProjectModel m = testutil::newProject(static_cast<int>(list.size()) - 1);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int n = static_cast<int>(i);
        RowRecipe s = row(i % 3 == 1 ? catalog::kTransition : catalog::kVideo,
                          i % 2 ? kSdMpeg2 : kHdH264At720, 30 + n, "5.00");
        s.wide = i % 2 == 0;
        s.audio[0] = kAc3_192;
        if (n == 1) s.count = 2;
        if (n == 3) s.angles = 2;
        buildRow(m, n, s);
        m.row(n).ContentName = list[i];
    }
    berechneContent(m);
    return m;
}

} // namespace targetfixtures
