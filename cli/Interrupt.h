#pragma once
// Ctrl-C during a transfer stops it at the next report boundary instead of killing the
// process between two reports; a second Ctrl-C ends the process at once.
class CMoraHWI;

namespace qvctl {

class CancelOnInterrupt {
public:
    explicit CancelOnInterrupt(CMoraHWI& device);
    // Only notes the interrupt, for a transfer that another program runs.
    CancelOnInterrupt();
    ~CancelOnInterrupt();
    CancelOnInterrupt(const CancelOnInterrupt&) = delete;
    CancelOnInterrupt& operator=(const CancelOnInterrupt&) = delete;

    bool interrupted() const;
};

// What a command says when the user stopped its transfer.
inline constexpr const char* kInterruptedMessage =
    "interrupted: the transfer stopped between two reports; the keyboard may hold part of it";

}  // namespace qvctl
