// The block of one asset row: head, format, rates, quantity, the track table, the totals with
// their notes, and the warnings.

#include "engine/calculation.h"
#include "engine/catalogues.h"
#include "engine/numberformat.h"
#include "engine/projectmodel.h"
#include "print/reportplan.h"
#include "print/reportwriter.h"
#include "texts/sprachmodul.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace report {
namespace {

using namespace SprachModul;

constexpr const char* kMbitPattern = "########.00";
constexpr double kValueInset = 3; // right-aligned asset values end this far before their anchor

enum class Line {
    Head,
    Excluded,
    Format,
    Rate,
    Quantity,
    TrackHead,
    Track, // k = 1..9
    VideoTotal,
    AudioTotal,
    SubsTotal,
    Total,
    RateWarning,
    Menu4zu3Warning,
    Menu16zu9Warning,
};

struct BlockLine {
    Line line;
    int k = 0;
};

// The print name of the row's kind.
std::optional<std::string> printName(const Row& r) {
    switch (r.kind()) {
    case catalog::RowKind::Video:
        return prntTxtVideo();
    case catalog::RowKind::MotionMenu:
        return prntTxtMotionMenu();
    case catalog::RowKind::StillMenu:
        return prntTxtStillMenu();
    case catalog::RowKind::Slideshow:
        return prntTxtSlideshow();
    case catalog::RowKind::Transition:
        return prntTxtTransition();
    case catalog::RowKind::Unknown:
        break;
    }
    return std::nullopt;
}

bool hasAudio(const Row& r, int k) {
    return k <= catalog::kAudioTracks && r.audio(k).MBit > 0;
}

// The lines the block draws, in order. The block's height is exactly these lines, so a row that
// carries tracks its kind normally has none of (a menu read from a file with a second audio
// track) still gets a frame around everything drawn.
std::vector<BlockLine> blockLines(const Row& r) {
    std::vector<BlockLine> lines;
    if (printName(r)) lines.push_back({Line::Head});
    if (!r.ContentBerechne) lines.push_back({Line::Excluded});
    lines.push_back({Line::Format});
    lines.push_back({Line::Rate});
    lines.push_back({Line::Quantity});
    lines.push_back({Line::TrackHead});
    lines.push_back({Line::Track, 1});
    for (int k = 2; k <= catalog::kMaxAngles; ++k)
        if (r.Angles >= k || hasAudio(r, k)) lines.push_back({Line::Track, k});
    lines.push_back({Line::VideoTotal});
    lines.push_back({Line::AudioTotal});
    if (r.ContentTypeIndex != catalog::kSlideshow) lines.push_back({Line::SubsTotal});
    lines.push_back({Line::Total});
    if (!r.AchtungMinDataRate.empty()) lines.push_back({Line::RateWarning});
    if (!r.SechzehnZuNeun && !r.Achtung4zu3Menu.empty()) lines.push_back({Line::Menu4zu3Warning});
    if (r.SechzehnZuNeun && !r.Achtung16zu9Menu.empty()) lines.push_back({Line::Menu16zu9Warning});
    return lines;
}

std::string aspectText(const Row& r) {
    if (!r.SechzehnZuNeun) return "4:3";
    if (r.SechzehnZuNeunLetterbox && r.SechzehnZuNeunPanScan) return "16:9 & Letterbox & Pan/Scan";
    if (r.SechzehnZuNeunLetterbox) return "16:9 & Letterbox";
    if (r.SechzehnZuNeunPanScan) return "16:9 & Pan/Scan";
    return "16:9";
}

double perItem(double total, int count) {
    return count > 0 ? total / count : 0.0;
}

// The format class behind a row's notes; none for the separator and unknown video types.
std::optional<catalog::FormatClass> noteClass(const Row& r) {
    if (!catalog::isVideoTypeIndex(r.VideoTypeIndex)) return std::nullopt;
    return catalog::videoType(r.VideoTypeIndex).formatClass;
}

// The note at 75 on the video total: the picture size of still menus and slideshows.
std::string pictureNote(const ProjectModel& m, const Row& r, char sep) {
    const auto cls = noteClass(r);
    if (!cls) return {};
    if (r.ContentTypeIndex == catalog::kStillMenu)
        return "1 " + prntTxtMenuPictureAt() + " " +
               numfmt::format(m.prf.menuPicture(*cls), "########.0000", sep) + " MBit";
    if (r.ContentTypeIndex == catalog::kSlideshow)
        return std::to_string(r.Subpictures) + " " + prntTxtSlideshowPicAt() + " " +
               numfmt::format(m.prf.slidePicture(*cls), "########.0000", sep) + " MBit";
    return {};
}

// A rate as plain number text, with the report's decimal separator.
std::string plainNumber(double v, char sep) {
    std::string s = numfmt::shortestNumber(v);
    std::replace(s.begin(), s.end(), '.', sep);
    return s;
}

// The note at 75 on the sub-picture total: streams and the rate of one stream. Video and
// transition rows print the rate their sub-picture total was calculated with.
std::string subpictureNote(const ProjectModel& m, const Row& r, char sep) {
    const auto cls = noteClass(r);
    if (!cls) return {};
    const std::string head = std::to_string(r.Subpictures) + " " + prntTxtSubPicStrem() + " ";
    switch (r.ContentTypeIndex) {
    case catalog::kVideo:
    case catalog::kTransition:
        if (r.Subpictures <= 0) return {};
        return head + numfmt::format(m.prf.subVideo(*cls), "########.0000", sep) + " MBit/s";
    case catalog::kMotionMenu:
        return head + plainNumber(m.prf.subMotionMenu(*cls), sep) + " MBit/s";
    case catalog::kStillMenu:
        return head + plainNumber(m.prf.subStillMenu(*cls), sep) + " MBit";
    default:
        return {};
    }
}

class AssetBlockDrawer {
  public:
    AssetBlockDrawer(ReportWriter& w, const ProjectModel& m, const Row& r) : w_(w), m_(m), r_(r) {}

    void draw(const BlockLine& l) {
        switch (l.line) {
        case Line::Head:
            head();
            break;
        case Line::Excluded:
            warning("Achtung_01", prntTxtAssetExcluded());
            break;
        case Line::Format:
            format();
            break;
        case Line::Rate:
            rate();
            break;
        case Line::Quantity:
            quantity();
            break;
        case Line::TrackHead:
            trackHead();
            break;
        case Line::Track:
            track(l.k);
            break;
        case Line::VideoTotal:
            total(prntTxtVideo() + " " + prntTxtTotal(), r_.myContentMBitVideo,
                  pictureNote(m_, r_, w_.decimalSeparator));
            break;
        case Line::AudioTotal:
            total(prntTxtAudio() + " " + prntTxtTotal(), r_.myContentMBitAudio, {});
            break;
        case Line::SubsTotal:
            total(prntTxtSubPic() + " " + prntTxtTotal(), r_.myContentMBitSubs,
                  subpictureNote(m_, r_, w_.decimalSeparator));
            break;
        case Line::Total:
            w_.rowFrame({70, 384, 442}, prntTxtTotalBig());
            value(500, mbit(r_.myContentMBitTotal), true);
            break;
        case Line::RateWarning:
            warning("Achtung_01", r_.AchtungMinDataRate);
            break;
        case Line::Menu4zu3Warning:
            warning("STOP_01", r_.Achtung4zu3Menu);
            break;
        case Line::Menu16zu9Warning:
            warning("STOP_01", r_.Achtung16zu9Menu);
            break;
        }
        w_.nextRow();
    }

  private:
    std::string mbit(double v) const {
        return numfmt::format(v, kMbitPattern, w_.decimalSeparator);
    }
    std::string rateText(double v) const {
        return numfmt::format(v, "#####.00", w_.decimalSeparator) + " MBit/s";
    }
    // The value columns are 58 wide; a value that does not fit is set smaller.
    void value(double anchor, const std::string& text, bool bold) {
        constexpr double kColumn = 58;
        w_.rightNumber(anchor, text, kBlack, bold, kValueInset,
                       kColumn - kValueInset - ReportWriter::kGap);
    }

    void head() {
        w_.rowFrame({}, "");
        // The kind keeps its place at the right; the name takes the room before it.
        // A copy: the optional holding the kind is a temporary.
        const std::string kind = printName(r_).value_or(std::string());
        w_.left(3, r_.ContentName, kBlack, true,
                497 - w_.width(kind, false) - 3 - 2 * ReportWriter::kGap);
        w_.right(497, kind, kBlack, false, 0);
    }
    void warning(const char* pictureName, const std::string& text) {
        w_.rowFrame({}, "");
        w_.picture(pictureName);
        w_.left(14, text, kRed, true, 497 - 14);
    }
    // A text in the column from `n` to the separator at `end`.
    void inColumn(double n, double end, const std::string& text, Colour colour, bool bold) {
        w_.left(n, text, colour, bold, end - n - ReportWriter::kGap);
    }
    void format() {
        w_.rowFrame({98, 217, 320}, prntTxtVideoFormat());
        inColumn(103, 217, r_.VideoTypeBez, kBlack, false);
        inColumn(220, 320, prntTxtAspectRatio(), kGrey, false);
        inColumn(325, 500, aspectText(r_), kBlack, false);
    }
    void rate() {
        w_.rowFrame({98, 217, 320}, "\u00D8 " + prntTxtVideoDatarate());
        // The rate the row is calculated with; a locked rate held at the maximum is in red.
        w_.left(103, rateText(clampedAverageRate(r_, r_.AvarageDataRate)),
                r_.display.averageHeldAtMaximum ? kRed : kBlack, true);
        inColumn(220, 320, "max. " + prntTxtVideoDatarate(), kGrey, false);
        w_.left(325, rateText(r_.MaxAvarageDataRate), kBlack, true);
    }
    void quantity() {
        w_.rowFrame({98, 217, 320}, prntTxtCount());
        w_.left(103, std::to_string(r_.AnzahlVideo), kBlack, false);
        if (r_.Angles > 1) {
            inColumn(220, 320, prntTxtTrackType() + ":", kGrey, false);
            w_.left(325, r_.MixedAngle ? "Mixed-Angle" : "Multi-Angle", kBlack, false);
        }
    }
    void trackHead() {
        w_.rowFrame({18, 70, 128, 186, 217, 234, 284, 384, 442}, "");
        const std::string mbitTotal = "MBit " + prntTxtTotal();
        w_.centred(44, "hh:mm:ss", kGrey, false);
        w_.centred(99, "MBit", kGrey, false);
        w_.centred(157, mbitTotal, kGrey, false);
        w_.centred(259, "hh:mm:ss", kGrey, false);
        w_.centred(334, "Format", kGrey, false);
        w_.centred(413, "MBit", kGrey, false);
        w_.centred(471, mbitTotal, kGrey, false);
    }
    void track(int k) {
        const std::string n = std::to_string(k);
        if (k <= catalog::kAudioTracks)
            w_.rowFrame({18, 70, 128, 186, 217, 234, 284, 384, 442}, "V" + n);
        else
            w_.rowFrame({18, 70, 128, 186}, "V" + n);

        if (k == 1) {
            const double main = r_.myContentMBitVideo - r_.myContentMBitVideoAngle;
            videoPart(r_.SekundeVideoString, main);
        } else if (r_.Angles >= k) {
            videoPart(r_.SekundeMixedAngleString2(), r_.myContentMBitVideoAngle / (r_.Angles - 1));
        }

        if (k > catalog::kAudioTracks) return;
        w_.left(220, "A" + n, kGrey, false);
        if (k == 1 || hasAudio(r_, k)) {
            const AudioTrack& t = r_.audio(k);
            const double one = t.MBit / 1000.0 * r_.SekundeVideo;
            w_.centred(259, r_.SekundeVideoString, kBlack, false);
            w_.centred(334, formatText(t.Bez), kBlack, false, kFormatWidth);
            value(442, mbit(one), false);
            value(500, mbit(one * r_.AnzahlVideo), true);
        }
    }
    // The Format column takes the track's name as the pop-up shows it; a name too wide for it
    // (the Blu-ray formats) is printed without its unit rather than cut off in its number.
    static constexpr double kFormatWidth = 100 - 2 * ReportWriter::kGap;
    std::string formatText(const std::string& bez) const {
        constexpr std::string_view kUnit = " kBit/s";
        if (w_.width(bez, false) <= kFormatWidth || !bez.ends_with(kUnit)) return bez;
        return bez.substr(0, bez.size() - kUnit.size());
    }
    void videoPart(const std::string& duration, double angleTotal) {
        w_.centred(44, duration, kBlack, false);
        value(128, mbit(perItem(angleTotal, r_.AnzahlVideo)), false);
        value(186, mbit(angleTotal), true);
    }
    void total(const std::string& label, double megabits, const std::string& note) {
        // A long label (a translated one) or note (many streams) may reach past the next column:
        // the note then starts after the label, and the separators the texts cover are left out
        // rather than struck through them. Both end before the value's column at 442.
        constexpr double gap = ReportWriter::kGap;
        const std::string shownLabel = w_.fitted(label, false, 200);
        const double labelEnd = 3 + w_.width(shownLabel, false);
        const double noteStart = std::max(75.0, labelEnd + gap);
        const std::string shownNote =
            note.empty() ? note : w_.fitted(note, false, 442 - gap - noteStart);
        const double noteEnd = shownNote.empty() ? 0 : noteStart + w_.width(shownNote, false);
        std::vector<double> separators;
        for (double s : {70.0, 234.0, 284.0, 384.0, 442.0}) {
            const bool underLabel = s < labelEnd + gap;
            const bool underNote = s > noteStart - gap && s < noteEnd + gap;
            if (!underLabel && !underNote) separators.push_back(s);
        }
        w_.rowFrame(separators, shownLabel);
        if (!shownNote.empty()) w_.left(noteStart, shownNote, kBlack, false);
        value(500, mbit(megabits), true);
    }

    ReportWriter& w_;
    const ProjectModel& m_;
    const Row& r_;
};

} // namespace

double assetBlockHeight(const ProjectModel& m, int i) {
    return static_cast<double>(blockLines(m.row(i)).size()) * kRowHeight;
}

void drawAssetBlock(ReportWriter& w, const ProjectModel& m, int i, const std::string& version) {
    const Row& r = m.row(i);
    const std::vector<BlockLine> lines = blockLines(r);
    const double F = static_cast<double>(lines.size()) * kRowHeight;

    // A block is never split: one that does not fit below the current row starts a page, and
    // one taller than a page runs past that page's foot.
    if (w.printableHeight() - w.D < F + 1 + kBlockGap + kRowHeight) {
        w.newPage();
        w.beganPage = true;
    } else {
        w.D = w.K + kRowHeight;
        w.beganPage = false;
    }
    if (!r.ContentBerechne) w.fill(kLeft, w.K, kFrameWidth, F + 1, kExcludedGrey);

    AssetBlockDrawer drawer(w, m, r);
    for (const BlockLine& l : lines) drawer.draw(l);
    w.closeBlock(BlockExtent::Kind::Asset, i, F);
    if (w.beganPage) w.pageFoot(version);
}

} // namespace report
