#pragma once
// The system's font configuration (its configuration files read, its font caches
// mapped) loaded in a thread of its own while the program connects to the display, so
// that the first text the program draws does not wait for it.
#include <thread>

class TKVFontConfigStart {
public:
    // Starts the thread (after KVStopSignals::Reservar, as every thread of the program).
    TKVFontConfigStart();
    ~TKVFontConfigStart();
    TKVFontConfigStart(const TKVFontConfigStart &) = delete;
    TKVFontConfigStart &operator=(const TKVFontConfigStart &) = delete;
    // Returns once the configuration is loaded (at once after the first call). Called
    // before the first text is drawn: drawing loads it too, and would do the work twice.
    void Wait();

private:
    std::thread m_thread;
};
