// How a panel last showed one of its windows. A panel sets its windows' visibility every second, and each
// ShowWindow is a call into the window system, so a command is given only when it differs from the last.
#pragma once

namespace VexilHorolan {

class ShownAs {
public:
    // True when command differs from the one given last, which it then becomes.
    bool Changes(int command) {
        if (command == command_)
            return false;
        command_ = command;
        return true;
    }
    // The window is new: the next command is given, whatever it is.
    void Forget() { command_ = -1; }

private:
    int command_ = -1;
};

} // namespace VexilHorolan
