#include "store/Backups.h"

#include "show/ShowFile.h"
#include "store/FileStatus.h"
#include "store/Utf8Path.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <tuple>

namespace lumora {

namespace fs = std::filesystem;

namespace {

constexpr const char* kShowExtension = ".lmr";

bool EndsWithShowExtension(const std::string& name)
{
    if (name.size() < 4)
        return false;
    std::string tail = name.substr(name.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == kShowExtension;
}

// "NAME-YYYYMMDD-HHMMSS.lmr" or "NAME-YYYYMMDD-HHMMSS-N.lmr" (a second one in the same
// second): the stamp and N (1 for none), or nothing for any other file.
std::optional<std::tuple<std::string, int>> ParseBackupName(const std::string& file, const std::string& showName)
{
    const std::string prefix = showName + "-";
    if (file.size() < prefix.size() + 15 + 4 || file.compare(0, prefix.size(), prefix) != 0 ||
        file.compare(file.size() - 4, 4, kShowExtension) != 0)
        return std::nullopt;
    const std::string rest = file.substr(prefix.size(), file.size() - prefix.size() - 4);
    auto digits = [&](std::size_t from, std::size_t count) {
        return rest.size() >= from + count && std::all_of(rest.begin() + static_cast<std::ptrdiff_t>(from),
                                                          rest.begin() + static_cast<std::ptrdiff_t>(from + count),
                                                          [](unsigned char c) { return std::isdigit(c); });
    };
    if (!digits(0, 8) || rest[8] != '-' || !digits(9, 6))
        return std::nullopt;
    int sequence = 1;
    if (rest.size() > 15) {
        if (rest[15] != '-' || rest.size() == 16 || rest.size() - 16 > 6 || !digits(16, rest.size() - 16))
            return std::nullopt;
        sequence = std::atoi(rest.c_str() + 16);
    }
    return std::make_tuple(rest.substr(0, 15), sequence);
}

std::string StampOf(std::time_t now)
{
    const std::tm local = LocalTime(now);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

bool Exists(const fs::path& path)
{
    return EntryExists(PathUtf8(path));
}

} // namespace

std::string DefaultBackupsFolder()
{
    return PathUtf8(Utf8Path(EditorDataFolder()) / kBackupsFolderName);
}

std::string BackupShowName(const std::string& showPath)
{
    std::string name = PathUtf8(Utf8Path(showPath).filename());
    if (EndsWithShowExtension(name))
        name.resize(name.size() - 4);
    return name;
}

std::vector<std::string> ListBackups(const std::string& backupsRoot, const std::string& showName)
{
    std::vector<std::tuple<std::string, int, std::string>> found;
    std::error_code ec;
    for (fs::directory_iterator it(Utf8Path(backupsRoot) / Utf8Path(showName), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string file = PathUtf8(it->path().filename());
        if (const auto parsed = ParseBackupName(file, showName); parsed && it->is_regular_file(ec))
            found.emplace_back(std::get<0>(*parsed), std::get<1>(*parsed), PathUtf8(it->path()));
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> paths;
    for (auto& f : found)
        paths.push_back(std::move(std::get<2>(f)));
    return paths;
}

bool BackUpShowFile(const std::string& showPath, const std::string& backupsRoot, std::time_t now, std::string* why,
                    int keep, const TFileFaults* faults)
{
    auto fail = [why](const std::string& reason) {
        if (why)
            *why = reason;
        return false;
    };

    std::string statusWhy;
    bool missing = false;
    const auto st = StatusOf(showPath, &statusWhy, &missing);
    if (!st) {
        if (missing)
            return true; // a new file: nothing is replaced
        return fail(showPath + ": " + statusWhy);
    }
    if (st->kind != TFileKind::Regular)
        return true; // the save itself refuses to replace it
    std::string readWhy;
    const auto bytes = ReadFileHead(showPath, static_cast<std::size_t>(st->size), &readWhy);
    if (!bytes || bytes->size() != static_cast<std::size_t>(st->size))
        return fail(showPath + ": " + (readWhy.empty() ? "could not be read whole" : readWhy));

    const std::string showName = BackupShowName(showPath);
    if (showName.empty())
        return fail("the show file has no name");
    const fs::path folder = Utf8Path(backupsRoot) / Utf8Path(showName);
    const auto kept = ListBackups(backupsRoot, showName);
    if (!kept.empty()) {
        const auto newest = ReadFileHead(kept.back(), bytes->size() + 1);
        if (newest && *newest == *bytes) {
            PruneBackups(backupsRoot, showName, keep);
            return true; // this version is kept already
        }
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder))
        return fail(PathUtf8(folder) + ": " + (ec ? ec.message() : "not a folder"));

    const std::string stamp = StampOf(now);
    fs::path target = folder / Utf8Path(showName + "-" + stamp + kShowExtension);
    for (int n = 2; Exists(target); ++n) {
        if (n > 999)
            return fail(PathUtf8(folder) + ": too many backups in one second");
        target = folder / Utf8Path(showName + "-" + stamp + "-" + std::to_string(n) + kShowExtension);
    }
    std::string writeWhy;
    if (!WriteFileAtomically(PathUtf8(target), *bytes, &writeWhy, faults))
        return fail(PathUtf8(target) + ": " + writeWhy);

    PruneBackups(backupsRoot, showName, keep);
    return true;
}

void PruneBackups(const std::string& backupsRoot, const std::string& showName, int keep)
{
    if (keep <= 0)
        return;
    const auto all = ListBackups(backupsRoot, showName);
    for (std::size_t i = 0; i + static_cast<std::size_t>(keep) < all.size(); ++i)
        RemoveFile(all[i]);
}

void SaveShowWithBackup(TEditorState& state, const std::string& path, const std::string& backupsRoot, std::time_t now,
                        int keep, const TFileFaults* faults)
{
    if (!backupsRoot.empty()) {
        std::string why;
        if (!BackUpShowFile(path, backupsRoot, now, &why, 0))
            throw EBackupFailed(why);
    }
    SaveShowFile(state, path, faults);
    if (!backupsRoot.empty())
        PruneBackups(backupsRoot, BackupShowName(path), keep);
}

} // namespace lumora
