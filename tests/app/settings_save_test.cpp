#include "app/settings_save.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/fake_settings_store.h"

namespace vaporin::app {
namespace {

using testing::FakeSettingsStore;

const WindowSettings kSettings{120, 340, 233, 181, 1, true, std::nullopt};

TEST(Save, WritesSixValuesInOrderThenCloses) {
  FakeSettingsStore store;

  PersistSettings(store, kSettings);

  const std::vector<std::string> expected = {"open Software\\Tessaro\\Vaporin create",
                                             "write Top=120",
                                             "write Left=340",
                                             "write Width=233",
                                             "write Height=181",
                                             "write SI=1",
                                             "write StayTop=1",
                                             "close"};
  EXPECT_EQ(store.log, expected);
}

TEST(Save, FailedWriteStopsBeforeLaterValues) {
  FakeSettingsStore store;
  store.failingWrite = "Height";

  EXPECT_THROW(PersistSettings(store, kSettings), platform::SettingsError);
  EXPECT_EQ(store.log.back(), "write Height=181");
}

}  // namespace
}  // namespace vaporin::app
