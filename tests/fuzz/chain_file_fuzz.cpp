// Fuzzes the chain file: whatever the text, reading it ends in a chain or a
// ChainFileError, and running a chain read ends in its outcome or a
// ProcessError, never another exception or a crash. A chain that reads
// writes back to a file that reads as the same chain.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "process/chain_file.h"

namespace {

vaporin::process::StepContext Context() {
  vaporin::process::StepContext c;
  vaporin::InitializeMoistAir(c.initialized);
  c.control.threads = 1;
  return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A chain of a few steps says everything; long ones only take time.
  if (size > 4096) return 0;
  static const vaporin::process::StepContext c = Context();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  vaporin::process::Chain chain;
  try {
    chain = vaporin::process::ReadChain(text, c.initialized);
  } catch (const vaporin::process::ChainFileError&) {
    return 0;
  }
  const std::string written = vaporin::process::WriteChain(chain);
  try {
    if (vaporin::process::WriteChain(vaporin::process::ReadChain(written, c.initialized)) !=
        written)
      std::abort();
  } catch (const vaporin::process::ChainFileError&) {
    std::abort();
  }
  try {
    const vaporin::process::PreparedChain prepared = vaporin::process::Prepare(c, chain);
    const vaporin::process::OtherStream entering =
        chain.entering.value_or(vaporin::process::OtherStream{1, 25.0, 50.0});
    vaporin::process::RunChain(
        c, prepared,
        vaporin::process::SolvePoint(c.initialized, entering.pairCode, entering.first,
                                     entering.second, c.control, "entering"));
  } catch (const vaporin::process::ProcessError&) {
  }
  return 0;
}
