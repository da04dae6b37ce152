// Bounded reading of a Windows name that is no disk file: the NUL device.
#include "platform/bounded_file.h"

#include <gtest/gtest.h>

namespace {

using zanto::platform::BoundedFileStatus;
using zanto::platform::ReadBoundedFile;

TEST(BoundedFileWindows, ADeviceNameIsRefused) {
    const auto file = ReadBoundedFile("NUL", 1000);
    EXPECT_EQ(file.status, BoundedFileStatus::NotRegular) << file.reason;
    EXPECT_TRUE(file.bytes.empty());
}

} // namespace
