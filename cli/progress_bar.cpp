#include "cli/progress_bar.h"

#include <exception>
#include <string>

namespace vaporin::cli {
namespace {

constexpr auto kRedraw = std::chrono::milliseconds(100);
constexpr int kWidth = 30;  // characters of the bar

}  // namespace

ProgressBar::ProgressBar(ByteSink& err, std::uint64_t totalBytes,
                         std::function<Clock::time_point()> now)
    : err_(err), total_(totalBytes), now_(std::move(now)), start_(now_()),
      // The first update shows at once.
      last_(start_ - std::chrono::seconds(1)) {}

ProgressBar::~ProgressBar() {
  if (!shown_) return;
  try {
    err_.Write("\r\x1b[K");
  } catch (const std::exception&) {
    // A terminal that is gone, or a stop while it waits, needs no wiping.
  }
}

void ProgressBar::Update(std::uint64_t rows, std::uint64_t bytes) {
  const Clock::time_point now = now_();
  if (now - last_ < kRedraw) return;
  last_ = now;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  const double rate = seconds > 0 ? static_cast<double>(rows) / seconds : 0;
  std::string line = "\r" + std::to_string(rows) + " rows  " +
                     std::to_string(static_cast<std::uint64_t>(rate)) + " rows/s";
  if (total_ > 0 && bytes > 0 && bytes <= total_) {
    const double share = static_cast<double>(bytes) / static_cast<double>(total_);
    const int filled = static_cast<int>(share * kWidth);
    line += "  [" + std::string(filled, '#') + std::string(kWidth - filled, '.') + "] ";
    line += std::to_string(static_cast<int>(seconds * (1 - share) / share + 0.5)) + " s left";
  }
  err_.Write(line + "\x1b[K");
  shown_ = true;
}

}  // namespace vaporin::cli
