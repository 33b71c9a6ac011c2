/*
 * Replaces the running program's files with a release's, and keeps them only if the new program
 * reports that it started. install parses the archive and requires an executable top-level entry
 * named like the running program. It unpacks everything into .quillowmeade-update/staged beside
 * the program, then moves each existing file into .quillowmeade-update/previous and renames its
 * staged copy into place, recording both in a Swap. It then starts the new program with a pipe's
 * write end named in kStartedFdVariable, and waits up to start_limit for confirm_started there to
 * send "started\n". On any failure the Swap is undone and the work folder removed.
 */
#include "updates/installer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "updates/archive.h"

extern char** environ;

namespace qm {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kStartedMessage = "started\n";

Error fail(const std::string& message) { return Error{"install: " + message}; }

// The files swapped so far, to undo them in reverse order.
struct Swap {
  fs::path directory;
  fs::path previous;  // where the replaced files wait
  std::vector<std::string> replaced;
  std::vector<std::string> installed;

  // Removes the installed files first, then renames the moved-aside ones back, newest first in
  // each list. Errors are ignored so one stuck file does not stop the rest, and the lists are
  // cleared so a second undo does nothing.
  void undo() {
    std::error_code error;
    for (auto it = installed.rbegin(); it != installed.rend(); ++it) {
      fs::remove(directory / *it, error);
    }
    for (auto it = replaced.rbegin(); it != replaced.rend(); ++it) {
      fs::rename(previous / *it, directory / *it, error);
    }
    installed.clear();
    replaced.clear();
  }
};

Status unpack(const std::vector<ArchiveEntry>& entries, const fs::path& staged) {
  std::error_code error;
  // Clears whatever an earlier attempt left in staged; only the create_directories result is
  // checked.
  fs::remove_all(staged, error);
  fs::create_directories(staged, error);
  if (error) {
    return fail("could not prepare " + staged.string() + ": " + error.message());
  }
  for (const auto& entry : entries) {
    const auto target = staged / entry.path;
    fs::create_directories(entry.folder ? target : target.parent_path(), error);
    if (error) {
      return fail("could not unpack " + entry.path + ": " + error.message());
    }
    if (entry.folder) {
      continue;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(entry.bytes.data(), static_cast<std::streamsize>(entry.bytes.size()));
    out.close();
    // Checked after close so that a failed write and a failed flush both show up.
    if (!out) {
      return fail("could not unpack " + entry.path + " (is the disk full?)");
    }
    // Modes are set explicitly rather than left to the process umask.
    fs::permissions(target, entry.executable ? fs::perms(0755) : fs::perms(0644), error);
    if (error) {
      return fail("could not unpack " + entry.path + ": " + error.message());
    }
  }
  return ok_status();
}

Status swap_in(const std::vector<ArchiveEntry>& entries, const fs::path& staged, Swap& swap) {
  std::error_code error;
  for (const auto& entry : entries) {
    if (entry.folder) {
      continue;
    }
    const auto target = swap.directory / entry.path;
    // symlink_status is used so that a symlink, even a dangling one, is moved aside itself rather
    // than followed.
    if (fs::exists(fs::symlink_status(target))) {
      fs::create_directories((swap.previous / entry.path).parent_path(), error);
      fs::rename(target, swap.previous / entry.path, error);
      if (error) {
        return fail("could not move " + entry.path + " aside: " + error.message());
      }
      swap.replaced.push_back(entry.path);
    }
    fs::create_directories(target.parent_path(), error);
    fs::rename(staged / entry.path, target, error);
    if (error) {
      return fail("could not put " + entry.path + " in place: " + error.message());
    }
    // A file is recorded only once it is in place, so undo never removes a file this swap did not
    // put there.
    swap.installed.push_back(entry.path);
  }
  return ok_status();
}

}  // namespace

Status FileInstaller::install(const Release& release, const std::string& archive) {
  // Errors from the reader already carry the "install: " prefix and pass through unchanged.
  const auto entries = read_release_archive(archive);
  if (!entries) {
    return Error{entries.error()};
  }
  const std::string name = options_.program.filename().string();
  const auto program = std::find_if(entries.value().begin(), entries.value().end(),
                                    [&](const ArchiveEntry& e) { return e.path == name && !e.folder; });
  // Without the running program's own executable there would be nothing to start and confirm.
  if (program == entries.value().end() || !program->executable) {
    return fail("the release archive has no program named " + name);
  }
  const fs::path directory = options_.program.parent_path();
  const fs::path work = directory / ".quillowmeade-update";
  Swap swap{directory, work / "previous", {}, {}};
  std::error_code error;
  // Leftovers from an earlier run are removed, so undo restores only the files moved aside now.
  fs::remove_all(swap.previous, error);
  if (auto unpacked = unpack(entries.value(), work / "staged"); !unpacked) {
    fs::remove_all(work, error);
    return unpacked;
  }
  if (auto swapped = swap_in(entries.value(), work / "staged", swap); !swapped) {
    // undo runs before the work folder is removed, because the replaced files wait inside it.
    swap.undo();
    fs::remove_all(work, error);
    return swapped;
  }

  // The new program must confirm its start, or everything is put back.
  int pipe_ends[2];
  // O_CLOEXEC keeps both ends out of any other program started meanwhile; the child clears the
  // flag on the write end only.
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) {
    swap.undo();
    fs::remove_all(work, error);
    return fail("could not start version " + release.version);
  }
  // The fd number goes first and any inherited copy of the variable is dropped, so the new program
  // reads this pipe's number.
  const std::string variable = std::string(kStartedFdVariable) + "=" + std::to_string(pipe_ends[1]);
  std::vector<std::string> environment{variable};
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!std::string_view(*entry).starts_with(std::string(kStartedFdVariable) + "=")) {
      environment.emplace_back(*entry);
    }
  }
  std::vector<char*> envp;
  for (auto& text : environment) envp.push_back(text.data());
  envp.push_back(nullptr);
  std::vector<std::string> arguments{options_.program.string()};
  arguments.insert(arguments.end(), options_.arguments.begin(), options_.arguments.end());
  std::vector<char*> argv;
  for (auto& text : arguments) argv.push_back(text.data());
  argv.push_back(nullptr);
  // argv, envp and the path are built before fork because the child may only make
  // async-signal-safe calls.
  const std::string path = options_.program.string();

  // The parent then closes its write end, so when the child exits or its exec fails (exit 127),
  // the read end sees end of file instead of waiting out the deadline. If fork fails, child is
  // negative, nothing is awaited and the swap is undone.
  const pid_t child = ::fork();
  if (child == 0) {
    // Only async-signal-safe calls until exec.
    ::fcntl(pipe_ends[1], F_SETFD, 0);
    ::execve(path.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(pipe_ends[1]);
  bool started = false;
  if (child > 0) {
    // The message may arrive in pieces, so reads accumulate until it appears.
    std::string heard;
    const auto deadline = std::chrono::steady_clock::now() + options_.start_limit;
    while (!started) {
      // The time left is recomputed each round so the whole wait stays within start_limit; a poll
      // timeout or poll error also ends the wait.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd waiting{pipe_ends[0], POLLIN, 0};
      if (::poll(&waiting, 1, static_cast<int>(left.count())) <= 0) break;
      char buffer[32];
      const auto got = ::read(pipe_ends[0], buffer, sizeof buffer);
      if (got <= 0) break;  // the new program ended (or closed the pipe) without confirming
      heard.append(buffer, static_cast<std::size_t>(got));
      started = heard.find(kStartedMessage) != std::string::npos;
    }
  }
  ::close(pipe_ends[0]);
  if (!started) {
    // The child is killed and reaped before the old files return.
    if (child > 0) {
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
    }
    swap.undo();
    fs::remove_all(work, error);
    std::fprintf(stderr, "[updates] version %s did not start; the previous version was restored\n",
                 release.version.c_str());
    return fail("version " + release.version + " did not start; the previous version was restored");
  }
  // On success the work folder is deleted, with the old files still in previous, and took_over
  // runs only now.
  fs::remove_all(work, error);
  if (options_.took_over) {
    options_.took_over();
  }
  return ok_status();
}

void confirm_started() {
  // Without the variable, this program was not started by install and sends nothing.
  const char* value = std::getenv(kStartedFdVariable);
  if (value == nullptr) {
    return;
  }
  // The variable is removed so programs started from here do not inherit it; atoi gives 0 for a
  // bad value, which the check below skips.
  const int fd = std::atoi(value);
  ::unsetenv(kStartedFdVariable);
  // Only an fd above 2 is written, which keeps the message off standard input, output and error.
  if (fd > 2) {
    (void)!::write(fd, kStartedMessage.data(), kStartedMessage.size());
    ::close(fd);
  }
}

}  // namespace qm
