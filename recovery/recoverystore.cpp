/*
 * Keeps each window's recovery copy in one folder as three files named by the copy's id: a project
 * text, a JSON side file and a QLockFile. RecoveryCopy makes and checks the folder, takes its lock
 * on the first write, and then replaces both files atomically. RecoveryStore probes the lock of
 * each project file in order to list, take over or delete copies that no window holds. A taken
 * copy hands its already held lock to a new RecoveryCopy, so the new window goes on writing the
 * same id. Writing, listing and taking first check the folder with folderProblem.
 */
#include "recovery/recoverystore.h"

#include "common/fileio.h"
#include "projectfile/projectreader.h"
#include "projectfile/projectwriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace recovery {
namespace {

const QString kProjectEnding = QStringLiteral(".qvxproj");
const QString kInfoEnding = QStringLiteral(".info");
const QString kLockEnding = QStringLiteral(".lock");
// A copy guards against a crash of the program; the machine's own crash is what Save is for.
constexpr fileio::WriteOptions kCopyWrite{.sync = false, .pathUse = fileio::PathUse::OwnFileOnly};
// What is kept beside a copy is a few hundred bytes.
constexpr std::size_t kInfoLimit = 1 << 16;

QString pathOf(const QString& folder, const QString& id, const QString& ending) {
    return folder + QLatin1Char('/') + id + ending;
}

std::string systemPath(const QString& path) {
    // QFile::encodeName gives the byte form of the path that lstat, mkdir and the fileio calls
    // take.
    return QFile::encodeName(path).toStdString();
}

// A lock that only a running window holds: the age of the lock file never makes it stale.
std::unique_ptr<QLockFile> lockFor(const QString& folder, const QString& id) {
    auto lock = std::make_unique<QLockFile>(pathOf(folder, id, kLockEnding));
    lock->setStaleLockTime(0);
    return lock;
}

QByteArray infoText(const QString& originalPath, const QString& title, const QString& projectName,
                    const QDateTime& at) {
    QJsonObject o;
    o[QStringLiteral("originalPath")] = originalPath;
    o[QStringLiteral("title")] = title;
    o[QStringLiteral("projectName")] = projectName;
    // Milliseconds are kept, so copies written within the same second still sort by time in
    // orphanedCopies.
    o[QStringLiteral("writtenAt")] = at.toString(Qt::ISODateWithMs);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// What is kept beside a copy; a copy whose side file a crash cut short still has its time.
CopyInfo readInfo(const QString& folder, const QString& id) {
    CopyInfo info;
    info.id = id;
    // A missing, oversized or unreadable side file leaves the fields empty. Text that is not a
    // JSON object gives an empty object, so the same happens.
    const fileio::ReadResult read = fileio::readRegularFile(
        systemPath(pathOf(folder, id, kInfoEnding)), kInfoLimit, fileio::PathUse::OwnFileOnly);
    if (read.text) {
        const QJsonObject o =
            QJsonDocument::fromJson(QByteArray::fromStdString(*read.text)).object();
        info.originalPath = o.value(QStringLiteral("originalPath")).toString();
        info.title = o.value(QStringLiteral("title")).toString();
        info.projectName = o.value(QStringLiteral("projectName")).toString();
        info.writtenAt = QDateTime::fromString(o.value(QStringLiteral("writtenAt")).toString(),
                                               Qt::ISODateWithMs);
    }
    // When the side file gave no valid time, the project file's modification time stands in. If
    // lstat also fails, writtenAt stays invalid.
    if (!info.writtenAt.isValid()) {
        struct stat st {};
        if (::lstat(systemPath(pathOf(folder, id, kProjectEnding)).c_str(), &st) == 0)
            info.writtenAt = QDateTime::fromSecsSinceEpoch(st.st_mtime, Qt::UTC);
    }
    return info;
}

void removeFiles(const QString& folder, const QString& id) {
    // The lock file is not removed here; unlocking its QLockFile deletes it.
    QFile::remove(pathOf(folder, id, kProjectEnding));
    QFile::remove(pathOf(folder, id, kInfoEnding));
}

} // namespace

QString defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/recovery");
}

// A missing folder is no problem, because lock() makes it. lstat looks at the path itself, so a
// symbolic link in its place is reported as not a folder. Example: mode 0750 gives 0750 & 077 =
// 050, which is nonzero, so the folder counts as open to other users.
std::optional<QString> folderProblem(const QString& folder) {
    struct stat st {};
    if (::lstat(systemPath(folder).c_str(), &st) != 0) return std::nullopt;
    const QString shown = QDir::toNativeSeparators(folder);
    if (!S_ISDIR(st.st_mode)) return QStringLiteral("%1 is not a folder").arg(shown);
    if (st.st_uid != ::geteuid()) return QStringLiteral("%1 belongs to another user").arg(shown);
    if (st.st_mode & 077) return QStringLiteral("%1 is open to other users").arg(shown);
    return std::nullopt;
}

// A fresh random id gives each new calculation its own files; nothing touches the disk until the
// first write.
RecoveryCopy::RecoveryCopy(const QString& folder)
    : folder_(folder), id_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

RecoveryCopy::RecoveryCopy(const QString& folder, const QString& id,
                           std::unique_ptr<QLockFile> lock)
    : folder_(folder), id_(id), lock_(std::move(lock)) {}

RecoveryCopy::~RecoveryCopy() = default;

// Once the lock is held, later writes return here at once and reuse it.
std::optional<QString> RecoveryCopy::lock() {
    if (lock_ && lock_->isLocked()) return std::nullopt;
    // The copies hold the user's work: for the user's eyes only, from the moment the folder is
    // made.
    const QFileInfo where(folder_);
    // mkpath makes the parent folders with default rights. mkdir then makes the last folder itself
    // with 0700. A folder that already exists is accepted here and judged by folderProblem
    // instead.
    if (!QDir().mkpath(where.absolutePath()) ||
        (::mkdir(systemPath(folder_).c_str(), 0700) != 0 && errno != EEXIST))
        return QStringLiteral("cannot make the folder %1").arg(QDir::toNativeSeparators(folder_));
    if (auto problem = folderProblem(folder_)) return problem;
    lock_ = lockFor(folder_, id_);
    // tryLock(0) does not wait. A failed lock is dropped so that the next write tries again.
    if (!lock_->tryLock(0)) {
        lock_.reset();
        return QStringLiteral("the recovery copy %1 is held by another window").arg(id_);
    }
    return std::nullopt;
}

// The date is taken at the moment the text is built, as Save would stamp it.
std::string RecoveryCopy::textOf(const ProjectModel& m) {
    return OpenSaveProject::projectFormText(m, OpenSaveProject::currentDateText());
}

std::optional<QString> RecoveryCopy::write(const ProjectModel& m, const QString& originalPath,
                                           const QString& title) {
    return writeText(textOf(m), originalPath, title, QString::fromStdString(m.NameEFProjet));
}

std::optional<QString> RecoveryCopy::writeText(const std::string& text, const QString& originalPath,
                                               const QString& title, const QString& projectName) {
    // The lock comes first, so no file is written under an id this window does not hold.
    if (auto error = lock()) return error;
    if (const auto reason = fileio::writeFileAtomically(
            systemPath(pathOf(folder_, id_, kProjectEnding)), text, kCopyWrite))
        return QString::fromStdString(*reason);
    // The side file is written after the project. A crash between the two leaves a project whose
    // time readInfo takes from the project file.
    const QByteArray info =
        infoText(originalPath, title, projectName, QDateTime::currentDateTimeUtc());
    if (const auto reason = fileio::writeFileAtomically(
            systemPath(pathOf(folder_, id_, kInfoEnding)),
            std::string_view(info.constData(), info.size()), kCopyWrite))
        return QString::fromStdString(*reason);
    return std::nullopt;
}

void RecoveryCopy::remove() {
    // The files go first: between the two no other window sees a copy to take.
    removeFiles(folder_, id_);
    if (lock_) lock_->unlock();
    lock_.reset();
}

bool RecoveryCopy::exists() const {
    return QFileInfo::exists(pathOf(folder_, id_, kProjectEnding));
}

RecoveryStore::RecoveryStore(const QString& folder) : folder_(folder) {}

std::vector<CopyInfo> RecoveryStore::orphanedCopies() const {
    std::vector<CopyInfo> copies;
    // A folder that others could have written to offers nothing.
    if (folderProblem(folder_)) return copies;
    const QStringList projects = QDir(folder_).entryList({QLatin1Char('*') + kProjectEnding},
                                                         QDir::Files | QDir::NoSymLinks);
    for (const QString& name : projects) {
        const QString id = name.chopped(kProjectEnding.size());
        // A lock this call can take means no running window holds it. It is given up again at
        // once, so listing takes nothing over.
        const auto probe = lockFor(folder_, id);
        if (!probe->tryLock(0)) continue; // its window is still running
        copies.push_back(readInfo(folder_, id));
        probe->unlock();
    }
    std::sort(copies.begin(), copies.end(),
              [](const CopyInfo& a, const CopyInfo& b) { return a.writtenAt > b.writtenAt; });
    return copies;
}

Recovered RecoveryStore::take(const QString& id, const ProjectModel& current) {
    Recovered r;
    // The lock is taken before the folder check and the read, so no other window can take or
    // discard the copy meanwhile. On any failure, the QLockFile releases it when lock goes out of
    // scope.
    auto lock = lockFor(folder_, id);
    if (!lock->tryLock(0)) {
        r.error = QStringLiteral("the recovery copy %1 is held by another window").arg(id);
        return r;
    }
    if (auto problem = folderProblem(folder_)) {
        r.error = *problem;
        return r;
    }
    const fileio::ReadResult text = fileio::readRegularFile(
        systemPath(pathOf(folder_, id, kProjectEnding)), OpenSaveProject::kMaxProjectFileBytes,
        fileio::PathUse::OwnFileOnly);
    if (!text.text) {
        r.error = QString::fromStdString(text.reason);
        return r;
    }
    // The copy is read with the preferences carried by current. A copy that cannot be read stays
    // on disk for a later try.
    OpenSaveProject::LoadResult loaded = OpenSaveProject::readProjectText(*text.text, current);
    if (!loaded.ok()) {
        r.error = QString::fromStdString(loaded.error.oneLine());
        return r;
    }
    r.model = std::move(loaded.model);
    r.info = readInfo(folder_, id);
    // The held lock moves into the new RecoveryCopy, so the copy stays locked without a gap. The
    // constructor is private, and only RecoveryStore as a friend can call it.
    r.copy.reset(new RecoveryCopy(folder_, id, std::move(lock)));
    return r;
}

// Files are deleted only under the copy's lock, so the copy of a running window is never removed
// here.
bool RecoveryStore::discard(const QString& id) {
    const auto lock = lockFor(folder_, id);
    if (!lock->tryLock(0)) return false;
    removeFiles(folder_, id);
    lock->unlock();
    return true;
}

} // namespace recovery
