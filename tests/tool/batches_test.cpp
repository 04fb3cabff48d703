/*
 * Checks that opening the run log fails, with a message naming the log file and the missing
 * OUT_Velmor folder, until that folder exists under the working folder, and succeeds once it is
 * there.
 */
#include "tool/batches.h"

#include <gtest/gtest.h>

#include "recordio/record_io.h"
#include "support/temp_folder.h"
#include "tool/unit_numbers.h"

namespace velmor {
namespace {

TEST(RunLog, FailureNamesTheFileWhenItsFolderIsMissing) {
  test_support::TempFolder folder("velmor-log");
  Installation installation;
  installation.working_folder = folder.path().string();
  const recordio::Status opened = open_run_log(installation);
  ASSERT_FALSE(opened.ok());
  EXPECT_EQ(opened.error(), "cannot open the run log \"" + run_log_name(installation) +
                                "\": the folder OUT_Velmor does not exist");
}

TEST(RunLog, OpensWhereItsFolderIsThere) {
  test_support::TempFolder folder("velmor-log");
  std::filesystem::create_directories(folder / "OUT_Velmor");
  Installation installation;
  installation.working_folder = folder.path().string();
  EXPECT_TRUE(open_run_log(installation).ok());
  // Closes the run log's unit so its connection does not outlast the test.
  recordio::close(kRunLogUnit);
}

}  // namespace
}  // namespace velmor
