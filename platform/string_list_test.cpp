/*
 * Holds the loading of lines to three yardsticks: hand-written cases, a plain
 * character-by-character splitter, and agreement between FileLineReader and SplitFileText. The
 * last two run over exhaustive short texts and repeatable pseudo-random longer ones, since the
 * production code counts and finds breaks in blocks and words whose edges are easy to get wrong.
 * How unmarked bytes decode depends on the narrow code page, so every test uses a fixture that
 * chooses it first. The file tests extend that fixture with a temporary directory and also check
 * the exact text of load errors.
 */
#include "platform/string_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/format_settings.h"
#include "testing/test_support.h"

namespace nj {
namespace {

using Lines = std::vector<std::string>;

// Copies each line into a string of its own, so results from different sources compare with == and
// print on failure.
Lines ToVector(const LineList& list) {
  Lines lines;
  for (std::size_t i = 0; i < list.Count(); ++i) lines.emplace_back(list[i]);
  return lines;
}

using test::Utf16WithMark;

class StringListTest : public ::testing::Test {
 protected:
  // Without a fixed code page, the cases that expect U+FFFD for a bad unmarked byte would depend
  // on the code page in force.
  test::ScopedNarrowCodeset codeset_{"UTF-8"};
};

struct SplitCase {
  const char* name;
  // A std::string, not a char pointer, because some cases hold a NUL; those literals need the s
  // suffix or they would end at it.
  std::string bytes;
  Lines lines;
};

TEST_F(StringListTest, SplitsAtEveryKindOfLineBreak) {
  using namespace std::string_literals;
  // Literals are broken in two where a digit follows an escape: "\xBF" directly before "0.1" would
  // be read as one longer hex escape, and "\0" before "3" as octal 3. Expected lines are UTF-8
  // whatever the input: the UTF-16LE bytes 2D 4E are U+4E2D, written E4 B8 AD, and the pair D83D
  // DE00 is U+1F600, written F0 9F 98 80.
  const SplitCase cases[] = {
      {"empty file", "", {}},
      {"only a UTF-8 mark", "\xEF\xBB\xBF", {}},
      {"only a UTF-16LE mark", "\xFF\xFE", {}},
      {"only a UTF-16BE mark", "\xFE\xFF", {}},
      {"CR LF", "0.1\r\n-0.25\r\n0.05\r\n", {"0.1", "-0.25", "0.05"}},
      {"LF", "0.1\n-0.25\n0.05\n", {"0.1", "-0.25", "0.05"}},
      {"CR", "0.1\r-0.25\r0.05\r", {"0.1", "-0.25", "0.05"}},
      {"no final break", "0.1\r\n-0.25\r\n0.05", {"0.1", "-0.25", "0.05"}},
      {"mixed breaks", "1\r\n2\n3\r4", {"1", "2", "3", "4"}},
      {"LF CR is two breaks", "1\n\r2", {"1", "", "2"}},
      {"LF CR at the end", "1\n\r", {"1", ""}},
      {"second break at the end", "1\r\n2\r\n\r\n", {"1", "2", ""}},
      {"empty lines inside", "1\n\n\n2", {"1", "", "", "2"}},
      {"only a break", "\r\n", {""}},
      {"lines are not trimmed", "  1.5  \r\n\t2 \r\n", {"  1.5  ", "\t2 "}},
      {"NUL ends the text",
       "1\r\n2\0"
       "3\r\n4\r\n"s,
       {"1", "2"}},
      {"NUL at the start",
       "\0"
       "1\r\n"s,
       {}},
      {"NUL after a break",
       "1\r\n\0"
       "2"s,
       {"1"}},
      {"UTF-8 mark",
       "\xEF\xBB\xBF"
       "0.1\r\n-0.25\r\n",
       {"0.1", "-0.25"}},
      {"UTF-8 mark, non-ASCII kept", "\xEF\xBB\xBF\xE4\xB8\xAD\n1", {"\xE4\xB8\xAD", "1"}},
      {"UTF-8 mark then NUL",
       "\xEF\xBB\xBF"
       "1\n\0"
       "2"s,
       {"1"}},
      {"UTF-16LE", Utf16WithMark("0.1\r\n-0.25\r\n0.05\r\n", false), {"0.1", "-0.25", "0.05"}},
      {"UTF-16BE", Utf16WithMark("0.1\r\n-0.25\r\n0.05\r\n", true), {"0.1", "-0.25", "0.05"}},
      {"UTF-16LE with NUL",
       Utf16WithMark("1\r\n2\0"
                     "3"s,
                     false),
       {"1", "2"}},
      {"UTF-16LE non-ASCII", "\xFF\xFE\x2D\x4E\x0A\x00\x31\x00"s, {"\xE4\xB8\xAD", "1"}},
      {"UTF-16BE surrogate pair", "\xFE\xFF\xD8\x3D\xDE\x00"s, {"\xF0\x9F\x98\x80"}},
      {"UTF-16 lone high surrogate",
       "\xFF\xFE\x00\xD8\x31\x00"s,
       {"\xEF\xBF\xBD"
        "1"}},
      {"UTF-16 lone low surrogate", "\xFF\xFE\x00\xDC"s, {"\xEF\xBF\xBD"}},
      {"UTF-16 odd byte at the end", "\xFF\xFE\x31\x00\x0A\x00\x32"s, {"1", "\xEF\xBF\xBD"}},
      {"UTF-8 code page, invalid byte replaced", "1.5\xFF\r\n2", {"1.5\xEF\xBF\xBD", "2"}},
      {"two bytes of a UTF-8 mark are no mark",
       "\xEF\xBB"
       "1",
       {"\xEF\xBF\xBD\xEF\xBF\xBD"
        "1"}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ToVector(SplitFileText(c.bytes)), c.lines);
  }
}

// The line rules written out one character at a time, to hold the word-wise splitter to.
Lines ReferenceSplit(std::string_view text) {
  Lines lines;
  std::size_t i = 0;
  while (i < text.size()) {
    std::string line;
    while (i < text.size() && text[i] != '\r' && text[i] != '\n') line += text[i++];
    // Pushed before its break is skipped, so a break at the very end leaves the loop with no
    // further line, while "\n" alone still gives one empty line.
    lines.push_back(line);
    // CR is tested before LF, so CR LF goes as one break. In "1\n\r2" only the LF is taken here,
    // and the CR then ends an empty line of its own: "1", "", "2".
    if (i < text.size() && text[i] == '\r') ++i;
    if (i < text.size() && text[i] == '\n') ++i;
  }
  return lines;
}

// Every text of up to 11 characters from "a", CR and LF, and some longer ones, so that breaks
// fall at every place of a word and across words.
TEST_F(StringListTest, SplitsEveryShortTextAsTheRulesSay) {
  const char alphabet[] = {'a', '\r', '\n'};
  for (int length = 0; length <= 11; ++length) {
    int combinations = 1;
    for (int k = 0; k < length; ++k) combinations *= 3;
    for (int code = 0; code < combinations; ++code) {
      std::string text;
      // The base-3 digits of code pick the characters, lowest first: code 5 at length 3 has digits
      // 2, 1, 0 and gives LF, CR, "a". Counting to 3^length thus yields each text once.
      for (int k = 0, c = code; k < length; ++k, c /= 3) text += alphabet[c % 3];
      const LineList list = SplitFileText(text);
      // ASSERT stops at the first mismatch; with 265,720 texts, one broken rule would otherwise
      // flood the output.
      ASSERT_EQ(ToVector(list), ReferenceSplit(text)) << ::testing::PrintToString(text);
    }
  }
  // A fixed seed gives the same texts on every run, so a failure can be repeated. Unsigned
  // arithmetic makes the overflow in the generator well defined.
  unsigned seed = 1;
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const int length = 12 + round % 60;
    for (int k = 0; k < length; ++k) {
      seed = seed * 1103515245u + 12345u;
      // Takes bits from the upper half, as the low bits of such a generator repeat after short
      // periods. Two of the eight values are breaks, about one character in four.
      const unsigned r = (seed >> 16) % 8;
      text += r == 0 ? '\r' : r == 1 ? '\n' : static_cast<char>('0' + r);
    }
    ASSERT_EQ(ToVector(SplitFileText(text)), ReferenceSplit(text))
        << ::testing::PrintToString(text);
  }
}

FileBytes BytesOf(std::string_view text) {
  FileBytes bytes;
  // make_unique zero-fills the array, so the spare byte is a NUL that size does not count, and an
  // empty text still gets an array.
  bytes.data = std::make_unique<char[]>(text.size() + 1);
  std::copy(text.begin(), text.end(), bytes.data.get());
  bytes.size = text.size();
  return bytes;
}

Lines ReadLines(std::string_view text) {
  FileBytes bytes = BytesOf(text);
  std::optional<FileLineReader> reader = FileLineReader::Open(bytes);
  // A marker that the generated texts cannot contain, so a refusal by Open never passes for a real
  // result.
  if (!reader) return {"(declined)"};
  Lines lines;
  // Next returns views into bytes the reader owns, so they are copied while it lives. Walking by
  // Count also tests the count: one too low loses a line, one too high adds an empty one.
  for (std::size_t i = 0; i < reader->Count(); ++i) lines.emplace_back(reader->Next());
  return lines;
}

// The reader that walks the lines straight from the bytes gives the list's lines, count
// first: every short text of "a", CR, LF and NUL, and longer random ones.
TEST_F(StringListTest, LineReaderGivesTheListsLines) {
  const char alphabet[] = {'a', '\r', '\n', '\0'};
  for (int length = 0; length <= 9; ++length) {
    int combinations = 1;
    for (int k = 0; k < length; ++k) combinations *= 4;
    for (int code = 0; code < combinations; ++code) {
      std::string text;
      // Base 4 here, with digit 3 for NUL: code 14 at length 2 gives LF, NUL, which is one empty
      // line.
      for (int k = 0, c = code; k < length; ++k, c /= 4) text += alphabet[c % 4];
      ASSERT_EQ(ReadLines(text), ToVector(SplitFileText(text))) << ::testing::PrintToString(text);
    }
  }
  unsigned seed = 7;
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const int length = 10 + round % 90;
    for (int k = 0; k < length; ++k) {
      seed = seed * 1103515245u + 12345u;
      const unsigned r = (seed >> 16) % 8;
      text += r == 0 ? '\r' : r == 1 ? '\n' : static_cast<char>('0' + r);
    }
    ASSERT_EQ(ReadLines(text), ToVector(SplitFileText(text))) << ::testing::PrintToString(text);
  }
  // Long texts, whose lines are counted sixteen bytes at a time in runs of 255 blocks, with
  // breaks dense and sparse.
  for (int round = 0; round < 24; ++round) {
    std::string text;
    // A run of 255 blocks covers 4080 bytes. The first text, at 4070, stays within one run; the
    // next, at 4467, needs a second, and the longest, at 13201, a fourth.
    const int length = 4070 + round * 397;
    // Odd rounds have a break in about every 4 characters, even rounds in about every 32.
    const unsigned kinds = round % 2 ? 8 : 64;
    for (int k = 0; k < length; ++k) {
      seed = seed * 1103515245u + 12345u;
      const unsigned r = (seed >> 16) % kinds;
      text += r == 0 ? '\r' : r == 1 ? '\n' : static_cast<char>('0' + r % 10);
    }
    ASSERT_EQ(ReadLines(text), ToVector(SplitFileText(text))) << "round " << round;
  }
  // Texts that must be decoded first are declined.
  EXPECT_EQ(ReadLines("\xEF\xBB\xBF"
                      "1\n"),
            Lines{"(declined)"});
  EXPECT_EQ(ReadLines(Utf16WithMark("1\n", false)), Lines{"(declined)"});
  // C3 opens a two-byte sequence that 28 cannot continue, so even this unmarked text needs
  // decoding.
  EXPECT_EQ(ReadLines("1\xC3\x28\n"), Lines{"(declined)"});
}

TEST_F(StringListTest, InvalidUtf8AfterTheMarkFailsTheWholeLoad) {
  using namespace std::string_literals;
  const std::string invalid[] = {
      "\xEF\xBB\xBF"
      "1\r\n\xFF\r\n",  // a byte that never starts a sequence
      "\xEF\xBB\xBF"
      "1\r\n\xC3",                     // a sequence cut short by the end
      "\xEF\xBB\xBF\xC0\xAF",          // overlong "/"
      "\xEF\xBB\xBF\xED\xA0\x80",      // an encoded surrogate
      "\xEF\xBB\xBF\xF4\x90\x80\x80",  // above U+10FFFF
      "\xEF\xBB\xBF"
      "1\0\xFF"s,  // after the NUL still counts
  };
  for (const std::string& bytes : invalid) {
    SCOPED_TRACE(::testing::PrintToString(bytes));
    // Validity is checked on everything after the mark before the text is cut at its NUL, which is
    // why the last case fails too.
    EXPECT_ERROR_MESSAGE(SplitFileText(bytes), kNoMappingMessage);
  }
}

TEST_F(StringListTest, NarrowCodePageIsDecoded) {
  SetNarrowCodeset("ISO-8859-1");
  // E9 is U+00E9 in this code page, hence C3 A9; the ASCII text below needs no conversion.
  EXPECT_EQ(ToVector(SplitFileText("1.5\xE9\r\n2\n")), (Lines{"1.5\xC3\xA9", "2"}));
  EXPECT_EQ(ToVector(SplitFileText("0.1\r\n-0.25")), (Lines{"0.1", "-0.25"}));
  SetNarrowCodeset("ANSI_X3.4-1968");
  // The code page is plain ASCII, where E9 maps to nothing and is replaced without an error.
  EXPECT_EQ(ToVector(SplitFileText("1\xE9\r2")), (Lines{"1\xEF\xBF\xBD", "2"}));
}

class StringListFileTest : public StringListTest {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    return tmp_.Write(name, bytes);
  }
  test::ScopedTempDir tmp_;
  // Must stay declared after tmp_, from which it is initialised.
  const std::string dir_ = tmp_.path().string();
};

TEST_F(StringListFileTest, LoadsAFileWhole) {
  const std::string path = Write("GM1.TXT", "0.1\r\n-0.25\r\n0.05\r\n");
  EXPECT_EQ(ToVector(LoadStringList(path)), (Lines{"0.1", "-0.25", "0.05"}));
  EXPECT_TRUE(LoadStringList(Write("empty.txt", "")).Empty());
}

TEST_F(StringListFileTest, LoadsALongFile) {
  std::string bytes;
  // Makes a file of 1,488,890 bytes.
  for (int i = 0; i < 200000; ++i) bytes += std::to_string(i) + "\r\n";
  const LineList list = LoadStringList(Write("long.txt", bytes));
  ASSERT_EQ(list.Count(), 200000u);
  EXPECT_EQ(list[0], "0");
  EXPECT_EQ(list[199999], "199999");
}

// A special file reports a size of 0 and is read to its end all the same.
TEST_F(StringListFileTest, LoadsAFileThatReportsNoSize) {
  const LineList list = LoadStringList("/proc/self/status");
  // Stops the test before list[0] is read from an empty list.
  ASSERT_GT(list.Count(), 1u);
  EXPECT_EQ(list[0].substr(0, 5), "Name:");
}

TEST_F(StringListFileTest, MissingFileNamesItsAbsolutePath) {
  std::string message;
  {
    test::ScopedWorkingDirectory in(dir_);
    // The bare name is loaded from inside dir_, so the full path in the message can only come from
    // resolving it.
    message = test::ErrorMessageOf([] { LoadStringList("GM1.TXT"); });
  }
  // The working directory as the system gives it, symbolic links resolved.
  const std::string cwd = std::filesystem::canonical(dir_).string();
  EXPECT_EQ(message, "Cannot open file \"" + cwd + "/GM1.TXT\". No such file or directory");
}

TEST_F(StringListFileTest, DirectoryFailsAsAFileThatCannotBeOpened) {
  // Linux lets a directory be opened read-only and refuses the read, yet the message must still
  // speak of opening.
  std::filesystem::create_directory(dir_ + "/GM1.TXT");
  EXPECT_ERROR_MESSAGE(LoadStringList(dir_ + "/GM1.TXT"),
                       "Cannot open file \"" + dir_ + "/GM1.TXT\". Is a directory");
}

TEST_F(StringListFileTest, UnreadableFileFailsWithTheSystemText) {
  if (geteuid() == 0) GTEST_SKIP() << "access rights do not bind the superuser";
  const std::string path = Write("GM1.TXT", "1\r\n");
  chmod(path.c_str(), 0);
  EXPECT_ERROR_MESSAGE(LoadStringList(path),
                       "Cannot open file \"" + path + "\". Permission denied");
}

}  // namespace
}  // namespace nj
