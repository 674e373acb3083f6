// korvanectl and the files of the program folder: nothing is lost, overwritten or replaced that
// the user did not ask to change, and every failed save is an error.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <termios.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "configuration/checksum.h"
#include "configuration/profile_files.h"
#include "korvanectl_runner.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

using test::CtlLimits;
using test::CtlResult;
using test::ReadBytes;
using test::ReadText;
using test::SharedTempDir;
using test::WriteBytes;
using test::WriteText;

// The first field runs korvanectl as an unprivileged user; the file size limit and the read-only
// mount that later cases set stay empty.
const CtlLimits AsUser{true, std::nullopt, std::nullopt};

// Every run points korvanectl at the test's program folder, with --dir placed before the other
// arguments.
CtlResult Ctl(const std::filesystem::path& dir, std::vector<std::string> args,
              const CtlLimits& limits = {}) {
    args.insert(args.begin(), {"--dir", dir.string()});
    return test::RunKorvanectl(args, limits);
}

// Only looks for the phrase somewhere in the output, so a message may carry more text around it.
bool Says(const CtlResult& result, const std::string& text) {
    return result.output.find(text) != std::string::npos;
}

// lstat describes a link itself rather than its target, so links can be checked as links.
struct stat StatusOf(const std::filesystem::path& path) {
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status;
}

// A valid profile file that differs from every default.
std::vector<std::uint8_t> CustomProfile() {
    // The checksum is stored after the name is set, so the file passes validation with that name.
    ProfileRecord profile = DefaultProfile(0, sensitivityDefaults, pointerDefaults);
    profile.profileName.set(u"Custom");
    StoreProfileChecksum(profile);
    const auto bytes = BytesOf(profile);
    return {bytes.begin(), bytes.end()};
}

// A program folder made by an unprivileged user, who owns every file in it, and a custom
// profile file beside it.
void CreateAsUser(const std::filesystem::path& dir) {
    // Creating the folder as the user makes the user the owner of every profile and macro file in
    // it.
    ASSERT_EQ(Ctl(dir, {"profiles"}, AsUser).status, 0);
    ASSERT_EQ(Ctl(dir, {"macros"}, AsUser).status, 0);
    WriteBytes(dir / "custom.pro", CustomProfile());
}

// An unreadable profile, macro or settings file is reported, but nothing replaces it, and the run
// still succeeds.
TEST(KorvanectlFiles, UnreadableFilesAreLeftAlone) {
    struct Case {
        const char* file;
        std::vector<std::string> verb;
    };
    const Case cases[] = {
        {"config/Default1.pro", {"profiles"}},
        {"config/Default1.pro", {"--simulate", "apply"}},
        {"config/macro.kmq", {"macros"}},
        {"config.ini", {"profiles"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.verb.back());
        SharedTempDir dir;
        CreateAsUser(dir.path());
        // Profile 1 first holds the custom profile, so rewriting the unreadable file with defaults
        // would lose data.
        ASSERT_EQ(Ctl(dir.path(), {"import", "1", (dir / "custom.pro").string()}, AsUser).status,
                  0);
        // Adds a key of the user's own to the settings file, which a rewrite would have to keep.
        std::ofstream(dir / "config.ini", std::ios::app) << "WWW=https://example.invalid/\n";
        const auto file = dir / c.file;
        const auto before = ReadBytes(file);
        ::chmod(file.c_str(), 0);

        const auto result = Ctl(dir.path(), c.verb, AsUser);
        // An unreadable file is reported but does not fail the run.
        EXPECT_EQ(result.status, 0) << result.output;
        EXPECT_TRUE(Says(result, c.file + std::string("': Permission denied"))) << result.output;
        EXPECT_EQ(ReadBytes(file), before);
        // The mode bits are still zero, so the file was neither made readable again nor replaced.
        EXPECT_EQ(StatusOf(file).st_mode & 07777, 0u);
    }
}

TEST(KorvanectlFiles, ReadOnlyFilesAreNotOverwritten) {
    const std::vector<std::string> verbs[] = {
        {"reset", "2"}, {"import", "2", "custom.pro"}, {"--simulate", "apply"}};
    for (const auto& verb : verbs) {
        SCOPED_TRACE(verb.front());
        SharedTempDir dir;
        CreateAsUser(dir.path());
        // Profile 2 first holds the custom profile, which must survive the refused write.
        ASSERT_EQ(Ctl(dir.path(), {"import", "2", (dir / "custom.pro").string()}, AsUser).status,
                  0);
        const auto file = dir / "config" / "Default2.pro";
        ::chmod(file.c_str(), 0444);
        std::vector<std::string> args = verb;
        // A relative profile name in the verb is made absolute against the test folder.
        if (args.back() == "custom.pro") args.back() = (dir / "custom.pro").string();

        const auto result = Ctl(dir.path(), args, AsUser);
        // A read-only profile that has to be written fails the run with status 1, and the file
        // keeps its bytes and its mode.
        EXPECT_EQ(result.status, 1) << result.output;
        EXPECT_TRUE(Says(result, "Default2.pro': Permission denied")) << result.output;
        EXPECT_EQ(ReadBytes(file), CustomProfile());
        EXPECT_EQ(StatusOf(file).st_mode & 07777, 0444u);
    }
}

TEST(KorvanectlFiles, DamagedProfileIsKeptAndToldOnce) {
    test::TempDir dir;
    ASSERT_EQ(Ctl(dir.path(), {"profiles"}).status, 0);
    const auto file = dir / "config" / "Default3.pro";
    auto damaged = ReadBytes(file);
    // One flipped bit at byte 100 is enough for the profile to fail its check.
    damaged[100] ^= 0x01;
    WriteBytes(file, damaged);

    const auto first = Ctl(dir.path(), {"profiles"});
    EXPECT_EQ(first.status, 0);
    // The first run keeps the damaged bytes in a .damaged file and puts a valid profile in place.
    EXPECT_TRUE(Says(first, "Default3.pro.damaged")) << first.output;
    EXPECT_EQ(ReadBytes(file.string() + ".damaged"), damaged);
    EXPECT_TRUE(IsValidProfileImage(ReadBytes(file)));
    // The replaced file is valid, so the second run says nothing of damage.
    const auto second = Ctl(dir.path(), {"profiles"});
    EXPECT_FALSE(Says(second, "damaged")) << second.output;
}

TEST(KorvanectlFiles, PlantedTemporaryLinkDoesNotRedirectExport) {
    test::TempDir dir;
    WriteText(dir / "important.cfg", "precious");
    // The export's temporary name is taken by a link to another file; the export must not write
    // through it.
    std::filesystem::create_symlink(dir / "important.cfg", dir / "out.pro.part");
    const auto result = Ctl(dir.path(), {"export", "1", (dir / "out.pro").string()});
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(ReadText(dir / "important.cfg"), "precious");
    // The export still succeeds and leaves a valid profile at the target.
    EXPECT_TRUE(IsValidProfileImage(ReadBytes(dir / "out.pro")));
}

// A save writes into the existing file, so a link stays a link, a private mode stays private, and
// another user's file keeps its owner.
TEST(KorvanectlFiles, SavesKeepLinksModesAndOwners) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& dir)> arrange;
        std::vector<std::string> verb;
        std::function<void(const std::filesystem::path& dir)> check;
    };
    const Case cases[] = {
        {"linked profile",
         [](const auto& dir) {
             // The profile is moved to another folder, and its usual name becomes a relative link
             // to it.
             std::filesystem::create_directory(dir / "mine");
             std::filesystem::rename(dir / "config" / "Default1.pro", dir / "mine" / "p1.pro");
             std::filesystem::create_symlink("../mine/p1.pro", dir / "config" / "Default1.pro");
         },
         {"import", "1", "custom.pro"},
         [](const auto& dir) {
             // The save went through the link into its target, and the link itself is still in
             // place.
             EXPECT_TRUE(std::filesystem::is_symlink(dir / "config" / "Default1.pro"));
             EXPECT_EQ(ReadBytes(dir / "mine" / "p1.pro"), CustomProfile());
         }},
        {"private profile",
         [](const auto& dir) { ::chmod((dir / "config" / "Default2.pro").c_str(), 0600); },
         {"import", "2", "custom.pro"},
         [](const auto& dir) {
             // The imported profile keeps the file's 0600 mode.
             EXPECT_EQ(StatusOf(dir / "config" / "Default2.pro").st_mode & 07777, 0600u);
         }},
        {"profile of another user, saved as root (as under sudo)",
         [](const auto& dir) {
             ASSERT_EQ(
                 ::chown((dir / "config" / "Default3.pro").c_str(), test::NobodyId, test::NobodyId),
                 0);
         },
         {"import", "3", "custom.pro"},
         [](const auto& dir) {
             EXPECT_EQ(StatusOf(dir / "config" / "Default3.pro").st_uid, test::NobodyId);
             EXPECT_EQ(StatusOf(dir / "config" / "Default3.pro").st_gid, test::NobodyId);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Giving a file to another user needs root, so this case is skipped for other users.
        if (std::string(c.name).ends_with("(as under sudo)") && ::geteuid() != 0) continue;
        test::TempDir dir;
        ASSERT_EQ(Ctl(dir.path(), {"profiles"}).status, 0);
        WriteBytes(dir / "custom.pro", CustomProfile());
        c.arrange(dir.path());
        std::vector<std::string> args = c.verb;
        // The last argument names a file in the test folder.
        args.back() = (dir / args.back()).string();
        const auto result = Ctl(dir.path(), args);
        EXPECT_EQ(result.status, 0) << result.output;
        c.check(dir.path());
    }
}

// An export writes into a FIFO, a terminal, /dev/null or standard output as they are, and refuses
// device nodes, sockets and folders without replacing them.
TEST(KorvanectlFiles, ExportWritesIntoStreamsAndRefusesOtherFiles) {
    SharedTempDir dir;
    CreateAsUser(dir.path());
    const auto profile = [&] {
        // Every export is expected to deliver exactly the bytes of profile 1's file.
        auto bytes = ReadBytes(dir / "config" / "Default1.pro");
        return std::string(bytes.begin(), bytes.end());
    }();
    // Every export runs as an unprivileged user: a mistake must not replace a device node.
    const auto exportTo = [&](const std::filesystem::path& target) {
        return Ctl(dir.path(), {"export", "1", target.string()}, AsUser);
    };
    // What a reader gets, up to the size of a profile (a terminal passes it on a little later).
    const auto drain = [&](int fd) {
        std::string text;
        char buffer[4096];
        pollfd ready{fd, POLLIN, 0};
        // Reads until a whole profile has arrived, the other end closes, or ten seconds pass with
        // nothing to read.
        while (text.size() < profile.size() && ::poll(&ready, 1, 10000) == 1) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    };

    {
        SCOPED_TRACE("FIFO");
        const auto fifo = dir / "fifo";
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
        ::chmod(fifo.c_str(), 0666);
        // The reader opens first, without blocking, so the export's open for writing finds a
        // reader waiting.
        const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        EXPECT_EQ(exportTo(fifo).status, 0);
        EXPECT_EQ(drain(reader), profile);
        ::close(reader);
        // The FIFO is still a FIFO afterwards, not a regular file put in its place.
        EXPECT_TRUE(S_ISFIFO(StatusOf(fifo).st_mode));
    }
    {
        SCOPED_TRACE("terminal");
        // A pseudo-terminal pair: the export writes to the slave's path, and the test reads from
        // the master.
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(::grantpt(master), 0);
        ASSERT_EQ(::unlockpt(master), 0);
        const std::string terminal = ::ptsname(master);
        ::chmod(terminal.c_str(), 0666);
        const int slave = ::open(terminal.c_str(), O_RDWR | O_NOCTTY);
        termios raw{};
        ::tcgetattr(slave, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(slave, TCSANOW, &raw);  // bytes as they are, no line endings added
        EXPECT_EQ(exportTo(terminal).status, 0);
        ::fcntl(master, F_SETFL, O_NONBLOCK);
        EXPECT_EQ(drain(master), profile);
        ::close(slave);
        ::close(master);
    }
    {
        SCOPED_TRACE("/dev/null and standard output");
        EXPECT_EQ(exportTo("/dev/null").status, 0);
        // /dev/null is still a character device after the export.
        EXPECT_TRUE(S_ISCHR(StatusOf("/dev/null").st_mode));
        const auto result = exportTo("/dev/stdout");
        EXPECT_EQ(result.status, 0);
        // Exporting to /dev/stdout puts the profile's bytes in the output the runner captures.
        EXPECT_EQ(result.output, profile);
    }
    struct Refusal {
        const char* name;
        std::function<bool(const std::filesystem::path& target)> make;  // false: cannot here
        const char* reason;
        mode_t type;
    };
    const Refusal refusals[] = {
        {"character device",
         [](const auto& target) {
             return ::mknod(target.c_str(), S_IFCHR | 0666, ::makedev(1, 5)) == 0;
         },
         "a device, not a regular file", S_IFCHR},
        {"block device",
         [](const auto& target) {
             return ::mknod(target.c_str(), S_IFBLK | 0666, ::makedev(7, 0)) == 0;
         },
         "a device, not a regular file", S_IFBLK},
        {"socket",
         [](const auto& target) {
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             // snprintf cuts a path too long for sun_path short instead of writing past it.
             std::snprintf(address.sun_path, sizeof address.sun_path, "%s", target.c_str());
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             const bool bound =
                 ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
             ::close(fd);
             return bound;
         },
         "a socket, not a regular file", S_IFSOCK},
        {"folder", [](const auto& target) { return std::filesystem::create_directory(target); },
         "Is a directory", S_IFDIR},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        const auto target = dir / refusal.name;
        if (!refusal.make(target)) continue;  // e.g. no device nodes in this container
        const auto result = exportTo(target);
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(Says(result, std::string(refusal.name) + "': " + refusal.reason))
            << result.output;
        // The refused target keeps its file type.
        EXPECT_EQ(StatusOf(target).st_mode & S_IFMT, refusal.type);
    }
}

// A settings file over the size limit is reported, and an apply that would have to store it fails,
// leaving the file unchanged.
TEST(KorvanectlFiles, OversizedSettingsFileIsNeverWrittenBack) {
    test::TempDir dir;
    ASSERT_EQ(Ctl(dir.path(), {"profiles"}).status, 0);
    // The user's keys after 5 MiB of comments.
    const std::string settings = ReadText(dir / "config.ini") + std::string(5 << 20, ';') +
                                 "\nWWW=https://example.invalid/\n";
    WriteText(dir / "config.ini", settings);

    const auto listed = Ctl(dir.path(), {"profiles"});
    EXPECT_EQ(listed.status, 0);
    // Listing only warns about the oversized file and still succeeds.
    EXPECT_TRUE(Says(listed, "config.ini' is larger than 4 MiB")) << listed.output;
    const auto applied = Ctl(dir.path(), {"--simulate", "apply", "2"});
    EXPECT_EQ(applied.status, 1);
    // The file was not read whole, so it is not written back, and the apply fails.
    EXPECT_TRUE(Says(applied, "config.ini': it was not read whole")) << applied.output;
    EXPECT_EQ(ReadText(dir / "config.ini"), settings);
}

// A save that fails for lack of space, permission, a read-only mount, or a folder in the file's
// place fails the run, names the file, and prints no success message.
TEST(KorvanectlFiles, FailedSavesAreErrorsNamingTheFile) {
    enum class Folder { MadeByRoot, MadeByUser, MountedReadOnly };
    struct Case {
        const char* name;
        Folder folder;
        std::function<void(const std::filesystem::path& dir)> arrange;
        std::vector<std::string> verb;
        CtlLimits limits;
        const char* says;
    };
    const CtlLimits fullDisk{false, 1, std::nullopt};  // 512 bytes; a profile is 1811
    const Case cases[] = {
        {"full disk: import",
         Folder::MadeByRoot,
         {},
         {"import", "2", "custom.pro"},
         fullDisk,
         "Default2.pro': File too large"},
        {"full disk: reset",
         Folder::MadeByRoot,
         {},
         {"reset", "3"},
         fullDisk,
         "Default3.pro': File too large"},
        {"full disk: apply",
         Folder::MadeByRoot,
         {},
         {"--simulate", "apply", "2"},
         fullDisk,
         "Default1.pro': File too large"},
        {"folder the user cannot write",
         Folder::MadeByRoot,
         {},
         {"reset", "3"},
         AsUser,
         "Default3.pro': Permission denied"},
        {"read-only mount",
         Folder::MountedReadOnly,
         {},
         {"reset", "3"},
         {},
         "Default3.pro': Read-only file system"},
        {"profile file is a folder",
         Folder::MadeByRoot,
         [](const auto& dir) {
             std::filesystem::remove(dir / "config" / "Default2.pro");
             std::filesystem::create_directory(dir / "config" / "Default2.pro");
         },
         {"import", "2", "custom.pro"},
         {},
         "Default2.pro': Is a directory"},
        {"read-only settings: CurrentProfile is not stored",
         Folder::MadeByUser,
         [](const auto& dir) { ::chmod((dir / "config.ini").c_str(), 0444); },
         {"--simulate", "apply", "2"},
         AsUser,
         "config.ini': Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SharedTempDir dir;
        if (c.folder == Folder::MadeByUser) {
            CreateAsUser(dir.path());
        } else {
            // The folder is made without the user limit, so the unprivileged cases cannot write
            // into it.
            ASSERT_EQ(Ctl(dir.path(), {"profiles"}).status, 0);
            WriteBytes(dir / "custom.pro", CustomProfile());
        }
        // Profile 3 holds the custom profile in every case and must still hold it afterwards,
        // whichever save failed.
        ASSERT_EQ(Ctl(dir.path(), {"import", "3", (dir / "custom.pro").string()}, {}).status, 0);
        const auto settings = ReadText(dir / "config.ini");
        if (c.arrange) c.arrange(dir.path());
        CtlLimits limits = c.limits;
        if (c.folder == Folder::MountedReadOnly) {
            if (!test::CanMountReadOnly(dir.path())) continue;  // no mount namespace here
            limits.readOnlyMount = dir.path();
        }
        std::vector<std::string> args = c.verb;
        if (args.back() == "custom.pro") args.back() = (dir / "custom.pro").string();

        const auto result = Ctl(dir.path(), args, limits);
        EXPECT_EQ(result.status, 1) << result.output;
        EXPECT_TRUE(Says(result, c.says)) << result.output;
        // A failed save must not also print a success message.
        for (const char* success : {"Imported", "reset to its defaults", "Applied"}) {
            EXPECT_FALSE(Says(result, success)) << result.output;
        }
        EXPECT_EQ(ReadBytes(dir / "config" / "Default3.pro"), CustomProfile());
        if (c.folder == Folder::MadeByUser) {
            // Where the user owns the settings file, a failed run leaves it byte for byte as it
            // was.
            EXPECT_EQ(ReadText(dir / "config.ini"), settings);
        }
    }
}

// A program folder path that names a plain file is refused for every verb, and the file is left as
// it was.
TEST(KorvanectlFiles, ProgramFolderThatIsAFileIsRefused) {
    test::TempDir dir;
    WriteText(dir / "file", "not a folder");
    for (const char* verb : {"profiles", "macros", "reset"}) {
        std::vector<std::string> args{verb};
        if (args[0] == "reset") args.push_back("1");
        // The path given with --dir is a plain file, not a folder.
        const auto result = Ctl(dir / "file", args);
        EXPECT_EQ(result.status, 1) << verb;
        EXPECT_TRUE(Says(result, "/file' as the program folder")) << result.output;
    }
    // No verb wrote into the file.
    EXPECT_EQ(ReadText(dir / "file"), "not a folder");
}

}  // namespace
}  // namespace korvane
