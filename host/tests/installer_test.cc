/*
 * Tests the release archive format and the FileInstaller that swaps in a new program. The archive
 * test passes entries through write_release_archive and read_release_archive, then edits the first
 * 512-byte tar header of the written bytes to reach each refusal. When the checksum is recomputed
 * after an edit, only the rule being tested can fail. The Install fixture sets up a temporary
 * folder holding a v1 program and some notes. install() then packs a replacement, runs
 * FileInstaller and records whether took_over fired, and each test inspects the folder to see
 * which files are left.
 */
#include "updates/installer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "files.h"
#include "updates/archive.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Wraps a body as a bash script. Installed programs must run, so the start tests depend on the
// shebang line.
std::string script(const std::string& body) { return "#!/bin/bash\n" + body + "\n"; }

TEST(ReleaseArchive, ReadsWhatTheToolWritesAndRefusesTheRest) {
  // Entries are path, folder flag, executable flag and bytes. The third path is 135 characters
  // long but splits at a slash into parts the writer accepts, so it reads back unchanged.
  const std::vector<ArchiveEntry> entries = {
      {"quillowmeade", false, true, script("echo v2")},
      {"share", true, false, ""},
      {"share/" + std::string(120, 'a') + "/icon.png", false, false, std::string(700, 'p')},
  };
  const auto tar = write_release_archive(entries);
  const auto read = read_release_archive(tar);
  ASSERT_TRUE(read) << read.error();
  ASSERT_EQ(read.value().size(), 3U);
  EXPECT_EQ(read.value()[0].bytes, script("echo v2"));
  EXPECT_TRUE(read.value()[0].executable);
  EXPECT_TRUE(read.value()[1].folder);
  EXPECT_EQ(read.value()[2].path, entries[2].path);
  EXPECT_EQ(read.value()[2].bytes.size(), 700U);
  // A 106-character path whose last part is 100 characters is refused when writing, rather than
  // written in a way it cannot be read back.
  EXPECT_THROW(write_release_archive({{"share/" + std::string(100, 'n'), false, false, ""}}),
               std::invalid_argument);

  // Copies the good archive and applies one edit. When fix_checksum is set, it recomputes the tar
  // header checksum so the reader gets past that check and reports the edited field.
  const auto with_header = [&](const std::function<void(std::string&)>& change, bool fix_checksum) {
    auto broken = tar;
    change(broken);
    if (fix_checksum) {
      std::uint64_t sum = 0;
      // Per the tar header layout, the checksum is the byte sum of the 512-byte header with its
      // own eight bytes at 148..155 counted as spaces.
      for (int i = 0; i < 512; ++i) sum += (i >= 148 && i < 156) ? ' ' : static_cast<unsigned char>(broken[i]);
      char field[8];
      // Six octal digits plus the terminating NUL from snprintf give the seven bytes copied over
      // the checksum field. Byte 155 keeps the value it already had.
      std::snprintf(field, sizeof field, "%06llo", static_cast<unsigned long long>(sum));
      std::memcpy(broken.data() + 148, field, 7);
    }
    return read_release_archive(broken);
  };
  // Clears the whole 100-byte name field of the first header, which belongs to quillowmeade, and
  // writes the new name. Leftover bytes of the old name cannot show through.
  const auto rename = [](const std::string& to) {
    return [to](std::string& t) {
      std::memset(t.data(), 0, 100);
      std::memcpy(t.data(), to.data(), to.size());
    };
  };
  EXPECT_EQ(with_header(rename("../quillowmeade"), true).error(),
            "install: the release archive has a path outside its folder: ../quillowmeade");
  EXPECT_EQ(with_header(rename("/usr/bin/quillowmeade"), true).error(),
            "install: the release archive has a path outside its folder: /usr/bin/quillowmeade");
  // In the tar layout, byte 156 is the entry type, and '2' marks a symbolic link, which the reader
  // refuses.
  EXPECT_EQ(with_header([](std::string& t) { t[156] = '2'; }, true).error(),
            "install: the release archive holds something other than files and folders: quillowmeade");
  // The checksum is deliberately left stale here, so the header no longer checks out and the whole
  // input is rejected as not tar.
  EXPECT_EQ(with_header([](std::string& t) { t[0] = 'Q'; }, false).error(),
            "install: the release archive is not a tar archive");
  // Eleven octal sevens fill the size field with a length far beyond the archive, which is
  // reported as a damaged entry.
  EXPECT_EQ(with_header([](std::string& t) { std::memcpy(t.data() + 124, "77777777777", 11); }, true).error(),
            "install: the release archive has a damaged entry");
  // 1024 bytes hold the first header and the 20-byte script padded to 512, so the read stops where
  // the second header should start.
  EXPECT_EQ(read_release_archive(tar.substr(0, 1024)).error(), "install: the release archive ends early");
  // The writer accepts a repeated path, so refusing duplicates falls to the reader.
  EXPECT_EQ(read_release_archive(write_release_archive({entries[0], entries[0]})).error(),
            "install: the release archive repeats quillowmeade");
}

class Install : public ::testing::Test {
 protected:
  void SetUp() override {
    // Adding the process id and the test name gives each test, and each concurrent run, its own
    // folder. Anything left from an earlier run is removed first.
    dir_ = fs::temp_directory_path() /
           ("qm-install-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "share");
    write("quillowmeade", script("echo v1"), true);
    write("share/notes.txt", "old notes", false);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void write(const std::string& relative, const std::string& bytes, bool executable) {
    std::ofstream(dir_ / relative, std::ios::binary) << bytes;
    fs::permissions(dir_ / relative, executable ? fs::perms(0755) : fs::perms(0644));
  }
  std::string read(const std::string& relative) {
    return release::read_file(dir_ / relative).value_or("(missing)");
  }
  // Each call packs the same three entries with only the program bytes varying. share/added.txt is
  // new, so a rollback must also delete files the release added.
  Status install(const std::string& program, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto archive = write_release_archive({
        {"quillowmeade", false, true, program},
        {"share/notes.txt", false, false, "new notes"},
        {"share/added.txt", false, false, "added"},
    });
    // The installer is told to start the new program with --from-update. It must confirm within
    // limit before took_over runs.
    FileInstaller installer({.program = dir_ / "quillowmeade",
                             .arguments = {"--from-update"},
                             .start_limit = limit,
                             .took_over = [this] { took_over_ = true; }});
    Release release;
    // Only the version is set on the release, and it appears in the rollback error message.
    release.version = "1.1.0";
    return installer.install(release, archive);
  }

  fs::path dir_;
  bool took_over_ = false;
};

TEST_F(Install, ANewProgramThatConfirmsItsStartTakesOver) {
  // The new program confirms on the pipe it was given and records its arguments.
  const auto program = script("echo \"$1\" > \"$(dirname \"$0\")/ran-with\"; echo started >&\"$" +
                              std::string(kStartedFdVariable) + "\"");
  // The program records its first argument beside itself, then writes to the file descriptor whose
  // number the installer puts in the kStartedFdVariable environment variable.
  ASSERT_TRUE(install(program));
  EXPECT_TRUE(took_over_);
  EXPECT_EQ(read("quillowmeade"), program);
  EXPECT_EQ(read("share/notes.txt"), "new notes");
  EXPECT_EQ(read("share/added.txt"), "added");
  EXPECT_EQ(read("ran-with"), "--from-update\n");
  // Mode 0755 comes from the archive's executable flag, not from the old file.
  EXPECT_TRUE(fs::status(dir_ / "quillowmeade").permissions() == fs::perms(0755));
  // The staging folder must be gone after a successful install as well as after a rollback.
  EXPECT_FALSE(fs::exists(dir_ / ".quillowmeade-update"));
}

TEST_F(Install, ANewProgramThatFailsToStartIsRolledBack) {
  // Covers three ways of failing: the program exits early, never confirms before the 300 ms limit,
  // or is not executable script text at all.
  for (const auto& [program, limit] :
       std::vector<std::pair<std::string, std::chrono::milliseconds>>{
           {script("exit 3"), std::chrono::seconds(10)},                  // ends at once
           {script("sleep 30"), std::chrono::milliseconds(300)},          // never confirms
           {"not a program", std::chrono::seconds(10)}}) {                // cannot be run at all
    // The fixture folder carries over between iterations. Each later case therefore also checks
    // that the previous rollback left v1 fully in place.
    took_over_ = false;
    const auto installed = install(program, limit);
    ASSERT_FALSE(installed) << program;
    EXPECT_EQ(installed.error(), "install: version 1.1.0 did not start; the previous version was restored");
    EXPECT_FALSE(took_over_);
    EXPECT_EQ(read("quillowmeade"), script("echo v1"));
    EXPECT_EQ(read("share/notes.txt"), "old notes");
    EXPECT_FALSE(fs::exists(dir_ / "share/added.txt"));
    EXPECT_FALSE(fs::exists(dir_ / ".quillowmeade-update"));
  }
}

// The program entry is checked before anything is written, so the notes keep their old text.
TEST_F(Install, AnArchiveWithoutTheProgramChangesNothing) {
  FileInstaller installer({.program = dir_ / "quillowmeade"});
  const auto archive = write_release_archive({{"share/notes.txt", false, false, "new notes"}});
  EXPECT_EQ(installer.install(Release{}, archive).error(),
            "install: the release archive has no program named quillowmeade");
  EXPECT_EQ(read("share/notes.txt"), "old notes");
}

}  // namespace
}  // namespace qm
