// The tree's one scope guard: runs an action when the scope ends, on every way out, exceptions included.
//
//     flag = true;
//     ZEL::ScopeExit clear([&] { flag = false; });
#pragma once

#include <utility>

namespace ZEL {

template <class Action> class ScopeExit {
public:
    explicit ScopeExit(Action action) : action_(std::move(action)) {}
    ~ScopeExit() { action_(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Action action_;
};

} // namespace ZEL
