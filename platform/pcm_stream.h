// One stream to the desktop sound server that plays blocks of PCM back to back: a block
// appended before the server runs dry follows the last one without the silence a new
// stream puts before its first sound.
#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

class QAudioSink;
class QIODevice;

namespace zanto::platform {

class PcmStream {
public:
    PcmStream(const QAudioDevice& device, const QAudioFormat& format);
    ~PcmStream();
    PcmStream(const PcmStream&) = delete;
    PcmStream& operator=(const PcmStream&) = delete;

    // Connects to the server. False with a readable reason when there is none.
    bool Start(std::string* error);
    // Queues bytes behind those already queued; they are handed to the server as it takes them.
    void Append(const char* data, qsizetype size);

    const QAudioFormat& Format() const { return format_; }
    qint64 Appended() const { return appended_; }
    // Bytes the server has taken so far.
    qint64 Written() const { return written_; }
    // How long the server may still play after it has taken the last byte.
    int DrainMs() const;

    // Called from the event loop after the server took bytes, and when the stream failed.
    void SetProgressHandler(std::function<void()> handler) { progress_ = std::move(handler); }
    void SetFailureHandler(std::function<void()> handler) { failure_ = std::move(handler); }

private:
    void Feed();

    QAudioFormat format_;
    QObject context_;
    QTimer feedTimer_;
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* input_ = nullptr;
    QByteArray pending_;
    qint64 appended_ = 0;
    qint64 written_ = 0;
    std::function<void()> progress_;
    std::function<void()> failure_;
};

} // namespace zanto::platform
