// Keeps the scripts and transcripts of child runs, so that the runs of two trees can be compared line for
// line (tests/compare-transcripts.sh).
#pragma once

#include <string>

// With HOROLAN_KEEP_TRANSCRIPTS naming a folder, writes the run's command line, exit code, the scripts it
// names (--script) and its output to <folder>\<test suite>.<test>.<n>.txt, n counting the runs of the test
// from 1. Without it, does nothing.
void KeepTranscript(const std::wstring& commandLine, unsigned long exitCode, const std::string& output);
