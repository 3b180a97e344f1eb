/*
 * Derives a row's panel picture name and its fields' help texts from the row's content kind, open
 * state and video type label, together with the language code or decimal separator passed in. Each
 * function only reads the row and returns a string. The language module supplies the translated
 * pieces. The backdrop and mixed-angle functions return the text the caller passes when the row's
 * kind gives no answer of its own.
 */
#include "presentation/rowpresentation.h"

#include "common/textutil.h"
#include "engine/catalogues.h"
#include "engine/numberformat.h"
#include "engine/projectmodel.h"
#include "texts/sprachmodul.h"

using namespace catalog;

std::string rowBackdropName(const Row& r, int j, std::string_view lang,
                            const std::string& current) {
    // The German pictures carry no suffix; any other code, an empty one included, selects the "EN"
    // set.
    const std::string suffix = lang == "de" ? "" : "EN";
    // Odd j picks the light picture and even j the dark one; a negative odd j also leaves a
    // nonzero remainder, so -1 counts as odd.
    const bool odd = (j % 2) != 0;
    auto pick = [&](const char* light, const char* dark) {
        return std::string(odd ? light : dark) + suffix;
    };
    // A closed row, or one whose video type label is exactly "No Video", gets the inactive picture
    // before its kind is looked at.
    if (!r.ContentOpen || r.VideoTypeBez == "No Video")
        return pick("BackHellAllInAktiv", "BackDunkelAllInAktiv");
    switch (r.kind()) {
    case RowKind::Video:
    case RowKind::Transition:
        return pick("BackHellAllAktiv", "BackDunkelAllAktiv");
    case RowKind::MotionMenu:
    case RowKind::StillMenu:
    case RowKind::Slideshow:
        return pick("BackMenuHellAllAktiv", "BackMenuDunkelAllAktiv");
    case RowKind::Unknown:
        break;
    }
    // Only RowKind::Unknown reaches here, so the caller's picture stays.
    return current;
}

std::string inactiveBackdropName(std::string_view lang) {
    return lang == "de" ? "BackDunkelAllInAktiv" : "BackDunkelAllInAktivEN";
}

std::string countFieldHelp(const Row& r) {
    switch (r.kind()) {
    case RowKind::Video:
        return SprachModul::helpCountVideo();
    case RowKind::MotionMenu:
        return SprachModul::helpCountMotionMenu();
    case RowKind::StillMenu:
        return SprachModul::helpCountStillMenu();
    case RowKind::Slideshow:
        return SprachModul::helpCountStillImage();
    case RowKind::Transition:
        return SprachModul::helpCountTransition();
    case RowKind::Unknown:
        break;
    }
    return {};
}

std::string timeFieldHelp(const Row& r) {
    const std::string& t = SprachModul::helpTime();
    switch (r.kind()) {
    case RowKind::Video:
        return t + " Video-Stream V1\n" + t + " Audio-Stream A1 - A8\n" + t +
               " Subtitle-Stream S1 - S32";
    case RowKind::MotionMenu:
        return t + "Video-Stream V1\n" + t + " Audio-Stream A1\n" + t + " Subtitle-Stream S1";
    case RowKind::StillMenu:
        return t + "Audio-Stream A1 pro Menü";
    case RowKind::Slideshow:
        return t + "Audio-Stream A1 pro Bild";
    case RowKind::Transition:
        return t + "Video-Stream V1\n" + t + " Audio-Stream A1 - A8\n" + t +
               " Subtitle-Stream S1 - S32";
    case RowKind::Unknown:
        break;
    }
    return {};
}

std::string mixedAngleFieldHelp(const Row& r, const std::string& previous) {
    const RowKind kind = r.kind();
    if (kind == RowKind::Video || kind == RowKind::Transition)
        return SprachModul::helpTime() + " Video-Streams V2 - V8";
    // Menu, slideshow and unknown rows keep whatever text the field already had.
    return previous;
}

std::string averageFieldHelp(const Row& r, char decimalSeparator) {
    std::string help = SprachModul::WinEditFieldAvarage();
    // Only a row flagged as held at its maximum gets the extra line, with "%1" replaced by its
    // average rate formatted with "######.00" and the given separator.
    if (r.display.averageHeldAtMaximum)
        help += "\n" + textutil::replaceAll(
                           SprachModul::helpAverageHeldAtMaximum(), "%1",
                           numfmt::format(r.AvarageDataRate, "######.00", decimalSeparator));
    return help;
}

std::string lockHelp() {
    // The lock's own entry is empty: the lock is explained by a text of its own.
    const std::string& own = SprachModul::helpCanvasSchloss();
    return textutil::replaceAll(own.empty() ? AppTexts::kHelpLock() : own, "\r", "\n");
}

std::string lightHelp() {
    return textutil::replaceAll(SprachModul::helpCanvasGreen(), "\r", "\n");
}
