#include "platform/files/held_file.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/files/file_reader.h"

namespace platform {

#if defined(__linux__) && defined(F_SETLEASE) && defined(F_SETSIG) && defined(MREMAP_FIXED)

namespace {

// A held file's way through its slot. The system's notice that someone is about to change the
// file may come on any thread, at any moment: the states that are passed through on the way to
// another (taking, copying, letting go, trimming) are waited out by whoever meets them, and the
// notice is never handled on a thread that is itself in the middle of one of them.
enum State : int {
    kFree,
    kTaking,     // leased, being mapped
    kHeld,       // the view is the file itself
    kTrimming,   // its pages being let go
    kCopying,    // a change was announced: the bytes are being copied in place
    kCopied,     // the view is the program's own copy, the lease let go
    kLettingGo,  // a change was announced while it was still being taken
    kGivenUp,    // ... and its lease is let go: it will not be held
    kClosing,
};

struct Slot {
    std::atomic<int> state{kFree};
    std::atomic<int> fd{-1};
    std::atomic<char*> base{nullptr};
    std::atomic<std::size_t> length{0};  // whole pages
};

// Two directions of two files each, with room to spare; a load finding none free reads instead.
constexpr int kSlots = 32;
Slot slots[kSlots];
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<char*>::is_always_lock_free &&
              std::atomic<std::size_t>::is_always_lock_free);

// Only calls that are safe in a signal handler from here to onChangeAnnounced.
void copyInPlace(const Slot& slot) {
    char* base = slot.base.load();
    const std::size_t length = slot.length.load();
    void* copy =
        ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // Without memory for the copy the lease is kept: the change waits for the system's own limit
    // (/proc/sys/fs/lease-break-time), and only past it could the view show the change.
    if (copy == MAP_FAILED) return;
    std::memcpy(copy, base, length);
    ::mprotect(copy, length, PROT_READ);
    // Put in the place of the file's pages in one step: a reader meanwhile sees one or the other,
    // the same bytes.
    if (::mremap(copy, length, length, MREMAP_MAYMOVE | MREMAP_FIXED, base) == MAP_FAILED) {
        ::munmap(copy, length);
        return;
    }
    ::fcntl(slot.fd.load(), F_SETLEASE, F_UNLCK);
}

// The system's notice that another is opening a held file for writing or cutting it: that one
// waits until the lease is let go.
void onChangeAnnounced(int, siginfo_t* info, void*) {
    const int savedErrno = errno;
    for (Slot& slot : slots) {
        if (slot.fd.load() != info->si_fd) continue;
        for (;;) {
            int state = slot.state.load();
            if (state == kHeld) {
                if (!slot.state.compare_exchange_strong(state, kCopying)) continue;
                copyInPlace(slot);
                slot.state.store(kCopied);
            } else if (state == kTaking) {
                if (!slot.state.compare_exchange_strong(state, kLettingGo)) continue;
                ::fcntl(slot.fd.load(), F_SETLEASE, F_UNLCK);
                slot.state.store(kGivenUp);
            } else if (state == kTrimming) {
                sched_yield();  // on another thread, which does not take the notice meanwhile
                continue;
            }
            break;
        }
    }
    errno = savedErrno;
}

// The signal the notices come by, set up once; 0 where the program has given it another use.
int noticeSignal() {
    static const int signal = [] {
        const int candidate = SIGRTMIN + 3;
        if (candidate > SIGRTMAX) return 0;
        struct sigaction current {};
        if (::sigaction(candidate, nullptr, &current) != 0) return 0;
        const bool free = (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_DFL;
        if (!free) return 0;
        struct sigaction action {};
        action.sa_sigaction = onChangeAnnounced;
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&action.sa_mask);
        return ::sigaction(candidate, &action, nullptr) == 0 ? candidate : 0;
    }();
    return signal;
}

// Keeps this thread from taking the notice while it passes a slot through a state of its own,
// which the notice would otherwise wait for on the same thread for ever.
class NoticesHeldBack {
public:
    NoticesHeldBack() {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, noticeSignal());
        pthread_sigmask(SIG_BLOCK, &set, &before_);
    }
    ~NoticesHeldBack() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    NoticesHeldBack(const NoticesHeldBack&) = delete;
    NoticesHeldBack& operator=(const NoticesHeldBack&) = delete;

private:
    sigset_t before_;
};

// Moves a slot to `to` once no other thread is passing it through a state of its own.
void settle(Slot& slot, int to) {
    for (;;) {
        int state = slot.state.load();
        if (state == kCopying || state == kLettingGo || state == kTrimming) {
            sched_yield();
        } else if (slot.state.compare_exchange_weak(state, to)) {
            return;
        }
    }
}

void freeSlot(Slot& slot) {
    const std::size_t length = slot.length.exchange(0);
    char* base = slot.base.exchange(nullptr);
    if (base != nullptr) ::munmap(base, length);
    ::close(slot.fd.exchange(-1));  // the lease, if any, ends with its last descriptor
    slot.state.store(kFree);
}

}  // namespace

HeldFile FileReader::hold(bool touchAll) {
    const int signal = noticeSignal();
    if (signal == 0 || size_ == 0) return {};  // an empty file needs no view
    const NoticesHeldBack heldBack;
    int index = 0;
    for (int expected = kFree; index < kSlots; ++index, expected = kFree) {
        if (slots[index].state.compare_exchange_strong(expected, kTaking)) break;
    }
    if (index == kSlots) return {};
    Slot& slot = slots[index];
    // A descriptor of its own, for as long as the view: the lease belongs to it.
    const int fd = ::fcntl(static_cast<int>(handle_), F_DUPFD_CLOEXEC, 0);
    if (fd < 0) {
        slot.state.store(kFree);
        return {};
    }
    slot.fd.store(fd);
    // Once leased, the file can change only after the notice; its size is taken after that, so
    // the view never reaches past its end. The lease makes this thread the one told, which may
    // have ended by then: the whole process is told instead (until then this thread holds the
    // notice back, and takes it after).
    struct stat st {};
    const bool leased =
        ::fcntl(fd, F_SETSIG, signal) == 0 && ::fcntl(fd, F_SETLEASE, F_RDLCK) == 0 &&
        ::fcntl(fd, F_SETOWN, ::getpid()) == 0 && ::fstat(fd, &st) == 0 && st.st_size > 0;
    const auto size = leased ? static_cast<std::size_t>(std::min<std::uint64_t>(
                                   size_, static_cast<std::uint64_t>(st.st_size)))
                             : 0;
    void* view =
        leased ? ::mmap(nullptr, size, PROT_READ, MAP_SHARED | (touchAll ? MAP_POPULATE : 0), fd, 0)
               : MAP_FAILED;
    if (view != MAP_FAILED) {
        const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        slot.base.store(static_cast<char*>(view));
        slot.length.store((size + page - 1) / page * page);
    }
    int taking = kTaking;
    if (view != MAP_FAILED && slot.state.compare_exchange_strong(taking, kHeld)) {
        return HeldFile(index, static_cast<const char*>(view), size);
    }
    // Not leased or mapped, or a change was announced meanwhile: the caller reads the file.
    settle(slot, kClosing);
    freeSlot(slot);
    return {};
}

void HeldFile::release() noexcept {
    if (slot_ < 0) return;
    const NoticesHeldBack heldBack;
    Slot& slot = slots[slot_];
    settle(slot, kClosing);
    freeSlot(slot);
    slot_ = -1;
    data_ = nullptr;
    size_ = 0;
}

void HeldFile::forgetPages() const noexcept {
    if (slot_ < 0) return;
    const NoticesHeldBack heldBack;
    Slot& slot = slots[slot_];
    // Only the file's own pages: the program's copy, once made, is all there is of it.
    int held = kHeld;
    if (!slot.state.compare_exchange_strong(held, kTrimming)) return;
    ::madvise(slot.base.load(), slot.length.load(), MADV_DONTNEED);
    slot.state.store(kHeld);
}

#else

// Without a lease there is no promise that the file stays as it is: it is always read.
HeldFile FileReader::hold(bool) {
    return {};
}

void HeldFile::release() noexcept {}

void HeldFile::forgetPages() const noexcept {}

#endif

}  // namespace platform
