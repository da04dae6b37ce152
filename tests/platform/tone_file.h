// Tone files that stand for voice files in the player's tests.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <numbers>

namespace zanto::testing {

// A 22050 Hz mono 16-bit WAV file, as the voice files are, of a sine of `hz` (0: silence).
inline void WriteTone(const QString& path, int hz, double seconds) {
    const int frames = static_cast<int>(22050 * seconds);
    QByteArray data(frames * 2, '\0');
    for (int i = 0; i < frames; ++i) {
        const auto sample = static_cast<std::int16_t>(12000 * std::sin(2 * std::numbers::pi * hz * i / 22050.0));
        data[2 * i] = static_cast<char>(sample & 0xff);
        data[2 * i + 1] = static_cast<char>((sample >> 8) & 0xff);
    }
    const auto le32 = [](qsizetype v) {
        const char bytes[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                               static_cast<char>(v >> 24)};
        return QByteArray(bytes, 4);
    };
    QByteArray file = "RIFF" + le32(36 + data.size()) + "WAVEfmt " + le32(16);
    file += QByteArray("\x01\x00\x01\x00", 4) + le32(22050) + le32(44100) + QByteArray("\x02\x00\x10\x00", 4);
    file += "data" + le32(data.size()) + data;
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_EQ(out.write(file), file.size());
}

} // namespace zanto::testing
