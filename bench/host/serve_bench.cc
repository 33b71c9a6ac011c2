// Decompresses every embedded file of the web bundle, as the scheme handler does for each request,
// and prints how long one pass over the whole table takes.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "lib/embedded.h"

int main() {
  const auto table = qm::embedded_web();
  constexpr int kPasses = 20;
  std::vector<double> passes;
  std::uint64_t bytes = 0;
  for (int pass = 0; pass < kPasses; ++pass) {
    bytes = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const auto& entry : table.entries()) {
      const auto body = table.read(entry);
      if (!body) {
        std::fprintf(stderr, "%s\n", body.error().c_str());
        return 1;
      }
      bytes += body.value().size();
    }
    passes.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(passes.begin(), passes.end());
  const double median = passes[passes.size() / 2];
  std::printf("embedded table: %zu files, %.1f KiB compressed, %.1f KiB served\n",
              table.entries().size(), static_cast<double>(table.compressed_bytes()) / 1024.0,
              static_cast<double>(bytes) / 1024.0);
  std::printf("decompress every file once: median %.2f ms, best %.2f ms (%d passes, %.0f MB/s)\n",
              median, passes.front(), kPasses,
              static_cast<double>(bytes) / 1e6 / (median / 1000.0));
  return 0;
}
