// Word wrap of one line of text into rows no wider than a given width, as the platform's memo
// wraps: a row ends after the last blank run that follows a word and fits; the blanks of that
// run stay with the row, hanging past its edge (so do blanks at the end of the line, which never
// make a row of their own); a word wider than a whole row is broken at the edge. Every row
// holds at least one character, so a row narrower than one character still advances.
#pragma once

#include <vector>

namespace nj {

// The column (index of the first character) of every row of a line of `length` characters;
// the first is 0. `is_blank(i)` and `advance(i)` describe character i; advances are in pixels.
template <typename IsBlank, typename Advance>
std::vector<int> WrapRowStarts(int length, int width, IsBlank is_blank, Advance advance) {
  std::vector<int> starts{0};
  int start = 0;
  while (true) {
    // end: just after the longest run from `start` that fits, at least one character.
    int end = start;
    int x = 0;
    while (end < length) {
      const int a = advance(end);
      if (end > start && x + a > width) break;
      x += a;
      ++end;
    }
    int after_blanks = end;
    while (after_blanks < length && is_blank(after_blanks)) ++after_blanks;
    if (after_blanks == length) break;  // nothing but hanging blanks is left
    int next = end;
    if (after_blanks > end) {
      // The row is full at a blank run: it hangs, the next row starts at the word after it.
      next = after_blanks;
    } else {
      // The row is full inside a word: move the word to the next row when a word before it on
      // this row can end the row, otherwise break the word at the edge.
      int word = end;
      while (word > start && !is_blank(word - 1)) --word;
      int blanks = word;
      while (blanks > start && is_blank(blanks - 1)) --blanks;
      if (word > start && blanks > start) next = word;
    }
    starts.push_back(next);
    start = next;
  }
  return starts;
}

}  // namespace nj
