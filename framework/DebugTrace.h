// Debug traces to the host's trace sink, and a millisecond stopwatch for timing them.
#pragma once

#include <ostream>

// Hands the text to the host's trace sink; nothing happens when the host has none.
void ZELDebugTrace(const wchar_t* text);

// Makes the module's trace stream writable again from the start of its buffer, also after it filled up.
std::wostream& ZELDebugTraceReset();
// The buffer the trace stream writes into.
wchar_t* ZELDebugTraceBuffer();
// Milliseconds since the module was loaded.
unsigned long ZELMillisecondsSinceLoad();

// Stores the tick count; ZELStopwatchElapsed answers the milliseconds since, also across the counter's wrap.
void ZELStopwatchStart();
unsigned long ZELStopwatchElapsed();
