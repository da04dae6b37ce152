/*
 * Checks how a reading becomes a line of text and how that line reaches a CSV file and a shared
 * memory block. Both outputs hold the three newest lines, taken from a history that moves on even
 * when the output itself cannot be written. The clock given to ResultOutputs advances one second
 * per call, so the times in the expected text show which write made each line. The block is also
 * opened by its name, apart from the object that writes it, to see what another reader would get.
 */
#include "monitor/result_outputs.h"
#include "platform/shared_memory.h"
#include "result_test_support.h"

#include <QTemporaryDir>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace zanto::monitor;

namespace {

// 2018/10/30 00:48:36, one second later at every call.
LocalClock SteppingClock() {
    // The counter lives inside the lambda, so each clock made here starts at 36 again and a copy
    // counts on by itself. Seconds are not carried into minutes, which leaves 24 calls before the
    // time stops being a real one.
    return [second = 36]() mutable { return LocalTime(2018, 10, 30, 0, 48, second++); };
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Shared memory names are seen by the whole system, so the process id keeps test runs at the same
// time from opening each other's block.
std::string UniqueBlockName(const char* what) {
    return std::string("ZantoTest_") + what + "_" + std::to_string(getpid());
}

} // namespace

TEST(ResultLine, FormatsTimeValueAndDigits) {
    const std::tm early = LocalTime(2024, 1, 5, 9, 3, 7);
    const std::tm example = SteppingClock()();

    Reading tooMany = MakeReading(123456, {1, 2, 3, 4, 5, 6});
    // The count disagrees with the digits on purpose. A count of 99 must be cut to the six places
    // of the array, not followed past its end, and the -3 below must print as 0 with no digits.
    tooMany.readCount = 99;
    Reading negativeCount = MakeReading(5, {5});
    negativeCount.readCount = -3;

    struct Case {
        std::tm time;
        Reading reading;
        std::string line;
    };
    const Case cases[] = {
        {example, MakeReading(157, {1, 5, 7}), "2018/10/30,00:48:36,157,0,3,1,5,7"},
        {early, MakeReading(42, {4, 2}), "2024/01/05,09:03:07,42,0,2,4,2"},
        {early, MakeReading(107, {1, -1, 7}, -1), "2024/01/05,09:03:07,107,-1,3,1,-1,7"},
        {early, MakeReading(-1, {}), "2024/01/05,09:03:07,-1,0,0"},
        {early, tooMany, "2024/01/05,09:03:07,123456,0,6,1,2,3,4,5,6"},
        {early, negativeCount, "2024/01/05,09:03:07,5,0,0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatResultLine(c.time, c.reading), c.line);
    }
}

// Lines end in CR LF, and history places not yet filled are written as empty lines, so even the
// first write produces three line ends.
TEST(CsvResult, FileHoldsTheThreeNewestLinesNewestFirst) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string csv = dir.path().toStdString() + "/RsltZanto.csv";
    ResultOutputs outputs(csv, SteppingClock());

    ASSERT_TRUE(outputs.WriteCsvResult(MakeReading(157, {1, 5, 7})));
    EXPECT_EQ(ReadFile(csv), "2018/10/30,00:48:36,157,0,3,1,5,7\r\n\r\n\r\n");

    ASSERT_TRUE(outputs.WriteCsvResult(MakeReading(158, {1, 5, 8})));
    ASSERT_TRUE(outputs.WriteCsvResult(MakeReading(9, {0, 0, 9})));
    EXPECT_EQ(ReadFile(csv), "2018/10/30,00:48:38,9,0,3,0,0,9\r\n"
                             "2018/10/30,00:48:37,158,0,3,1,5,8\r\n"
                             "2018/10/30,00:48:36,157,0,3,1,5,7\r\n");

    // The fourth result pushes out the oldest line, the one of 00:48:36, and the other two each
    // move down one place.
    ASSERT_TRUE(outputs.WriteCsvResult(MakeReading(42, {4, 2})));
    EXPECT_EQ(ReadFile(csv), "2018/10/30,00:48:39,42,0,2,4,2\r\n"
                             "2018/10/30,00:48:38,9,0,3,0,0,9\r\n"
                             "2018/10/30,00:48:37,158,0,3,1,5,8\r\n");

    // A new run starts from an empty history.
    outputs.ClearResultHistory();
    // Only the history was cleared. The clock goes on to 00:48:40, and the two older places are
    // empty again.
    ASSERT_TRUE(outputs.WriteCsvResult(MakeReading(1, {0, 0, 1})));
    EXPECT_EQ(ReadFile(csv), "2018/10/30,00:48:40,1,0,3,0,0,1\r\n\r\n\r\n");
}

TEST(CsvResult, UnwritableFileIsSkippedButTheHistoryAdvances) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string csv = dir.path().toStdString() + "/RsltZanto.csv";
    // A directory in the file's place makes the write fail for root as well, whom permission bits
    // would not stop.
    ASSERT_EQ(mkdir(csv.c_str(), 0700), 0);
    ResultOutputs outputs(csv, SteppingClock());

    EXPECT_FALSE(outputs.WriteCsvResult(MakeReading(157, {1, 5, 7})));
    EXPECT_EQ(outputs.History().Line(0), "2018/10/30,00:48:36,157,0,3,1,5,7");
}

TEST(CsvResult, DeleteRemovesOldAndWriteProtectedFilesAndReportsWhatStays) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string csv = dir.path().toStdString() + "/RsltZanto.csv";
    ResultOutputs outputs(csv, SteppingClock());

    EXPECT_TRUE(outputs.DeleteCsvFile()); // nothing there

    ASSERT_TRUE(outputs.WriteCsvResult(MakeReading(1, {1})));
    // Removing a file needs write permission on its directory, not on the file, so a mode of 0444
    // must not keep it in place.
    ASSERT_EQ(chmod(csv.c_str(), 0444), 0);
    EXPECT_TRUE(outputs.DeleteCsvFile());
    EXPECT_NE(access(csv.c_str(), F_OK), 0);

    // Something that cannot be removed stops the start of monitoring with a message.
    ASSERT_EQ(mkdir(csv.c_str(), 0700), 0);
    // The entry inside matters: an empty directory could still be removed, but one with contents
    // cannot.
    std::ofstream(csv + "/keep") << "x";
    std::string message;
    EXPECT_FALSE(outputs.DeleteCsvFile(&message));
    EXPECT_NE(message.find(csv), std::string::npos);
}

TEST(OutputArea, BlockHoldsTheLinesThenAZeroAndKeepsOlderBytesBehindIt) {
    const std::string name = UniqueBlockName("area");
    // The CSV path leads nowhere, so this test depends on the block alone.
    ResultOutputs outputs("/nonexistent/RsltZanto.csv", SteppingClock());
    std::string error;
    ASSERT_TRUE(outputs.CreateOutputArea(name, &error)) << error;
    ASSERT_TRUE(outputs.OutputAreaAvailable());
    // Opens a second view of the block by name, and the checks below read through it instead of
    // through the writer's own mapping.
    auto reader = zanto::platform::SharedMemory::Open(name, kOutputAreaSize, &error);
    ASSERT_TRUE(reader) << error;
    const char* bytes = static_cast<const char*>(reader->data());

    for (int value : {157, 158, 159}) {
        ASSERT_TRUE(outputs.WriteOutputArea(MakeReading(value, {1, 5, value % 10})));
    }
    const std::string three = "2018/10/30,00:48:38,159,0,3,1,5,9\r\n"
                              "2018/10/30,00:48:37,158,0,3,1,5,8\r\n"
                              "2018/10/30,00:48:36,157,0,3,1,5,7\r\n";
    // The compared length is one more than the text, to take in the zero byte that ends it.
    ASSERT_EQ(std::string(bytes, three.size() + 1), three + '\0');
    EXPECT_EQ(OutputAreaText(bytes, kOutputAreaSize), three);
    // The rest of a new block is zero, and the writes so far have not reached past the end of the
    // text.
    EXPECT_EQ(std::string(bytes + three.size() + 1, kOutputAreaSize - three.size() - 1),
              std::string(kOutputAreaSize - three.size() - 1, '\0'));

    outputs.ClearResultHistory();
    ASSERT_TRUE(outputs.WriteOutputArea(MakeReading(1, {1})));
    const std::string one = "2018/10/30,00:48:39,1,0,1,1\r\n\r\n\r\n";
    EXPECT_EQ(OutputAreaText(bytes, kOutputAreaSize), one);
    // A shorter text does not wipe the longer one before it. The old text has 105 bytes and the
    // new one 33, so its zero goes to byte 33 and bytes 34 to 104 still hold the old text. A
    // reader therefore has to stop at the first zero.
    EXPECT_EQ(std::string(bytes + one.size() + 1, three.size() - one.size() - 1), three.substr(one.size() + 1));
}

TEST(OutputArea, UnavailableBlockTakesNoTextButTheHistoryAdvances) {
    ResultOutputs outputs("/nonexistent/RsltZanto.csv", SteppingClock());
    EXPECT_FALSE(outputs.OutputAreaAvailable());
    // No area has been created yet, so the write returns false, but the line is still entered in
    // the history.
    EXPECT_FALSE(outputs.WriteOutputArea(MakeReading(7, {7})));
    EXPECT_EQ(outputs.History().Line(0), "2018/10/30,00:48:36,7,0,1,7");

    std::string error;
    // A shared memory name may not contain further slashes, so creation fails. The object must
    // then report no area and give the reason in the message.
    EXPECT_FALSE(outputs.CreateOutputArea("not/a/valid/name", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(outputs.OutputAreaAvailable());
}

TEST(OutputArea, StaleBlockIsReinitialisedAndItsNameRemovedOnRelease) {
    const std::string name = UniqueBlockName("stale");
    const std::string object = "/" + name;
    // Stands in for a block left by a run that did not clean up: another mode, and below it a size
    // and contents of its own.
    int fd = shm_open(object.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, 4096), 0);
    void* old = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ASSERT_NE(old, MAP_FAILED);
    std::memset(old, 0xEE, 4096);
    // Unmapping and closing do not remove the object. Its name and bytes stay until it is
    // unlinked, so CreateOutputArea meets them.
    munmap(old, 4096);
    close(fd);

    ResultOutputs outputs("/nonexistent/RsltZanto.csv", SteppingClock());
    ASSERT_TRUE(outputs.CreateOutputArea(name));
    // Opened afresh by name, because the earlier descriptor is closed and the name may now stand
    // for a different object.
    fd = shm_open(object.c_str(), O_RDONLY, 0);
    ASSERT_GE(fd, 0);
    struct stat st {};
    ASSERT_EQ(fstat(fd, &st), 0);
    EXPECT_EQ(st.st_size, static_cast<off_t>(kOutputAreaSize));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Filled with x beforehand, so the zeros compared below must have come from the block.
    std::vector<char> contents(kOutputAreaSize, 'x');
    ASSERT_EQ(pread(fd, contents.data(), contents.size(), 0), static_cast<ssize_t>(kOutputAreaSize));
    EXPECT_EQ(contents, std::vector<char>(kOutputAreaSize, '\0'));
    close(fd);

    outputs.ReleaseOutputArea();
    EXPECT_FALSE(outputs.OutputAreaAvailable());
    // Release must remove the name as well as the mapping. ENOENT shows that the open failed
    // because the name is gone and not for lack of permission.
    EXPECT_LT(shm_open(object.c_str(), O_RDONLY, 0), 0);
    EXPECT_EQ(errno, ENOENT);
}
