// Where save files live and how they are replaced: a complete in-memory image goes to
// "<name>.dat.tmp", is synced, the previous good "<name>.dat" becomes "<name>.dat.bak", the
// temp file is renamed in and the folder synced. Loading falls back to the backup, and a file
// that fails to decode is set aside as "<name>.dat.corrupt-<UTC time>", never deleted.
#pragma once

#include "core/saves/SaveFileSystem.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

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
    // Removes every *.dat, *.dat.bak and *.dat.tmp directly in the folder, then refuses further
    // saves for the rest of the process.
    void DeleteAll();

    // Writes `bytes` to an arbitrary path through tmp + fsync + rename, no backup. Throws
    // SaveError.
    void WriteAtomically(const std::string& path, std::string_view bytes);

    // "" when the name is acceptable, else why not.
    static std::string CheckName(const std::string& name);
    std::string PathOf(const std::string& name) const;
    std::string Folder() const;

private:
    bool TryLoad(const std::string& name, const std::string& path, const Decode& decode);
    void Quarantine(const std::string& path);

    SaveFileSystem& _fs;
    std::string _folder;
    std::unordered_set<std::string> _knownGood;
    bool _wiped = false;
};

} // namespace Saves
