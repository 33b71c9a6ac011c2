// Installs a verified release archive beside the running program: unpacked into a staging folder,
// swapped in file by file (each rename atomic, the old files kept aside), then the new program is
// started and must confirm that it started; if it exits or stays silent, every file is put back and
// the old program carries on. Only after the confirmation does the old program end.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "updates/updater.h"

namespace qm {

// The environment variable naming the pipe the new program confirms its start on.
inline constexpr const char* kStartedFdVariable = "QUILLOWMEADE_STARTED_FD";

class FileInstaller : public Installer {
 public:
  struct Options {
    std::filesystem::path program;       // the running executable; the archive must hold its name
    std::vector<std::string> arguments;  // for the new program (argv[1…])
    std::chrono::milliseconds start_limit{20000};
    // Called once the new program confirmed its start; in the host it ends this process.
    std::function<void()> took_over;
  };

  explicit FileInstaller(Options options) : options_(std::move(options)) {}
  Status install(const Release& release, const std::string& archive) override;

 private:
  Options options_;
};

// In a program started by an installer: tells the old program that this one started. Does nothing
// otherwise; safe to call more than once.
void confirm_started();

}  // namespace qm
