/*
 * Checks measured encoder files against a calculated project's plan. checkEncodes builds one
 * RowPlan per target row from plannedOutputs and indexes every output name in lower case. It then
 * matches each file to a row, by hand assignment or by name. rowCheck marks which outputs have a
 * file, sums what the files hold per kind, fills the kinds' open outputs from the plan and chooses
 * a status. discCheck reruns the usage summary on a copy of the project with the checked sizes put
 * in, and useRealRates writes the measured video rates back and recalculates.
 */
#include "engine/encodecheck.h"

#include "common/terminaltext.h"
#include "common/textutil.h"
#include "engine/calculation.h"
#include "engine/catalogues.h"
#include "engine/encodertargets.h"
#include "engine/numberformat.h"
#include "engine/projectmodel.h"
#include "engine/summary.h"
#include "texts/sprachmodul.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using media::MeasuredFile;
using media::StreamKind;

// ASCII-only lowering, so output names and file names meet in byName whatever their letter case.
std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = textutil::asciiLower(c);
    return out;
}

int streamsOf(const MeasuredFile& f, StreamKind kind) {
    return static_cast<int>(std::count_if(f.streams.begin(), f.streams.end(),
                                          [kind](const auto& s) { return s.kind == kind; }));
}

// A row's plan as the export wrote it, and which of its outputs have a file.
struct RowPlan {
    // Points into the targets checkEncodes holds, so it is only valid during that call; null for a
    // row that got an assigned file but plans no output.
    const EncoderTarget* target = nullptr;
    std::vector<PlannedOutput> outputs;
    // Parallel to outputs by index; checkEncodes sizes it before any cover call reads or sets it.
    std::vector<bool> covered;
    // Parallel to namedOutput: named[i] was matched by name to outputs[namedOutput[i]].
    std::vector<const MeasuredFile*> named; // each with the output it names, below
    std::vector<std::size_t> namedOutput;
    std::vector<const MeasuredFile*> generic; // assigned files that name none of its outputs
    std::vector<std::string> files;

    // The first output of `kind` without a file, of item `item` where given.
    std::optional<std::size_t> firstOpen(OutputKind kind, int item = 0) const {
        for (std::size_t k = 0; k < outputs.size(); ++k)
            if (!covered[k] && outputs[k].kind == kind && (item == 0 || outputs[k].item == item))
                return k;
        return std::nullopt;
    }
    // A file holding video stands for video output `k`, its audio for the item's tracks.
    void coverWithVideo(std::size_t k, const MeasuredFile& f) {
        // Each audio stream takes the next open audio output of the same item, which is track
        // order because plannedOutputs lists an item's tracks by track. Streams beyond the open
        // tracks cover nothing.
        covered[k] = true;
        for (int n = streamsOf(f, StreamKind::Audio); n > 0; --n)
            if (const auto track = firstOpen(OutputKind::Audio, outputs[k].item))
                covered[*track] = true;
    }
    void cover() {
        // Named files go first, so generic files only take what the named ones left open.
        for (std::size_t i = 0; i < named.size(); ++i) {
            const std::size_t k = namedOutput[i];
            const MeasuredFile& f = *named[i];
            // A file named after a video output covers it only if it holds video; one named after
            // an audio output needs just one audio stream.
            if (outputs[k].kind == OutputKind::Video) {
                if (streamsOf(f, StreamKind::Video) > 0) coverWithVideo(k, f);
            } else if (streamsOf(f, StreamKind::Audio) > 0) {
                covered[k] = true;
            }
        }
        for (const MeasuredFile* f : generic) {
            // A generic video file takes the first open video output of any item, with its audio
            // going to that item's tracks; an audio-only file covers one open audio output per
            // stream.
            if (streamsOf(*f, StreamKind::Video) > 0) {
                if (const auto k = firstOpen(OutputKind::Video)) coverWithVideo(*k, *f);
                continue;
            }
            for (int n = streamsOf(*f, StreamKind::Audio); n > 0; --n)
                if (const auto k = firstOpen(OutputKind::Audio)) covered[*k] = true;
        }
    }
};

// Megabits of each kind: what the files hold, and the plan's part of the outputs without one.
struct Kinds {
    std::optional<double> video, audio, subpictures;
};

// A kind stays empty when no file has a stream of it, which rowCheck reads as not measured.
Kinds actualOf(const RowPlan& plan) {
    Kinds k;
    const auto add = [](std::optional<double>& to, double mbit) { to = to.value_or(0) + mbit; };
    // The plan counts an item's audio once for each angle: the disc carries it with each.
    const int angles = plan.target ? plan.target->angles : 1;
    std::vector<const MeasuredFile*> all = plan.named;
    all.insert(all.end(), plan.generic.begin(), plan.generic.end());
    for (const MeasuredFile* f : all) {
        // Audio inside a video file is counted once; audio in a file of its own is multiplied by
        // the angles, as the plan counts it. Two angles and a 100 Mbit audio file give 200.
        const int audioTimes = streamsOf(*f, StreamKind::Video) > 0 ? 1 : angles;
        for (const media::MeasuredStream& s : f->streams) {
            if (s.kind == StreamKind::Video) add(k.video, megabitsOf(s.bytes));
            if (s.kind == StreamKind::Audio) add(k.audio, megabitsOf(s.bytes) * audioTimes);
            if (s.kind == StreamKind::Subtitle) add(k.subpictures, megabitsOf(s.bytes));
        }
    }
    return k;
}

Kinds missingPlanned(const RowPlan& plan, double videoRate) {
    // Video and audio start at 0, so they always have a value; subpictures have no planned outputs
    // and stay empty.
    Kinds k{0.0, 0.0, std::nullopt};
    for (std::size_t i = 0; i < plan.outputs.size(); ++i) {
        if (plan.covered[i]) continue;
        const PlannedOutput& o = plan.outputs[i];
        if (o.kind == OutputKind::Video)
            *k.video += videoRate * o.seconds;
        else
            *k.audio += o.kbps / 1000.0 * o.seconds * o.timesPlanned;
    }
    return k;
}

RowCheck rowCheck(const ProjectModel& m, int row, RowPlan& plan) {
    const Row& r = m.row(row);
    RowCheck c;
    c.row = row;
    c.name = r.ContentName;
    c.files = plan.files;
    c.plannedVideoMbit = r.myContentMBitVideo;
    c.plannedAudioMbit = r.myContentMBitAudio;
    c.plannedSubpictureMbit = r.myContentMBitSubs;
    // Must run before the missing list and missingPlanned, which both read covered.
    plan.cover();
    for (std::size_t k = 0; k < plan.outputs.size(); ++k)
        if (!plan.covered[k]) c.missing.push_back(plan.outputs[k].name);

    const Kinds actual = actualOf(plan);
    c.actualVideoMbit = actual.video;
    c.actualAudioMbit = actual.audio;
    c.actualSubpictureMbit = actual.subpictures;
    c.encodedSeconds = plan.target ? plan.target->encodedSeconds() : 0;
    // Spreads the row's planned video megabits evenly over its encoded seconds; 0 when there is no
    // target.
    const double videoRate = c.encodedSeconds > 0 ? r.myContentMBitVideo / c.encodedSeconds : 0;
    const Kinds missing = missingPlanned(plan, videoRate);

    // A kind the plan has no outputs for counts as planned until a file holds it.
    struct Kind {
        double planned;
        std::optional<double> actual;
        std::optional<double> missing;
        double* checked;
    };
    // Without a target the row plans no outputs, so nothing is missing and a kind's checked size
    // is its actual one or else its plan.
    const Kind kinds[] = {
        {c.plannedVideoMbit, actual.video, plan.target ? missing.video : std::nullopt,
         &c.checkedVideoMbit},
        {c.plannedAudioMbit, actual.audio, plan.target ? missing.audio : std::nullopt,
         &c.checkedAudioMbit},
        {c.plannedSubpictureMbit, actual.subpictures, std::nullopt, &c.checkedSubpictureMbit},
    };
    double planned = 0, checked = 0;
    for (const Kind& k : kinds) {
        *k.checked = k.missing ? k.actual.value_or(0) + *k.missing : k.actual.value_or(k.planned);
        // Only kinds some file holds enter the compared totals; the others still get their checked
        // value.
        if (!k.actual) continue;
        planned += k.planned;
        checked += *k.checked;
    }
    c.comparedPlannedMbit =
        c.checked() ? planned : c.plannedVideoMbit + c.plannedAudioMbit + c.plannedSubpictureMbit;
    c.comparedActualMbit = c.checked() ? checked : 0;
    // The ratio needs a measured kind and a planned total above 0.
    const bool compared = actual.video || actual.audio || actual.subpictures;
    if (compared && planned > 0) c.ratio = checked / planned;

    bool videoOutputs = false;
    c.videoComplete = true;
    for (std::size_t k = 0; k < plan.outputs.size(); ++k)
        if (plan.outputs[k].kind == OutputKind::Video) {
            videoOutputs = true;
            c.videoComplete = c.videoComplete && plan.covered[k];
        }
    // A row with no video outputs is never complete, so realRate gives none for it.
    c.videoComplete = c.videoComplete && videoOutputs;

    // Missing wins over everything. Without a ratio any checked megabits count as over. A ratio of
    // 1.0294 is above 1.01 and gives Over.
    if (!c.checked() || !c.missing.empty())
        c.status = CheckStatus::Missing;
    else if (c.ratio ? *c.ratio > kOverShare : checked > 0)
        c.status = CheckStatus::Over;
    else if (c.ratio && *c.ratio < kUnderShare)
        c.status = CheckStatus::Under;
    else
        c.status = CheckStatus::Ok;
    return c;
}

DiscCheck discCheck(const ProjectModel& m, const EncodeCheck& check) {
    DiscCheck d;
    d.type = catalog::isDiscTypeID(m.DiscTypeID)
                 ? textutil::collapseBlanks(catalog::discType(m.DiscTypeID).name)
                 : textutil::collapseBlanks(m.DiscType);
    d.capacityMbit = m.maxDiscSpaceMbit;
    d.usableMbit = m.maxDiscSpaceMbit - m.DiscHeadroomValue;
    d.plannedUsedMbit = m.summary.used;
    // The same totals as the plan's, the checked rows with what they take as checked.
    ProjectModel checkedModel = m;
    for (const RowCheck& c : check.rows) {
        if (!c.checked()) continue;
        Row& r = checkedModel.row(c.row);
        r.myContentMBitVideo = c.checkedVideoMbit;
        r.myContentMBitAudio = c.checkedAudioMbit;
        r.myContentMBitSubs = c.checkedSubpictureMbit;
    }
    computeUsageSummary(checkedModel, d.summary);
    d.checkedUsedMbit = d.summary.used;
    d.freeMbit = d.summary.free;
    d.fits = d.summary.fits;

    double overhead = 0;
    // Only files matched to a row with ContentBerechne set add their container overhead, all of it
    // counted as video.
    for (const FileMatch& f : check.files)
        if (f.row && m.row(*f.row).ContentBerechne) overhead += megabitsOf(f.file->overheadBytes());
    CategoryTotals totals = d.summary.total;
    totals[static_cast<int>(SummaryCategory::Video)] += overhead;
    d.checkedUsedWithOverheadMbit = usedMegabits(totals);
    return d;
}

} // namespace

std::string_view checkStatusName(CheckStatus status) {
    switch (status) {
    case CheckStatus::Ok:
        return "ok";
    case CheckStatus::Over:
        return "over";
    case CheckStatus::Under:
        return "under";
    case CheckStatus::Missing:
        // Missing and any value outside the enum both end here.
        break;
    }
    return "missing";
}

const std::string& checkStatusText(CheckStatus status) {
    switch (status) {
    case CheckStatus::Ok:
        return CheckTexts::kStatusOk();
    case CheckStatus::Over:
        return CheckTexts::kStatusOver();
    case CheckStatus::Under:
        return CheckTexts::kStatusUnder();
    case CheckStatus::Missing:
        break;
    }
    return CheckTexts::kStatusMissing();
}

const std::string& streamKindText(StreamKind kind) {
    switch (kind) {
    case StreamKind::Video:
        return CheckTexts::kKindVideo();
    case StreamKind::Audio:
        return CheckTexts::kKindAudio();
    case StreamKind::Subtitle:
        return CheckTexts::kKindSubpicture();
    case StreamKind::Other:
        break;
    }
    return CheckTexts::kKindOther();
}

std::string rowStatusText(const RowCheck& row) {
    std::string s = checkStatusText(row.status);
    if (row.missing.empty()) return s;
    std::string names;
    // Names are joined with ", " in the order of the row's outputs.
    for (const std::string& m : row.missing) names += (names.empty() ? "" : ", ") + m;
    return s + " (" + textutil::filled(CheckTexts::kMissingOutputs(), {names}) + ")";
}

std::string differenceText(const RowCheck& row, char decimalSeparator) {
    if (!row.ratio) return "-";
    // A ratio of 1.0294 gives +2.94; a negative value carries its own minus from the format.
    const double percent = (*row.ratio - 1) * 100;
    return (percent >= 0 ? "+" : "") + numfmt::format(percent, "-########0.00", decimalSeparator) +
           " %";
}

std::optional<double> RowCheck::realRate() const {
    // Measured video megabits per encoded second, only once every planned video output has its
    // file.
    if (!videoComplete || !actualVideoMbit || encodedSeconds <= 0) return std::nullopt;
    return *actualVideoMbit / static_cast<double>(encodedSeconds);
}

const RowCheck* EncodeCheck::rowCheck(int row) const {
    for (const RowCheck& c : rows)
        if (c.row == row) return &c;
    return nullptr;
}

std::string matchName(std::string_view path) {
    // Only '/' separates folders, and only the last ending goes: "dir/a.b.m2v" gives "a.b",
    // ".hidden" stays whole.
    if (const auto slash = path.rfind('/'); slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    // A leading dot names a hidden file, not an ending.
    if (const auto dot = path.rfind('.'); dot != std::string_view::npos && dot > 0)
        path = path.substr(0, dot);
    return std::string(path);
}

EncodeCheck checkEncodes(const ProjectModel& m, const std::vector<MeasuredFile>& files,
                         const std::vector<FileAssignment>& assignments) {
    const EncoderTargets targets = encoderTargets(m);
    std::map<int, RowPlan> plans;
    // Output names are unique within a project also when letter case is ignored.
    std::map<std::string, std::pair<int, std::size_t>> byName;
    for (const EncoderTarget& t : targets.targets) {
        RowPlan& plan = plans[t.row];
        plan.target = &t;
        plan.outputs = plannedOutputs(t, EncoderTool::Ffmpeg);
        plan.covered.assign(plan.outputs.size(), false);
        for (std::size_t k = 0; k < plan.outputs.size(); ++k)
            byName[lowered(plan.outputs[k].name)] = {t.row, k};
    }

    EncodeCheck check;
    const int rows = m.rowCount();
    for (const MeasuredFile& f : files) {
        FileMatch match{&f, std::nullopt, {}};
        std::optional<int> assigned;
        for (const FileAssignment& a : assignments)
            if (a.file == f.path && a.row >= 0 && a.row < rows) assigned = a.row;
        const auto named = byName.find(lowered(matchName(f.path)));
        // A name counts only when it agrees with the assignment; a file assigned to one row but
        // named after another's output becomes a generic file of the assigned row.
        const bool nameFits =
            named != byName.end() && (!assigned || named->second.first == *assigned);
        match.row = assigned   ? assigned
                    : nameFits ? std::optional(named->second.first)
                               : std::nullopt;
        // Unmatched files still enter files, with no row and no output.
        if (!match.row) {
            check.unmatched.push_back(f.path);
            check.files.push_back(std::move(match));
            continue;
        }
        RowPlan& plan = plans[*match.row];
        plan.files.push_back(f.path);
        if (nameFits) {
            match.output = plan.outputs[named->second.second].name;
            plan.named.push_back(&f);
            plan.namedOutput.push_back(named->second.second);
        } else {
            plan.generic.push_back(&f);
        }
        check.files.push_back(std::move(match));
    }
    // The map is ordered by row, so rows come out by index.
    for (auto& [row, plan] : plans) check.rows.push_back(rowCheck(m, row, plan));
    check.disc = discCheck(m, check);
    return check;
}

std::vector<int> useRealRates(ProjectModel& m, const EncodeCheck& check) {
    std::vector<int> changed;
    for (const RowCheck& c : check.rows) {
        const auto rate = c.realRate();
        if (!rate || c.row < 0 || c.row >= m.rowCount()) continue;
        Row& r = m.row(c.row);
        // A row already off ContentOpen with the same rate is left as it is and not reported.
        if (!r.ContentOpen && r.AvarageDataRate == *rate) continue;
        r.AvarageDataRate = *rate;
        r.ContentOpen = false;
        changed.push_back(c.row);
    }
    // One recalculation for all changed rows, none when nothing changed.
    if (!changed.empty()) calculateSettled(m);
    return changed;
}
