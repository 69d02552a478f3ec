// The command line of the project's programs, parsed one way for all of them.
//
//   OptionParser parser;
//   parser.Flag("--help,-h", [&] { help = true; })
//         .Value("--dt", [&](const std::string& v) { dt = cli::Number(v, "--dt"); })
//         .Operands([&](const std::string& v) { records.push_back(v); });
//   parser.Parse(args);   // raises cli::UsageError{reason}
//
// Rules, in the order the arguments come (a later value of an option replaces an earlier one):
// - "--name value" and "--name=value" for an option that takes a value; a short alias ("-h")
//   takes its value only as the next argument.
// - A flag given "=value" is refused: "--rotd takes no value".
// - "--" ends the options: every later argument is an operand, even one that starts with "-".
// - "-" alone, and any argument that does not start with "-", is an operand. A program that
//   takes no operands refuses one: "unexpected argument 'x'".
// - An unknown option: "unknown option '--x'"; a value missing at the end: "option --dt needs
//   a value".
// - A program with verbs ("nj-sdof-suite match ...") takes the verb first (Verb) and parses the
//   arguments after it; Seen() tells which options were given, for options of another verb.
// Echoed arguments are shown with their control characters escaped (ShownText of
// platform/error.h), so that a usage error cannot drive the terminal.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nj::cli {

// A usage error: the one-line reason, without program name or full stop. The program prints
// "<program>: <reason>", a blank line and its usage text on the error stream and exits with
// kExitUsage (cli/program_exit.h).
struct UsageError {
  std::string reason;
};

// An argument as a usage error echoes it, between single quotes: 'value'.
std::string Quoted(std::string_view argument);

class OptionParser {
 public:
  // `names`: the long name and any aliases, comma-separated ("--help,-h").
  OptionParser& Flag(std::string_view names, std::function<void()> on);
  OptionParser& Value(std::string_view names, std::function<void(const std::string&)> on);
  // Takes the operands; without it an operand is a usage error.
  OptionParser& Operands(std::function<void(const std::string&)> on);
  // Called with an option's first name (as registered) before its handler, on every use.
  OptionParser& Seen(std::function<void(const std::string&)> on);

  // Calls the handlers in the order of the arguments; a handler may raise UsageError.
  void Parse(const std::vector<std::string>& args) const;

 private:
  struct Option {
    std::vector<std::string> names;
    bool takes_value;
    std::function<void()> on_flag;
    std::function<void(const std::string&)> on_value;
  };
  const Option* Find(std::string_view name) const;

  std::vector<Option> options_;
  std::function<void(const std::string&)> operands_;
  std::function<void(const std::string&)> seen_;
};

// The verb a program's first argument names: its index in `verbs`. Raises UsageError
// "no verb given: target, measures or match" or "unknown verb 'x': target, measures or match".
std::size_t Verb(const std::vector<std::string>& args, const std::vector<std::string>& verbs);

}  // namespace nj::cli
