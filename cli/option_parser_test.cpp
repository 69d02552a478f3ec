/*
 * Parses short argument lists and compares either the calls the handlers received or the reason of
 * the UsageError raised. The parser tests share a fixture whose handlers append to one list of
 * events, so the order of calls is checked along with the values. Verb is tested without a parser,
 * since it looks only at the first argument.
 */
#include "cli/option_parser.h"

#include <gtest/gtest.h>

namespace nj::cli {
namespace {

// What a parse saw, in order: "flag", "name=value" or "operand:x".
struct Seen {
  std::vector<std::string> events;
  OptionParser parser;
  // With operands false no operand handler is registered, which is how the refusal of operands is
  // reached.
  explicit Seen(bool operands = true) {
    // The handlers capture this, so a Seen has to stay where it was built: those of a copy would
    // still append to the first object's events.
    parser.Flag("--help,-h", [this] { events.push_back("help"); })
        .Value("--dt,-d", [this](const std::string& v) { events.push_back("dt=" + v); });
    if (operands)
      parser.Operands([this](const std::string& v) { events.push_back("operand:" + v); });
  }
};

TEST(OptionParserTest, FormsOfOptionsAndOperandsInOrder) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> events;
  } cases[] = {
      {{"--dt", "0.01", "a"}, {"dt=0.01", "operand:a"}},
      {{"--dt=0.01", "-h"}, {"dt=0.01", "help"}},
      {{"--dt=", "b"}, {"dt=", "operand:b"}},
      {{"--dt", "-5"}, {"dt=-5"}},  // the next argument is the value, whatever it looks like
      {{"-d", "x=y"}, {"dt=x=y"}},
      {{"--dt=a=b"}, {"dt=a=b"}},
      {{"-", "x", "--", "--dt", "-"}, {"operand:-", "operand:x", "operand:--dt", "operand:-"}},
      {{"--dt", "1", "--dt", "2"}, {"dt=1", "dt=2"}},
  };
  for (const Case& c : cases) {
    // A new fixture for each case, since events would otherwise carry over from the case before.
    Seen seen;
    seen.parser.Parse(c.args);
    EXPECT_EQ(seen.events, c.events) << c.args[0];
  }
}

// Seen: every use of an option by its first name, flags and values alike, before its handler.
TEST(OptionParserTest, SeenNamesEachUseInOrder) {
  Seen seen;
  // The callback writes to the same list as the handlers, so the comparison also proves that each
  // "seen" entry comes before its handler's. For "-d" it reports "--dt", the first registered
  // name.
  seen.parser.Seen([&](const std::string& name) { seen.events.push_back("seen " + name); });
  seen.parser.Parse({"-d", "1", "x", "--help", "--dt=2"});
  EXPECT_EQ(seen.events, (std::vector<std::string>{"seen --dt", "dt=1", "operand:x", "seen --help",
                                                   "help", "seen --dt", "dt=2"}));
}

TEST(OptionParserTest, VerbIsTheFirstArgument) {
  const std::vector<std::string> verbs{"target", "measures", "match"};
  EXPECT_EQ(Verb({"target"}, verbs), 0u);
  // Arguments after the verb are not examined: "--x" is left for a later parse.
  EXPECT_EQ(Verb({"match", "--x"}, verbs), 2u);
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  } cases[] = {
      {{}, "no verb given: target, measures or match"},
      {{"fit", "match"}, "unknown verb 'fit': target, measures or match"},
      {{"--target"}, "unknown verb '--target': target, measures or match"},
      {{"\x1b"}, "unknown verb '\\x1B': target, measures or match"},
  };
  for (const Case& c : cases) {
    try {
      Verb(c.args, verbs);
      // Reached only if nothing was raised. ADD_FAILURE doesn't return from the test, so the
      // remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.reason;
    } catch (const UsageError& e) {
      EXPECT_EQ(e.reason, c.reason);
    }
  }
  try {
    // A list of one verb must be shown without a comma or "or".
    Verb({"x"}, {"only"});
    ADD_FAILURE();
  } catch (const UsageError& e) {
    EXPECT_EQ(e.reason, "unknown verb 'x': only");
  }
}

TEST(OptionParserTest, UsageErrorsEchoArgumentsEscaped) {
  struct Case {
    std::vector<std::string> args;
    // Whether the fixture takes operands; false in the two rows that expect "unexpected argument".
    bool operands;
    const char* reason;
  } cases[] = {
      {{"--frob"}, true, "unknown option '--frob'"},
      {{"-x"}, true, "unknown option '-x'"},
      {{"--frob=1"}, true, "unknown option '--frob'"},
      {{"--\x1b[2J"}, true, "unknown option '--\\x1B[2J'"},
      {{"a", "--dt"}, true, "option --dt needs a value"},
      {{"-d"}, true, "option -d needs a value"},
      {{"--help=yes"}, true, "--help takes no value"},
      {{"file.txt"}, false, "unexpected argument 'file.txt'"},
      {{"--", "a\x07"}, false, "unexpected argument 'a\\x07'"},
  };
  for (const Case& c : cases) {
    Seen seen(c.operands);
    try {
      seen.parser.Parse(c.args);
      ADD_FAILURE() << "accepted: " << c.reason;
    } catch (const UsageError& e) {
      EXPECT_EQ(e.reason, c.reason);
    }
  }
}

}  // namespace
}  // namespace nj::cli
