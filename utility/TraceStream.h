// The process-wide trace stream: wide text into one fixed buffer, and the tick count at which the module
// was loaded, so that trace lines can show the time since then.
#pragma once

#include <cstddef>
#include <ostream>

inline constexpr std::size_t TraceBufferSize = 65536;

// The stream, built on first use. Text beyond the buffer is cut and puts the stream in a failed state;
// clear() and seekp(0) make it writable from the start again.
std::wostream& TraceStream();

// The buffer of TraceBufferSize wide characters that TraceStream writes into.
wchar_t* TraceBuffer();

// GetTickCount when the module's static initialisation ran.
extern const unsigned long TraceStartTick;
