/*
 * Checks the lock on a data directory. Only one holder at a time is allowed, and a moved lock
 * stays held until its scope ends. A data path that cannot be created gives an error string
 * instead of a lock.
 */
#include "db/instance_lock.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace {

TEST(InstanceLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  testing_support::TempDir dir;
  const auto data_dir = dir.path / "share" / "com.quillmore";
  {
    auto first = db::lock_data_dir(data_dir);
    ASSERT_TRUE(first.has_value()) << first.error();
    EXPECT_TRUE(std::filesystem::exists(data_dir / db::LOCK_FILE_NAME));
    // While the first lock is alive, a second attempt on the same directory in the same process is
    // refused with a message naming that directory.
    auto second = db::lock_data_dir(data_dir);
    ASSERT_FALSE(second.has_value());
    EXPECT_EQ(second.error(),
              "Another Quillmore is already running with the data directory " + data_dir.string());
    // Moving the lock keeps it held.
    db::InstanceLock moved = std::move(*first);
    EXPECT_FALSE(db::lock_data_dir(data_dir).has_value());
  }
  // Leaving the scope destroys both the emptied first lock and the one moved into `moved`, after
  // which the directory can be locked again.
  EXPECT_TRUE(db::lock_data_dir(data_dir).has_value());
}

TEST(InstanceLock, ADataDirThatCannotBeMadeIsAnError) {
  testing_support::TempDir dir;
  std::filesystem::create_directories(dir.path / "share");
  { std::ofstream(dir.path / "share" / "file") << "x"; }
  auto lock = db::lock_data_dir(dir.path / "share" / "file" / "com.quillmore");
  ASSERT_FALSE(lock.has_value());
  EXPECT_TRUE(lock.error().starts_with("Failed to create app data dir: ")) << lock.error();
}

}  // namespace
