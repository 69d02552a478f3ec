// Written records' lines, made on the cores in pieces and sent on in order.
#include "records/written_lines.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

#include "platform/core_count.h"

namespace nj {

void EmitLines(const TextSink& sink, std::size_t count, std::size_t granule,
               const std::function<void(std::string&, std::size_t, std::size_t)>& lines) {
  // Rounds 32,768 items up to a multiple of the granule: with 5 values a line, 32,772 / 5 * 5 =
  // 32,770.
  const std::size_t size = ((std::size_t{1} << 15) + granule - 1) / granule * granule;
  const std::size_t cores = CoreCount();
  if (count <= size || cores == 1) {
    std::string out;
    lines(out, 0, count);
    sink(out);
    return;
  }
  std::vector<std::string> made(cores);
  std::vector<std::exception_ptr> failed(cores);
  for (std::size_t start = 0; start < count; start += size * cores) {
    const std::size_t pieces = std::min(cores, (count - start + size - 1) / size);
    auto make = [&](std::size_t i) {
      try {
        made[i].clear();
        const std::size_t from = start + i * size;
        lines(made[i], from, std::min(count, from + size));
      } catch (...) {
        // An exception leaving a thread's function would end the program, so each piece keeps its
        // own until the threads are joined.
        failed[i] = std::current_exception();
      }
    };
    {
      std::vector<std::thread> threads;
      for (std::size_t i = 1; i < pieces; ++i) threads.emplace_back(make, i);
      make(0);
      for (std::thread& t : threads) t.join();
    }
    // All failures are looked at before anything is sent, so a failing round sends no piece,
    // though earlier rounds have already gone out.
    for (std::size_t i = 0; i < pieces; ++i)
      if (failed[i]) std::rethrow_exception(failed[i]);
    for (std::size_t i = 0; i < pieces; ++i) sink(made[i]);
  }
}

}  // namespace nj
