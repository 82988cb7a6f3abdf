// POSIX calls behind the save store's file-system seam.
#include "core/saves/SaveFileSystem.h"

#include "platform/file_io.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Saves {

namespace {

// Calls that can fail return 0 or an errno value instead of throwing, and leave messages and
// recovery to the caller. Results such as the descriptor or the file's bytes come back through
// reference parameters.
class PosixFs final : public SaveFileSystem {
public:
    int CreateNew(const std::string& path, int& fd) override {
        // O_EXCL makes an existing name fail with EEXIST instead of reusing the file. Mode 0600
        // limits access to the owner.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        return fd < 0 ? errno : 0;
    }
    int Write(int fd, std::string_view bytes) override {
        std::size_t done = 0;
        while (done < bytes.size()) {
            // write() may accept only part: if 4 of 10 bytes go out, the next turn sends 6 from
            // offset 4.
            ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                // A signal interrupted the call before it wrote anything, so the same range is
                // tried again.
                if (errno == EINTR) continue;
                return errno;
            }
            done += static_cast<std::size_t>(n);
        }
        return 0;
    }
    int Fsync(int fd) override { return ::fsync(fd) != 0 ? errno : 0; }
    int Close(int fd) override { return ::close(fd) != 0 ? errno : 0; }
    int Rename(const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str()) != 0 ? errno : 0;
    }
    int Link(const std::string& from, const std::string& to) override {
#ifdef __EMSCRIPTEN__
        // The browser build's file systems (IndexedDB mirror, node mounts) have no hard links
        // and report EMLINK, which here would read as a real fault: say so plainly.
        (void)from, (void)to;
        return ENOSYS;
#else
        return ::link(from.c_str(), to.c_str()) != 0 ? errno : 0;
#endif
    }
    int FsyncFolder(const std::string& folder) override {
        int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return errno;
        // The error is saved before close(), which may change errno.
        int rc = ::fsync(fd) != 0 ? errno : 0;
        ::close(fd);
        // Announced only after a successful sync.
        if (rc == 0) platform::NotifyFolderSynced(folder);
        return rc;
    }
    int Remove(const std::string& path) override {
        // A name that is already gone counts as success, so callers can remove leftovers without
        // checking first.
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) return errno;
        return 0;
    }
    int ReadAll(const std::string& path, std::string& out, std::size_t limit) override {
        // O_NONBLOCK: opening a FIFO must not wait for a writer; fstat then refuses it.
        int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        // Opening a socket file fails with ENXIO, which is reported like the other irregular
        // files.
        if (fd < 0) return errno == ENXIO ? NOT_A_REGULAR_FILE : errno;
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            int e = errno;
            ::close(fd);
            return e;
        }
        // Checked on the open descriptor, so the answer holds for the very file that is read, even
        // if the path is replaced meanwhile.
        if (!S_ISREG(st.st_mode)) {
            ::close(fd);
            return NOT_A_REGULAR_FILE;
        }
        // Compared before resize, so an oversized file costs no memory. A size equal to the limit
        // is accepted.
        if (static_cast<std::size_t>(st.st_size) > limit) {
            ::close(fd);
            return EFBIG;
        }
        out.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        while (done < out.size()) {
            ssize_t n = ::read(fd, out.data() + done, out.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        out.resize(done);
        ::close(fd);
        return 0;
    }
    bool Exists(const std::string& path) override {
        // A symbolic link counts as existing even when its target is gone, because Kind looks at
        // the link itself.
        return Kind(path) != FileKind::Missing;
    }
    FileKind Kind(const std::string& path) override {
        struct stat st {};
        // lstat does not follow links; stat would report the target and Symlink could not be
        // returned.
        if (::lstat(path.c_str(), &st) != 0) return FileKind::Missing;
        if (S_ISREG(st.st_mode)) return FileKind::Regular;
        if (S_ISLNK(st.st_mode)) return FileKind::Symlink;
        return FileKind::Other;
    }
    int ListFiles(const std::string& folder, std::vector<std::string>& names) override {
        DIR* d = ::opendir(folder.c_str());
        if (!d) return errno;
        while (dirent* e = ::readdir(d)) {
            std::string name = e->d_name;
            // Keeping regular files only also drops "." and "..", along with subfolders and links.
            if (Kind(folder + "/" + name) == FileKind::Regular) names.push_back(name);
        }
        ::closedir(d);
        return 0;
    }
};

} // namespace

SaveFileSystem& PosixSaveFileSystem() {
    // Created on first use; the object has no state of its own, so stores can share it.
    static PosixFs fs;
    return fs;
}

} // namespace Saves
