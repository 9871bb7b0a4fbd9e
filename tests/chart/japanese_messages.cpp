// The chart's tests read its messages in Japanese, the language the window
// and the chart speak when none is named; a test of English sets it itself.
#include <gtest/gtest.h>

#include "text/message_catalog.h"

namespace {

class JapaneseMessages : public testing::Environment {
 public:
  void SetUp() override { vaporin::text::SetMessageLanguage(vaporin::text::Language::kJapanese); }
};

const testing::Environment* const kJapanese =
    testing::AddGlobalTestEnvironment(new JapaneseMessages);

}  // namespace
