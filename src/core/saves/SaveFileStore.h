// Where save files live and how they are replaced: a complete in-memory image goes to a fresh
// "<name>.dat.tmp" (never through a symbolic link), is synced, the previous good "<name>.dat"
// is hard-linked to "<name>.dat.bak.new" and renamed over "<name>.dat.bak", then the temp file
// is renamed in and the folder synced, so "<name>.dat" exists at every instant. Loading falls
// back to the backup; a file that fails to decode or to validate is set aside as
// "<name>.dat.corrupt-<UTC time>", never deleted. Symbolic links and files that are not regular
// files are neither read nor replaced.
#pragma once

#include "core/saves/SaveFileSystem.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Saves {

class SaveFileStore {
public:
    // Decodes one file's bytes; returns false (after nothing else) or throws NrbfError when the
    // bytes are not a record of the wanted type.
    using Decode = std::function<void(std::string_view bytes)>;

    // `folder` empty means the application's persistent data folder at the time of each call.
    explicit SaveFileStore(SaveFileSystem& fs, std::string folder = {});

    // The store behind both serializer facades.
    static SaveFileStore& Default();

    // Throws SaveError. `check` decodes an existing file that this process has not seen yet,
    // to decide whether it may become the backup.
    void Save(const std::string& name, std::string_view bytes, const Decode& check);
    // Tries .dat then .bak; returns true when `decode` accepted one of them.
    bool Load(const std::string& name, const Decode& decode);
    void Delete(const std::string& name);
    bool Exists(const std::string& name);
    // Removes every *.dat, *.dat.bak, *.dat.tmp and *.dat.bak.new directly in the folder, then
    // refuses further saves for the rest of the process.
    void DeleteAll();

    // While one is open, saves through the store leave the folder sync to its Finish: records
    // written together pay one folder sync instead of one each. Every file is still synced
    // before it replaces the old one, so a crash inside the group leaves each file whole, old
    // or new; when Finish returns, the whole group is durable. Groups nest.
    class FolderSyncGroup {
    public:
        explicit FolderSyncGroup(SaveFileStore& store);
        // Syncs what Finish did not (an exception on the way), logging a failure.
        ~FolderSyncGroup();
        FolderSyncGroup(const FolderSyncGroup&) = delete;
        FolderSyncGroup& operator=(const FolderSyncGroup&) = delete;
        // Throws SaveError when a folder sync fails.
        void Finish();

    private:
        SaveFileStore& _store;
        bool _finished = false;
    };

    // Writes `bytes` to an arbitrary path through tmp + fsync + rename, no backup. Throws
    // SaveError.
    void WriteAtomically(const std::string& path, std::string_view bytes);

    // "" when the name is acceptable, else why not.
    static std::string CheckName(const std::string& name);
    std::string PathOf(const std::string& name) const;
    std::string Folder() const;

private:
    bool TryLoad(const std::string& name, const std::string& path, const Decode& decode);
    // Moves (or, with keepOriginal, links) a bad file to a free ".corrupt-<UTC>" name.
    void Quarantine(const std::string& path, bool keepOriginal);
    // "" when `path` is missing or a regular file, else the logged reason it is refused.
    std::string Refusal(const std::string& path);
    // Creates "<path>.tmp" afresh and writes, syncs and closes it; throws SaveError.
    void WriteTemp(const std::string& tmp, std::string_view bytes);
    // Whether the existing `path` may become the backup.
    bool IsGoodOld(const std::string& name, const std::string& path, const Decode& check);

    // The folder's sync, or (inside a group) a note that it is due.
    void SyncFolder(const std::string& folder);
    void SyncDueFolders();

    SaveFileSystem& _fs;
    std::string _folder;
    int _groups = 0;
    std::vector<std::string> _unsyncedFolders;
    std::unordered_set<std::string> _knownGood;
    bool _wiped = false;
};

} // namespace Saves
