// Loading a text file into lines: the whole file is read in one piece, its encoding is taken
// from the byte-order mark, and the decoded text is split at CR LF, LF and CR.
#include "platform/string_list.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/error.h"
#include "platform/file_read.h"
#include "platform/format_settings.h"
#include "platform/line_break.h"
#include "platform/text_codec.h"
#include "platform/unicode.h"

namespace nj {
namespace {

// ---------------------------------------------------------------------------------------------
// Splitting.

// Calls line(view) for every line of text, which holds no NUL.
template <typename Sink>
void ForEachLine(std::string_view text, Sink&& line) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char* start = p;
    p = FindLineBreak(p, end);
    line(std::string_view(start, static_cast<std::size_t>(p - start)));
    if (p < end && *p == '\r') ++p;
    if (p < end && *p == '\n') ++p;
  }
}

struct TextShape {
  std::size_t lines = 0;
  std::size_t characters = 0;  // without the line breaks
};

// The lines of a text: one per LF and per CR not followed by LF among all but the last
// character, and one for the last character, which either ends the last line or belongs to
// it.
TextShape ShapeOf(std::string_view text) {
  TextShape shape;
  if (text.empty()) return shape;
  const char* p = text.data();
  const std::size_t n = text.size();
  std::size_t breaks = 0;
  std::size_t break_characters = 0;
  std::size_t i = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time: each lane counts its breaks (-1 per match subtracted) for at
  // most 255 blocks, then the lanes are summed.
  const __m128i lf_bytes = _mm_set1_epi8('\n'), cr_bytes = _mm_set1_epi8('\r');
  const __m128i zero = _mm_setzero_si128();
  while (i + 17 <= n) {
    __m128i lane_breaks = zero, lane_characters = zero;
    for (int block = 0; block < 255 && i + 17 <= n; ++block, i += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      const __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
      const __m128i lf = _mm_cmpeq_epi8(v, lf_bytes), cr = _mm_cmpeq_epi8(v, cr_bytes);
      // A CR counts as a break unless an LF follows it.
      const __m128i lone_cr = _mm_andnot_si128(_mm_cmpeq_epi8(after, lf_bytes), cr);
      lane_breaks = _mm_sub_epi8(lane_breaks, _mm_or_si128(lf, lone_cr));
      lane_characters = _mm_sub_epi8(lane_characters, _mm_or_si128(lf, cr));
    }
    const __m128i sum_breaks = _mm_sad_epu8(lane_breaks, zero);
    const __m128i sum_characters = _mm_sad_epu8(lane_characters, zero);
    breaks +=
        static_cast<std::size_t>(_mm_cvtsi128_si64(sum_breaks) +
                                 _mm_cvtsi128_si64(_mm_unpackhi_epi64(sum_breaks, sum_breaks)));
    break_characters += static_cast<std::size_t>(
        _mm_cvtsi128_si64(sum_characters) +
        _mm_cvtsi128_si64(_mm_unpackhi_epi64(sum_characters, sum_characters)));
  }
#endif
  for (; i + 8 < n; i += 8) {
    const std::uint64_t w = LoadWord(p + i);
    const std::uint64_t lf = BytesEqual(w, '\n'), cr = BytesEqual(w, '\r');
    // The LF marks moved onto the byte before each, the byte after the word included.
    const std::uint64_t lf_next = (lf >> 8) | (std::uint64_t{p[i + 8] == '\n'} << 63);
    breaks += CountMarks(lf) + CountMarks(cr & ~lf_next);
    break_characters += CountMarks(lf | cr);
  }
  for (; i + 1 < n; ++i) {
    const bool lf = p[i] == '\n', cr = p[i] == '\r';
    breaks += lf || (cr && p[i + 1] != '\n');
    break_characters += lf || cr;
  }
  break_characters += p[n - 1] == '\n' || p[n - 1] == '\r';
  shape.lines = breaks + 1;
  shape.characters = n - break_characters;
  return shape;
}

LineList SplitDecodedText(std::string_view text) {
  const std::size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  LineList list;
  const TextShape shape = ShapeOf(text);
  list.Reserve(shape.lines, shape.characters);
  ForEachLine(text, [&](std::string_view line) { list.Append(line); });
  return list;
}

}  // namespace

LineList SplitFileText(std::string_view bytes) {
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    const std::string_view text = bytes.substr(3);
    if (!IsValidUtf8(text)) throw Error(kNoMappingMessage);
    return SplitDecodedText(text);
  }
  if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE")
    return SplitDecodedText(DecodeUtf16(bytes.substr(2), false));
  if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFE\xFF")
    return SplitDecodedText(DecodeUtf16(bytes.substr(2), true));

  // The narrow code page. The common record (ASCII, or valid UTF-8 under a UTF-8 code page)
  // is split straight from the file's bytes without a decoded copy.
  if (NarrowCodesetIsUtf8() ? IsValidUtf8(bytes) : IsAscii(bytes) && NarrowCodesetKeepsAscii())
    return SplitDecodedText(bytes);
  return SplitDecodedText(DecodeNarrow(bytes));
}

LineList SplitFileBytes(const std::string& path, const FileBytes& bytes) {
  try {
    return SplitFileText(bytes.View());
  } catch (const std::bad_alloc&) {
    throw Error(TooLargeMessage(path, bytes.size));  // the lines do not fit beside the bytes
  }
}

LineList LoadStringList(const std::string& path) {
  return SplitFileBytes(path, ReadWholeFile(path));
}

std::optional<FileLineReader> FileLineReader::Open(FileBytes& bytes) {
  const std::string_view all = bytes.View();
  if (all.substr(0, 3) == "\xEF\xBB\xBF" || all.substr(0, 2) == "\xFF\xFE" ||
      all.substr(0, 2) == "\xFE\xFF")
    return std::nullopt;
  if (!(NarrowCodesetIsUtf8() ? IsValidUtf8(all) : IsAscii(all) && NarrowCodesetKeepsAscii()))
    return std::nullopt;
  std::string_view text = all;
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
    text = text.substr(0, nul);
  FileLineReader reader(std::move(bytes));
  reader.next_ = text.data();
  reader.end_ = text.data() + text.size();
  reader.count_ = ShapeOf(text).lines;
  return reader;
}

}  // namespace nj
