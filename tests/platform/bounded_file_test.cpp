// Bounded reading of data files: a regular file comes whole; a directory, a missing name or a
// file beyond the bound is refused with its reason and nothing read.
#include "platform/bounded_file.h"
#include "platform/utf8_path.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using zanto::platform::BoundedFileStatus;
using zanto::platform::PathFromUtf8;
using zanto::platform::ReadBoundedFile;

class BoundedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::path(::testing::TempDir()) / "bounded_file_test";
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // A UTF-8 name inside the test directory, with `size` bytes 0, 1, 2, ... when size >= 0.
    std::string Make(const std::string& name, std::intmax_t size) {
        const std::string path = reinterpret_cast<const char*>(dir_.u8string().c_str()) + std::string("/") + name;
        if (size >= 0) {
            std::ofstream out(PathFromUtf8(path), std::ios::binary);
            for (std::intmax_t i = 0; i < size; ++i) {
                out.put(static_cast<char>(i));
            }
        }
        return path;
    }

    std::filesystem::path dir_;
};

TEST_F(BoundedFileTest, ARegularFileWithinTheBoundIsReadWhole) {
    for (const std::intmax_t size : {0, 1, 100}) {
        const auto file = ReadBoundedFile(Make("学習セット.zls", size), 100);
        ASSERT_EQ(file.status, BoundedFileStatus::Ok) << size << ": " << file.reason;
        ASSERT_EQ(file.bytes.size(), static_cast<std::size_t>(size));
        for (std::size_t i = 0; i < file.bytes.size(); ++i) {
            EXPECT_EQ(file.bytes[i], static_cast<std::uint8_t>(i));
        }
    }
}

TEST_F(BoundedFileTest, WhatIsNoFitRegularFileIsRefusedUnread) {
    const std::string huge = Make("huge", 0);
    // Sparse: the size alone must refuse it, long before 300 MB would be read.
    std::filesystem::resize_file(PathFromUtf8(huge), std::uintmax_t{300} << 20);
    struct Case {
        std::string path;
        std::uintmax_t bound;
        BoundedFileStatus status;
    };
    const Case cases[] = {
        {Make("one_too_many", 101), 100, BoundedFileStatus::TooLarge},
        {huge, 100'000, BoundedFileStatus::TooLarge},
        {reinterpret_cast<const char*>(dir_.u8string().c_str()), 100, BoundedFileStatus::NotRegular},
        {Make("absent", -1), 100, BoundedFileStatus::Missing},
        {Make("absent", -1) + "/below", 100, BoundedFileStatus::Missing},
    };
    for (const Case& c : cases) {
        const auto file = ReadBoundedFile(c.path, c.bound);
        EXPECT_EQ(file.status, c.status) << c.path << ": " << file.reason;
        EXPECT_TRUE(file.bytes.empty()) << c.path;
        EXPECT_FALSE(file.reason.empty()) << c.path;
    }
}

} // namespace
