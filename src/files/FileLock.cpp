/*
 * Takes an exclusive lock in the constructor and releases it in the destructor. The constructor
 * opens or creates the lock file, then tries a non-blocking lock in a loop, sleeping between tries
 * through WaitMore. The loop ends when the lock is taken, the deadline passes, or the system
 * reports any other error. The outcome is left in state_, with error_ filled on failure;
 * systemError_ is set only on the POSIX branch and stays 0 on Windows.
 */
#include "files/FileLock.h"

#include <algorithm>
#include <system_error>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

constexpr auto POLL_INTERVAL = std::chrono::milliseconds(10);

// A holder that keeps the lock this long is worth a word (half a shorter wait): programs that
// merely save at the same moment hold it for milliseconds.
constexpr auto WAIT_NOTICE = std::chrono::milliseconds(1000);

} // namespace

FileLock::FileLock(const std::filesystem::path& lockFile, std::chrono::milliseconds wait,
                   const std::function<void()>& onWait) {
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + wait;
    // With the default 30 s wait, the notice comes after 1 s; with a 600 ms wait, after 300 ms.
    // The notice is at most half the wait, so it is due before the deadline, and onWait runs
    // before a timed-out wait returns.
    const auto notice = std::min<std::chrono::milliseconds>(WAIT_NOTICE, wait / 2);
    bool told = false;
    // Between two tries: tells the caller once that another program keeps the lock, and
    // whether the wait may go on.
    const auto WaitMore = [&]() {
        if (!told && onWait && wait.count() > 0 &&
            std::chrono::steady_clock::now() - start >= notice) {
            told = true;
            onWait();
        }
        // With a zero wait, the first failed try already meets the deadline, so there is a single
        // attempt followed by TimedOut.
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(POLL_INTERVAL);
        return true;
    };
#ifdef _WIN32
    // OPEN_ALWAYS creates the file when it is missing. The sharing flags let other programs open,
    // lock and even delete it while this handle is open.
    HANDLE handle = CreateFileW(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // Falls back to read-only access to an existing file, for a lock file this user cannot
        // open for writing.
        handle = CreateFileW(lockFile.c_str(), GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    if (handle == INVALID_HANDLE_VALUE) {
        error_ = std::system_category().message(static_cast<int>(GetLastError()));
        return;
    }
    // Stored before any lock attempt so that the destructor closes the handle after every later
    // outcome, including a timeout or an error.
    handle_ = handle;
    for (;;) {
        OVERLAPPED whole{};
        // Offset 0 with the largest length covers the whole file. Failing immediately instead of
        // blocking lets this loop keep its own deadline.
        if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                       MAXDWORD, &whole)) {
            state_ = State::Locked;
            return;
        }
        const DWORD error = GetLastError();
        // These two codes mean another holder has the lock. Any other error leaves the state
        // Unavailable with the system's message.
        if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) {
            error_ = std::system_category().message(static_cast<int>(error));
            return;
        }
        if (!WaitMore()) {
            state_ = State::TimedOut;
            return;
        }
    }
#else
    // O_EXCL tells a file made here from one that already exists, so only a new file has its mode
    // set without the ownership test below.
    fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ >= 0) {
        ::fchmod(fd_, 0666); // the umask must not keep other users of the list out
    } else if (errno == EEXIST) {
        // O_RDWR is tried first; the read-only fallback only follows a permission or read-only
        // filesystem refusal.
        fd_ = ::open(lockFile.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
        if (fd_ < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
            fd_ = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY); // enough for flock
        }
        // The owner test limits the chmod to this user's files. fstat runs only when the open
        // succeeded, so the errno of a failed open is still intact at the check below.
        struct stat st {};
        if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && st.st_uid == ::geteuid() &&
            (st.st_mode & 0666) != 0666) {
            ::fchmod(fd_, 0666); // one made by an earlier version with the umask's mode
        }
    }
    if (fd_ < 0) {
        systemError_ = errno;
        error_ = std::generic_category().message(systemError_);
        return;
    }
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            state_ = State::Locked;
            return;
        }
        // A signal interrupted the call, so the lock is tried again at once, without counting this
        // as waiting.
        if (errno == EINTR) {
            continue;
        }
        // EWOULDBLOCK is the only result that means another holder; any other error leaves the
        // state Unavailable.
        if (errno != EWOULDBLOCK) {
            systemError_ = errno;
            error_ = std::generic_category().message(systemError_);
            return;
        }
        if (!WaitMore()) {
            state_ = State::TimedOut;
            return;
        }
    }
#endif
}

FileLock::~FileLock() {
#ifdef _WIN32
    // Only a lock actually taken is unlocked, but the handle is closed whenever it was opened.
    if (handle_ != nullptr) {
        if (state_ == State::Locked) {
            OVERLAPPED whole{};
            UnlockFileEx(static_cast<HANDLE>(handle_), 0, MAXDWORD, MAXDWORD, &whole);
        }
        CloseHandle(static_cast<HANDLE>(handle_));
    }
#else
    if (fd_ >= 0) {
        ::close(fd_); // releases the lock
    }
#endif
}
