// Atomic writes under injected faults and the small file helpers built on them.
#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using platform::AtomicWriteStep;

namespace {

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value. A
// failed read is reported with its path, and the caller goes on with whatever bytes came back.
std::string Read(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(platform::ReadWholeFile(path, bytes).ok()) << path;
    return bytes;
}

unsigned Mode(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    // The mask drops the file type and set-id bits, leaving the nine permission bits to compare
    // with octal values such as 0600.
    return st.st_mode & 0777;
}

} // namespace

TEST(FileIo, AtomicWriteCreatesAndReplaces) {
    const std::string folder = testsupport::MakeScratchFolder();
    const std::string path = folder + "/data.bin";
    // The explicit length is needed because the data starts with a NUL, which would end a C string
    // at once. Three escaped bytes plus the eight of " payload" make 11.
    const std::string binary("\0\x01\xff payload", 11);
    ASSERT_TRUE(platform::WriteFileAtomically(path, binary).ok());
    EXPECT_EQ(Read(path), binary);
    EXPECT_EQ(Mode(path), 0600u) << "player data is private";
    // Five bytes over eleven: writing in place without truncation would leave six old bytes at the
    // end.
    ASSERT_TRUE(platform::WriteFileAtomically(path, "short").ok());
    EXPECT_EQ(Read(path), "short") << "the old, longer content is fully replaced";
    ASSERT_TRUE(platform::WriteFileAtomically(path, "").ok());
    EXPECT_EQ(Read(path), "");
    EXPECT_FALSE(platform::FileExists(path + ".tmp"));
}

TEST(FileIo, AtomicWriteTruncatesStaleTemp) {
    const std::string folder = testsupport::MakeScratchFolder();
    const std::string path = folder + "/data.bin";
    // Plants a long leftover under the temporary name. If the next write opened it without
    // truncating, the result would be "new" followed by 4093 z's.
    ASSERT_TRUE(platform::WriteFileAtomically(path + ".tmp", std::string(4096, 'z')).ok());
    ASSERT_TRUE(platform::WriteFileAtomically(path, "new").ok());
    EXPECT_EQ(Read(path), "new");
}

TEST(FileIo, EachFailingStepKeepsOldOrNewBytesAndRemovesTemp) {
    const std::string folder = testsupport::MakeScratchFolder();
    const std::string path = folder + "/data.bin";
    struct Case {
        AtomicWriteStep step;
        int error;
        const char* call;
        // True when the fault strikes after the rename. The new bytes are then already in place
        // although the write reports failure, so a failed result does not prove that the old
        // content is still there.
        bool renamed;
    };
    // Listed in the order the write performs them. Only the folder sync follows the rename, so it
    // alone expects the new bytes. Each error code's strerror text must appear in the message.
    const Case cases[] = {{AtomicWriteStep::Write, ENOSPC, "write", false},
                          {AtomicWriteStep::Fsync, EIO, "fsync", false},
                          {AtomicWriteStep::Close, EDQUOT, "close", false},
                          {AtomicWriteStep::Rename, EXDEV, "rename", false},
                          {AtomicWriteStep::FsyncFolder, EIO, "fsync folder", true}};
    for (const Case& c : cases) {
        // Puts the old content back for each pass, since the previous one ended with "again" in
        // the file.
        ASSERT_TRUE(platform::WriteFileAtomically(path, "old bytes").ok());
        platform::InjectAtomicWriteFault(c.step, c.error);
        const platform::Result r = platform::WriteFileAtomically(path, "the new bytes");
        ASSERT_FALSE(r.ok()) << c.call;
        EXPECT_NE(r.error().find(c.call), std::string::npos) << r.error();
        EXPECT_NE(r.error().find(std::strerror(c.error)), std::string::npos) << r.error();
        EXPECT_NE(r.error().find(folder), std::string::npos) << "names the path: " << r.error();
        EXPECT_EQ(Read(path), c.renamed ? "the new bytes" : "old bytes") << c.call;
        EXPECT_FALSE(platform::FileExists(path + ".tmp")) << c.call;
        // No clearing call comes between, so this write succeeds only if the injected fault was
        // used up by the one before.
        EXPECT_TRUE(platform::WriteFileAtomically(path, "again").ok()) << "fault fires once";
    }
}

TEST(FileIo, FolderInPlaceOfTempFailsAndIsLeftAlone) {
    const std::string folder = testsupport::MakeScratchFolder();
    const std::string path = folder + "/data.bin";
    ASSERT_TRUE(platform::WriteFileAtomically(path, "old").ok());
    // A folder under the temporary name cannot be opened for writing, so this failure comes from
    // the file system itself and not from an injected fault.
    fs::create_directory(path + ".tmp");
    const platform::Result r = platform::WriteFileAtomically(path, "new");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error().find(std::strerror(EISDIR)), std::string::npos) << r.error();
    EXPECT_EQ(Read(path), "old");
    // Cleanup after a failure must not remove something the write did not create.
    EXPECT_TRUE(platform::IsDirectory(path + ".tmp"));
}

TEST(FileIo, WriteIntoMissingFolderFails) {
    const std::string folder = testsupport::MakeScratchFolder();
    // Missing parents are an error here and are not created on the way; MakeDirectory is the call
    // that makes them.
    EXPECT_FALSE(platform::WriteFileAtomically(folder + "/no/such/file", "x").ok());
}

TEST(FileIo, MakeDirectoryCreatesPrivateParents) {
    const std::string folder = testsupport::MakeScratchFolder();
    const std::string nested = folder + "/a/b/c";
    ASSERT_TRUE(platform::MakeDirectory(nested).ok());
    // The intermediate folder is checked as well as the last one, because a parent with wider
    // permissions would expose the names below it.
    EXPECT_EQ(Mode(folder + "/a"), 0700u);
    EXPECT_EQ(Mode(nested), 0700u);
    EXPECT_TRUE(platform::MakeDirectory(nested).ok()) << "an existing folder is fine";
    // A plain file blocks the call both as the target itself and as a parent on the way to it.
    ASSERT_TRUE(platform::WriteFileAtomically(folder + "/file", "x").ok());
    EXPECT_FALSE(platform::MakeDirectory(folder + "/file").ok());
    EXPECT_FALSE(platform::MakeDirectory(folder + "/file/sub").ok());
}

TEST(FileIo, CopyFileNeverReplaces) {
    const std::string folder = testsupport::MakeScratchFolder();
    ASSERT_TRUE(platform::WriteFileAtomically(folder + "/a", "alpha").ok());
    ASSERT_TRUE(platform::WriteFileAtomically(folder + "/b", "beta").ok());
    ASSERT_TRUE(platform::CopyFile(folder + "/a", folder + "/c").ok());
    EXPECT_EQ(Read(folder + "/c"), "alpha");
    EXPECT_FALSE(platform::CopyFile(folder + "/a", folder + "/b").ok());
    EXPECT_EQ(Read(folder + "/b"), "beta");
    // A failed copy must not leave an empty or partial destination behind.
    EXPECT_FALSE(platform::CopyFile(folder + "/missing", folder + "/d").ok());
    EXPECT_FALSE(platform::FileExists(folder + "/d"));
}

TEST(FileIo, ReadMissingFileNamesIt) {
    const std::string folder = testsupport::MakeScratchFolder();
    // Filled beforehand so the emptiness check below shows that a failed read clears the caller's
    // buffer, not merely that it leaves it untouched.
    std::string bytes = "stale";
    const platform::Result r = platform::ReadWholeFile(folder + "/missing", bytes);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error().find(folder + "/missing"), std::string::npos);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(platform::ParentFolder("a/b/c.json"), "a/b");
    // A bare name gives "." and a file at the root gives "/", so the result can be used as a
    // folder in both cases.
    EXPECT_EQ(platform::ParentFolder("c.json"), ".");
    EXPECT_EQ(platform::ParentFolder("/c.json"), "/");
}

namespace {
// The listener receives only the folder and no context pointer, so what it hears has to be kept in
// a global. The test clears it first, as it outlives a single run of the body.
std::vector<std::string> gSynced;
void RecordSynced(const std::string& folder) {
    gSynced.push_back(folder);
}
} // namespace

// The browser's IndexedDB mirror copies the data folder on this signal: it must come after
// every write that reached the disk, and never after one that failed.
TEST(FileIo, FolderSyncedListenerHearsOnlyCompletedWrites) {
    gSynced.clear();
    platform::SetFolderSyncedListener(&RecordSynced);
    const std::string folder = testsupport::MakeScratchFolder();
    const std::string path = folder + "/prefs.json";
    ASSERT_TRUE(platform::WriteFileAtomically(path, "{}").ok());
    ASSERT_EQ(gSynced.size(), 1u);
    // Compared as paths and not as strings, so a doubled separator would not count as a
    // difference.
    EXPECT_EQ(fs::path(gSynced[0]), fs::path(folder));
    for (AtomicWriteStep step :
         {AtomicWriteStep::Write, AtomicWriteStep::Fsync, AtomicWriteStep::Rename}) {
        // All three faults strike before the new file is in place, so none of these writes may add
        // to the single entry recorded above.
        platform::InjectAtomicWriteFault(step, EIO);
        EXPECT_FALSE(platform::WriteFileAtomically(path, "{\"a\":1}").ok());
    }
    // Makes sure no pending fault can hit the final write, which has to succeed for the silence
    // after it to mean anything.
    platform::ClearAtomicWriteFault();
    EXPECT_EQ(gSynced.size(), 1u) << "a failed write is not announced";
    // The listener is process-wide, so removing it also keeps writes in later tests from reaching
    // this recorder.
    platform::SetFolderSyncedListener(nullptr);
    ASSERT_TRUE(platform::WriteFileAtomically(path, "{}").ok());
    EXPECT_EQ(gSynced.size(), 1u) << "a removed listener hears nothing";
}
