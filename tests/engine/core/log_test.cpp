#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/log.hpp"
#include "support/file_text.hpp"
#include "support/temp_folder.hpp"

namespace {

// The log file holds the lines written before it was opened too, the run before is kept as
// "<name>.1", and a run that logs without end stops at the bound.
TEST(Log, FileHoldsTheWholeRunKeepsThePreviousOneAndIsBounded) {
    test::TempFolder folder;
    const std::string path = folder.file(engine::Log::file_name);
    {
        engine::Log log;
        log.info("first run");
        ASSERT_TRUE(log.write_to_file(path));
    }
    engine::Log log;
    log.warning("before the file");
    ASSERT_TRUE(log.write_to_file(path));
    log.set_frame(12);
    log.error("after it");
    EXPECT_EQ(test::file_text(path), "[0] [warning] before the file\n[12] [error] after it\n");
    EXPECT_EQ(test::file_text(path + ".1"), "[0] [info] first run\n");

    const std::string line(1000, 'x');
    for (int i = 0; i < 2000; ++i) log.info(line);
    EXPECT_LE(std::filesystem::file_size(path), engine::Log::max_file_bytes);
    EXPECT_NE(test::file_text(path).find("size limit"), std::string::npos);
}

TEST(Log, VerboseKeepsDebugLines) {
    engine::Log log;
    log.debug("hidden");
    log.set_verbose(true);
    log.debug("renderer: 3 draw calls");
    EXPECT_FALSE(log.contains("hidden"));
    EXPECT_TRUE(log.contains("renderer: 3 draw calls"));
}

}  // namespace
