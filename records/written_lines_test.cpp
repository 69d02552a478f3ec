#include "records/written_lines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/core_count.h"

namespace nj {
namespace {

// A long run of lines made in pieces on the cores comes out as one thread would write it, its
// pieces starting at multiples of the granule (five values a line, as in a PEER file).
TEST(WrittenLines, PiecesJoinInOrder) {
  const std::size_t count = 300'007;
  auto lines = [&](std::string& out, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k) {
      out += std::to_string(k);
      out += k % 5 == 4 || k + 1 == count ? '\n' : ' ';
    }
  };
  std::string serial;
  lines(serial, 0, count);
  std::string joined;
  std::size_t pieces = 0;
  EmitLines(
      [&](std::string_view piece) {
        joined += piece;
        ++pieces;
      },
      count, 5, lines);
  EXPECT_EQ(joined, serial);
  if (CoreCount() > 1) EXPECT_GT(pieces, 1u);
}

TEST(WrittenLines, AFailingPieceIsRaisedAgain) {
  // The piece that holds the last item fails, on any number of cores.
  auto lines = [](std::string& out, std::size_t, std::size_t to) {
    if (to == 200'000) throw std::runtime_error("piece failed");
    out += "x";
  };
  std::string joined;
  EXPECT_THROW(EmitLines([&](std::string_view p) { joined += p; }, 200'000, 1, lines),
               std::runtime_error);
}

// Round-trip texts: the shortest where both readers agree, 17 digits where ours would not.
TEST(WrittenLines, RoundTripNumbers) {
  for (double v : {0.1, -0.30000000000000004, 1e-300, 4.2554680940264216e+22, 123456.0, -0.0}) {
    std::string text;
    AppendRoundTripNumber(text, v);
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
  }
  std::string text;
  AppendRoundTripNumber(text, 4.2554680940264216e+22);
  EXPECT_EQ(text, "4.2554680940264216e+22");
  text.clear();
  AppendRoundTripNumber(text, 0.1);
  EXPECT_EQ(text, "0.1");
}

}  // namespace
}  // namespace nj
