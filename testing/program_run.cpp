// Programs run by fork and exec; their output goes to temporary files, read once they end (no
// pipe to fill up), and their input comes from one.
#include "testing/program_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "testing/test_support.h"

extern char** environ;

namespace nj::test {

// Quoted and bare pieces that touch build one word, so y'z' gives yz. A quote left open runs to
// the end of the text, and what it collected is kept as the last word.
std::vector<std::string> SplitArguments(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false, quoted = false;
  for (char c : text) {
    if (quoted) {
      if (c == '\'')
        quoted = false;
      else
        word += c;
    } else if (c == '\'') {
      // Opening a quote starts a word even when nothing stands inside, so '' alone gives an empty
      // argument.
      quoted = in_word = true;
    } else if (c == ' ' || c == '\t' || c == '\n') {
      if (in_word) words.push_back(std::move(word));
      // A moved-from string has unspecified content, so it is emptied before the next word.
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) words.push_back(std::move(word));
  return words;
}

ProgramOutcome RunProgram(const std::string& program, const std::vector<std::string>& args,
                          const ProgramInput& input) {
  const ScopedTempDir capture;
  const std::string in_path = capture.Write("in", input.stdin_bytes);
  const std::string out_path = capture.File("out"), err_path = capture.File("err");

  std::vector<std::string> env_strings;
  for (char** e = environ; *e; ++e) env_strings.emplace_back(*e);
  for (const std::string& change : input.environment) {
    const std::string name = change.substr(0, change.find('='));
    // The "=" in the prefix keeps longer names apart: a change of HOME leaves HOMEPAGE=x in place.
    std::erase_if(env_strings, [&](const std::string& e) { return e.rfind(name + "=", 0) == 0; });
    if (change.find('=') != std::string::npos) env_strings.push_back(change);
  }
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  // The pointers are taken once env_strings is final; growing it afterwards could move the strings
  // and leave them dangling.
  for (std::string& e : env_strings) envp.push_back(e.data());
  envp.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // Only async-signal-safe calls from here to exec.
    if (!input.folder.empty() && chdir(input.folder.c_str()) != 0) _exit(126);
    const int in = open(in_path.c_str(), O_RDONLY);
    // The folder was changed above, so a relative stdout_file is created inside input.folder.
    const int out = open(input.stdout_file.empty() ? out_path.c_str() : input.stdout_file.c_str(),
                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (input.close_stdout) close(1);
    // Descriptors 0 to 2 are the program's standard streams by now; the spare ones must not leak
    // into it.
    for (int fd : {in, out, err})
      if (fd > 2) close(fd);
    // Soft and hard limit are set alike, and both survive exec. They come after the files are
    // opened, so a low limit cannot hinder the redirection.
    for (const auto& [resource, value] : input.limits) {
      const rlimit limit{value, value};
      if (setrlimit(resource, &limit) != 0) _exit(126);
    }
    execve(program.c_str(), argv.data(), envp.data());
    // Reached when execve fails. _exit skips the exit handlers and stream buffers copied from the
    // test process; 127 means not started, 126 a failed preparation.
    _exit(127);
  }
  int raw = 0;
  // A signal handled by the test can interrupt the wait, which is then taken up again.
  while (waitpid(pid, &raw, 0) < 0) {
  }
  ProgramOutcome outcome;
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  if (input.stdout_file.empty()) outcome.out = ReadFile(out_path);
  outcome.err = ReadFile(err_path);
  return outcome;
}

}  // namespace nj::test
