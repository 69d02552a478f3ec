// The shared option parser: a table of options walked once over the arguments.
#include "cli/option_parser.h"

#include <optional>

#include "platform/error.h"

namespace nj::cli {
namespace {

// Empty parts are kept, so an empty text gives one empty name. Spaces are not trimmed: a name
// after ", " would keep its space and match no normal argument.
std::vector<std::string> SplitNames(std::string_view names) {
  std::vector<std::string> out;
  for (;;) {
    const std::size_t comma = names.find(',');
    out.emplace_back(names.substr(0, comma));
    if (comma == std::string_view::npos) return out;
    names.remove_prefix(comma + 1);
  }
}

}  // namespace

std::string Quoted(std::string_view argument) { return "'" + ShownText(argument) + "'"; }

OptionParser& OptionParser::Flag(std::string_view names, std::function<void()> on) {
  // The handler of the other kind stays empty; takes_value tells Parse which of the two it may
  // call.
  options_.push_back({SplitNames(names), false, std::move(on), {}});
  return *this;
}

OptionParser& OptionParser::Value(std::string_view names,
                                  std::function<void(const std::string&)> on) {
  options_.push_back({SplitNames(names), true, {}, std::move(on)});
  return *this;
}

OptionParser& OptionParser::Operands(std::function<void(const std::string&)> on) {
  operands_ = std::move(on);
  return *this;
}

OptionParser& OptionParser::Seen(std::function<void(const std::string&)> on) {
  seen_ = std::move(on);
  return *this;
}

// The first option registered under a name wins. The pointer goes into options_, so registering
// another option may invalidate it.
const OptionParser::Option* OptionParser::Find(std::string_view name) const {
  for (const Option& option : options_)
    for (const std::string& n : option.names)
      if (n == name) return &option;
  return nullptr;
}

void OptionParser::Parse(const std::vector<std::string>& args) const {
  bool options_end = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The size test comes before arg[0] and makes both an empty argument and a lone "-" operands.
    const bool operand = options_end || arg.size() < 2 || arg[0] != '-';
    if (!operand && arg == "--") {
      options_end = true;
      continue;
    }
    if (operand) {
      if (!operands_) throw UsageError{"unexpected argument " + Quoted(arg)};
      operands_(arg);
      continue;
    }
    std::string name = arg;
    std::optional<std::string> value;
    // Only names with two dashes are split, at the first "=": "--dt=a=b" gives the value "a=b",
    // while "-d=5" is looked up whole.
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
    }
    const Option* option = Find(name);
    if (!option) throw UsageError{"unknown option " + Quoted(name)};
    if (!option->takes_value) {
      if (value) throw UsageError{ShownText(name) + " takes no value"};
      if (seen_) seen_(option->names.front());
      option->on_flag();
      continue;
    }
    // An optional tells "--dt=", whose value is given but empty, from "--dt", which still has to
    // take the next argument.
    if (!value) {
      if (i + 1 >= args.size()) throw UsageError{"option " + ShownText(name) + " needs a value"};
      // The next argument is taken unexamined, even "--" or another option's name; advancing i
      // keeps the loop from parsing it again.
      value = args[++i];
    }
    if (seen_) seen_(option->names.front());
    option->on_value(*value);
  }
}

std::size_t Verb(const std::vector<std::string>& args, const std::vector<std::string>& verbs) {
  std::string choices;
  // Testing v == 0 first leaves a single verb without a joiner; three verbs give "a, b or c".
  for (std::size_t v = 0; v < verbs.size(); ++v)
    choices += (v == 0 ? "" : v + 1 == verbs.size() ? " or " : ", ") + verbs[v];
  if (args.empty()) throw UsageError{"no verb given: " + choices};
  for (std::size_t v = 0; v < verbs.size(); ++v)
    if (args[0] == verbs[v]) return v;
  throw UsageError{"unknown verb " + Quoted(args[0]) + ": " + choices};
}

}  // namespace nj::cli
