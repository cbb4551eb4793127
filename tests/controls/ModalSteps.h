// Runs steps one per tick of a thread timer, inside whatever message loop runs: the way tests drive a
// modal dialog from inside its loop.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

void RunSteps(std::vector<std::function<void()>> steps);

// Dispatches the thread's messages for a while.
void PumpMessages(DWORD milliseconds);
// Dispatches the thread's messages until the condition holds, at most for the time given; true when it held.
bool PumpUntil(const std::function<bool()>& condition, DWORD milliseconds = 2000);
