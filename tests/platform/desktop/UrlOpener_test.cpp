// The desktop URL opener: the URL reaches the program as one argument, with no shell between
// them, and refused URLs start nothing. A stand-in program records its arguments.
#include "platform/desktop/url_opener.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

// A stand-in opener that writes each argument on its own line into args.txt beside itself.
std::string WriteRecorder(const std::string& folder) {
    const std::string path = folder + "/fake-opener";
    std::ofstream(path) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                        << folder << "/args.txt\"\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(UrlOpener, PassesTheUrlAsOneArgumentWithoutAShell) {
    const std::string folder = testsupport::MakeScratchFolder();
    const std::string program = WriteRecorder(folder);
    // Everything a shell would act on: command substitution, separators, globs, quotes.
    const std::string url =
        "https://example.org/?q=$(touch%20" + folder + "/pwned)&x=`id`;y=*'\"|z";
    pid_t pid = 0;
    const platform::Result r = platform::desktop::SpawnUrlOpener(program.c_str(), url, &pid);
    ASSERT_TRUE(r.ok()) << r.error();
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadAll(folder + "/args.txt"), url + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder + "/pwned"));
}

TEST(UrlOpener, RefusedUrlStartsNothing) {
    const std::string folder = testsupport::MakeScratchFolder();
    const std::string program = WriteRecorder(folder);
    for (const char* url : {"", "file:///etc/passwd", "--version", "https://a.org/x y"}) {
        const platform::Result r = platform::desktop::SpawnUrlOpener(program.c_str(), url);
        EXPECT_FALSE(r.ok()) << url;
    }
    platform::desktop::ReapUrlOpeners(true);
    EXPECT_FALSE(std::filesystem::exists(folder + "/args.txt"));
}

TEST(UrlOpener, MissingProgramIsAnErrorNamingIt) {
    const platform::Result r =
        platform::desktop::SpawnUrlOpener("quavelo-no-such-opener", "https://example.org");
    // glibc reports a failed exec from posix_spawnp itself, so the player's log says why.
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("quavelo-no-such-opener"), std::string::npos) << r.error();
}

} // namespace
