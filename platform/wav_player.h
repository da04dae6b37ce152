// Plays one WAV file at a time on the system's sound output, with one end event per
// playback delivered on the GUI thread, in the manner of a waveform-audio device.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace zanto::platform {

// How a playback ended; the values are those of the device notifications.
enum class PlaybackEnd {
    Successful = 1, // the sound system has taken the whole file; its tail still plays after a Close()
    Superseded = 2, // a new playback was started before this one ended
    Aborted = 4,    // the device was closed while playing
    Failure = 8,    // the sound system failed during the playback
};

class WavPlayer {
public:
    // Called later, from the event loop, exactly once for every successful Play().
    using EndHandler = std::function<void(PlaybackEnd end, int deviceId)>;

    virtual ~WavPlayer() = default;

    // Decodes the file and checks that there is somewhere to play it. Closes the device
    // that was open first. False with a readable reason in `error`.
    virtual bool Open(const std::string& path, std::string* error) = 0;
    // Starts the open file from its beginning and returns at once.
    virtual bool Play(std::string* error) = 0;
    // Stops a playback that still runs (its end event says Aborted) and forgets the file.
    virtual bool Close(std::string* error) = 0;
    // Names the open device in end events; changes with every Open().
    virtual int DeviceId() const = 0;
    virtual void SetEndHandler(EndHandler handler) = 0;
};

// The player of this system: the desktop sound server through the PulseAudio client library
// on Linux, the waveform-audio device (waveOut) on Windows.
std::unique_ptr<WavPlayer> CreateWavPlayer();

} // namespace zanto::platform
