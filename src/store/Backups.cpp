#include "store/Backups.h"

#include "show/LumoraError.h"
#include "show/ShowFile.h"
#include "store/FileStatus.h"
#include "store/SaveLock.h"
#include "store/Utf8Path.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <tuple>

namespace lumora {

namespace fs = std::filesystem;

namespace {

constexpr const char* kShowExtension = ".lmr";
// The show's name in a folder's name and in a backup's name is cut to these many bytes,
// so that both stay well within what a file system takes (255 bytes a name).
constexpr std::size_t kFolderNameBytes = 100;
constexpr std::size_t kBackupNameBytes = 200;
// Digits of the number that orders a show's backups (more once it outgrows them).
constexpr int kSequenceDigits = 6;

struct TReasonWord {
    TBackupReason reason;
    const char* word; // in the backup's name
    const char* text;
};

constexpr TReasonWord kReasons[] = {
    {TBackupReason::Save, "", "replaced by Save"},
    {TBackupReason::CommandLine, "cli", "replaced by lumora-cli"},
    {TBackupReason::New, "new", "discarded by New"},
    {TBackupReason::Open, "open", "discarded by Open"},
    {TBackupReason::ReadShowDisk, "disk", "discarded by Read Show Disk"},
    {TBackupReason::ImportAscii, "ascii", "discarded by Import USITT ASCII"},
    {TBackupReason::Exit, "exit", "discarded by Exit"},
};

const TReasonWord& ReasonOf(TBackupReason reason)
{
    for (const TReasonWord& r : kReasons)
        if (r.reason == reason)
            return r;
    return kReasons[0];
}

std::string TextOfWord(const std::string& word)
{
    for (const TReasonWord& r : kReasons)
        if (word == r.word)
            return r.text;
    return "kept (" + word + ")"; // a word of a later version
}

bool EndsWithShowExtension(const std::string& name)
{
    if (name.size() < 4)
        return false;
    std::string tail = name.substr(name.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == kShowExtension;
}

// At most `bytes` bytes of text, never cut inside a UTF-8 character.
std::string Cut(const std::string& text, std::size_t bytes)
{
    if (text.size() <= bytes)
        return text;
    std::size_t cut = bytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut);
}

bool AllDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// 64-bit FNV-1a: the same key gives the same folder on every run and every machine.
std::string KeyHash(const std::string& key)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const unsigned char c : key) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

// ---- Backup names

struct TParsedName {
    bool current = false; // this version's name, ordered by its number
    std::string stamp;    // "YYYYMMDD-HHMMSS"
    long long order = 0;  // the number (this version) or the same-second count (earlier ones)
    std::string word;     // why it was kept (this version)

    auto key() const { return std::tie(current, stamp, order); }
};

bool IsStamp(const std::string& date, const std::string& time)
{
    return date.size() == 8 && AllDigits(date) && time.size() == 6 && AllDigits(time);
}

// "NAME-YYYYMMDD-HHMMSS-NNNNNN[-WORD].lmr", read from its end (NAME may hold anything).
std::optional<TParsedName> ParseCurrentName(const std::string& file)
{
    if (file.size() < 4 || file.compare(file.size() - 4, 4, kShowExtension) != 0)
        return std::nullopt;
    std::vector<std::string> parts;
    std::string rest = file.substr(0, file.size() - 4);
    for (int i = 0; i < 4; ++i) {
        const auto dash = rest.rfind('-');
        if (dash == std::string::npos)
            break;
        parts.push_back(rest.substr(dash + 1));
        rest.resize(dash);
    }
    // parts: the last pieces first.
    TParsedName parsed;
    parsed.current = true;
    std::size_t at = 0;
    if (!parts.empty() && !parts[0].empty() &&
        std::all_of(parts[0].begin(), parts[0].end(), [](unsigned char c) { return c >= 'a' && c <= 'z'; })) {
        parsed.word = parts[0];
        at = 1;
    }
    if (parts.size() < at + 3 || parts[at].size() < static_cast<std::size_t>(kSequenceDigits) ||
        !AllDigits(parts[at]) || !IsStamp(parts[at + 2], parts[at + 1]))
        return std::nullopt;
    if (parts[at].size() > 18)
        return std::nullopt;
    parsed.order = std::atoll(parts[at].c_str());
    parsed.stamp = parts[at + 2] + "-" + parts[at + 1];
    return parsed;
}

// An earlier version's "NAME-YYYYMMDD-HHMMSS.lmr" or "NAME-YYYYMMDD-HHMMSS-N.lmr" (N: 2
// to 999, a later backup in the same second).
std::optional<TParsedName> ParseEarlierName(const std::string& file, const std::string& showName)
{
    const std::string prefix = showName + "-";
    if (file.size() < prefix.size() + 15 + 4 || file.compare(0, prefix.size(), prefix) != 0 ||
        file.compare(file.size() - 4, 4, kShowExtension) != 0)
        return std::nullopt;
    const std::string rest = file.substr(prefix.size(), file.size() - prefix.size() - 4);
    if (rest.size() < 15 || rest[8] != '-' || !IsStamp(rest.substr(0, 8), rest.substr(9, 6)))
        return std::nullopt;
    TParsedName parsed;
    parsed.stamp = rest.substr(0, 15);
    parsed.order = 1;
    if (rest.size() > 15) {
        const std::string count = rest.substr(16);
        if (rest[15] != '-' || count.size() > 3 || !AllDigits(count) || count[0] == '0')
            return std::nullopt;
        parsed.order = std::atoi(count.c_str());
    }
    return parsed;
}

std::string StampOf(std::time_t now)
{
    const std::tm local = LocalTime(now);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

std::string MadeText(const std::string& stamp)
{
    return stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2) + " " + stamp.substr(9, 2) + ":" +
           stamp.substr(11, 2) + ":" + stamp.substr(13, 2);
}

// ---- Folders

struct TFound {
    TParsedName name;
    fs::path path;
};

// The backups in one folder: this version's names, and with earlierName an earlier
// version's names of that show name too. Oldest first.
std::vector<TFound> BackupsIn(const fs::path& folder, const std::string* earlierName)
{
    std::vector<TFound> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = PathUtf8(it->path().filename());
        std::optional<TParsedName> parsed = ParseCurrentName(file);
        if (!parsed && earlierName)
            parsed = ParseEarlierName(file, *earlierName);
        std::error_code typeError;
        if (parsed && it->symlink_status(typeError).type() == fs::file_type::regular)
            found.push_back({std::move(*parsed), it->path()});
    }
    // This version's by their numbers; an earlier version's (none in a folder of this
    // version) before them, by their times.
    std::sort(found.begin(), found.end(), [](const TFound& a, const TFound& b) {
        if (a.name.current != b.name.current)
            return b.name.current;
        if (a.name.current)
            return a.name.order < b.name.order;
        return std::tie(a.name.stamp, a.name.order) < std::tie(b.name.stamp, b.name.order);
    });
    return found;
}

// The show path a folder of this version records; nothing for an earlier version's folder.
std::optional<std::string> RecordedShow(const fs::path& folder)
{
    const fs::path file = folder / kBackupShowPathFile;
    std::error_code ec;
    if (fs::symlink_status(file, ec).type() != fs::file_type::regular)
        return std::nullopt;
    auto bytes = ReadFileHead(PathUtf8(file), 64 * 1024);
    if (!bytes)
        return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// The folder of a show's backups (made or not): the first of NAME-HASH, NAME-HASH-2, ...
// that records this show or records none yet.
fs::path FolderOf(const std::string& backupsRoot, const std::string& key)
{
    const std::string base = Cut(BackupShowName(key), kFolderNameBytes) + "-" + KeyHash(key);
    for (int n = 1;; ++n) {
        const fs::path folder = Utf8Path(backupsRoot) / Utf8Path(n == 1 ? base : base + "-" + std::to_string(n));
        const auto recorded = RecordedShow(folder);
        if (!recorded || *recorded == key || n >= 100)
            return folder;
    }
}

// Makes the show's folder and records whose it is. False with *why when it cannot be.
bool MakeFolder(const fs::path& folder, const std::string& key, std::string* why)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        if (why)
            *why = PathUtf8(folder) + ": " + (ec ? ec.message() : "not a folder");
        return false;
    }
    if (RecordedShow(folder))
        return true;
    const std::string text = key + "\n";
    std::string writeWhy;
    if (!WriteFileAtomically(PathUtf8(folder / kBackupShowPathFile),
                             std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), &writeWhy)) {
        if (why)
            *why = PathUtf8(folder / kBackupShowPathFile) + ": " + writeWhy;
        return false;
    }
    return true;
}

void PruneFolder(const fs::path& folder, int keep)
{
    if (keep <= 0)
        return;
    std::vector<TFound> all = BackupsIn(folder, nullptr);
    for (std::size_t i = 0; i + static_cast<std::size_t>(keep) < all.size(); ++i) {
        std::error_code ec;
        fs::remove(all[i].path, ec);
    }
}

bool SameBytes(const fs::path& file, std::span<const std::uint8_t> bytes)
{
    const auto held = ReadFileHead(PathUtf8(file), bytes.size() + 1);
    return held && std::equal(held->begin(), held->end(), bytes.begin(), bytes.end());
}

// Keeps bytes as the show's newest backup (unless the newest already holds them).
bool KeepBytes(std::span<const std::uint8_t> bytes, const std::string& showPath, const std::string& backupsRoot,
               std::time_t now, TBackupReason reason, std::string* why, std::string* kept, int keep,
               const TFileFaults* faults)
{
    auto fail = [why](const std::string& reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (kept)
        kept->clear();
    const std::string key = BackupShowKey(showPath);
    const fs::path folder = FolderOf(backupsRoot, key);
    const std::vector<TFound> existing = BackupsIn(folder, nullptr);
    if (!existing.empty() && SameBytes(existing.back().path, bytes)) {
        PruneFolder(folder, keep);
        return true; // this version is kept already
    }
    if (!MakeFolder(folder, key, why))
        return false;
    RemoveStaleTempFilesIn(PathUtf8(folder));

    const std::string word = ReasonOf(reason).word;
    const std::string head = Cut(BackupShowName(key), kBackupNameBytes) + "-" + StampOf(now) + "-";
    long long number = existing.empty() ? 1 : existing.back().name.order + 1;
    for (int attempt = 0;; ++attempt, ++number) {
        char digits[24];
        std::snprintf(digits, sizeof digits, "%0*lld", kSequenceDigits, number);
        const fs::path target = folder / Utf8Path(head + digits + (word.empty() ? "" : "-" + word) + kShowExtension);
        std::string writeWhy;
        bool exists = false;
        if (WriteNewFileAtomically(PathUtf8(target), bytes, &writeWhy, &exists, faults)) {
            if (kept)
                *kept = PathUtf8(target);
            break;
        }
        // Another program took this number in the meantime: the next one.
        if (!exists || attempt >= 100)
            return fail(PathUtf8(target) + ": " + writeWhy);
    }
    PruneFolder(folder, keep);
    return true;
}

} // namespace

std::string DefaultBackupsFolder()
{
    return PathUtf8(Utf8Path(EditorDataFolder()) / kBackupsFolderName);
}

std::string BackupReasonText(TBackupReason reason)
{
    return ReasonOf(reason).text;
}

std::string BackupShowName(const std::string& showPath)
{
    if (showPath.empty())
        return kUntitledBackupName;
    std::string name = PathUtf8(Utf8Path(showPath).filename());
    if (EndsWithShowExtension(name) && name.size() > 4)
        name.resize(name.size() - 4);
    return name;
}

std::string BackupShowKey(const std::string& showPath)
{
    if (showPath.empty())
        return {};
    return FullPath(showPath);
}

bool BackUpShowFile(const std::string& showPath, const std::string& backupsRoot, std::time_t now, std::string* why,
                    int keep, const TFileFaults* faults, TBackupReason reason)
{
    auto fail = [why](const std::string& reason) {
        if (why)
            *why = reason;
        return false;
    };
    std::string statusWhy;
    bool missing = false;
    const auto status = StatusOf(showPath, &statusWhy, &missing);
    if (!status && missing)
        return true; // a new file: nothing is replaced
    if (!status)
        return fail(showPath + ": " + statusWhy);
    if (status->kind != TFileKind::Regular)
        return true; // the save itself refuses to replace it
    const std::uint64_t size = status->size;
    std::string readWhy;
    const auto bytes = ReadFileHead(showPath, static_cast<std::size_t>(size), &readWhy);
    if (!bytes || bytes->size() != size)
        return fail(showPath + ": " + (readWhy.empty() ? "could not be read whole" : readWhy));
    return KeepBytes(*bytes, showPath, backupsRoot, now, reason, why, nullptr, keep, faults);
}

bool KeepUnsavedShow(std::span<const std::uint8_t> bytes, const std::string& showPath, const std::string& backupsRoot,
                     std::time_t now, TBackupReason reason, std::string* why, std::string* kept, int keep)
{
    if (kept)
        kept->clear();
    if (!showPath.empty() && SameBytes(showPath, bytes))
        return true; // the show file holds it
    return KeepBytes(bytes, showPath, backupsRoot, now, reason, why, kept, keep, nullptr);
}

std::vector<std::string> ListShowBackups(const std::string& backupsRoot, const std::string& showPath)
{
    std::vector<std::string> paths;
    for (const TFound& f : BackupsIn(FolderOf(backupsRoot, BackupShowKey(showPath)), nullptr))
        paths.push_back(PathUtf8(f.path));
    return paths;
}

std::vector<std::string> ListBackups(const std::string& backupsRoot, const std::string& showName)
{
    std::vector<TFound> all;
    std::error_code ec;
    for (fs::directory_iterator it(Utf8Path(backupsRoot), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_directory(typeError))
            continue;
        const auto recorded = RecordedShow(it->path());
        if (recorded ? BackupShowName(*recorded) != showName : PathUtf8(it->path().filename()) != showName)
            continue;
        for (TFound& f : BackupsIn(it->path(), recorded ? nullptr : &showName))
            all.push_back(std::move(f));
    }
    std::stable_sort(all.begin(), all.end(),
                     [](const TFound& a, const TFound& b) { return a.name.key() < b.name.key(); });
    std::vector<std::string> paths;
    for (const TFound& f : all)
        paths.push_back(PathUtf8(f.path));
    return paths;
}

void PruneBackups(const std::string& backupsRoot, const std::string& showPath, int keep)
{
    PruneFolder(FolderOf(backupsRoot, BackupShowKey(showPath)), keep);
}

std::vector<TShowBackups> ListAllBackups(const std::string& backupsRoot)
{
    struct TGroup {
        TShowBackups show;
        std::string newest; // the newest backup's stamp
    };
    std::vector<TGroup> groups;
    std::error_code ec;
    for (fs::directory_iterator it(Utf8Path(backupsRoot), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_directory(typeError))
            continue;
        const std::string folderName = PathUtf8(it->path().filename());
        const auto recorded = RecordedShow(it->path());
        const std::vector<TFound> found = BackupsIn(it->path(), recorded ? nullptr : &folderName);
        if (found.empty())
            continue;
        TGroup group;
        group.show.recorded = recorded.has_value();
        group.show.showPath = recorded.value_or(std::string());
        group.show.showName = recorded ? BackupShowName(*recorded) : folderName;
        for (auto f = found.rbegin(); f != found.rend(); ++f) {
            group.show.backups.push_back(
                {PathUtf8(f->path), MadeText(f->name.stamp),
                 f->name.current ? TextOfWord(f->name.word) : BackupReasonText(TBackupReason::Save)});
            group.newest = std::max(group.newest, f->name.stamp);
        }
        groups.push_back(std::move(group));
    }
    std::sort(groups.begin(), groups.end(), [](const TGroup& a, const TGroup& b) {
        return std::make_tuple(!a.show.recorded, b.newest, a.show.showPath, a.show.showName) <
               std::make_tuple(!b.show.recorded, a.newest, b.show.showPath, b.show.showName);
    });
    std::vector<TShowBackups> shows;
    for (TGroup& g : groups)
        shows.push_back(std::move(g.show));
    return shows;
}

std::string BackupOwner(const std::string& backupPath)
{
    return RecordedShow(Utf8Path(backupPath).parent_path()).value_or(std::string());
}

void SaveShowWithBackup(TEditorState& state, const std::string& path, const std::string& backupsRoot, std::time_t now,
                        int keep, const TFileFaults* faults, TBackupReason reason)
{
    // Held from the look at the file on disk until the new one has its name, so the file
    // kept is the file replaced; also without a backup, so this save cannot slip in
    // between another's backup and its rename. (A name the system refuses gets no lock.)
    const TSaveLock lock =
        LockForSave(path, state.ui(), faults && faults->lockPatience ? *faults->lockPatience : kSaveLockPatience);
    // A name the system refuses, or a file held open by another program: said as the
    // save's own failure, before a backup is tried. Looked at under the lock, where no
    // other save holds the file for its rename.
    if (const auto why = WhyNotSavable(path))
        throw ELumoraError(kMsgErrorWritingFile, *why);
    RemoveStaleTempFiles(path);
    if (!backupsRoot.empty()) {
        std::string why;
        if (!BackUpShowFile(path, backupsRoot, now, &why, 0, nullptr, reason))
            throw EBackupFailed(why);
    }
    SaveShowFile(state, path, faults);
    if (!backupsRoot.empty())
        PruneBackups(backupsRoot, path, keep);
}

} // namespace lumora
