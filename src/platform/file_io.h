// Crash-safe whole-file writes and the few file helpers the preference store and save files
// need. A write goes to "<path>.tmp", is synced, renamed over the target and the folder synced,
// so after a crash the target holds either the complete old or the complete new bytes.
#pragma once

#include <string>
#include <string_view>

#include "platform/result.h"

namespace platform {

// Writes `bytes` to `path` atomically: a stale "<path>.tmp" is removed, a new one created with
// O_EXCL | O_NOFOLLOW (mode 0600, so a planted link is never followed), every write, fsync and
// close checked, renamed over `path`, then the folder fsynced. A `path` that is a symbolic link
// or not a regular file is refused. On failure the message names the path, the failing call
// and strerror; the temp file is removed (unless the rename already happened) and an existing
// `path` keeps its old bytes.
Result WriteFileAtomically(const std::string& path, std::string_view bytes);

// Reads the whole regular file into `out`, never blocking (O_NONBLOCK) and, unless told to
// follow them (authored content), never through a symbolic link. Fails (with path and reason)
// on a missing file too; check FileExists first when absence is normal.
enum class LinkPolicy { Refuse, Follow };
Result ReadWholeFile(const std::string& path, std::string& out,
                     LinkPolicy links = LinkPolicy::Refuse);

// What is at `path`, not following a symbolic link.
enum class PathKind { Missing, Regular, Symlink, Other };
PathKind KindOf(const std::string& path);
// "" for a missing path or a regular file, else "is a symbolic link" / "is not a regular file".
std::string NonRegularReason(const std::string& path);

// True when something (file, folder, or a link even when dangling) exists at `path`.
bool FileExists(const std::string& path);
bool IsDirectory(const std::string& path);

// Creates the folder and any missing parents with mode 0700. An existing folder is success.
Result MakeDirectory(const std::string& path);

// Copies `from` to `to` through WriteFileAtomically. Fails if `to` already exists, so a copy
// never replaces anything.
Result CopyFile(const std::string& from, const std::string& to);

// rename(2) with a logged-style message on failure.
Result RenameFile(const std::string& from, const std::string& to);

// The folder part of a path ("." for a bare file name).
std::string ParentFolder(const std::string& path);

// Called after every successful folder fsync (an atomic write, a save): the point where the
// bytes are meant to be durable. A backend whose disk is only a mirror (the browser's
// IndexedDB) installs a listener to copy the folder out; null removes it.
using FolderSyncedListener = void (*)(const std::string& folder);
void SetFolderSyncedListener(FolderSyncedListener listener);
void NotifyFolderSynced(const std::string& folder);

// Test hook: make the next WriteFileAtomically fail at one step, as if the call had returned
// `error`. The fault fires once and then clears itself.
//   Write       half the bytes reach the temp file, then the write fails (e.g. ENOSPC)
//   Fsync       everything is written, the fsync of the temp file fails ("after write")
//   Close       written and synced, close fails
//   Rename      synced and closed, the rename fails ("after fsync")
//   FsyncFolder the rename happened, the fsync of the folder fails ("after rename")
enum class AtomicWriteStep { Write, Fsync, Close, Rename, FsyncFolder };
void InjectAtomicWriteFault(AtomicWriteStep step, int error);
void ClearAtomicWriteFault();

} // namespace platform
