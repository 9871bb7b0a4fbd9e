#include "platform/error_display.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <QWidget>

#include "tests/support/recording_seams.h"

namespace vaporin::platform {
namespace {

using RecordingMessageBox = testing_support::RecordingBoxes;

TEST(ErrorText, AppendsAFullStopAfterCharactersThatSortAfterIt) {
  const struct {
    const char* message;  // UTF-8
    const char* expected;
  } cases[] = {
      {"Division by zero", "Division by zero."},
      {"Invalid floating point operation", "Invalid floating point operation."},
      {"Value 42", "Value 42."},
      {"Why?", "Why?."},
      {"Done.", "Done."},
      {"Stop!", "Stop!"},
      {"(a, b)", "(a, b)"},
      {"Trailing space ", "Trailing space "},
      {"a-", "a-"},
      {"a/", "a/."},
      // Beyond ASCII every character sorts after ".".
      {"\xE3\x82\xA8\xE3\x83\xA9\xE3\x83\xBC", "\xE3\x82\xA8\xE3\x83\xA9\xE3\x83\xBC."},
      {"\xE3\x80\x82", "\xE3\x80\x82."},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorText(QString::fromUtf8(c.message)), QString::fromUtf8(c.expected)) << c.message;
  }
}

TEST(ShowError, ErrorBoxWithOkUnderTheApplicationTitle) {
  RecordingMessageBox boxes;
  QWidget window;
  ShowError(boxes, &window, QStringLiteral("Cannot open clipboard"));
  ASSERT_EQ(boxes.shown.size(), 1u);
  const testing_support::ShownBox& box = boxes.shown[0];
  EXPECT_EQ(box.parent, &window);
  EXPECT_EQ(box.text, QStringLiteral("Cannot open clipboard."));
  EXPECT_EQ(box.caption, QStringLiteral("Vaporin for Windows(R)"));
  EXPECT_EQ(box.icon, MessageIcon::Error);
  EXPECT_EQ(box.buttons, MessageButtons::Ok);
}

TEST(Guarded, RunsTheActionAndShowsNothingWhenItSucceeds) {
  RecordingMessageBox boxes;
  int runs = 0;
  Guarded(boxes, nullptr, [&] { ++runs; });
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(Guarded, ShowsAnEscapingExceptionAndGoesOn) {
  RecordingMessageBox boxes;
  bool after = false;
  Guarded(boxes, nullptr, [&] {
    throw std::overflow_error("Floating point overflow");
    after = true;
  });
  EXPECT_FALSE(after);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Floating point overflow."));
  EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Error);

  // UTF-8 in what() reaches the box intact.
  Guarded(boxes, nullptr, [] { throw std::runtime_error("\xE8\xA8\x88\xE7\xAE\x97"); });
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[1].text, QString::fromUtf8("\xE8\xA8\x88\xE7\xAE\x97."));

  Guarded(boxes, nullptr, [] { throw 42; });
  ASSERT_EQ(boxes.shown.size(), 3u);
  EXPECT_EQ(boxes.shown[2].text, QStringLiteral("Unknown error."));
}

class ThrowingMessageBox final : public MessageBoxSeam {
 public:
  MessageAnswer Show(QWidget*, const QString&, const QString&, MessageIcon,
                     MessageButtons) override {
    ++calls;
    throw std::runtime_error("no display");
  }
  int calls = 0;
};

TEST(Guarded, SwallowsAFailureOfTheDisplayItself) {
  ThrowingMessageBox boxes;
  EXPECT_NO_THROW(Guarded(boxes, nullptr, [] { throw std::logic_error("x"); }));
  EXPECT_EQ(boxes.calls, 1);
}

}  // namespace
}  // namespace vaporin::platform
