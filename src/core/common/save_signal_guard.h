#pragma once
// Cleaning up after a save that SIGINT, SIGTERM or SIGHUP interrupts: while
// a guard lives, the temporary files it tracks are removed by the signal
// handler, which then lets the signal take its previous course (for the
// default, ending the program). Only async-signal-safe calls run in the
// handler: the paths live in a fixed static table.
#include <csignal>
#include <string>

namespace velmora {

class SaveSignalGuard {
public:
    // Installs the handler for each of the three signals that is not
    // ignored; guards may nest.
    SaveSignalGuard();
    // Restores the previous handlers when the last guard goes.
    ~SaveSignalGuard();
    SaveSignalGuard(const SaveSignalGuard&) = delete;
    SaveSignalGuard& operator=(const SaveSignalGuard&) = delete;

    // Removes path if a signal ends the save. Throws FileError when the table
    // is full or the path too long (a save must not go on unprotected).
    void Track(const std::string& path);
    // Forgets path (after it was renamed or removed).
    void Untrack(const std::string& path);
};

// Holds SIGINT, SIGTERM and SIGHUP back for a short step that must not be
// cut in the middle (overwriting a file in place); a signal that came
// meanwhile is delivered when the block ends.
class SaveSignalBlock {
public:
    SaveSignalBlock();
    ~SaveSignalBlock();
    SaveSignalBlock(const SaveSignalBlock&) = delete;
    SaveSignalBlock& operator=(const SaveSignalBlock&) = delete;

private:
    sigset_t previous_;
};

}  // namespace velmora
