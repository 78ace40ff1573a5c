// Runs the built orvane-cli as a user would, for the end-to-end tests of its commands.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "text/Text.h"

extern char** environ;

namespace Orvane::Cli {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

struct Outcome {
  std::string Out;
  std::string Err;
  int Status = -1;  // exit status, -1 if the process did not exit by itself
};

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::string WithLf(std::string_view text) { return ReplaceAll(text, "\r\n", "\n"); }

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "orvane-cli-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, std::string_view bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return (dir_ / name).string();
  }

  // Runs orvane-cli with args, standard input from stdinPath, standard output to stdoutPath
  // (a file in the test folder unless given). The locale's variables of the test's own
  // environment are left out, so that the study views speak English unless locale names them
  // ("LANG=ja_JP.UTF-8").
  Outcome Cli(const Strings& args, const std::string& stdinPath = "/dev/null",
              std::string stdoutPath = "", const Strings& locale = {}) {
    const fs::path outPath = dir_ / "stdout", errPath = dir_ / "stderr";
    if (stdoutPath.empty()) stdoutPath = outPath.string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, stdinPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    Strings all{ORVANE_CLI};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    Strings variables = locale;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string_view variable(*entry);
      const bool isLocale = variable.starts_with("LC_ALL=") ||
                            variable.starts_with("LC_MESSAGES=") || variable.starts_with("LANG=");
      if (!isLocale) variables.emplace_back(variable);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    const int spawned = posix_spawn(&pid, ORVANE_CLI, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Outcome run;
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid) return run;
    if (WIFEXITED(status)) run.Status = WEXITSTATUS(status);
    run.Out = fs::exists(outPath) ? ReadFile(outPath) : "";
    run.Err = ReadFile(errPath);
    return run;
  }

  // A failure: exit status 2, nothing on standard output, one line on standard error.
  static void ExpectFailure(const Outcome& run, const std::string& line) {
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "orvane-cli: " + line + "\n");
  }

  fs::path dir_;
};

}  // namespace Orvane::Cli
