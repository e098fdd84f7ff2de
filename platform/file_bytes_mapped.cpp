#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <mutex>

#include "platform/errors.h"
#include "platform/file_bytes.h"
#include "platform/file_io.h"
#include "platform/open_regular.h"

namespace platform {
namespace {

// The mappings of loaded files, so that a fault in one of them can be told from any other.
// Written by the program's thread, read by the signal handler: plain atomics, no locks.
struct MappedRange {
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::uintptr_t> end{0};
};
std::array<MappedRange, 64> gRanges;
std::uintptr_t gPageSize = 4096;
struct sigaction gPreviousBusHandler {};

// A file cut short on disk takes its pages from every mapping of it, and reading one of them
// raises SIGBUS. A fault inside a loaded file gets a page of zeros in its place, so the lost
// bytes read as NUL and the program goes on; any other fault is the previous handler's.
void onBusError(int signal, siginfo_t* info, void* context) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (const MappedRange& range : gRanges) {
        const std::uintptr_t begin = range.begin.load(std::memory_order_acquire);
        if (begin == 0 || address < begin || address >= range.end.load(std::memory_order_acquire)) {
            continue;
        }
        void* at = reinterpret_cast<void*>(address & ~(gPageSize - 1));
        if (::mmap(at, gPageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
            MAP_FAILED) {
            return;
        }
        break;
    }
    if (gPreviousBusHandler.sa_flags & SA_SIGINFO) {
        gPreviousBusHandler.sa_sigaction(signal, info, context);
        return;
    }
    if (gPreviousBusHandler.sa_handler != SIG_IGN && gPreviousBusHandler.sa_handler != SIG_DFL) {
        gPreviousBusHandler.sa_handler(signal);
        return;
    }
    ::signal(signal, SIG_DFL);  // returning faults again, now with the default action
}

void installBusHandlerOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        gPageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        struct sigaction action {};
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &gPreviousBusHandler);
    });
}

bool registerRange(const char* data, std::size_t size) {
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    for (MappedRange& range : gRanges) {
        std::uintptr_t expected = 0;
        if (range.begin.compare_exchange_strong(expected, begin, std::memory_order_acq_rel)) {
            range.end.store(begin + size, std::memory_order_release);
            return true;
        }
    }
    return false;
}

void unregisterRange(const char* data) {
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    for (MappedRange& range : gRanges) {
        if (range.begin.load(std::memory_order_acquire) == begin) {
            range.end.store(0, std::memory_order_release);
            range.begin.store(0, std::memory_order_release);
            return;
        }
    }
}

}  // namespace

FileBytes FileBytes::load(const std::string& name, std::uint64_t maxBytes, Use use) {
    std::uint64_t size = 0;
    const FileDescriptor fd(openRegularFile(name, maxBytes, size));
    FileBytes bytes;
    if (size == 0) return bytes;
    installBusHandlerOnce();
    // A file read whole is mapped with its page table filled at once: a page fault each would
    // cost more than the whole pass over the text. One read in parts faults in what is read.
    const int populate = use == Use::whole ? MAP_POPULATE : 0;
    void* mapping = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | populate, fd.get(), 0);
    if (mapping == MAP_FAILED && errno == ENOMEM) throw std::bad_alloc();
    if (mapping != MAP_FAILED && registerRange(static_cast<const char*>(mapping), size)) {
        bytes.data_ = static_cast<const char*>(mapping);
        bytes.size_ = size;
        bytes.mapped_ = size;
        return bytes;
    }
    // A file system that cannot map files, or more files loaded at once than can be guarded:
    // this one is read instead.
    if (mapping != MAP_FAILED) ::munmap(mapping, size);
    bytes.owned_ = readOpenFile(fd.get(), size, name);
    bytes.data_ = bytes.owned_.data();
    bytes.size_ = bytes.owned_.size();
    return bytes;
}

void FileBytes::release() noexcept {
    if (mapped_ != 0) {
        unregisterRange(data_);
        ::munmap(const_cast<char*>(data_), mapped_);
    }
    data_ = nullptr;
    size_ = 0;
    mapped_ = 0;
}

}  // namespace platform
