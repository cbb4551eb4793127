// Debug traces to the host's trace sink, and a millisecond stopwatch for timing them.
#pragma once

// Hands the text to the host's trace sink; nothing happens when the host has none.
void ZELDebugTrace(const wchar_t* text);

// Stores the tick count; ZELStopwatchElapsed answers the milliseconds since, also across the counter's wrap.
void ZELStopwatchStart();
unsigned long ZELStopwatchElapsed();
