/*
 * Checks the settings file byte by byte, comparing file and record with images built from offsets
 * instead of from the struct. ReadSettings takes a whole record as it stands, while
 * LoadOrCreateSettings repairs bad values or falls back to defaults, and WriteSettings puts a
 * record back. The cases cover missing, short, long, damaged, locked and unreadable files. After a
 * start that could not read an existing file, later writes to it must be refused, so the order of
 * load and write matters. The fixture points the program's paths into a temporary directory, from
 * which the default directories are also taken.
 */
#include "monitor/paths.h"
#include "monitor/reader_choice.h"
#include "monitor/settings.h"
#include "monitor/settings_file.h"

#include <QTemporaryDir>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace zanto::monitor;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Writes the low byte first whatever the machine's own order: -300 becomes D4 FE FF FF. The cast
// to unsigned makes the shifts independent of the sign.
void PutInt(Bytes& bytes, std::size_t offset, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(u >> (8 * i));
    }
}

// Clears the whole field first, so no bytes of an earlier, longer text stay behind the new one.
// The text has to be shorter than the field if a zero byte is to end it; the copy itself does not
// check.
void PutText(Bytes& bytes, std::size_t offset, const std::string& text) {
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), kSettingsPathFieldSize, 0);
    std::memcpy(bytes.data() + offset, text.data(), text.size());
}

// The file image of a record whose bytes were all `fill` before the defaults went in,
// written from the file layout rather than from the struct.
Bytes DefaultImage(std::uint8_t fill, const std::string& programDir) {
    // Bytes that no word or text below covers keep the fill value. That is how the tests tell
    // bytes the defaults set from bytes they leave alone.
    Bytes bytes(kSettingsRecordSize, fill);
    const std::pair<std::size_t, std::int32_t> words[] = {{72, 200},   {76, 200},  {80, 500}, {84, 400},   {88, 10},
                                                          {92, 10},    {96, 4},    {100, 1},  {112, 1},    {144, 0},
                                                          {236, 2},    {248, 255}, {252, 0},  {256, 0},    {260, 1},
                                                          {1032, 200}, {1040, 3},  {1048, 3}, {1052, 100}, {1056, 0}};
    for (auto [offset, value] : words) {
        PutInt(bytes, offset, value);
    }
    PutText(bytes, 264, "");
    PutText(bytes, 520, programDir);
    PutText(bytes, 776, programDir);
    return bytes;
}

// Takes the struct's memory as it lies. Since comparing vectors also compares their lengths, a
// struct that is not exactly kSettingsRecordSize long fails too.
Bytes RecordBytes(const SetteiData& record) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&record);
    return Bytes(p, p + sizeof record);
}

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Must come before defaults are made, because the two default directories in the record
        // are taken from these paths.
        ASSERT_TRUE(BuildPathsFrom(dir.path().toStdString()));
        path = Paths().settingsPath;
    }

    QTemporaryDir dir;
    std::string path;
};

} // namespace

TEST_F(SettingsFileTest, MissingFileIsCreatedWithTheDefaults) {
    SetteiData record;
    // The fill must be gone afterwards: the expected image has 0 in the bytes without a default,
    // so creating the file clears the record before the defaults go in.
    std::memset(&record, 0x77, sizeof record);
    EXPECT_EQ(LoadOrCreateSettings(record, path), SettingsStart::Defaults);

    const Bytes expected = DefaultImage(0, dir.path().toStdString());
    EXPECT_EQ(ReadFile(path), expected);
    EXPECT_EQ(RecordBytes(record), expected);
}

TEST_F(SettingsFileTest, DefaultsLeaveWindowScreenAndReservedBytesAlone) {
    SetteiData record;
    // Unlike a start without a file, SetDefaultSettings by itself clears nothing, so the 0x5A must
    // survive in each byte that has no default.
    std::memset(&record, 0x5A, sizeof record);
    SetDefaultSettings(record);
    EXPECT_EQ(RecordBytes(record), DefaultImage(0x5A, dir.path().toStdString()));
}

TEST_F(SettingsFileTest, ShortFileCountsAsMissingAndIsRewrittenFromTheStart) {
    // One byte less than a record is the longest file that must still be refused.
    WriteFile(path, Bytes(kSettingsRecordSize - 1, 0xAB));
    SetteiData record;
    std::memset(&record, 0x11, sizeof record);
    EXPECT_FALSE(ReadSettings(record, path));
    // A failed read leaves the caller's record exactly as it was, with no partly copied bytes.
    EXPECT_EQ(RecordBytes(record), Bytes(kSettingsRecordSize, 0x11));

    EXPECT_EQ(LoadOrCreateSettings(record, path), SettingsStart::Defaults);
    EXPECT_EQ(ReadFile(path), DefaultImage(0, dir.path().toStdString()));
}

TEST_F(SettingsFileTest, LongerFileIsReadAndWrittenBackWithoutShortening) {
    Bytes image(2000);
    for (std::size_t i = 0; i < image.size(); ++i) {
        // The pattern repeats only after 251 bytes and neighbouring bytes differ, so data copied
        // from or to a shifted offset would show.
        image[i] = static_cast<std::uint8_t>(i * 7 % 251);
    }
    WriteFile(path, image);

    SetteiData record{};
    ASSERT_TRUE(ReadSettings(record, path));
    EXPECT_EQ(RecordBytes(record), Bytes(image.begin(), image.begin() + kSettingsRecordSize));

    record.zoneLeft = -300;
    record.outputKind = kOutputSharedMemory;
    ASSERT_TRUE(WriteSettings(record, path));
    // Just the two changed fields may differ. The bytes behind the record have to survive, so the
    // write may neither shorten the file nor replace it with a bare record.
    PutInt(image, 72, -300);
    PutInt(image, 1056, 2);
    EXPECT_EQ(ReadFile(path), image);
}

TEST_F(SettingsFileTest, ValuesAreTakenAsTheyAreAndTextFieldsReadBounded) {
    Bytes image = DefaultImage(0, "/x");
    PutInt(image, 1048, 99);                                       // digitCount
    PutInt(image, 1040, -5);                                       // sampleCount
    PutInt(image, 1056, -7);                                       // outputKind
    // With no zero byte in the field, reading must stop at the field's size, or it would run into
    // whatever follows.
    std::fill_n(image.begin() + 776, kSettingsPathFieldSize, 'w'); // wavDir without a zero byte
    image[264] = 0x81;                                             // lastBitmapPath: a lead byte without its trail byte
    image[265] = ' ';
    image[266] = 0;
    WriteFile(path, image);

    SetteiData record{};
    ASSERT_TRUE(ReadSettings(record, path));
    EXPECT_EQ(record.digitCount, 99);
    EXPECT_EQ(record.sampleCount, -5);
    EXPECT_EQ(record.outputKind, -7);
    EXPECT_EQ(PathFieldText(record.wavDir), std::string(kSettingsPathFieldSize, 'w'));
    EXPECT_EQ(PathFieldText(record.dataFileDir), "/x");
    // The lead byte 0x81 followed by a space is no CP932 character, so the decoded text contains
    // U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_NE(PathFieldText(record.lastBitmapPath).find("\xEF\xBF\xBD"), std::string::npos);
}

TEST_F(SettingsFileTest, JapanesePathsRoundTripAsCp932) {
    SetteiData record{};
    SetDefaultSettings(record);
    const std::string wavDir = "/home/ユーザー/音声";
    ASSERT_TRUE(StorePathField(record.wavDir, wavDir));
    ASSERT_TRUE(WriteSettings(record, path));

    const Bytes file = ReadFile(path);
    // The path takes 19 bytes in the file against 25 in UTF-8. The second byte of the long vowel
    // mark is 0x5B, also the code of an opening square bracket, so the bytes cannot be handled as
    // plain ASCII.
    const std::string cp932 = "/home/\x83\x86\x81\x5B\x83\x55\x81\x5B/\x89\xB9\x90\xBA";
    ASSERT_EQ(file.size(), kSettingsRecordSize);
    EXPECT_EQ(std::string(file.begin() + 776, file.begin() + 776 + static_cast<std::ptrdiff_t>(cp932.size() + 1)),
              cp932 + std::string(1, '\0'));

    SetteiData reread{};
    ASSERT_TRUE(ReadSettings(reread, path));
    EXPECT_EQ(PathFieldText(reread.wavDir), wavDir);
}

TEST_F(SettingsFileTest, FileHeldByAnotherOpenerIsNeitherReadNorWritten) {
    SetteiData record{};
    SetDefaultSettings(record);
    ASSERT_TRUE(WriteSettings(record, path));
    const Bytes before = ReadFile(path);

    int holder = open(path.c_str(), O_RDWR);
    ASSERT_GE(holder, 0);
    // flock ties the lock to this opening of the file and not to the process, so another opening
    // in the same process is kept out just as another program would be.
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    SetteiData other{};
    EXPECT_FALSE(ReadSettings(other, path));
    // Changes a value first, so that a write that got through would show in the file's bytes.
    record.zoneTop = 1;
    EXPECT_FALSE(WriteSettings(record, path));
    EXPECT_EQ(ReadFile(path), before);

    // A start while the file is held keeps its defaults in memory only, and the file is
    // left alone for the rest of the run, also once it is free again.
    SetteiData started{};
    EXPECT_EQ(LoadOrCreateSettings(started, path), SettingsStart::Unreadable);
    EXPECT_EQ(started.zoneTop, 200);
    // Closing the only descriptor gives up the lock, so the refusal that follows comes from the
    // earlier failed start and not from the lock.
    close(holder);
    EXPECT_FALSE(WriteSettings(started, path));
    EXPECT_EQ(ReadFile(path), before) << "a whole record is never replaced by defaults";
    // Only writing stays blocked; reading works again as soon as the lock is gone.
    EXPECT_TRUE(ReadSettings(other, path));
}

TEST_F(SettingsFileTest, AFileTheUserMayNotReadIsReportedAndNeverWritten) {
    SetteiData stored{};
    SetDefaultSettings(stored);
    stored.zoneLeft = 123;
    ASSERT_TRUE(WriteSettings(stored, path));
    const Bytes before = ReadFile(path);
    // The temporary directory is open to its owner only. Others must be able to pass through it,
    // or the start would fail at the directory and not at the file's own permissions.
    ASSERT_EQ(chmod(dir.path().toLocal8Bit().constData(), 0755), 0);
    constexpr uid_t kOther = 65534;
    struct Case {
        const char* what;
        uid_t owner;
        mode_t mode;
    };
    // Root reads any file, so a start as root runs as another user.
    const uid_t user = geteuid() == 0 ? kOther : geteuid();
    const Case cases[] = {{"another user's", user == kOther ? 0 : user, 0600}, {"no read permission", user, 0200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (geteuid() == 0) {
            ASSERT_EQ(chown(path.c_str(), c.owner, c.owner), 0);
        } else if (c.owner != user) {
            continue; // only root can give a file away
        }
        ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
        // Three things must hold together: the start reports the file as unreadable, the record
        // has the default 200 and not the stored 123, and a later write is refused. The last
        // protects a file with mode 0200, which its owner could still write to.
        const auto start = [this] {
            SetteiData record{};
            const SettingsStart how = LoadOrCreateSettings(record, path);
            return how == SettingsStart::Unreadable && record.zoneLeft == 200 && !WriteSettings(record, path);
        };
        if (geteuid() == 0) {
            // Root's rights cannot be taken back once given up, so this happens in a child process
            // and the parent stays root for the next case.
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // The group is changed first, because after setuid the process no longer has the
                // right to do it. The exit code is the child's only report, and _exit skips the
                // exit handlers and buffered output inherited from the parent.
                _exit(setgid(kOther) == 0 && setuid(kOther) == 0 && start() ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        } else {
            EXPECT_TRUE(start());
        }
        // Readable again before the comparison, since ReadFile would return nothing from a file it
        // cannot open.
        ASSERT_EQ(chmod(path.c_str(), 0600), 0);
        EXPECT_EQ(ReadFile(path), before);
    }
    EXPECT_NE(UnreadableSettingsMessage(path).find(path), std::string::npos);
}

TEST_F(SettingsFileTest, AShortHoldIsWaitedFor) {
    SetteiData record{};
    SetDefaultSettings(record);
    record.zoneLeft = 123;
    ASSERT_TRUE(WriteSettings(record, path));
    int holder = open(path.c_str(), O_RDWR);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    // The lock is given up after 20 milliseconds from another thread, while ReadSettings is
    // expected to keep trying on this one.
    std::thread release([holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        close(holder);
    });
    SetteiData read{};
    // EXPECT and not ASSERT: leaving the test here would destroy a thread that has not been
    // joined, which ends the whole program.
    EXPECT_TRUE(ReadSettings(read, path));
    release.join();
    EXPECT_EQ(read.zoneLeft, 123);
}

TEST_F(SettingsFileTest, OutOfRangeFieldsStartWithTheirDefaultsAndAreNotWrittenBack) {
    const std::string programDir = dir.path().toStdString();
    // Every field that has a range set away from its default, so a repair shows.
    Bytes base = DefaultImage(0, programDir);
    const std::pair<std::size_t, std::int32_t> chosen[] = {{0, 10},   {16, 20},    {32, 300}, {48, 200},   {72, 10},
                                                           {76, 20},  {80, 40},    {84, 30},  {1032, 750}, {1040, 5},
                                                           {1048, 4}, {1052, 300}, {1056, 2}};
    for (auto [offset, value] : chosen) {
        PutInt(base, offset, value);
    }
    PutText(base, 264, "/x/pic.bmp");
    PutText(base, 520, "/data");
    PutText(base, 776, "/voice");

    using Edit = std::function<void(Bytes&)>;
    // The list is copied into the returned function, because the function is called long after
    // this call's argument is gone.
    const auto words = [](std::vector<std::pair<std::size_t, std::int32_t>> list) -> Edit {
        return [list](Bytes& bytes) {
            for (auto [offset, value] : list) {
                PutInt(bytes, offset, value);
            }
        };
    };
    // One bad corner resets all four. A single corner put back to its default could lie on the
    // wrong side of the others, for example a left edge of 200 with a right edge of 40.
    const Edit defaultZone = words({{72, 200}, {76, 200}, {80, 500}, {84, 400}});
    struct Case {
        const char* what;
        // damage changes the bytes written to the file; repaired makes the same base into what the
        // record must hold after the start.
        Edit damage, repaired;
    };
    // The base zone runs from 10, 20 to 40, 30, so a right edge of 10 gives width 0 and a bottom
    // edge of 19 gives height -1; both are refused. Corners of -32767 and 32767 are still
    // accepted. Intervals of 0 and 10001 go back to 200, but 100 is kept as stored. Window values
    // go to 0, and texts are replaced when they lack a zero byte or do not decode.
    const Case cases[] = {
        {"zone corner beyond 32767", words({{72, -32768}}), defaultZone},
        {"zone corner at INT_MAX", words({{80, INT32_MAX}}), defaultZone},
        {"zone of no width", words({{80, 10}}), defaultZone},
        {"zone upside down", words({{84, 19}}), defaultZone},
        {"zone at the coordinate limits", words({{72, -32767}, {80, 32767}}), words({{72, -32767}, {80, 32767}})},
        {"window far off", words({{0, 40000}, {16, INT32_MIN}}), words({{0, 0}, {16, 0}})},
        {"window of negative size", words({{32, -1}, {48, INT32_MAX}}), words({{32, 0}, {48, 0}})},
        {"interval of 0", words({{1032, 0}}), words({{1032, 200}})},
        {"interval above the longest", words({{1032, 10001}}), words({{1032, 200}})},
        {"interval the start raises", words({{1032, 100}}), words({{1032, 100}})},
        {"one sample", words({{1040, 1}}), words({{1040, 3}})},
        {"eleven samples", words({{1040, 11}}), words({{1040, 3}})},
        {"sample interval too short", words({{1052, 99}}), words({{1052, 100}})},
        {"sample interval too long", words({{1052, 1001}}), words({{1052, 100}})},
        {"one digit", words({{1048, 1}}), words({{1048, 3}})},
        {"-1265087059 digits", words({{1048, -1265087059}}), words({{1048, 3}})},
        {"output kind -1", words({{1056, -1}}), words({{1056, 0}})},
        {"output kind 3", words({{1056, 3}}), words({{1056, 0}})},
        {"WAV path without its zero byte", [](Bytes& b) { std::fill_n(b.begin() + 776, kSettingsPathFieldSize, 'w'); },
         [&](Bytes& b) { PutText(b, 776, programDir); }},
        {"bitmap path that is not CP932", [](Bytes& b) { PutText(b, 264, "/x/\x81 .bmp"); },
         [](Bytes& b) { PutText(b, 264, ""); }},
        {"data-file path ending in half a character", [](Bytes& b) { PutText(b, 520, "/data\x81"); },
         [&](Bytes& b) { PutText(b, 520, programDir); }},
        {"Japanese paths are kept", [](Bytes& b) { PutText(b, 776, "/\x89\xB9\x90\xBA"); },
         [](Bytes& b) { PutText(b, 776, "/\x89\xB9\x90\xBA"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes damaged = base;
        c.damage(damaged);
        WriteFile(path, damaged);
        SetteiData record{};
        // A repaired file still counts as read, not as replaced by defaults.
        ASSERT_EQ(LoadOrCreateSettings(record, path), SettingsStart::Read);
        Bytes expected = base;
        c.repaired(expected);
        // Compares the whole record, so a repair that also touched a healthy field would fail.
        EXPECT_EQ(RecordBytes(record), expected);
        ASSERT_TRUE(WriteSettings(record, path));
        EXPECT_EQ(ReadFile(path), expected) << "the damage is not written back";
    }
}

TEST_F(SettingsFileTest, AFileOfRandomBytesStartsWithSaneValues) {
    // The seed is fixed and the generator's sequence is laid down by the C++ standard, so each run
    // tests the same bytes.
    std::mt19937 random(20261215);
    // One size too short for a record, one exactly a record, and one with bytes behind it.
    for (std::size_t size : {std::size_t{17}, std::size_t{kSettingsRecordSize}, std::size_t{4096}}) {
        SCOPED_TRACE(size);
        Bytes noise(size);
        for (auto& byte : noise) {
            byte = static_cast<std::uint8_t>(random());
        }
        WriteFile(path, noise);
        SetteiData raw;
        EXPECT_EQ(ReadSettings(raw, path), size >= kSettingsRecordSize);
        SetteiData record;
        const bool read = LoadOrCreateSettings(record, path) == SettingsStart::Read;
        EXPECT_EQ(read, size >= kSettingsRecordSize);
        if (!read) {
            EXPECT_EQ(ReadFile(path), DefaultImage(0, dir.path().toStdString())) << "a short file is rewritten";
            continue;
        }
        EXPECT_EQ(RecordBytes(raw), Bytes(noise.begin(), noise.begin() + kSettingsRecordSize)) << "read as it is";
        // Worked out in 64 bits, because corners that slipped through unrepaired could overflow a
        // 32-bit difference, as INT32_MAX minus INT32_MIN would.
        const std::int64_t zoneWidth = std::int64_t{record.zoneRight} - record.zoneLeft;
        const std::int64_t zoneHeight = std::int64_t{record.zoneBottom} - record.zoneTop;
        EXPECT_GE(zoneWidth, 1);
        // The widest zone goes from -32767 to 32767, which is 65534.
        EXPECT_LE(zoneWidth, 2 * 32767);
        EXPECT_GE(zoneHeight, 1);
        EXPECT_LE(zoneHeight, 2 * 32767);
        EXPECT_GE(record.digitCount, 2);
        EXPECT_LE(record.digitCount, 4);
        EXPECT_GE(record.outputKind, 0);
        EXPECT_LE(record.outputKind, 2);
        for (const auto* field : {&record.wavDir, &record.dataFileDir, &record.lastBitmapPath}) {
            // No replacement character may appear: a text of random bytes is either valid as it
            // stands or has been replaced by its default.
            EXPECT_EQ(PathFieldText(*field).find("\xEF\xBF\xBD"), std::string::npos);
        }
        // The learned set's name sums the zone's corners.
        EXPECT_NE(ZoneSetPath(record).find(".zls"), std::string::npos);
    }
}

TEST_F(SettingsFileTest, UnwritablePlaceStartsWithDefaultsQuietly) {
    // The parent directory does not exist, so the file can be neither read nor created, even by
    // root.
    const std::string nowhere = dir.path().toStdString() + "/missing/SetteiZT.bin";
    SetteiData record;
    std::memset(&record, 0x33, sizeof record);
    EXPECT_FALSE(WriteSettings(record, nowhere));
    // Reported as Defaults and not as Unreadable, since there is no stored file to protect. The
    // record is still cleared and filled as if the file had been created.
    EXPECT_EQ(LoadOrCreateSettings(record, nowhere), SettingsStart::Defaults);
    EXPECT_EQ(RecordBytes(record), DefaultImage(0, dir.path().toStdString()));
}
