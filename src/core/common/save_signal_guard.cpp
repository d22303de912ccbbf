#include "common/save_signal_guard.h"

#include <climits>
#include <csignal>
#include <cstring>
#include <mutex>
#include <unistd.h>

#include "common/errors.h"

namespace velmora {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = 3;
// A save tracks one temporary file at a time (its temporary copy or its
// backup); room for a few nested saves.
constexpr int kSlots = 8;

struct Slot {
    volatile sig_atomic_t used;
    char path[PATH_MAX];
};

Slot g_slots[kSlots];
struct sigaction g_previous[kSignalCount];
bool g_installed[kSignalCount];
int g_guards = 0;
std::mutex g_mutex;

sigset_t saveSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kSignals) sigaddset(&set, s);
    return set;
}

extern "C" void onSaveSignal(int sig) {
    const int savedErrno = errno;
    for (Slot& slot : g_slots)
        if (slot.used) ::unlink(slot.path);
    for (int i = 0; i < kSignalCount; ++i)
        if (kSignals[i] == sig) ::sigaction(sig, &g_previous[i], nullptr);
    errno = savedErrno;
    // Blocked while this handler runs: delivered with the previous
    // disposition as soon as it returns.
    ::raise(sig);
}

// Table changes happen with the signals held back, so the handler never
// sees a half-written path.
class Held {
public:
    Held() {
        const sigset_t set = saveSignals();
        pthread_sigmask(SIG_BLOCK, &set, &old_);
    }
    ~Held() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }

private:
    sigset_t old_;
};

}  // namespace

SaveSignalGuard::SaveSignalGuard() {
    std::lock_guard<std::mutex> lock(g_mutex);
    Held held;
    if (g_guards++ > 0) return;
    for (int i = 0; i < kSignalCount; ++i) {
        struct sigaction previous {};
        ::sigaction(kSignals[i], nullptr, &previous);
        // A signal the program ignores (nohup) stays ignored.
        g_installed[i] = previous.sa_handler != SIG_IGN;
        if (!g_installed[i]) continue;
        g_previous[i] = previous;
        struct sigaction sa {};
        sa.sa_handler = onSaveSignal;
        sigemptyset(&sa.sa_mask);
        for (int s : kSignals) sigaddset(&sa.sa_mask, s);
        ::sigaction(kSignals[i], &sa, nullptr);
    }
}

SaveSignalGuard::~SaveSignalGuard() {
    std::lock_guard<std::mutex> lock(g_mutex);
    Held held;
    if (--g_guards > 0) return;
    for (int i = 0; i < kSignalCount; ++i)
        if (g_installed[i]) ::sigaction(kSignals[i], &g_previous[i], nullptr);
}

void SaveSignalGuard::Track(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (path.size() >= PATH_MAX) throw FileError("Unable to write to " + path + ": the name is too long...");
    Held held;
    for (Slot& slot : g_slots) {
        if (slot.used) continue;
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.used = 1;
        return;
    }
    throw FileError("Unable to write to " + path + ": too many saves at once...");
}

void SaveSignalGuard::Untrack(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_mutex);
    Held held;
    for (Slot& slot : g_slots) {
        if (slot.used && path == slot.path) {
            slot.used = 0;
            return;
        }
    }
}

SaveSignalBlock::SaveSignalBlock() {
    const sigset_t set = saveSignals();
    pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

SaveSignalBlock::~SaveSignalBlock() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace velmora
