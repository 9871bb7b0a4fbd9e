#include "cli/output_file.h"

namespace vaporin::cli {
namespace {

files::ReplaceOptions OptionsFor(int wakeFd) {
  files::ReplaceOptions options;
  options.others = files::NotRegular::kWriteThrough;
  options.wakeFd = wakeFd;
  return options;
}

}  // namespace

OutputFile::OutputFile(const std::string& target, int wakeFd) try
    : file_(target, OptionsFor(wakeFd)) {
} catch (const files::NotAFileError& e) {
  throw OutputUsageError(e.what());
} catch (const files::FileError& e) {
  throw StreamError(e.what());
} catch (const files::WaitEnded&) {
  throw StreamStopped();
}

void OutputFile::Write(std::string_view bytes) {
  try {
    file_.Write(bytes);
  } catch (const files::FileError& e) {
    throw StreamError(e.what());
  } catch (const files::WaitEnded&) {
    throw StreamStopped();
  }
}

void OutputFile::Commit() {
  try {
    file_.Commit();
  } catch (const files::FileError& e) {
    throw StreamError(e.what());
  }
}

}  // namespace vaporin::cli
