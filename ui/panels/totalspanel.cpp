/*
 * Shows the project's usage summary in the totals group: a column per summary category with its
 * megabit, megabyte and gigabyte values, the used and free columns coloured by whether the project
 * fits, the utilisation text, and the bar's segments with their edge lines. categories, results
 * and segments gather the form's widgets into arrays in the same order as the summary's
 * categories, and showProject depends on that order, reading s.labels[k] and usage.segments[k]
 * with the same index k. The constructor sets the titles and fonts once; showProject can be called
 * again on every change and rewrites only texts, colours and geometry.
 */
#include "ui/panels/totalspanel.h"

#include "ui_totalspanel.h"

#include "engine/projectmodel.h"
#include "engine/summary.h"
#include "presentation/numbertext.h"
#include "presentation/usagebar.h"
#include "texts/sprachmodul.h"
#include "ui/controls/fontfit.h"
#include "ui/controls/widgettext.h"

#include <QFontMetrics>

#include <array>

namespace {

// The room a title or a value keeps from the next column, and how wide the widest number
// ("99999.99 MBit") may be before a value's font shrinks.
constexpr int kTitleRoom = 72;
// Category values may use this many pixels; the used and free columns get the wider
// kResultValueRoom.
constexpr int kValueRoom = 78;
constexpr int kResultValueRoom = 86;
// Values keep a gap of 8 pixels to the next column when they must shrink.
constexpr int kValueMargin = 8;

// One column of the totals: a kind of data, or the used or free space.
struct Column {
    QLabel* title;
    // Index 0 is megabits, 1 megabytes and 2 gigabytes, the same order showProject builds its
    // texts in.
    std::array<QLabel*, 3> values; // megabits, megabytes, gigabytes
};

// The entry at position k must be the category that the summary keeps at index k, or showProject
// writes its numbers under another title.
std::array<Column, kSummaryCategoryCount> categories(const Ui::TotalsPanel& ui) {
    return {{
        {ui.headroomTitle, {ui.headroomMbitLabel, ui.headroomMbLabel, ui.headroomGbLabel}},
        {ui.stillMenuTitle, {ui.stillMenuMbitLabel, ui.stillMenuMbLabel, ui.stillMenuGbLabel}},
        {ui.motionMenuTitle, {ui.motionMenuMbitLabel, ui.motionMenuMbLabel, ui.motionMenuGbLabel}},
        {ui.transitionTitle, {ui.transitionMbitLabel, ui.transitionMbLabel, ui.transitionGbLabel}},
        {ui.videoTitle, {ui.videoMbitLabel, ui.videoMbLabel, ui.videoGbLabel}},
        {ui.audioTitle, {ui.audioMbitLabel, ui.audioMbLabel, ui.audioGbLabel}},
        {ui.subpictureTitle, {ui.subpictureMbitLabel, ui.subpictureMbLabel, ui.subpictureGbLabel}},
        {ui.slideshowTitle, {ui.slideshowMbitLabel, ui.slideshowMbLabel, ui.slideshowGbLabel}},
        {ui.romTitle, {ui.romMbitLabel, ui.romMbLabel, ui.romGbLabel}},
    }};
}

std::array<Column, 2> results(const Ui::TotalsPanel& ui) {
    return {{
        {ui.usedTitle, {ui.usedMbitLabel, ui.usedMbLabel, ui.usedGbLabel}},
        {ui.freeTitle, {ui.freeMbitLabel, ui.freeMbLabel, ui.freeGbLabel}},
    }};
}

// Each segment of the bar with the lines at its left edge and where the uncut segment ends.
struct Segment {
    PictureCanvas* bar;
    PictureCanvas* start;
    PictureCanvas* end;
};

std::array<Segment, kSummaryCategoryCount> segments(const Ui::TotalsPanel& ui) {
    return {{
        {ui.headroomSegment, ui.headroomSegmentStartLine, ui.headroomSegmentEndLine},
        {ui.stillMenuSegment, ui.stillMenuSegmentStartLine, ui.stillMenuSegmentEndLine},
        {ui.motionMenuSegment, ui.motionMenuSegmentStartLine, ui.motionMenuSegmentEndLine},
        {ui.transitionSegment, ui.transitionSegmentStartLine, ui.transitionSegmentEndLine},
        {ui.videoSegment, ui.videoSegmentStartLine, ui.videoSegmentEndLine},
        {ui.audioSegment, ui.audioSegmentStartLine, ui.audioSegmentEndLine},
        {ui.subpictureSegment, ui.subpictureSegmentStartLine, ui.subpictureSegmentEndLine},
        {ui.slideshowSegment, ui.slideshowSegmentStartLine, ui.slideshowSegmentEndLine},
        {ui.romSegment, ui.romSegmentStartLine, ui.romSegmentEndLine},
    }};
}

void setLabelColour(QLabel* l, const Rgb& c) {
    // The label's palette is copied, changed and set back, so only this label's text colour
    // changes.
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, QColor(c.r, c.g, c.b));
    l->setPalette(pal);
}

} // namespace

TotalsPanel::TotalsPanel(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TotalsPanel>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("totalsPanel"));
    const Ui::TotalsPanel& ui = *ui_;
    using namespace AppTexts;
    ui.totalsGroup->setTitle(qs(kTabTotal()));
    for (const auto& [title, text] : {std::pair{ui.headroomTitle, &kTotalHeadroom},
                                      {ui.stillMenuTitle, &kTotalStillMenu},
                                      {ui.motionMenuTitle, &kTotalMotionMenu},
                                      {ui.videoTitle, &kTotalVideo},
                                      {ui.audioTitle, &kTotalAudio},
                                      {ui.subpictureTitle, &kTotalSubtitles},
                                      {ui.slideshowTitle, &kTotalSlideshow},
                                      {ui.romTitle, &kTotalRomData}})
        title->setText(qs(text()));
    // The transition, used and free titles take their texts from SprachModul, unlike the titles in
    // the loop above.
    ui.transitionTitle->setText(qs(SprachModul::WinStaticText61()));
    ui.usedTitle->setText(qs(SprachModul::WinStaticText56()));
    ui.freeTitle->setText(qs(SprachModul::WinStaticText60()));

    // One font for all titles, chosen so that the longest stays clear of the neighbouring colour
    // square; values keep a clear gap to the next column even at five integer digits.
    const QFont groupFont = ui.totalsGroup->font();
    // Starts empty, so the first title with any width takes its place; on equal widths the earlier
    // title is kept. Only the category titles are measured, and the used and free titles keep the
    // form's font.
    QString widestTitle;
    for (const Column& c : categories(ui))
        if (QFontMetrics(groupFont).horizontalAdvance(c.title->text()) >
            QFontMetrics(groupFont).horizontalAdvance(widestTitle))
            widestTitle = c.title->text();
    const QFont titleFont = fittedFont(groupFont, widestTitle, kTitleRoom);
    const QFont valueFont = fittedFont(groupFont, QStringLiteral("99999.99 MBit"), kValueRoom);
    for (const Column& c : categories(ui)) {
        c.title->setFont(titleFont);
        for (QLabel* l : c.values) l->setFont(valueFont);
    }
    for (const Column& c : results(ui)) {
        // Each result column fits from its own title's font, which the constructor leaves as the
        // form set it, so used and free may end up with different value fonts.
        const QFont f =
            fittedFont(c.title->font(), QStringLiteral("99999.99 MBit"), kResultValueRoom);
        for (QLabel* l : c.values) l->setFont(f);
    }
}

TotalsPanel::~TotalsPanel() = default;

void TotalsPanel::showProject(const ProjectModel& m, char decimalSeparator) {
    const auto shown = [decimalSeparator](const std::string& text) {
        return qs(shownNumberText(text, decimalSeparator));
    };
    const Ui::TotalsPanel& ui = *ui_;
    const UsageSummary& s = m.summary;
    // The bar is laid out in its own coordinates and placed where it stands in the form.
    const UsageBarGeometry geometry;
    const UsageBar usage = layOutUsageBar(m, geometry);
    // Moves the bar from its own coordinates into the form's. For example, with the bar at x 20 in
    // the form and discLeft 4, the offset is 16 and a segment at left 4 lands at 20.
    const int offset = ui.usageBar->x() - geometry.discLeft;
    const auto place = [offset](QWidget* w, int left, int width) {
        // Only x and width come from the layout; each widget keeps the y and height the form gave
        // it.
        w->setGeometry(left + offset, w->y(), width, w->height());
    };
    const auto columns = categories(ui);
    const auto bar = segments(ui);
    for (std::size_t k = 0; k < kSummaryCategoryCount; ++k) {
        const std::array<const std::string*, 3> texts = {&s.labels[k].mbit, &s.labels[k].mb,
                                                         &s.labels[k].gb};
        for (std::size_t u = 0; u < 3; ++u)
            setFittedText(columns[k].values[u], shown(*texts[u]), kValueMargin);
        const UsageBarSegment& seg = usage.segments[k];
        place(bar[k].bar, seg.left, seg.width);
        // An empty segment is hidden, but its start and end lines are placed all the same.
        bar[k].bar->setVisible(seg.width > 0);
        place(bar[k].start, seg.lineLeft, 1);
        place(bar[k].end, seg.lineRight, 1);
    }
    place(ui.usedEndLine, usage.usedEndLine, 1);

    const std::array<const SummaryLabels*, 2> totals = {&s.usedLabels, &s.freeLabels};
    // All six used and free values share one colour, green when the summary says the project fits
    // and red otherwise.
    const Rgb colour = s.fits ? kSummaryGreen : kSummaryRed;
    const auto resultColumns = results(ui);
    for (std::size_t c = 0; c < 2; ++c) {
        const std::array<const std::string*, 3> texts = {&totals[c]->mbit, &totals[c]->mb,
                                                         &totals[c]->gb};
        for (std::size_t u = 0; u < 3; ++u) {
            QLabel* l = resultColumns[c].values[u];
            setFittedText(l, shown(*texts[u]), kValueMargin);
            setLabelColour(l, colour);
        }
    }
    // The utilisation text is fitted without the columns' margin.
    setFittedText(ui.utilisationLabel, shown(s.utilisationText));
}
