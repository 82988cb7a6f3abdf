// The file-system calls of the save store, behind a seam so tests can fail any step of the
// write path (create, write, fsync, close, link, rename, folder fsync) with any errno.
#pragma once

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

namespace Saves {

// What sits at a path, not following a symbolic link.
enum class FileKind { Missing, Regular, Symlink, Other };

// ReadAll's answer for a path that holds a FIFO, device, socket or folder: such a file is
// never read (a FIFO would block the frame thread for ever).
constexpr int NOT_A_REGULAR_FILE = EINVAL;

class SaveFileSystem {
public:
    virtual ~SaveFileSystem() = default;
    // Each returns 0 or an errno value.
    // Creates a new file (mode 0600) that must not exist yet, never through a symbolic link.
    virtual int CreateNew(const std::string& path, int& fd) = 0;
    virtual int Write(int fd, std::string_view bytes) = 0; // all bytes or an error
    virtual int Fsync(int fd) = 0;
    virtual int Close(int fd) = 0;
    virtual int Rename(const std::string& from, const std::string& to) = 0;
    // A second name for the file at `from`; `to` must not exist.
    virtual int Link(const std::string& from, const std::string& to) = 0;
    virtual int FsyncFolder(const std::string& folder) = 0;
    virtual int Remove(const std::string& path) = 0; // ENOENT counts as success
    // Reads a regular file; a symbolic link gives ELOOP, anything else NOT_A_REGULAR_FILE, and
    // neither ever blocks.
    virtual int ReadAll(const std::string& path, std::string& out, std::size_t limit) = 0;
    // True when anything, a dangling symbolic link included, has that name.
    virtual bool Exists(const std::string& path) = 0;
    virtual FileKind Kind(const std::string& path) = 0;
    // Names of regular files directly in the folder.
    virtual int ListFiles(const std::string& folder, std::vector<std::string>& names) = 0;
};

// The real POSIX implementation.
SaveFileSystem& PosixSaveFileSystem();

} // namespace Saves
