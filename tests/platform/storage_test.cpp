/*
 * Checks file storage on a real temporary directory, and the lookup of per-user data and cache
 * directories. Several tests run the same steps on DiskStorage and MemoryStorage through the
 * FileStorage interface, so the two must agree on results and on error texts. Beyond return
 * values, the disk tests look at the directory itself, since leftover temporary files or
 * directories created too early would not show otherwise. Some tests change state of the whole
 * process, namely environment variables, the file size limit and a signal's handling, and put it
 * back afterwards.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "backends/headless/fake_services.h"
#include "platform/storage/files.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Gives each test a fresh root directory. The data directory inside it is named but not created,
// so a test can tell whether the storage made it.
class DiskStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vx-storage-XXXXXX").string();
    // mkdtemp writes the unique suffix over the X characters in place, so the string holds the
    // real path only after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    dataDir_ = root_ / "data";
  }
  void TearDown() override {
    std::error_code error;
    // Gives the owner full rights again before deleting, because a directory left read-only would
    // keep its entries from being removed. The error code overload is used as the data directory
    // may not exist.
    fs::permissions(dataDir_, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(root_, error);
  }

  // Everything in the data directory, so a leftover temporary file shows up.
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    // This iterator throws when the directory is missing, so call Entries only once something has
    // created it.
    for (const auto& entry : fs::directory_iterator(dataDir_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  fs::path root_;
  fs::path dataDir_;
};

TEST_F(DiskStorageTest, WritesReplacesAndRemovesWholeFiles) {
  DiskStorage storage(dataDir_);
  EXPECT_FALSE(storage.Exists("save.dat"));
  // A missing file reads as nullopt, which callers can tell apart from an empty one.
  EXPECT_EQ(storage.Read("save.dat"), std::nullopt);
  EXPECT_FALSE(fs::exists(dataDir_)) << "reading must not create the directory";

  ASSERT_TRUE(storage.WriteAtomic("save.dat", Bytes{1, 2, 3})) << storage.LastError();
  EXPECT_TRUE(storage.Exists("save.dat"));
  EXPECT_EQ(storage.Read("save.dat"), (Bytes{1, 2, 3}));

  // The sizes go from 3 bytes to 100000 and then to 0, so both growing and shrinking are covered;
  // a write that did not cut the old content off would fail the last read.
  const Bytes large(100000, 0xAB);
  ASSERT_TRUE(storage.WriteAtomic("save.dat", large));
  EXPECT_EQ(storage.Read("save.dat"), large);
  ASSERT_TRUE(storage.WriteAtomic("save.dat", Bytes{}));
  EXPECT_EQ(storage.Read("save.dat"), Bytes{}) << "an empty file is a file, not a missing one";
  // After three writes the directory holds the target alone, so each temporary was renamed or
  // removed.
  EXPECT_EQ(Entries(), std::set<std::string>{"save.dat"});

  EXPECT_TRUE(storage.Remove("save.dat"));
  EXPECT_FALSE(storage.Exists("save.dat"));
  EXPECT_TRUE(storage.Remove("save.dat")) << "removing a missing file leaves it missing";
  EXPECT_TRUE(Entries().empty());
}

TEST_F(DiskStorageTest, FailedWriteKeepsPreviousFileAndLeavesNoTemporary) {
  // A way to make a write fail, paired with the step that undoes it. Restore has to run before
  // anything else touches the disk.
  struct Failure {
    const char* name;
    bool needsNonRoot;  // root ignores permission bits
    std::function<void()> arrange;
    std::function<void()> restore;
  };
  // The lambdas below capture this by reference, and the restoring one puts it back as it was.
  rlimit savedLimit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &savedLimit), 0);
  const Failure failures[] = {
      {"file size limit reached while writing", false,
       [&savedLimit] {
         std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead of a signal
         // Lowers the soft limit only. The hard limit stays, so the process may raise the soft one
         // again without special rights.
         rlimit limit{4096, savedLimit.rlim_max};
         ::setrlimit(RLIMIT_FSIZE, &limit);
       },
       [&savedLimit] {
         ::setrlimit(RLIMIT_FSIZE, &savedLimit);
         std::signal(SIGXFSZ, SIG_DFL);
       }},
      {"read-only directory", true,
       [this] { fs::permissions(dataDir_, fs::perms::owner_read | fs::perms::owner_exec); },
       [this] { fs::permissions(dataDir_, fs::perms::owner_all); }},
  };
  const Bytes previous{7, 7, 7};
  // At 65536 bytes it is well past the 4096 byte limit, so the write breaks off partway and not at
  // its first byte.
  const Bytes replacement(64 * 1024, 1);
  for (const Failure& failure : failures) {
    SCOPED_TRACE(failure.name);
    if (failure.needsNonRoot && ::geteuid() == 0) continue;
    DiskStorage storage(dataDir_);
    ASSERT_TRUE(storage.WriteAtomic("save.dat", previous));

    // The failure is in force for a single call. The result is kept in a variable and checked
    // after restore, so that reading the file back and reporting are not hit by the same limit.
    failure.arrange();
    const bool written = storage.WriteAtomic("save.dat", replacement);
    failure.restore();

    EXPECT_FALSE(written);
    EXPECT_FALSE(storage.LastError().empty());
    EXPECT_EQ(storage.Read("save.dat"), previous);
    // The half-written temporary must be gone as well, not just the old content kept.
    EXPECT_EQ(Entries(), std::set<std::string>{"save.dat"});
  }
}

TEST_F(DiskStorageTest, WriteOntoADirectoryFailsAndLeavesItAlone) {
  // A directory takes the name of the file, and the file inside keeps it from being empty, so it
  // cannot simply be replaced or removed.
  fs::create_directories(dataDir_ / "save.dat");
  { std::ofstream(dataDir_ / "save.dat" / "inside") << "keep"; }
  DiskStorage storage(dataDir_);

  EXPECT_FALSE(storage.WriteAtomic("save.dat", Bytes{1}));
  EXPECT_NE(storage.LastError().find("save.dat"), std::string::npos) << storage.LastError();
  // Exists speaks of files: the path is there, but a directory does not count.
  EXPECT_FALSE(storage.Exists("save.dat"));
  EXPECT_EQ(storage.Read("save.dat"), std::nullopt);
  EXPECT_FALSE(storage.Remove("save.dat"));
  EXPECT_TRUE(fs::exists(dataDir_ / "save.dat" / "inside"));
  EXPECT_EQ(Entries(), std::set<std::string>{"save.dat"});
}

TEST_F(DiskStorageTest, DataDirectoryThatIsAFileFailsTheWrite) {
  { std::ofstream(dataDir_) << "not a directory"; }
  DiskStorage storage(dataDir_);
  EXPECT_FALSE(storage.WriteAtomic("save.dat", Bytes{1}));
  EXPECT_FALSE(storage.LastError().empty());
  // The write must not clear the obstacle away to make room for its directory.
  EXPECT_TRUE(fs::is_regular_file(dataDir_));
}

// Both storages share the rule, so the game cannot be tested against a more lenient one.
TEST_F(DiskStorageTest, NamesOutsideTheDataDirectoryAreRefusedWithoutTouchingFiles) {
  { std::ofstream(root_ / "victim") << "outside"; }
  // Covers the empty name, both kinds of separator, an absolute path, a drive prefix, two dots in
  // a row even inside a name, and an embedded null character. The last one needs the explicit
  // length of 9, as a plain literal would end after "save".
  const std::string refused[] = {"",
                                 ".",
                                 "..",
                                 "../victim",
                                 "sub/file",
                                 (root_ / "victim").string(),
                                 "..\\victim",
                                 "sub\\file",
                                 "C:victim",
                                 "save..dat",
                                 std::string("save\0.dat", 9)};
  DiskStorage disk(dataDir_);
  MemoryStorage memory;
  FileStorage* storages[] = {&disk, &memory};
  for (FileStorage* storage : storages) {
    for (const std::string& name : refused) {
      SCOPED_TRACE(storage->DataDirectory() + " name \"" + name + "\"");
      EXPECT_FALSE(IsPlainFileName(name));
      EXPECT_FALSE(storage->WriteAtomic(name, Bytes{1}));
      EXPECT_FALSE(storage->Append(name, Bytes{1}));
      // The text must say that the name was refused, so a caller can tell this from a disk error.
      EXPECT_NE(storage->LastError().find("refused"), std::string::npos) << storage->LastError();
      EXPECT_FALSE(storage->Exists(name));
      EXPECT_EQ(storage->Read(name), std::nullopt);
      EXPECT_FALSE(storage->Remove(name));
    }
  }
  EXPECT_FALSE(fs::exists(dataDir_)) << "a refused name must not even create the directory";
  std::ifstream victim(root_ / "victim");
  std::string text;
  victim >> text;
  EXPECT_EQ(text, "outside");
  // The victim file is still the single entry in the root, so no file or subdirectory was created
  // beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);

  // Dots are allowed at the start and between other characters, as long as no two stand together.
  for (const char* plain : {"save.dat", ".hidden", "a.b.c", "settings"}) {
    EXPECT_TRUE(IsPlainFileName(plain)) << plain;
  }
}

TEST_F(DiskStorageTest, AFilePastTheReadersLimitIsRefusedUnreadNamingIt) {
  DiskStorage storage(dataDir_);
  ASSERT_TRUE(storage.WriteAtomic("small", Bytes(10, 'a')));
  EXPECT_EQ(storage.Read("small", 10), Bytes(10, 'a')) << "exactly the limit is read";
  EXPECT_FALSE(storage.Read("small", 9));
  // The message names the file, its size and the limit, and is compared in full because it is
  // meant to be read by people.
  EXPECT_EQ(storage.LastError(), (dataDir_ / "small").string() + " is 10 bytes, more than the 9 it may have; it is not read");
  // A huge file (sparse: it takes no disk) is refused from its size, before any of it is read.
  fs::resize_file(dataDir_ / "small", std::uintmax_t{1} << 40);
  EXPECT_FALSE(storage.Read("small"));
  // 1 << 40 is 1099511627776, far above the limit that applies when the caller passes none.
  EXPECT_NE(storage.LastError().find("is 1099511627776 bytes, more than the"), std::string::npos) << storage.LastError();

  std::string error;
  EXPECT_FALSE(ReadFileText(dataDir_ / "small", kMaxReadBytes, &error));
  EXPECT_NE(error.find((dataDir_ / "small").string() + " is 1099511627776 bytes"), std::string::npos) << error;
  // A directory gets a message of its own, different from that of a missing file below.
  EXPECT_FALSE(ReadFileText(dataDir_, kMaxReadBytes, &error));
  EXPECT_EQ(error, dataDir_.string() + " is not a regular file");
  EXPECT_FALSE(ReadFileText(dataDir_ / "none", kMaxReadBytes, &error));
  EXPECT_EQ(error, "no file " + (dataDir_ / "none").string());
  fs::resize_file(dataDir_ / "small", 3);
  // Cut back to 3 bytes, the file is readable again, so an earlier refusal has no lasting effect.
  EXPECT_EQ(ReadFileText(dataDir_ / "small", 3, &error), std::string(3, 'a'));

  MemoryStorage memory;
  ASSERT_TRUE(memory.WriteAtomic("small", Bytes(10, 'a')));
  EXPECT_FALSE(memory.Read("small", 9));
  // Same wording as on disk, with a "memory:/" prefix in place of the directory.
  EXPECT_EQ(memory.LastError(), "memory:/small is 10 bytes, more than the 9 it may have; it is not read");
}

TEST_F(DiskStorageTest, TemporariesOfKilledWritersGoWithTheNextWriteOfTheirName) {
  fs::create_directories(dataDir_);
  // Taken from the clock of file times, so it can be passed to last_write_time without conversion.
  const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const char* leftover : {".save.dat.tmp-a1B2c3", ".save.dat.tmp-zzzzzz", ".other.dat.tmp-a1B2c3"}) {
    std::ofstream(dataDir_ / leftover) << "half a save";
    // Set after the statement above has closed its stream, as a later flush would bring the time
    // back to now.
    fs::last_write_time(dataDir_ / leftover, longAgo);
  }
  { std::ofstream(dataDir_ / ".save.dat.tmp-kept-by-someone") << "not ours"; }
  // Another process is writing the same name right now: its temporary must survive.
  { std::ofstream(dataDir_ / ".save.dat.tmp-inFlgt") << "being written"; }
  DiskStorage storage(dataDir_);
  ASSERT_TRUE(storage.WriteAtomic("save.dat", Bytes{1}));
  // Of the five files, the two old ones with a six-character suffix for save.dat are removed. The
  // others stay: one belongs to another name, one has a longer suffix, and one has the right form
  // but is too recent.
  EXPECT_EQ(Entries(), (std::set<std::string>{"save.dat", ".other.dat.tmp-a1B2c3", ".save.dat.tmp-kept-by-someone",
                                              ".save.dat.tmp-inFlgt"}));
}

// Both storages create a missing file on the first append and keep what was there on the next.
TEST_F(DiskStorageTest, AppendCreatesTheFileAndAddsAtItsEnd) {
  DiskStorage disk(dataDir_);
  MemoryStorage memory;
  FileStorage* storages[] = {&disk, &memory};
  for (FileStorage* storage : storages) {
    SCOPED_TRACE(storage->DataDirectory());
    // The data directory does not exist yet at this point, so on disk the first append has to
    // create it along with the file.
    ASSERT_TRUE(storage->Append("log.jsonl", Bytes{'a', '\n'}));
    ASSERT_TRUE(storage->Append("log.jsonl", Bytes{'b', '\n'}));
    EXPECT_EQ(storage->Read("log.jsonl"), (Bytes{'a', '\n', 'b', '\n'}));
  }
}

// Both storages move a file in one step and never onto a name that is taken.
TEST_F(DiskStorageTest, RenameNeverReplacesAndKeepAsideFindsTheFirstFreeName) {
  DiskStorage disk(dataDir_);
  MemoryStorage memory;
  FileStorage* storages[] = {&disk, &memory};
  for (FileStorage* storage : storages) {
    SCOPED_TRACE(storage->DataDirectory());
    ASSERT_TRUE(storage->WriteAtomic("a", Bytes{1}));
    ASSERT_TRUE(storage->WriteAtomic("b", Bytes{2}));
    // The target name is taken, so the move fails and both files keep their own bytes.
    EXPECT_FALSE(storage->Rename("a", "b"));
    EXPECT_FALSE(storage->LastError().empty());
    EXPECT_EQ(storage->Read("a"), Bytes{1});
    EXPECT_EQ(storage->Read("b"), Bytes{2});
    EXPECT_FALSE(storage->Rename("missing", "c"));
    EXPECT_FALSE(storage->Exists("c"));
    // The rule for plain names holds for the new name too, not just for the file being moved.
    EXPECT_FALSE(storage->Rename("a", "../c"));
    EXPECT_TRUE(storage->Rename("a", "c"));
    EXPECT_FALSE(storage->Exists("a"));
    EXPECT_EQ(storage->Read("c"), Bytes{1});

    EXPECT_EQ(KeepAside(*storage, "b"), "b.damaged");
    ASSERT_TRUE(storage->WriteAtomic("b", Bytes{3}));
    // The first free name is tried in turn: "b.damaged" is taken by the earlier copy, so the next
    // is "b.damaged.2". Older copies are never overwritten.
    EXPECT_EQ(KeepAside(*storage, "b"), "b.damaged.2");
    EXPECT_EQ(storage->Read("b.damaged"), Bytes{2});
    EXPECT_EQ(storage->Read("b.damaged.2"), Bytes{3});
    // The call before moved b away, so there is no file left to set aside and no new name is
    // returned.
    EXPECT_EQ(KeepAside(*storage, "b"), std::nullopt) << "nothing to keep";
  }
}

// Saves the variables that the tests change and restores them afterwards, since the environment is
// shared by the whole process.
class XdgDataHomeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      // An unset variable is stored as nullopt and an empty one as an empty string, so TearDown
      // restores the difference.
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    // Walks the two lists by the same index, so saved_ must keep the order of kVariables.
    for (std::size_t i = 0; i < saved_.size(); ++i)
      Set(kVariables[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }
  // A null value removes the variable, which is not the same as setting it to an empty string.
  static void Set(const char* name, const char* value) {
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }

  static constexpr const char* kVariables[] = {"XDG_DATA_HOME", "XDG_CACHE_HOME", "HOME"};
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(XdgDataHomeTest, PrefersAbsoluteXdgDataHomeThenHome) {
  struct Case {
    const char* xdg;  // nullptr: unset
    const char* home;
    const char* expected;
  };
  // An empty or relative XDG_DATA_HOME is treated like an unset one and HOME takes over, with
  // .local/share added. An absolute one is used as it is, even without HOME.
  const Case cases[] = {
      {"/var/data", "/home/ann", "/var/data/vexlorn"},
      {nullptr, "/home/ann", "/home/ann/.local/share/vexlorn"},
      {"", "/home/ann", "/home/ann/.local/share/vexlorn"},
      {"relative/data", "/home/ann", "/home/ann/.local/share/vexlorn"},
      {"/var/data", nullptr, "/var/data/vexlorn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "(unset)") +
                 " HOME=" + (c.home ? c.home : "(unset)"));
    Set("XDG_DATA_HOME", c.xdg);
    Set("HOME", c.home);
    EXPECT_EQ(XdgDataHome("vexlorn"), fs::path(c.expected));
  }
}

TEST_F(XdgDataHomeTest, TheCacheHomePrefersAbsoluteXdgCacheHomeThenHome) {
  struct Case {
    const char* xdg;  // nullptr: unset
    const char* home;
    const char* expected;
  };
  // Follows the same rule as the data directory, but falls back to .cache under HOME.
  const Case cases[] = {
      {"/var/cache", "/home/ann", "/var/cache/vexlorn"},
      {nullptr, "/home/ann", "/home/ann/.cache/vexlorn"},
      {"relative/cache", "/home/ann", "/home/ann/.cache/vexlorn"},
  };
  Set("XDG_DATA_HOME", "/var/data");  // never the cache's
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("XDG_CACHE_HOME=") + (c.xdg ? c.xdg : "(unset)"));
    Set("XDG_CACHE_HOME", c.xdg);
    Set("HOME", c.home);
    EXPECT_EQ(XdgCacheHome("vexlorn"), fs::path(c.expected));
  }
}

TEST_F(XdgDataHomeTest, WithoutHomeFallsBackToTheAccountsHomeDirectory) {
  Set("XDG_DATA_HOME", nullptr);
  // A relative HOME is of no use either, so the lookup has to go on to the account's own entry.
  Set("HOME", "not/absolute");
  const fs::path path = XdgDataHome("vexlorn");
  EXPECT_TRUE(path.is_absolute()) << path;
  // The home directory differs between machines, so only the shape of the result is checked: an
  // absolute path that ends in share/vexlorn.
  EXPECT_EQ(path.parent_path().filename(), "share") << path;
  EXPECT_EQ(path.filename(), "vexlorn");
  EXPECT_EQ(path.string().find("not/absolute"), std::string::npos) << path;
}

}  // namespace
}  // namespace vx
