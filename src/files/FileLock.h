#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

// An exclusive advisory lock on a lock file (created when missing), held while the object
// lives: flock on Linux, LockFileEx on Windows. Programs that take the lock on the same file
// run one after the other; the kernel drops it when its process dies. The lock file itself is
// left in place (removing it would let two programs lock two different files).
//
// The lock file is made readable and writable by everyone (whatever the umask), so that every
// user of a shared file, and a user after a run as root, can lock it; a lock file that can only
// be read is locked through a read-only descriptor, which is all flock needs.
class FileLock {
public:
    enum class State {
        Locked,
        Unavailable, // the lock file cannot be opened or locked (see error())
        TimedOut,    // another program kept the lock for the whole wait
    };

    // Waits for the lock up to wait. onWait, when given, is called once when another program
    // has kept the lock for a second (half the wait, when that is shorter), and always
    // before a wait runs out (never with no wait at all).
    explicit FileLock(const std::filesystem::path& lockFile,
                      std::chrono::milliseconds wait = std::chrono::seconds(30),
                      const std::function<void()>& onWait = {});
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    State state() const { return state_; }
    bool locked() const { return state_ == State::Locked; }
    // What the system said when the lock file could not be opened or locked (UTF-8).
    const std::string& error() const { return error_; }
    int systemError() const { return systemError_; }

private:
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
    State state_ = State::Unavailable;
    std::string error_;
    int systemError_ = 0;
};
