// Reading a data block of free-form values: tokens separated by blanks and tabs, each a
// number written with ".", read by the exact fast reading where it is written plainly.
#include "records/free_values.h"

#include <cstdint>

#include "platform/float_text.h"
#include "platform/page_advice.h"
#include "platform/plain_number.h"

namespace nj::record {

bool IsNumberLine(std::string_view line) {
  bool any = false, all = true;
  ForEachToken(line, [&](std::string_view token) {
    long double value;
    any = true;
    all = all && TryDotNumber(token, value);
  });
  return any && all;
}

void RefuseExtraValues(const RecordText& text, std::size_t i, std::size_t count) {
  if (i < text.LineCount() && IsNumberLine(text.Line(i)))
    RefuseAt(text, i,
             "more values follow than the " + FormatInteger(static_cast<std::int64_t>(count)) +
                 " stated");
}

void ReserveSamples(std::vector<long double>& samples, std::size_t n) {
  samples.reserve(n);
  AdviseHugePages(samples.data(), samples.capacity() * sizeof(long double));
}

void ReadFreeValues(const RecordText& text, std::size_t begin, std::vector<long double>& out) {
  if (!text.HasLine(begin)) return;
  // The lines are walked here rather than through text.Line: a number written plainly takes
  // the exact fast reading where it stands; the rest (Fortran's D, an error) the general one.
  const char* const end = text.Text().data() + text.Text().size();
  const char* p = text.Line(begin).data();
  for (std::size_t i = begin; p < end; ++i) {
    for (;;) {
      while (p < end && (*p == ' ' || *p == '\t')) ++p;
      if (p == end || *p == '\n' || *p == '\r') break;
      const char* after =
          ScanPlainNumberTo(p, end, '.', [&](long double value) { out.push_back(value); });
      if (!after || (after < end && *after != ' ' && *after != '\t' && *after != '\n' &&
                     *after != '\r')) [[unlikely]] {
        // Not a number written plainly (nor its end): the value kept, if any, is dropped and the
        // whole token read by the general reading.
        if (after) out.pop_back();
        long double value;
        after = p;
        while (after < end && *after != ' ' && *after != '\t' && *after != '\n' && *after != '\r')
          ++after;
        const std::string_view token(p, static_cast<std::size_t>(after - p));
        if (!TryDotNumber(token, value)) RefuseAt(text, i, NotANumber(token));
        out.push_back(value);
      }
      p = after;
    }
    p = PastLineBreak(p, end);
  }
}

}  // namespace nj::record
