/*
 * Hosts one CLAP plug-in instance for tests. A process-wide Module loads the shared library once
 * and hands out its factory. Each Plugin builds a clap_host_t whose host_data points back at
 * itself, so the static extension tables can update that object's counters and lists. Input events
 * are queued as raw byte records, sorted by frame, exposed through an InputList during process or
 * flush, and then cleared, while the plug-in's output events land in out. The thread-local inAudio
 * flag, raised by AudioScope around audio-thread calls, lets the thread-check callbacks tell which
 * context the plug-in called from.
 */
#include "tests/clap/ClapTestHost.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "plugin/clap/ClapPosixFdSupport.h"

namespace claptest {

namespace {

// Set while the host runs one of its audio-thread calls.
thread_local bool inAudio = false;

// The destructor sets the flag to false rather than to its earlier value, so an inner scope ending
// would clear it for an outer one; the scopes here are never nested.
struct AudioScope {
    AudioScope() { inAudio = true; }
    ~AudioScope() { inAudio = false; }
};

// The list's ctx is pointed back at this struct after construction, so listSize and listGet reach
// the event vector through it; the struct must outlive the call that reads the list.
struct InputList {
    clap_input_events_t list;
    const std::vector<std::vector<uint8_t>>* events;
};

uint32_t CLAP_ABI listSize(const clap_input_events_t* list) {
    return static_cast<uint32_t>(static_cast<const InputList*>(list->ctx)->events->size());
}

const clap_event_header_t* CLAP_ABI listGet(const clap_input_events_t* list, uint32_t index) {
    const auto& events = *static_cast<const InputList*>(list->ctx)->events;
    // Each record is a whole event struct copied by bytesOf, so its first bytes are its header; an
    // index past the end gives nullptr.
    return index < events.size() ? reinterpret_cast<const clap_event_header_t*>(events[index].data())
                                 : nullptr;
}

// Keeps only type, parameter id and value; any event that is not a parameter value is read through
// the gesture layout, which keeps its param_id and stores 0 as its value. Every push is accepted.
bool CLAP_ABI pushOut(const clap_output_events_t* list, const clap_event_header_t* event) {
    auto& out = *static_cast<std::vector<OutEvent>*>(list->ctx);
    if (event->type == CLAP_EVENT_PARAM_VALUE) {
        const auto* value = reinterpret_cast<const clap_event_param_value_t*>(event);
        out.push_back({event->type, value->param_id, value->value});
    } else {
        const auto* gesture = reinterpret_cast<const clap_event_param_gesture_t*>(event);
        out.push_back({event->type, gesture->param_id, 0});
    }
    return true;
}

// Copies exactly sizeof the event, so event types of different sizes can share one queue; the
// caller fills header.size.
template <typename Event>
std::vector<uint8_t> bytesOf(const Event& event) {
    std::vector<uint8_t> bytes(sizeof event);
    std::memcpy(bytes.data(), &event, sizeof event);
    return bytes;
}

}  // namespace

// A function-local static: created on the first call, initialised once even across threads, and
// kept for the whole process.
Module& Module::orbitone() {
    static Module module(ORBITONE_CLAP_MODULE);
    return module;
}

// Each failing step returns early and leaves the later pointers null: no library, no clap_entry
// symbol, or init returning false all leave factory_ null, which Plugin treats as no plug-in.
Module::Module(const std::string& path) {
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) return;
    entry_ = static_cast<const clap_plugin_entry_t*>(dlsym(handle_, "clap_entry"));
    if (entry_ == nullptr || !entry_->init(path.c_str())) return;
    factory_ = static_cast<const clap_plugin_factory_t*>(entry_->get_factory(CLAP_PLUGIN_FACTORY_ID));
}

Module::~Module() {
    // factory_ is set only after init returned true, so it also tells whether deinit is due.
    if (factory_ != nullptr) entry_->deinit();
    // The module stays mapped: fontconfig and Cairo keep process-long state it fed.
}

// The constructing thread is what the thread-check treats as the main thread.
Plugin::Plugin(bool withFd) : withFd_(withFd), mainThread_(std::this_thread::get_id()) {
    // host_data is this, so of() maps each callback back to this object; the last three lambdas
    // are request_restart, request_process and request_callback, which do nothing here.
    host_ = clap_host_t{CLAP_VERSION_INIT,
                        this,
                        "Orbitone test host",
                        "Velmora",
                        "",
                        "1.0",
                        hostExtension,
                        [](const clap_host_t*) {},
                        [](const clap_host_t*) {},
                        [](const clap_host_t*) {}};
    // Header fields are size, time 0, the core event space, the transport type and no flags; the
    // transport carries a tempo of 120 and is not playing.
    transport_.header = {sizeof transport_, 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_TRANSPORT, 0};
    transport_.flags = CLAP_TRANSPORT_HAS_TEMPO;
    transport_.tempo = 120;
    // next_ starts equal, so the first process call leaves the transport unchanged.
    next_ = transport_;
    const clap_plugin_factory_t* factory = Module::orbitone().factory();
    if (factory == nullptr) return;
    // A failed init destroys the instance and leaves plugin_ null, so start then returns false.
    plugin_ = factory->create_plugin(factory, &host_, "com.velmora.orbitone");
    if (plugin_ != nullptr && !plugin_->init(plugin_)) {
        plugin_->destroy(plugin_);
        plugin_ = nullptr;
    }
}

// stop deactivates before destroy, and the wrong-thread check comes after destroy, so calls made
// while tearing down count too.
Plugin::~Plugin() {
    if (plugin_ != nullptr) {
        stop();
        plugin_->destroy(plugin_);
    }
    EXPECT_EQ(wrongThread, 0) << "the plug-in called the host from a thread it must not use";
}

const void* CLAP_ABI Plugin::hostExtension(const clap_host_t* host, const char* id) {
    // These tables are statics shared by all Plugin instances; each callback finds its own Plugin
    // through host_data.
    static const clap_host_thread_check_t threads = {
        [](const clap_host_t* h) {
            // Main means the constructing thread and not inside an AudioScope. A false answer also
            // counts as a wrong-thread call, so merely asking from the audio thread fails the test
            // in the destructor.
            const bool main = std::this_thread::get_id() == of(h).mainThread_ && !inAudio;
            if (!main) ++of(h).wrongThread;
            return main;
        },
        [](const clap_host_t* h) {
            if (!inAudio) ++of(h).wrongThread;
            return inAudio;
        }};
    // Rescans are counted, clear requests are ignored, and flush requests are counted, adding a
    // wrong-thread call when they come from inside an audio scope.
    static const clap_host_params_t params = {
        [](const clap_host_t* h, clap_param_rescan_flags) { ++of(h).rescans; },
        [](const clap_host_t*, clap_id, clap_param_clear_flags) {},
        [](const clap_host_t* h) {
            if (inAudio) ++of(h).wrongThread;
            ++of(h).flushRequests;
        }};
    // Timer ids come from nextTimer_, which starts at 1 and only increases; unregistering succeeds
    // only for an id currently held.
    static const clap_host_timer_support_t timers = {
        [](const clap_host_t* h, uint32_t period, clap_id* id) {
            *id = of(h).nextTimer_++;
            of(h).timers[*id] = period;
            return true;
        },
        [](const clap_host_t* h, clap_id id) { return of(h).timers.erase(id) == 1; }};
    // Registration appends the descriptor even if it is already listed and ignores the flags;
    // modify accepts anything; unregister removes the first match and fails when there is none.
    static const clap_host_posix_fd_support_t fds = {[](const clap_host_t* h, int fd, uint32_t) {
                                                         of(h).fds.push_back(fd);
                                                         return true;
                                                     },
                                                     [](const clap_host_t*, int, uint32_t) { return true; },
                                                     [](const clap_host_t* h, int fd) {
                                                         auto& list = of(h).fds;
                                                         const auto found =
                                                             std::find(list.begin(), list.end(), fd);
                                                         if (found == list.end()) return false;
                                                         list.erase(found);
                                                         return true;
                                                     }};
    // Resize requests are logged in order and always granted; show and hide requests are refused.
    static const clap_host_gui_t gui = {[](const clap_host_t*) {},
                                        [](const clap_host_t* h, uint32_t width, uint32_t height) {
                                            of(h).resizeRequests.emplace_back(width, height);
                                            return true;
                                        },
                                        [](const clap_host_t*) { return false; },
                                        [](const clap_host_t*) { return false; },
                                        [](const clap_host_t*, bool) {}};
    if (std::strcmp(id, CLAP_EXT_THREAD_CHECK) == 0) return &threads;
    if (std::strcmp(id, CLAP_EXT_GUI) == 0) return &gui;
    if (std::strcmp(id, CLAP_EXT_PARAMS) == 0) return &params;
    if (std::strcmp(id, CLAP_EXT_TIMER_SUPPORT) == 0) return &timers;
    // Offered only when the Plugin was built withFd, so a test can check the plug-in's behaviour
    // without it.
    if (std::strcmp(id, kClapExtPosixFdSupport) == 0 && of(host).withFd_) return &fds;
    return nullptr;
}

// Activates with a minimum block of 1 frame. active_ is set before start_processing, so stop still
// deactivates if starting fails. start_processing runs inside an AudioScope because CLAP puts it
// on the audio thread.
bool Plugin::start(double sampleRate, uint32_t maxFrames) {
    if (plugin_ == nullptr || !plugin_->activate(plugin_, sampleRate, 1, maxFrames)) return false;
    active_ = true;
    AudioScope audio;
    processing_ = plugin_->start_processing(plugin_);
    return processing_;
}

void Plugin::pause() {
    if (!processing_) return;
    AudioScope audio;
    plugin_->stop_processing(plugin_);
    processing_ = false;
}

// Processing must stop before deactivation, hence pause first.
void Plugin::stop() {
    if (!active_) return;
    pause();
    plugin_->deactivate(plugin_);
    active_ = false;
}

// The -1 fields match any note, port, channel and key. The event waits in the queue until the next
// process or flush.
void Plugin::setParameter(clap_id id, double value, uint32_t frame) {
    clap_event_param_value_t event{};
    event.header = {sizeof event, frame, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0};
    event.param_id = id;
    event.note_id = -1;
    event.port_index = event.channel = event.key = -1;
    event.value = value;
    events_.push_back(bytesOf(event));
}

// With frame 0, transport_ is replaced at once and no event is queued. With frame 100, this block
// starts with the old transport, gets a transport event at frame 100, and the next block starts
// from next_ with time 0, which process copies in at its end.
void Plugin::setPlaying(bool playing, uint32_t frame) {
    // Undoes setFreeRunning.
    hasTransport_ = true;
    clap_event_transport_t changed = transport_;
    changed.flags = CLAP_TRANSPORT_HAS_TEMPO | (playing ? CLAP_TRANSPORT_IS_PLAYING : 0);
    changed.header.time = frame;
    // Inside the block: an event there, and the next block's transport says the same.
    if (frame > 0) events_.push_back(bytesOf(changed));
    next_ = changed;
    next_.header.time = 0;
    if (frame == 0) transport_ = next_;
}

void Plugin::sortEvents() {
    // A stable sort keeps events that share a frame in the order they were queued, so two changes
    // at frame 0 reach the plug-in as set.
    std::stable_sort(events_.begin(), events_.end(), [](const auto& a, const auto& b) {
        return reinterpret_cast<const clap_event_header_t*>(a.data())->time <
               reinterpret_cast<const clap_event_header_t*>(b.data())->time;
    });
}

// One stereo input port and one six-channel output port, with outputs zeroed first. The inputs are
// copied because the buffer wants non-const pointers.
Channels Plugin::process(const std::vector<float>& left, const std::vector<float>& right) {
    const size_t frames = left.size();
    Channels in{left, right};
    Channels outputs(6, std::vector<float>(frames, 0.0f));
    float* inPtr[2] = {in[0].data(), in[1].data()};
    float* outPtr[6];
    for (size_t k = 0; k < 6; ++k) outPtr[k] = outputs[k].data();
    clap_audio_buffer_t inputBuffer{inPtr, nullptr, 2, 0, 0};
    clap_audio_buffer_t outputBuffer{outPtr, nullptr, 6, 0, 0};
    sortEvents();
    InputList inputs{{nullptr, listSize, listGet}, &events_};
    inputs.list.ctx = &inputs;
    out.clear();
    clap_output_events_t outList{&out, pushOut};
    // steady_time -1 means none is given; the transport pointer is null while free-running.
    const clap_process_t call{-1,
                              static_cast<uint32_t>(frames),
                              hasTransport_ ? &transport_ : nullptr,
                              &inputBuffer,
                              &outputBuffer,
                              1,
                              1,
                              &inputs.list,
                              &outList};
    {
        AudioScope audio;
        // Any status other than CONTINUE fails the test, but the outputs are still returned.
        EXPECT_EQ(plugin_->process(plugin_, &call), CLAP_PROCESS_CONTINUE);
    }
    // The queue is emptied and the transport moves on to what setPlaying asked for the next block.
    events_.clear();
    transport_ = next_;
    return outputs;
}

// Runs in the audio context only while active; CLAP allows flush on the main thread when the
// plug-in is inactive.
void Plugin::flush() {
    sortEvents();
    InputList inputs{{nullptr, listSize, listGet}, &events_};
    inputs.list.ctx = &inputs;
    out.clear();
    clap_output_events_t outList{&out, pushOut};
    const auto* params = extension<clap_plugin_params_t>(CLAP_EXT_PARAMS);
    if (active_) {
        AudioScope audio;
        params->flush(plugin_, &inputs.list, &outList);
    } else {
        params->flush(plugin_, &inputs.list, &outList);
    }
    events_.clear();
}

double Plugin::value(clap_id id) const {
    // Starts as NaN, so a value the plug-in does not write reads back as NaN.
    double v = NAN;
    extension<clap_plugin_params_t>(CLAP_EXT_PARAMS)->get_value(plugin_, id, &v);
    return v;
}

std::string Plugin::text(clap_id id, double value) const {
    // Zero-filled so the text ends even if the plug-in writes none; "(none)" stands for a refused
    // conversion.
    char display[CLAP_NAME_SIZE] = {};
    if (!extension<clap_plugin_params_t>(CLAP_EXT_PARAMS)
             ->value_to_text(plugin_, id, value, display, sizeof display))
        return "(none)";
    return display;
}

std::vector<uint8_t> Plugin::save() const {
    std::vector<uint8_t> bytes;
    clap_ostream_t stream{&bytes, [](const clap_ostream_t* s, const void* data, uint64_t size) -> int64_t {
                              auto& target = *static_cast<std::vector<uint8_t>*>(s->ctx);
                              const auto* from = static_cast<const uint8_t*>(data);
                              // A host may take less than offered.
                              const uint64_t taken = std::min<uint64_t>(size, 100);
                              target.insert(target.end(), from, from + taken);
                              return static_cast<int64_t>(taken);
                          }};
    // A failed save gives an empty vector, the same as an empty state.
    if (!extension<clap_plugin_state_t>(CLAP_EXT_STATE)->save(plugin_, &stream)) return {};
    return bytes;
}

bool Plugin::load(const std::vector<uint8_t>& bytes, size_t piece) const {
    struct Source {
        const std::vector<uint8_t>* bytes;
        size_t at;
        size_t piece;
    } source{&bytes, 0, piece};
    clap_istream_t stream{
        &source, [](const clap_istream_t* s, void* buffer, uint64_t size) -> int64_t {
            auto& from = *static_cast<Source*>(s->ctx);
            // Each read gives the smallest of the request, the piece size and what remains; for 10
            // bytes, a piece of 4 and requests of 64, the reads return 4, 4, 2, then 0 at the end.
            const size_t n = std::min<size_t>({size, from.piece, from.bytes->size() - from.at});
            if (n > 0) std::memcpy(buffer, from.bytes->data() + from.at, n);
            from.at += n;
            return static_cast<int64_t>(n);
        }};
    return extension<clap_plugin_state_t>(CLAP_EXT_STATE)->load(plugin_, &stream);
}

void Plugin::idle() {
    const auto* timer = extension<clap_plugin_timer_support_t>(CLAP_EXT_TIMER_SUPPORT);
    const auto* fd = extension<clap_plugin_posix_fd_support_t>(kClapExtPosixFdSupport);
    // Copies are iterated so that callbacks may register or unregister timers during the turn
    // without disturbing the loop.
    const auto registered = timers;
    for (const auto& entry : registered) timer->on_timer(plugin_, entry.first);
    const auto watched = fds;
    // Every watched descriptor is reported readable, whether or not data is waiting.
    for (int descriptor : watched) fd->on_fd(plugin_, descriptor, kClapPosixFdRead);
}

// Two sines with a peak sum of 0.9. The offset shifts the time base, so signal(512, s, 512)
// continues signal(512, s, 0).
std::vector<float> signal(int frames, int seed, int offset) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int j = 0; j < frames; ++j) {
        const double t = j + offset;
        s[static_cast<size_t>(j)] = static_cast<float>(0.6 * std::sin(t * (0.013 + 0.007 * seed)) +
                                                       0.3 * std::sin(t * 0.0021 * (seed + 1)));
    }
    return s;
}

}  // namespace claptest
