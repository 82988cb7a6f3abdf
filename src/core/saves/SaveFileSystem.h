// The file-system calls of the save store, behind a seam so tests can fail any step of the
// write path (create, write, fsync, close, rename, folder fsync) with any errno.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Saves {

class SaveFileSystem {
public:
    virtual ~SaveFileSystem() = default;
    // Each returns 0 or an errno value.
    virtual int CreateTruncate(const std::string& path, int& fd) = 0;
    virtual int Write(int fd, std::string_view bytes) = 0; // all bytes or an error
    virtual int Fsync(int fd) = 0;
    virtual int Close(int fd) = 0;
    virtual int Rename(const std::string& from, const std::string& to) = 0;
    virtual int FsyncFolder(const std::string& folder) = 0;
    virtual int Remove(const std::string& path) = 0; // ENOENT counts as success
    virtual int ReadAll(const std::string& path, std::string& out, std::size_t limit) = 0;
    virtual bool Exists(const std::string& path) = 0;
    // Names of regular files directly in the folder.
    virtual int ListFiles(const std::string& folder, std::vector<std::string>& names) = 0;
};

// The real POSIX implementation.
SaveFileSystem& PosixSaveFileSystem();

} // namespace Saves
