// The plain reader in pieces side by side against one reading of the whole text: the same
// samples (bit for bit), time step, notes, or message, whatever the number of threads, for
// every shape a plain record takes and for what breaks a run of lines after the pieces.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "records/record_formats.h"
#include "testing/test_support.h"

namespace nj::record {
namespace {

constexpr int kRows = 40000;  // about 600 kB: pieces of 64 kB

struct Shape {
  const char* name;
  int width;         // values a line
  bool time;         // the first column is time (0.005 s apart, from `start`)
  const char* head;  // lines before the rows
  int at;            // a row replaced (-1 for none) ...
  const char* line;  // ... by this line; a comment or blank line goes before the row instead
  const char* tail;  // lines after the rows
  int last;          // values on the last row (0: the width)
  int column;        // the column asked for
};

std::string TextOf(const Shape& shape) {
  std::string text = shape.head;
  char number[48];
  for (int i = 0; i < kRows; ++i) {
    if (i == shape.at) {
      text += std::string(shape.line) + "\n";
      if (shape.line[0] != '#' && shape.line[0] != '\0') continue;
    }
    const int count = i + 1 == kRows && shape.last != 0 ? shape.last : shape.width;
    for (int k = 0; k < count; ++k) {
      if (k == 0 && shape.time) {
        std::snprintf(number, sizeof number, "%d.%03d", 1 + i / 200, i % 200 * 5);
      } else {
        const int micro = ((i + 7 * k) * 7919) % 200001 - 100000;
        std::snprintf(number, sizeof number, "%s0.%06d", micro < 0 ? "-" : "",
                      micro < 0 ? -micro : micro);
      }
      text += number;
      text += k + 1 < count ? (k % 2 ? "\t" : " ") : "\n";
    }
  }
  return text + shape.tail;
}

// What a reading gave: the samples' bits, the time step and the notes, or the message.
struct Outcome {
  std::vector<std::string> bits;
  std::optional<double> dt;
  std::vector<std::string> notes;
  std::string message;
};

Outcome Read(const std::string& bytes, int column, const PlainSplit& split) {
  Outcome outcome;
  const RecordText text(bytes, "plain.txt");
  RecordReadOptions options;
  options.column = column;
  outcome.message = test::ErrorMessageOf([&] {
    const Record record = ReadPlain(text, options, split);
    for (const long double v : record.samples) outcome.bits.push_back(test::LongDoubleBits(v));
    outcome.dt = record.dt;
    outcome.notes = record.notes;
  });
  return outcome;
}

TEST(PlainReaderTest, PiecesGiveWhatOneReadingGives) {
  const Shape shapes[] = {
      {"time first", 2, true, "", -1, "", "", 0, 0},
      {"time first, comment and blank lines after the pieces", 2, true, "", 30000, "# note",
       "\n\n# end\n", 0, 0},
      {"time first, a value after a blank line far on", 2, true, "", 36000, "", "", 0, 0},
      {"time first, header, column 3 of 3", 3, true, "Time Acc Vel\n", -1, "", "", 0, 3},
      {"time first, blank lines at the end", 2, true, "", -1, "", "\n\n\n", 0, 0},
      {"time first, a gap far on", 2, true, "", 33333, "167.670 0.5", "", 0, 0},
      {"time first, a wider line far on", 2, true, "", 39000, "196.000 0.5 1", "", 0, 0},
      {"columns without time, column 2", 3, false, "", -1, "", "", 0, 2},
      {"columns without time, none asked for", 2, false, "", -1, "", "", 0, 0},
      {"row order, the last line shorter", 5, false, "", -1, "", "", 3, 0},
      {"one value a line", 1, false, "", 25000, "# note", "", 0, 0},
      {"a count and time step first", 1, false, "40000 0.01\n", -1, "", "", 0, 0},
  };
  for (const Shape& shape : shapes) {
    const std::string text = TextOf(shape);
    const Outcome one = Read(text, shape.column, PlainSplit{1, 64 << 10, 16 << 10});
    EXPECT_NE(one.message == "(no error)", one.bits.empty()) << shape.name;
    for (unsigned threads = 2; threads <= 5; ++threads) {
      const Outcome pieces = Read(text, shape.column, PlainSplit{threads, 64 << 10, 16 << 10});
      EXPECT_EQ(pieces.message, one.message) << shape.name << ", " << threads << " threads";
      EXPECT_EQ(pieces.notes, one.notes) << shape.name << ", " << threads << " threads";
      EXPECT_EQ(pieces.dt, one.dt) << shape.name << ", " << threads << " threads";
      EXPECT_TRUE(pieces.bits == one.bits) << shape.name << ", " << threads << " threads";
    }
  }
}

// What the table above compares is itself right where the shape says what to expect.
TEST(PlainReaderTest, PiecesOfATimeColumnTakeTheSecondColumn) {
  const Shape shape{"time first", 2, true, "", 30000, "# note", "\n\n", 0, 0};
  const std::string text = TextOf(shape);
  const RecordText record_text(text, "plain.txt");
  const Record record = ReadPlain(record_text, {}, PlainSplit{4, 64 << 10, 16 << 10});
  ASSERT_EQ(record.samples.size(), std::size_t{kRows});
  for (const int i : {0, 1, 29999, 30000, kRows - 1}) {
    const int micro = ((i + 7) * 7919) % 200001 - 100000;
    char number[32];
    std::snprintf(number, sizeof number, "%s0.%06d", micro < 0 ? "-" : "",
                  micro < 0 ? -micro : micro);
    EXPECT_EQ(test::LongDoubleBits(record.samples[static_cast<std::size_t>(i)]),
              test::LongDoubleBits(std::strtold(number, nullptr)))
        << i;
  }
  EXPECT_EQ(record.dt, 0.005);
  EXPECT_EQ(record.notes,
            std::vector<std::string>({"Column 2 of 2 taken; time step from column 1",
                                      "The time column starts at 1.000 s; its first sample is "
                                      "taken as t = 0"}));
}

// Rows between blank lines and comments are named by their own lines in messages: the rows'
// lines are kept as marks where the lines break, read in one run or in pieces.
TEST(PlainReaderTest, RowsAfterBlankLinesAndCommentsAreNamedByTheirLines) {
  for (const int rows : {100, 30000}) {
    std::string text = "Time Acc\n";
    int line = 1;  // lines so far
    int bad_line = 0;
    char row[48];
    for (int i = 0; i < rows; ++i) {
      if (i % 3 == 0) {
        text += "\n";
        ++line;
      }
      if (i % 7 == 0) {
        text += "# note\r\n";
        ++line;
      }
      const bool bad = i == rows - 10;  // a time off the column
      std::snprintf(row, sizeof row, "%d.%03d 0.25\n", i / 200, i % 200 * 5 + (bad ? 1 : 0));
      text += row;
      ++line;
      if (bad) bad_line = line;
    }
    for (const unsigned threads : {1u, 3u}) {
      const RecordText record_text(text, "spaced.txt");
      const std::string message = test::ErrorMessageOf([&] {
        ReadPlain(record_text, {}, PlainSplit{threads, 64 << 10, 16 << 10});
      });
      EXPECT_EQ(message.substr(0, message.find(": the time")),
                "Record file \"spaced.txt\", line " + std::to_string(bad_line))
          << rows << " rows, " << threads << " threads: " << message;
    }
  }
}

}  // namespace
}  // namespace nj::record
