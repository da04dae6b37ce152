/*
 * Receives the video frames of one PipeWire node and keeps the latest as a picture that other
 * threads can copy from. Connect builds the loop, context, core and stream; after that the loop's
 * thread runs the callbacks, where FormatChanged settles layout and size, Process stores frames by
 * them, and StateChanged or GlobalRemoved may lead to Stop. Callers wait in WaitFirstFrame and
 * read through FrameSize and CopyZone. The mutex guards the picture and the streaming and stopped
 * flags, while the loop's own lock covers stream calls made from outside its thread.
 */
#include "platform/pipewire_frames.h"

#include "platform/pixel_layout.h"
#include "platform/stream_frame.h"
#include "platform/stream_picture.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <pipewire/pipewire.h>
#include <spa/param/video/format-utils.h>
#include <sys/stat.h>
#include <unistd.h>

// PipeWire's pod builder macros are C: compound literals and statement expressions.
#pragma GCC diagnostic ignored "-Wpedantic"

namespace zanto::platform {

namespace {

// The four-byte layouts the stream may be offered in, as masks of a little-endian pixel.
std::optional<PixelLayout> LayoutOf(std::uint32_t format) {
    // In BGRx the bytes lie in memory as blue, green, red, pad; read as a little-endian word, blue
    // is the lowest byte and red has the mask 0x00ff0000. Alpha is ignored, so each pair shares
    // its masks.
    switch (format) {
    case SPA_VIDEO_FORMAT_BGRx:
    case SPA_VIDEO_FORMAT_BGRA:
        return PixelLayout::For(32, {0x00ff0000u, 0x0000ff00u, 0x000000ffu});
    case SPA_VIDEO_FORMAT_RGBx:
    case SPA_VIDEO_FORMAT_RGBA:
        return PixelLayout::For(32, {0x000000ffu, 0x0000ff00u, 0x00ff0000u});
    // Here the pad byte comes first and is the lowest, which moves red up to 0x0000ff00 and blue
    // to the top byte.
    case SPA_VIDEO_FORMAT_xRGB:
    case SPA_VIDEO_FORMAT_ARGB:
        return PixelLayout::For(32, {0x0000ff00u, 0x00ff0000u, 0xff000000u});
    case SPA_VIDEO_FORMAT_xBGR:
    case SPA_VIDEO_FORMAT_ABGR:
        return PixelLayout::For(32, {0xff000000u, 0x00ff0000u, 0x0000ff00u});
    default:
        return std::nullopt;
    }
}

// The bytes that back a mapped buffer: a memfd shorter than the producer says would fault.
std::uint64_t MappedBytes(const spa_data& data) {
    // Plain memory has no file to measure, so the stated size is all there is.
    if (data.type == SPA_DATA_MemPtr) {
        return data.maxsize;
    }
    struct stat st {};
    // An offset past the end of the file would wrap the unsigned subtraction below to a huge size,
    // so it counts as no bytes. A file of 8192 bytes mapped from 4096 gives 4096.
    if (data.type != SPA_DATA_MemFd || ::fstat(static_cast<int>(data.fd), &st) != 0 || st.st_size < 0 ||
        static_cast<std::uint64_t>(st.st_size) < data.mapoffset) {
        return 0;
    }
    return static_cast<std::uint64_t>(st.st_size) - data.mapoffset;
}

void InitPipeWireOnce() {
    // Callers that arrive together wait here until the one running pw_init has finished.
    static std::once_flag once;
    std::call_once(once, [] { pw_init(nullptr, nullptr); });
}

} // namespace

// Owns the PipeWire objects and is the data pointer of both listeners. The hooks inside it are
// linked into PipeWire's lists, so it must stay at one address while they are attached.
struct PipeWireFrames::State {
    pw_thread_loop* loop = nullptr;
    pw_context* context = nullptr;
    pw_core* core = nullptr;
    pw_stream* stream = nullptr;
    spa_hook listener{};
    pw_registry* registry = nullptr;
    spa_hook registryListener{};
    std::uint32_t node = 0;
    std::uint32_t framesPerSecond = 10;
    bool reconnecting = false; // with the loop locked
    std::function<void()> ended;

    // Written on the stream's thread, read by CopyZone.
    mutable std::mutex mutex;
    std::condition_variable frameCame;
    std::optional<PixelLayout> negotiated; // the stream's format (thread side)
    std::uint32_t negotiatedWidth = 0;
    std::uint32_t negotiatedHeight = 0;
    StreamPicture picture; // the latest frame
    // Set once and not cleared again: it tells a stream that ended from one that never ran.
    bool streaming = false;
    // Final: a reconnect does not clear it.
    bool stopped = false;

    ~State() {
        // The thread stops first, so that it runs no callbacks while the objects they use are
        // freed. The rest goes in reverse order of dependence, the loop last because the context
        // uses it. The null checks serve a Connect that gave up half way. Stopping joins the
        // thread, so this must not run on it.
        if (loop != nullptr) {
            pw_thread_loop_stop(loop);
        }
        if (stream != nullptr) {
            pw_stream_destroy(stream);
        }
        if (registry != nullptr) {
            pw_proxy_destroy(reinterpret_cast<pw_proxy*>(registry));
        }
        if (core != nullptr) {
            pw_core_disconnect(core);
        }
        if (context != nullptr) {
            pw_context_destroy(context);
        }
        if (loop != nullptr) {
            pw_thread_loop_destroy(loop);
        }
    }

    void Process() {
        // Whatever becomes of the frame, the buffer taken here is queued back at the end; buffers
        // kept back would leave the producer with none to fill.
        pw_buffer* buffer = pw_stream_dequeue_buffer(stream);
        if (buffer == nullptr) {
            return;
        }
        const spa_buffer& frame = *buffer->buffer;
        // A frame without mapped data, marked corrupted or in a layout not known is skipped, and
        // the earlier picture stays.
        if (frame.n_datas > 0 && frame.datas[0].data != nullptr && frame.datas[0].chunk != nullptr &&
            (frame.datas[0].chunk->flags & SPA_CHUNK_FLAG_CORRUPTED) == 0 && negotiated) {
            const spa_data& data = frame.datas[0];
            // The offer carries both the size the producer states and the size measured from the
            // file. Without a place for it the frame is dropped.
            const StreamFrameOffer offer{negotiatedWidth,  negotiatedHeight, data.chunk->stride, data.chunk->offset,
                                         data.chunk->size, data.maxsize,     MappedBytes(data)};
            if (const std::optional<StreamFramePlace> place = PlaceStreamFrame(offer)) {
                {
                    // The lock ends before the notification, so a woken waiter need not block on
                    // it again. The pixels must be taken before the buffer is queued back, since
                    // the producer may then overwrite them.
                    const std::lock_guard lock(mutex);
                    picture.Keep(static_cast<const std::uint8_t*>(data.data), *place, *negotiated);
                }
                frameCame.notify_all();
            }
        }
        pw_stream_queue_buffer(stream, buffer);
    }

    void FormatChanged(std::uint32_t id, const spa_pod* param) {
        // A null parameter means the format was cleared; the last layout is kept until another
        // arrives.
        if (param == nullptr || id != SPA_PARAM_Format) {
            return;
        }
        std::uint32_t mediaType = 0;
        std::uint32_t mediaSubtype = 0;
        spa_video_info_raw info{};
        if (spa_format_parse(param, &mediaType, &mediaSubtype) < 0 || mediaType != SPA_MEDIA_TYPE_video ||
            mediaSubtype != SPA_MEDIA_SUBTYPE_raw || spa_format_video_raw_parse(param, &info) < 0) {
            return;
        }
        // No mutex is needed: Process reads these on the same loop thread, because the stream is
        // connected without the real-time flag. An unknown format empties the layout, which makes
        // Process skip frames.
        negotiated = LayoutOf(info.format);
        negotiatedWidth = info.size.width;
        negotiatedHeight = info.size.height;
        // Frames in memory the process can map: plain or shared memory.
        std::uint8_t space[256];
        spa_pod_builder builder = SPA_POD_BUILDER_INIT(space, sizeof space);
        // The data types are given as a mask with one bit per type number. These two are the ones
        // MappedBytes can measure, so another type must not be added here alone.
        const spa_pod* buffers = static_cast<const spa_pod*>(spa_pod_builder_add_object(
            &builder, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_dataType,
            SPA_POD_CHOICE_FLAGS_Int((1 << SPA_DATA_MemPtr) | (1 << SPA_DATA_MemFd))));
        pw_stream_update_params(stream, &buffers, 1);
    }

    // Asks for the node's frames (with the loop locked).
    bool ConnectStream() {
        std::uint8_t space[1024];
        spa_pod_builder builder = SPA_POD_BUILDER_INIT(space, sizeof space);
        // The range macros take addresses, so these values need names.
        spa_rectangle defaultSize = SPA_RECTANGLE(1920, 1080);
        spa_rectangle minSize = SPA_RECTANGLE(1, 1);
        spa_rectangle maxSize = SPA_RECTANGLE(maxStreamFrameSide, maxStreamFrameSide);
        // A rate of 0/1 stands for a variable rate. The cap goes into the maximum rate instead:
        // with framesPerSecond at 10 the producer may choose from 1/1 to 10/1.
        spa_fraction anyRate = SPA_FRACTION(0, 1);
        spa_fraction highestRate = SPA_FRACTION(1000, 1);
        spa_fraction capped = SPA_FRACTION(framesPerSecond, 1);
        spa_fraction lowest = SPA_FRACTION(1, 1);
        // Nine entries for eight formats, because the first is the default and is listed again
        // among the choices. Each one has a case in LayoutOf; keep the two in step.
        const spa_pod* format = static_cast<const spa_pod*>(spa_pod_builder_add_object(
            &builder, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType,
            SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype, SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw),
            SPA_FORMAT_VIDEO_format,
            SPA_POD_CHOICE_ENUM_Id(9, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRA,
                                   SPA_VIDEO_FORMAT_RGBx, SPA_VIDEO_FORMAT_RGBA, SPA_VIDEO_FORMAT_xRGB,
                                   SPA_VIDEO_FORMAT_ARGB, SPA_VIDEO_FORMAT_xBGR, SPA_VIDEO_FORMAT_ABGR),
            SPA_FORMAT_VIDEO_size, SPA_POD_CHOICE_RANGE_Rectangle(&defaultSize, &minSize, &maxSize),
            SPA_FORMAT_VIDEO_framerate, SPA_POD_CHOICE_RANGE_Fraction(&anyRate, &anyRate, &highestRate),
            SPA_FORMAT_VIDEO_maxFramerate, SPA_POD_CHOICE_RANGE_Fraction(&capped, &lowest, &capped)));
        // Mapping the buffers is what gives Process a data pointer for shared memory. Success
        // means only that the request was made; the outcome arrives through StateChanged.
        return pw_stream_connect(stream, PW_DIRECTION_INPUT, node,
                                 static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS),
                                 &format, 1) == 0;
    }

    // Connects the stream anew, which makes the producer send the current picture again.
    void Reconnect() {
        // Runs on the waiting caller's thread, so the loop is locked to keep callbacks out.
        // Disconnecting reports the unconnected state, which StateChanged would otherwise take for
        // the end and answer with Stop, for good.
        pw_thread_loop_lock(loop);
        reconnecting = true;
        pw_stream_disconnect(stream);
        reconnecting = false;
        ConnectStream();
        pw_thread_loop_unlock(loop);
    }

    void StateChanged(pw_stream_state state) {
        if (state == PW_STREAM_STATE_STREAMING) {
            const std::lock_guard lock(mutex);
            streaming = true;
        } else if (state == PW_STREAM_STATE_ERROR || (state == PW_STREAM_STATE_UNCONNECTED && !reconnecting)) {
            Stop();
        }
    }

    // A producer that goes away only pauses the stream: its node's removal tells.
    void GlobalRemoved(std::uint32_t id) {
        // The registry reports the removal of other objects too.
        if (id == node) {
            Stop();
        }
    }

    void Stop() {
        bool endedNow = false;
        {
            const std::lock_guard lock(mutex);
            // Several signs of the end can follow one another, such as an error after the node's
            // removal. Only the first Stop after streaming began gets true here, so the handler
            // runs at most once; a stream that never ran just wakes its waiter.
            endedNow = streaming && !stopped;
            stopped = true;
        }
        frameCame.notify_all();
        if (endedNow && ended) {
            ended();
        }
    }
};

namespace {

PipeWireFrames::State* StateOf(void* data) {
    return static_cast<PipeWireFrames::State*>(data);
}

// The listener keeps a pointer to this table, so it has to outlive the streams. Events left unset
// stay null and are not delivered.
const pw_stream_events kStreamEvents = [] {
    pw_stream_events events{};
    events.version = PW_VERSION_STREAM_EVENTS;
    events.state_changed = [](void* data, pw_stream_state, pw_stream_state state, const char*) {
        StateOf(data)->StateChanged(state);
    };
    events.param_changed = [](void* data, std::uint32_t id, const spa_pod* param) {
        StateOf(data)->FormatChanged(id, param);
    };
    events.process = [](void* data) { StateOf(data)->Process(); };
    return events;
}();

const pw_registry_events kRegistryEvents = [] {
    pw_registry_events events{};
    events.version = PW_VERSION_REGISTRY_EVENTS;
    events.global_remove = [](void* data, std::uint32_t id) { StateOf(data)->GlobalRemoved(id); };
    return events;
}();

} // namespace

// Returns before pw_context_connect_fd must close the descriptor themselves; what was built by
// then is freed by ~State. A result means the stream was requested, not that a frame has come.
std::unique_ptr<PipeWireFrames> PipeWireFrames::Connect(int fd, std::uint32_t node, int maxFramesPerSecond,
                                                        std::function<void()> ended) {
    InitPipeWireOnce();
    auto state = std::make_unique<State>();
    state->ended = std::move(ended);
    state->node = node;
    // Must be at least 1, the lower end of the rate range that ConnectStream offers.
    state->framesPerSecond = static_cast<std::uint32_t>(maxFramesPerSecond);
    state->loop = pw_thread_loop_new("zanto-screen", nullptr);
    if (state->loop == nullptr) {
        ::close(fd);
        return nullptr;
    }
    state->context = pw_context_new(pw_thread_loop_get_loop(state->loop), nullptr, 0);
    if (state->context == nullptr || pw_thread_loop_start(state->loop) < 0) {
        ::close(fd);
        return nullptr;
    }
    // The thread is already running; holding the lock until the stream is connected lets the
    // listeners be in place before it delivers events.
    pw_thread_loop_lock(state->loop);
    // From here the descriptor belongs to PipeWire, which closes it on failure too.
    state->core = pw_context_connect_fd(state->context, fd, nullptr, 0);
    if (state->core != nullptr) {
        state->registry = pw_core_get_registry(state->core, PW_VERSION_REGISTRY, 0);
        if (state->registry != nullptr) {
// PipeWire's method macros are C, casts included.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
            pw_registry_add_listener(state->registry, &state->registryListener, &kRegistryEvents, state.get());
#pragma GCC diagnostic pop
        }
        state->stream = pw_stream_new(state->core, "zanto-screen",
                                      pw_properties_new(PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY, "Capture",
                                                        PW_KEY_MEDIA_ROLE, "Screen", nullptr));
    }
    bool connected = false;
    // Also covers a failed core, which leaves the stream null.
    if (state->stream != nullptr) {
        pw_stream_add_listener(state->stream, &state->listener, &kStreamEvents, state.get());
        connected = state->ConnectStream();
    }
    // Has to come before the failure return: ~State waits for the thread to end, and the thread
    // needs this lock.
    pw_thread_loop_unlock(state->loop);
    if (!connected) {
        return nullptr;
    }
    return std::unique_ptr<PipeWireFrames>(new PipeWireFrames(std::move(state)));
}

PipeWireFrames::PipeWireFrames(std::unique_ptr<State> state) : state_(std::move(state)) {}

// Defined here because deleting the State needs its full definition.
PipeWireFrames::~PipeWireFrames() = default;

bool PipeWireFrames::WaitFirstFrame(int ms) {
    // A still screen sends one frame when the stream starts; when that one is lost on the way
    // nothing follows until the screen changes, so the stream is connected again.
    constexpr auto kRetry = std::chrono::milliseconds(1500);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        {
            std::unique_lock lock(state_->mutex);
            // With 10000 ms the stream is reconnected after about 1.5, 3, 4.5, 6, 7.5 and 9
            // seconds, and the last wait is cut to the remaining second.
            const auto until = std::min(deadline, std::chrono::steady_clock::now() + kRetry);
            // Stop wakes the wait too, so a stream that fails early does not use up the whole
            // time.
            if (state_->frameCame.wait_until(lock, until,
                                             [this] { return !state_->picture.Empty() || state_->stopped; })) {
                return !state_->picture.Empty();
            }
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        // The mutex must be free by now: callbacks take it while the loop is locked, so waiting
        // for the loop with the mutex held could deadlock.
        state_->Reconnect();
    }
}

void PipeWireFrames::FrameSize(int* width, int* height) const {
    // One lock for both, so that width and height belong to the same frame.
    const std::lock_guard lock(state_->mutex);
    *width = state_->picture.Width();
    *height = state_->picture.Height();
}

CaptureStatus PipeWireFrames::CopyZone(int left, int top, int width, int height,
                                       std::vector<std::uint8_t>& destination) {
    const std::lock_guard lock(state_->mutex);
    // The picture kept from before the end no longer follows the screen, so it is not handed out.
    if (state_->stopped) {
        return CaptureStatus::CopyFailed;
    }
    return state_->picture.CopyZone(left, top, width, height, destination);
}

} // namespace zanto::platform
