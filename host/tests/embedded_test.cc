/*
 * Tests the embedded web bundle. TableFolder writes a small tree to a temporary folder: a page, a
 * highly compressible script, random bytes that barely compress, and an empty file. It then builds
 * a table with the embedding tool and reads every file back through EmbeddedTable. Further tests
 * check the bundle built into the program, content types chosen by extension, and how request
 * paths map to table keys.
 */
#include "lib/embedded.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "lib/content_type.h"
#include "table_writer.h"

namespace qm {
namespace {
namespace fs = std::filesystem;

class TableFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random suffix keeps concurrent runs from sharing a folder.
    root_ = fs::temp_directory_path() / ("qm-embed-" + std::to_string(std::random_device{}()));
    fs::create_directories(root_ / "_client");
    write("index.html", "<!doctype html><title>Quillowmeade</title>");
    write("_client/app.js", std::string(20000, 'a') + "console.log('ok');");
    std::string noise(70000, '\0');
    // A fixed seed makes the noise identical on every run, so the cache check below compares
    // identical inputs.
    std::mt19937 random(7);
    for (auto& c : noise) {
      c = static_cast<char>(random());
    }
    write("_client/font.woff2", noise);
    write("empty.json", "");
  }
  void TearDown() override { fs::remove_all(root_); }
  void write(const std::string& name, const std::string& data) {
    std::ofstream(root_ / name, std::ios::binary) << data;
    files_[name] = data;
  }
  fs::path root_;
  std::map<std::string, std::string> files_;
};

TEST_F(TableFolder, RoundTripsEveryFileThroughBrotli) {
  const auto built =
      embed::build_table(root_, root_ / ".." / (root_.filename().string() + "-cache"), 2);
  std::vector<EmbeddedEntry> entries;
  for (const auto& e : built.entries) {
    entries.push_back({e.path, e.content_type, e.offset, e.compressed_size, e.size});
  }
  const std::span<const unsigned char> blob(
      reinterpret_cast<const unsigned char*>(built.blob.data()), built.blob.size());
  const EmbeddedTable table(entries, blob);
  ASSERT_EQ(table.entries().size(), files_.size());
  for (const auto& [name, data] : files_) {
    const auto* entry = table.find("/" + name);
    ASSERT_NE(entry, nullptr) << name;
    const auto read = table.read(*entry);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value(), data) << name;
  }
  // About 20000 repeated bytes must shrink below 1000, which shows entries really are compressed.
  // Lookups are exact, with no match by base name or by a shorter extension.
  EXPECT_LT(table.find("/_client/app.js")->compressed_size, 1000U);
  EXPECT_EQ(table.find("/index.html")->content_type, "text/html; charset=utf-8");
  EXPECT_EQ(table.find("/app.js"), nullptr);
  EXPECT_EQ(table.find("/index.htm"), nullptr);

  // A second build takes every file from the cache and yields the same table.
  const auto again =
      embed::build_table(root_, root_ / ".." / (root_.filename().string() + "-cache"), 1);
  // The second build finds every file in the cache and compresses nothing. It still produces a
  // byte-identical blob.
  EXPECT_EQ(again.compressed_now, 0U);
  EXPECT_EQ(again.blob, built.blob);
  fs::remove_all(root_ / ".." / (root_.filename().string() + "-cache"));

  // A damaged entry is an error, not a crash or wrong bytes.
  EmbeddedEntry broken = *table.find("/_client/app.js");
  // A size that disagrees with the stored data, or an offset at the end of the blob, must make
  // read() fail.
  broken.size += 1;
  EXPECT_FALSE(table.read(broken).ok());
  broken.offset = built.blob.size();
  EXPECT_FALSE(table.read(broken).ok());
}

TEST(EmbeddedWeb, ServesTheBuiltBundle) {
  const auto table = embedded_web();
  const auto* index = table.find("/index.html");
  ASSERT_NE(index, nullptr);
  const auto html = table.read(*index);
  ASSERT_TRUE(html.ok());
  EXPECT_NE(html.value().find("<title>Quillowmeade</title>"), std::string::npos);
  // Every entry built into the program has an absolute path, and its recorded type is what
  // content_type_for gives.
  for (const auto& entry : table.entries()) {
    EXPECT_TRUE(entry.path.starts_with("/")) << entry.path;
    EXPECT_EQ(entry.content_type, content_type_for(entry.path)) << entry.path;
  }
}

// The extension match ignores case, as "x.CSS" shows. A dot in a directory name does not count as
// an extension, and an unknown or missing extension falls back to application/octet-stream.
TEST(ContentType, FollowsTheExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"/index.html", "text/html; charset=utf-8"},
      {"/_client/index-ab12.js", "text/javascript; charset=utf-8"},
      {"/_client/x.CSS", "text/css; charset=utf-8"},
      {"/assets/maps/farm.json", "application/json"},
      {"/assets/sheet.png", "image/png"},
      {"/f.woff2", "font/woff2"},
      {"/music/theme.ogg", "audio/ogg"},
      {"/icons/icon.ico", "image/x-icon"},
      {"/README", "application/octet-stream"},
      {"/dir.v2/file", "application/octet-stream"},
  };
  for (const auto& [path, type] : cases) {
    EXPECT_EQ(content_type_for(path), type) << path;
  }
}

// An empty path, "/" and a trailing slash all map to index.html. A query and fragment are dropped,
// and percent escapes are decoded. Dot segments (even encoded), empty segments, an encoded NUL,
// bad or truncated escapes, and paths not starting with "/" all give no key.
TEST(TableKey, MapsRequestPathsToKeys) {
  const std::pair<const char*, const char*> cases[] = {
      {"/", "/index.html"},
      {"", "/index.html"},
      {"/index.html?v=1#top", "/index.html"},
      {"/_client/a%20b.js", "/_client/a b.js"},
      {"/assets/", "/assets/index.html"},
      {"/../etc/passwd", nullptr},
      {"/assets/..", nullptr},
      {"/a/%2e%2e/b", nullptr},
      {"/a//b", nullptr},
      {"/a%00b", nullptr},
      {"/a%zz", nullptr},
      {"/a%2", nullptr},
      {"relative", nullptr},
  };
  for (const auto& [path, key] : cases) {
    const auto result = table_key_for(path);
    if (key == nullptr) {
      EXPECT_FALSE(result.has_value()) << path;
    } else {
      EXPECT_EQ(result, key) << path;
    }
  }
}

}  // namespace
}  // namespace qm
