// The crash-safe write path, the backup fallback and the quarantine of bad files.
#include "core/saves/SaveFileStore.h"

#include "core/DateTime.h"
#include "core/saves/NrbfError.h"
#include "core/saves/NrbfReader.h"
#include "core/saves/SaveError.h"
#include "platform/app.h"
#include "platform/log.h"

#include <cerrno>
#include <cstring>
#include <fmt/format.h>

namespace Saves {

namespace {

// link() errors that mean the file system has no hard links at all, as opposed to a failure of
// this one link (EMLINK, EIO, ENOSPC...).
bool NoHardLinks(int e) {
    // An error of 0, a link that worked, gives false, so Link's result can be passed in directly.
    return e == EPERM || e == EOPNOTSUPP || e == ENOSYS;
}
constexpr std::string_view TAG = "saves";

// The message joins path, step and system text, as in "x.dat.tmp: write failed: No space left on
// device".
[[noreturn]] void Throw(const std::string& path, int error, std::string_view step) {
    throw SaveError(path, error,
                    fmt::format("{}: {} failed: {}", path, step, std::strerror(error)));
}

// The size test must come first: for "dat" and ".dat" the subtraction 3 - 4 would wrap around, and
// substr would throw.
bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}
} // namespace

SaveFileStore::SaveFileStore(SaveFileSystem& fs, std::string folder)
    : _fs(fs), _folder(std::move(folder)) {}

SaveFileStore& SaveFileStore::Default() {
    static SaveFileStore store(PosixSaveFileSystem());
    return store;
}

std::string SaveFileStore::Folder() const {
    return _folder.empty() ? platform::Application::persistentDataPath() : _folder;
}

// The name is pasted into a path, so a separator could lead out of the folder, and a NUL would cut
// the path short once it is passed as a C string.
std::string SaveFileStore::CheckName(const std::string& name) {
    if (name.empty()) return "empty save name";
    if (name == "." || name == "..")
        return fmt::format("save name \"{}\" is not a file name", name);
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0')
            return fmt::format("save name \"{}\" contains a path separator or NUL", name);
    return {};
}

std::string SaveFileStore::PathOf(const std::string& name) const {
    return Folder() + "/" + name + ".dat";
}

// A missing file passes, because a first save has nothing to replace yet.
std::string SaveFileStore::Refusal(const std::string& path) {
    switch (_fs.Kind(path)) {
    case FileKind::Symlink:
        return fmt::format("{}: is a symbolic link; not read or replaced", path);
    case FileKind::Other:
        return fmt::format("{}: is not a regular file; not read or replaced", path);
    case FileKind::Missing:
    case FileKind::Regular:
        break;
    }
    return {};
}

void SaveFileStore::WriteTemp(const std::string& tmp, std::string_view bytes) {
    // A temp left by a kill, or one planted as a link: removing the name never touches what
    // a link points at, and O_EXCL | O_NOFOLLOW then refuses anything that reappears.
    if (int e = _fs.Remove(tmp)) Throw(tmp, e, "remove stale temp");
    int fd = -1;
    if (int e = _fs.CreateNew(tmp, fd)) Throw(tmp, e, "create");
    // open tells whether fd is still ours to close. After a failed Close it is false, since the
    // descriptor number may already belong to another file.
    auto abandon = [&](int e, std::string_view step, bool open) {
        if (open) (void)_fs.Close(fd);
        (void)_fs.Remove(tmp);
        Throw(tmp, e, step);
    };
    if (int e = _fs.Write(fd, bytes)) abandon(e, "write", true);
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on an incomplete file.
    if (int e = _fs.Fsync(fd)) abandon(e, "fsync", true);
    // Close can still report a delayed write error on some file systems, so it counts as a failed
    // write.
    if (int e = _fs.Close(fd)) abandon(e, "close", false);
}

void SaveFileStore::WriteAtomically(const std::string& path, std::string_view bytes) {
    // Refusal returns only a text, so ELOOP stands for both symbolic links and other irregular
    // files.
    if (std::string why = Refusal(path); !why.empty()) throw SaveError(path, ELOOP, why);
    // The temp sits beside the target, which keeps the rename within one folder so that it
    // replaces the target in one step.
    const std::string tmp = path + ".tmp";
    WriteTemp(tmp, bytes);
    if (int e = _fs.Rename(tmp, path)) {
        (void)_fs.Remove(tmp);
        Throw(tmp, e, "rename");
    }
    const std::size_t slash = path.find_last_of('/');
    // Takes the parent folder: "/a/b" gives "/a", "/b" gives "/", and "b" gives ".".
    const std::string folder = slash == std::string::npos || slash == 0
                                   ? std::string(slash == 0 ? "/" : ".")
                                   : path.substr(0, slash);
    // The rename is durable only once the folder is synced. A failure here throws although the new
    // file is already in place.
    if (int e = _fs.FsyncFolder(folder)) Throw(folder, e, "folder fsync");
}

bool SaveFileStore::IsGoodOld(const std::string& name, const std::string& path,
                              const Decode& check) {
    // A file this store has loaded or written is not decoded again, which spares a full read on
    // each later save.
    if (_knownGood.count(name) > 0) return true;
    std::string old;
    if (int e = _fs.ReadAll(path, old, Nrbf::NrbfReader::MAX_STREAM_BYTES)) {
        platform::Log::Errorf(TAG, "{}: cannot read: {}", path, std::strerror(e));
        return false;
    }
    try {
        check(old);
        return true;
    } catch (const NrbfError& err) {
        platform::Log::Errorf(TAG, "{}: {}", path, err.what());
    }
    return false;
}

// Writes the new temp, turns a good old file into the backup or sets a bad one aside, then renames
// the temp in. The old file is not touched until the new bytes are complete and synced.
void SaveFileStore::Save(const std::string& name, std::string_view bytes, const Decode& check) {
    if (std::string why = CheckName(name); !why.empty()) throw SaveError(name, EINVAL, why);
    const std::string path = PathOf(name);
    // Returns without an exception, so the caller cannot tell this from a completed save except by
    // the log.
    if (_wiped) {
        platform::Log::Warningf(TAG, "{}: not saved, the save data was wiped in this run", path);
        return;
    }
    const std::string tmp = path + ".tmp";
    const std::string bak = path + ".bak";
    const std::string bakNew = bak + ".new";
    // Both names are checked before anything is written, so a refusal leaves the folder as it was.
    for (const std::string& p : {path, bak}) {
        if (std::string why = Refusal(p); !why.empty()) {
            platform::Log::Errorf(TAG, "{}", why);
            throw SaveError(p, ELOOP, why);
        }
    }
    WriteTemp(tmp, bytes);
    auto abandon = [&](int e, std::string_view step) {
        (void)_fs.Remove(tmp);
        (void)_fs.Remove(bakNew);
        Throw(tmp, e, step);
    };

    // "<name>.dat" stays in place until the new one replaces it in one rename, so a kill at any
    // point leaves the old or the new file under that name, never none.
    if (_fs.Kind(path) == FileKind::Regular) {
        // Only a file that decodes may replace the backup; a bad one would overwrite the last good
        // copy.
        if (IsGoodOld(name, path, check)) {
            // A kill between the link and the rename below can leave this name behind, and link()
            // fails when its target exists.
            if (int e = _fs.Remove(bakNew)) abandon(e, "remove stale backup temp");
            const int linked = _fs.Link(path, bakNew);
            if (NoHardLinks(linked)) {
                // A file system without hard links (FAT, some network mounts): rotate by
                // renaming, as before, and accept the short moment without "<name>.dat" rather
                // than never saving again.
                platform::Log::Warningf(TAG, "{}: no hard links here; rotating by rename", path);
                if (int e = _fs.Rename(path, bak)) abandon(e, "rotate to .bak");
            } else {
                if (linked) abandon(linked, "link to .bak.new");
                // Renaming over .bak swaps the backups in one step, so the earlier backup stays
                // until the newer one takes its name.
                if (int e = _fs.Rename(bakNew, bak)) abandon(e, "rotate to .bak");
            }
        } else {
            Quarantine(path, true);
        }
    }
    // Dropped before the rename and restored after it, so if the rename fails the next save
    // decodes the file on disk again.
    _knownGood.erase(name);
    if (int e = _fs.Rename(tmp, path)) abandon(e, "rename");
    _knownGood.insert(name);
    SyncFolder(Folder());
}

void SaveFileStore::SyncFolder(const std::string& folder) {
    if (_groups == 0) {
        if (int e = _fs.FsyncFolder(folder)) Throw(folder, e, "folder fsync");
        return;
    }
    // Each folder is noted once, however many saves in the group touch it.
    for (const std::string& f : _unsyncedFolders)
        if (f == folder) return;
    _unsyncedFolders.push_back(folder);
}

void SaveFileStore::SyncDueFolders() {
    while (!_unsyncedFolders.empty()) {
        // Taken off the list before the sync, so a throw leaves only the folders not yet tried.
        const std::string folder = std::move(_unsyncedFolders.back());
        _unsyncedFolders.pop_back();
        // A failed one is reported; the next save there syncs the folder again.
        if (int e = _fs.FsyncFolder(folder)) Throw(folder, e, "folder fsync");
    }
}

SaveFileStore::FolderSyncGroup::FolderSyncGroup(SaveFileStore& store) : _store(store) {
    ++_store._groups;
}

// A destructor must not let the SaveError escape, so here it is logged; call Finish to learn of a
// failure.
SaveFileStore::FolderSyncGroup::~FolderSyncGroup() {
    if (_finished) return;
    try {
        Finish();
    } catch (const SaveError& e) {
        platform::Log::Errorf(TAG, "{}", e.what());
    }
}

void SaveFileStore::FolderSyncGroup::Finish() {
    if (_finished) return;
    // Set before the sync, which may throw: the destructor then returns early and does not lower
    // _groups a second time.
    _finished = true;
    // Only the last open group syncs. With two nested, the inner Finish goes from 2 to 1 and
    // leaves the folders to the outer one.
    if (--_store._groups == 0) _store.SyncDueFolders();
}

void SaveFileStore::Quarantine(const std::string& path, bool keepOriginal) {
    DateTime now = DateTime::UtcNow();
    auto c = now.ToCivil();
    std::string base = fmt::format("{}.corrupt-{:04}{:02}{:02}T{:02}{:02}{:02}Z", path, c.year,
                                   c.month, c.day, c.hour, c.minute, c.second);
    std::string target = base;
    // Names have a resolution of one second, so a second bad file within it gets "-2", the next
    // "-3".
    for (int n = 2; _fs.Exists(target); ++n) target = fmt::format("{}-{}", base, n);
    // Before a save the bad file keeps its name until the new one replaces it.
    int e = keepOriginal ? _fs.Link(path, target) : _fs.Rename(path, target);
    // Without hard links the file is moved instead, and its old name is missing until the save
    // renames the new one in.
    if (keepOriginal && NoHardLinks(e)) e = _fs.Rename(path, target);
    // Failure is only logged, so the save or load that led here carries on.
    if (e)
        platform::Log::Errorf(TAG, "{}: could not set the bad file aside: {}", path,
                              std::strerror(e));
    else
        platform::Log::Warningf(TAG, "{}: bad file kept as {}", path, target);
}

// False covers a missing, refused, unreadable or undecodable file alike; the reason goes to the
// log, except for a missing file, which is normal before the first save.
bool SaveFileStore::TryLoad(const std::string& name, const std::string& path,
                            const Decode& decode) {
    if (!_fs.Exists(path)) return false;
    if (std::string why = Refusal(path); !why.empty()) {
        platform::Log::Errorf(TAG, "{}", why);
        return false;
    }
    std::string bytes;
    if (int e = _fs.ReadAll(path, bytes, Nrbf::NrbfReader::MAX_STREAM_BYTES)) {
        // Refusal looked at the path earlier, and the file may have changed since; ReadAll checks
        // again on opening.
        if (e == NOT_A_REGULAR_FILE || e == ELOOP) {
            platform::Log::Errorf(TAG, "{}: is not a regular file; not read", path);
        } else if (e == EFBIG) {
            platform::Log::Errorf(TAG, "{}: offset 0x0: file exceeds {} bytes", path,
                                  Nrbf::NrbfReader::MAX_STREAM_BYTES);
            // A file that is too big will not become loadable, so it is set aside. The other read
            // errors leave it in place, as they may pass.
            Quarantine(path, false);
        } else {
            platform::Log::Errorf(TAG, "{}: cannot read: {}", path, std::strerror(e));
        }
        return false;
    }
    try {
        decode(bytes);
    } catch (const NrbfError& err) {
        platform::Log::Errorf(TAG, "{}: {}", path, err.what());
        Quarantine(path, false);
        return false;
    }
    (void)name;
    return true;
}

bool SaveFileStore::Load(const std::string& name, const Decode& decode) {
    if (std::string why = CheckName(name); !why.empty()) {
        platform::Log::Errorf(TAG, "{}", why);
        return false;
    }
    const std::string path = PathOf(name);
    if (TryLoad(name, path, decode)) {
        _knownGood.insert(name);
        return true;
    }
    // Loading the backup does not mark the name as good, because _knownGood speaks for the .dat
    // file alone.
    _knownGood.erase(name);
    if (TryLoad(name, path + ".bak", decode)) {
        platform::Log::Warningf(TAG, "{}: loaded from the backup", path);
        return true;
    }
    return false;
}

void SaveFileStore::Delete(const std::string& name) {
    if (std::string why = CheckName(name); !why.empty()) {
        platform::Log::Errorf(TAG, "{}", why);
        return;
    }
    const std::string path = PathOf(name);
    // Goes on after a failure so that one stubborn file does not keep the others. Removing a
    // missing name is no error.
    for (const std::string& p : {path, path + ".bak", path + ".tmp", path + ".bak.new"})
        if (int e = _fs.Remove(p))
            platform::Log::Errorf(TAG, "{}: cannot delete: {}", p, std::strerror(e));
    _knownGood.erase(name);
}

// Looks only for a file under either name and decodes nothing, so true does not promise that Load
// succeeds.
bool SaveFileStore::Exists(const std::string& name) {
    if (!CheckName(name).empty()) return false;
    const std::string path = PathOf(name);
    return _fs.Exists(path) || _fs.Exists(path + ".bak");
}

void SaveFileStore::DeleteAll() {
    const std::string folder = Folder();
    std::vector<std::string> names;
    if (int e = _fs.ListFiles(folder, names); e && e != ENOENT)
        platform::Log::Errorf(TAG, "{}: cannot list: {}", folder, std::strerror(e));
    for (const auto& n : names) {
        // Each suffix needs its own test, since "x.dat.bak.new" does not end in ".dat.bak".
        // Quarantined ".corrupt-" copies match none of them and stay.
        if (EndsWith(n, ".dat") || EndsWith(n, ".dat.bak") || EndsWith(n, ".dat.tmp") ||
            EndsWith(n, ".dat.bak.new")) {
            if (int e = _fs.Remove(folder + "/" + n))
                platform::Log::Errorf(TAG, "{}/{}: cannot delete: {}", folder, n, std::strerror(e));
        }
    }
    _knownGood.clear();
    // Set even if some files could not be deleted; Save checks it, so data still in memory is not
    // written back after the wipe.
    _wiped = true;
}

} // namespace Saves
