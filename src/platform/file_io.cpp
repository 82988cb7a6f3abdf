// POSIX implementation of the atomic write and file helpers, with the one-shot fault hook that
// lets tests break each step of a write.
#include "platform/file_io.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

struct Fault {
    AtomicWriteStep step;
    int error;
};
std::optional<Fault> gFault;

// True (with errno set) when the armed fault is for `step`; the fault is used up.
bool FaultAt(AtomicWriteStep step) {
    if (!gFault || gFault->step != step) return false;
    errno = gFault->error;
    gFault.reset();
    return true;
}

Result Failure(std::string_view call, const std::string& path, int error) {
    return Result::Fail(fmt::format("{} {}: {}", call, path, std::strerror(error)));
}

// Writes everything, retrying short writes and EINTR.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

Result FsyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Failure("open folder", folder, errno);
    int error = 0;
    if (FaultAt(AtomicWriteStep::FsyncFolder) || ::fsync(fd) != 0) error = errno;
    ::close(fd);
    if (error != 0) return Failure("fsync folder", folder, error);
    NotifyFolderSynced(folder);
    return Result::Ok();
}

FolderSyncedListener gFolderSynced = nullptr;

} // namespace

void SetFolderSyncedListener(FolderSyncedListener listener) {
    gFolderSynced = listener;
}

void NotifyFolderSynced(const std::string& folder) {
    if (gFolderSynced != nullptr) gFolderSynced(folder);
}

std::string ParentFolder(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

PathKind KindOf(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return PathKind::Missing;
    if (S_ISREG(st.st_mode)) return PathKind::Regular;
    if (S_ISLNK(st.st_mode)) return PathKind::Symlink;
    return PathKind::Other;
}

std::string NonRegularReason(const std::string& path) {
    switch (KindOf(path)) {
    case PathKind::Symlink:
        return "is a symbolic link";
    case PathKind::Other:
        return "is not a regular file";
    case PathKind::Missing:
    case PathKind::Regular:
        break;
    }
    return {};
}

Result WriteFileAtomically(const std::string& path, std::string_view bytes) {
    if (std::string why = NonRegularReason(path); !why.empty())
        return Result::Fail(fmt::format("{}: {}; not replaced", path, why));
    const std::string temp = path + ".tmp";
    // A temp left by a kill, or planted as a link: unlinking the name leaves any target alone.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return Failure("unlink", temp, errno);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // Nothing of ours to remove: the temp may be something else (a folder) we must not touch.
    if (fd < 0) return Failure("open", temp, errno);

    auto abandon = [&](std::string_view call, int error, bool closeFd) {
        if (closeFd) ::close(fd);
        ::unlink(temp.c_str());
        return Failure(call, temp, error);
    };

    if (FaultAt(AtomicWriteStep::Write)) {
        const int error = errno;
        // A full disk typically lets part of the data through before refusing the rest.
        (void)WriteAll(fd, bytes.data(), bytes.size() / 2);
        return abandon("write", error, true);
    }
    if (!WriteAll(fd, bytes.data(), bytes.size())) return abandon("write", errno, true);
    if (FaultAt(AtomicWriteStep::Fsync) || ::fsync(fd) != 0) return abandon("fsync", errno, true);
    if (FaultAt(AtomicWriteStep::Close)) {
        const int error = errno;
        return abandon("close", error, true);
    }
    // close can report a deferred write error (NFS, quotas); it is checked like the rest.
    if (::close(fd) != 0) return abandon("close", errno, false);
    if (FaultAt(AtomicWriteStep::Rename) || ::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return Result::Fail(fmt::format("rename {} -> {}: {}", temp, path, std::strerror(error)));
    }
    // The new bytes are in place; a failed folder sync means the rename may not survive a crash.
    return FsyncFolder(ParentFolder(path));
}

Result ReadWholeFile(const std::string& path, std::string& out, LinkPolicy links) {
    out.clear();
    // O_NONBLOCK: a FIFO must not stall the caller waiting for a writer; fstat refuses it next.
    const int noFollow = links == LinkPolicy::Refuse ? O_NOFOLLOW : 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | noFollow | O_CLOEXEC);
    if (fd < 0) {
        if (std::string why = NonRegularReason(path); !why.empty() && links == LinkPolicy::Refuse)
            return Result::Fail(fmt::format("{}: {}; not read", path, why));
        return Failure("open", path, errno);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Result::Fail(fmt::format("{}: is not a regular file; not read", path));
    }
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            out.clear();
            return Failure("read", path, error);
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return Result::Ok();
}

bool FileExists(const std::string& path) {
    return KindOf(path) != PathKind::Missing;
}

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

Result MakeDirectory(const std::string& path) {
    if (path.empty()) return Result::Fail("mkdir: empty path");
    if (IsDirectory(path)) return Result::Ok();
    const std::string parent = ParentFolder(path);
    if (parent != path && parent != "." && parent != "/" && !IsDirectory(parent)) {
        Result r = MakeDirectory(parent);
        if (!r) return r;
    }
    if (::mkdir(path.c_str(), 0700) != 0 && !(errno == EEXIST && IsDirectory(path))) {
        return Failure("mkdir", path, errno);
    }
    return Result::Ok();
}

Result CopyFile(const std::string& from, const std::string& to) {
    if (FileExists(to)) return Failure("copy to", to, EEXIST);
    std::string bytes;
    Result r = ReadWholeFile(from, bytes);
    if (!r) return r;
    return WriteFileAtomically(to, bytes);
}

Result RenameFile(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return Result::Fail(fmt::format("rename {} -> {}: {}", from, to, std::strerror(errno)));
    }
    return Result::Ok();
}

void InjectAtomicWriteFault(AtomicWriteStep step, int error) {
    gFault = Fault{step, error};
}

void ClearAtomicWriteFault() {
    gFault.reset();
}

} // namespace platform
