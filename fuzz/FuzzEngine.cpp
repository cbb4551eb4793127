/*
 * Runs a reader over many inputs and reports those that break a property, crash, hang or allocate
 * too much. Run installs the handlers and a watchdog thread, reads any replayed files, then the
 * seeds, then mutations of a corpus that grows by inputs reaching new edges. Each input goes
 * through ReadBounded, which publishes it in the shared current record before the reader starts,
 * so that the failure handlers and the watchdog can write it out. Unless the run may keep going, a
 * failure ends the process with the exit code of its kind.
 */
#include "fuzz/FuzzEngine.h"

#include "fuzz/Coverage.h"
#include "fuzz/GuardAllocator.h"
#include "fuzz/Mutator.h"

#include <windows.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace Fuzz {

namespace {

using Clock = std::chrono::steady_clock;

// Exit codes, one for each kind of failure.
constexpr int BrokenProperty = 1;
constexpr int BadArguments = 2;
constexpr int Crash = 3;
constexpr int Hang = 4;
constexpr int OverBound = 5;

// The most inputs kept for reaching new edges, and the longest kept.
constexpr std::size_t MostKept = 8192;
// Keeps mutations from growing the corpus into ever longer, slower inputs; a longer input is still
// read once.
constexpr std::size_t LongestKept = 64 << 10;
// A long run tells how far it has come this often.
constexpr unsigned long long ProgressEvery = 10000;

// The defaults of a run without arguments. A replay does not replace the run: pass --inputs 0 with
// it to read only the named files.
struct Options {
    unsigned long long inputs = 1000;
    unsigned long long seed = 1;
    std::string out = ".";
    double secondsPerInput = 10;
    std::size_t megabytesPerInput = 64;
    std::vector<std::string> seedFolders;
    std::string writeSeeds;
    std::vector<std::string> replay;
};

// The input being read, for the handlers that write it out. Set before each input and stable during it.
struct Current {
    // Borrowed pointers: the reader, the input and the origin's text must outlive the read, as a
    // handler may follow them at any moment of it.
    const Reader* reader = nullptr;
    const std::string* input = nullptr;
    const char* origin = "";
    bool replayed = false; // read from a file, not made by the mutator
    unsigned long long seed = 0;
    unsigned long long index = 0;
    std::string out;
    // Volatile because the watchdog reads it from its own thread while the reading thread sets it.
    volatile LONG64 startedTicks = 0; // 0 between inputs
    double secondsPerInput = 0;
} current;

// Writes the input and a note of how to make it again. Uses only stack buffers and Win32 calls, as it runs
// in the crash handler too.
void WriteOut(const char* kind, const char* why) {
    // The seed and the index in the name keep the files of different inputs apart, and the kind
    // those of different failures of one input.
    char base[MAX_PATH];
    std::snprintf(base, sizeof base, "%s/%s-%s-seed%llu-input%llu", current.out.c_str(),
                  current.reader ? current.reader->name.c_str() : "fuzz", kind, current.seed, current.index);
    char path[MAX_PATH + 8];
    DWORD written = 0;
    if (current.input) {
        std::snprintf(path, sizeof path, "%s.input", base);
        HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            WriteFile(file, current.input->data(), static_cast<DWORD>(current.input->size()), &written, nullptr);
            CloseHandle(file);
        }
    }
    char again[MAX_PATH + 64] = "";
    // Only a generated input can be made again from the seed. Indexes count from 0, so input 41
    // needs a run of 42 inputs.
    if (!current.replayed)
        std::snprintf(again, sizeof again, "made again by: --seed %llu --inputs %llu, ", current.seed, current.index + 1);
    char note[2048];
    const int length =
        std::snprintf(note, sizeof note,
                      "%s: %s for input %llu (%s) of the run with seed %llu: %s\n"
                      "The input: %s.input; %sread again by: --replay %s.input\n",
                      current.reader ? current.reader->name.c_str() : "fuzz", kind, current.index, current.origin,
                      current.seed, why, base, again, base);
    std::snprintf(path, sizeof path, "%s.txt", base);
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        WriteFile(file, note, static_cast<DWORD>(length), &written, nullptr);
        CloseHandle(file);
    }
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), note, static_cast<DWORD>(length), &written, nullptr);
}

[[noreturn]] void WriteOutAndEnd(const char* kind, const char* why, int code) {
    WriteOut(kind, why);
    // Ends the process without running destructors or exit handlers, which could fail again or
    // block in the state a crash leaves behind. The _Exit after it keeps the promise of noreturn,
    // which TerminateProcess does not declare.
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(code));
    std::_Exit(code);
}

// With --keep-going, broken properties and allocations above the bound are written out (the first few of
// each kind) and counted, and the run goes on; crashes and hangs always end it.
bool keepGoing = false;
// These count every failure, also those past the limit of written files, and Run takes its exit
// code from them.
unsigned long long brokenProperties = 0;
unsigned long long allocationsOverBound = 0;
constexpr unsigned long long MostWrittenOfAKind = 20;

// Ends the input that broke a property, when the run goes on.
struct InputFailed {};

LONG WINAPI OnCrash(EXCEPTION_POINTERS* exception) {
    char why[128];
    std::snprintf(why, sizeof why, "exception 0x%08lX at %p",
                  static_cast<unsigned long>(exception->ExceptionRecord->ExceptionCode),
                  exception->ExceptionRecord->ExceptionAddress);
    WriteOutAndEnd("crash", why, Crash);
}

// A failed assertion calls abort, which raises SIGABRT and does not reach the exception filter, so
// it needs a handler of its own.
void OnAbort(int) { WriteOutAndEnd("crash", "abort (a failed library assertion)", Crash); }

bool OnOverBound(std::size_t requested, std::size_t live) {
    char why[128];
    std::snprintf(why, sizeof why, "an allocation of %zu bytes with %zu bytes live", requested, live);
    if (!keepGoing)
        WriteOutAndEnd("allocation", why, OverBound);
    // The first 20 are written out; from the 21st on they are only counted, so a frequent failure
    // does not fill the folder.
    if (++allocationsOverBound <= MostWrittenOfAKind)
        WriteOut("allocation", why);
    return true;
}

// The processor time of the reading thread, in seconds.
double ThreadSeconds(HANDLE thread) {
    FILETIME created, ended, kernel, user;
    if (!GetThreadTimes(thread, &created, &ended, &kernel, &user))
        return 0;
    // A FILETIME counts steps of 100 nanoseconds, so 10,000,000 of them make a second.
    auto seconds = [](const FILETIME& t) { return (ULARGE_INTEGER{{t.dwLowDateTime, t.dwHighDateTime}}).QuadPart / 1e7; };
    return seconds(kernel) + seconds(user);
}

// An input hangs when the reading thread has spent more processor time on it than the bound (measured from
// when the watchdog first saw the input, at most one look late), or when it has taken many times the bound
// in all: on a shared machine a low-priority run can wait a long time for a processor.
constexpr double WallTimesTheBound = 30;

DWORD WINAPI Watchdog(void* reading) {
    // An index no input has, so the first input seen always counts as new.
    unsigned long long seenIndex = ~0ull;
    LONG64 seenStart = 0;
    double cpuAtStart = 0;
    for (;;) {
        Sleep(50);
        const LONG64 started = current.startedTicks;
        if (started == 0)
            continue;
        const double cpu = ThreadSeconds(static_cast<HANDLE>(reading));
        // Neither value is enough alone: the index starts again at 0 after a replay, and several
        // quick inputs can start within the same clock tick. On a new input the processor time so
        // far becomes the base to measure from.
        if (current.index != seenIndex || started != seenStart) {
            seenIndex = current.index;
            seenStart = started;
            cpuAtStart = cpu;
            continue;
        }
        // With the default of 10 seconds, an input ends the run after more than 10 seconds of
        // processor time or more than 300 seconds in all.
        if (cpu - cpuAtStart > current.secondsPerInput ||
            (GetTickCount64() - started) / 1000.0 > WallTimesTheBound * current.secondsPerInput)
            WriteOutAndEnd("hang", "the input took longer than its bound", Hang);
    }
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The files named, a folder standing for every file in it, in name order.
std::vector<std::filesystem::path> Files(const std::vector<std::string>& names) {
    std::vector<std::filesystem::path> files;
    for (const std::string& name : names) {
        if (std::filesystem::is_directory(name)) {
            std::vector<std::filesystem::path> inFolder;
            for (const auto& entry : std::filesystem::directory_iterator(name)) {
                // Leaves out the notes that WriteOut puts beside its .input files, so a folder of
                // failures can be replayed as it is.
                if (entry.is_regular_file() && entry.path().extension() != ".txt")
                    inFolder.push_back(entry.path());
            }
            // The order of a directory iterator is unspecified. Sorting gives each file the same
            // index in every run, on which the mutated inputs depend too.
            std::sort(inFolder.begin(), inFolder.end());
            files.insert(files.end(), inFolder.begin(), inFolder.end());
        } else {
            files.emplace_back(name);
        }
    }
    return files;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Takes the next argument and moves i past it; null when the flag is the last one.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (flag == "--keep-going") {
            keepGoing = true;
            continue;
        }
        if (flag == "--replay") {
            // Takes every argument up to the next one that begins with "--", so other options may
            // follow the list of files.
            while (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0)
                options.replay.push_back(argv[++i]);
            continue;
        }
        // Every flag handled below needs a value, so a missing one is an error before the flag is
        // even compared.
        if (!(v = value()))
            return false;
        if (flag == "--inputs")
            options.inputs = std::strtoull(v, nullptr, 10);
        else if (flag == "--seed")
            options.seed = std::strtoull(v, nullptr, 10);
        else if (flag == "--out")
            options.out = v;
        else if (flag == "--seconds-per-input")
            options.secondsPerInput = std::strtod(v, nullptr);
        else if (flag == "--megabytes-per-input")
            options.megabytesPerInput = std::strtoull(v, nullptr, 10);
        else if (flag == "--seeds")
            options.seedFolders.push_back(v);
        else if (flag == "--write-seeds")
            options.writeSeeds = v;
        else
            return false;
    }
    return true;
}

// Reads one input under the bounds; what the reader throws past its own checks is a broken property.
void ReadBounded(const Reader& reader, const std::string& input, std::size_t bytesPerInput) {
    current.input = &input;
    // The bound on live bytes starts from what is allocated now, so the corpus and other memory of
    // the engine are not charged to the input. With 5 MB live and the default of 64 MB, it lies at
    // 69 MB.
    SetAllocationBound(bytesPerInput, Allocations().live + bytesPerInput, OnOverBound);
    StartInputCoverage();
    current.startedTicks = static_cast<LONG64>(GetTickCount64());
    try {
        reader.read(input);
    } catch (const InputFailed&) {
    } catch (const std::exception& error) {
        Fail(std::string("the reader threw ") + typeid(error).name() + ": " + error.what());
    } catch (...) {
        Fail("the reader threw an exception of an undocumented type");
    }
    current.startedTicks = 0;
    // Lifts the bound again, so that the engine's own allocations between inputs are not reported.
    SetAllocationBound(0, 0, nullptr);
}

} // namespace

void Fail(const std::string& why) {
    if (!keepGoing)
        WriteOutAndEnd("property", why.c_str(), BrokenProperty);
    if (++brokenProperties <= MostWrittenOfAKind)
        WriteOut("property", why.c_str());
    // Leaves the reader at once, so the checks after a broken one do not run for this input. A
    // reader must not swallow it with a catch of everything.
    throw InputFailed();
}

int Run(int argc, char** argv, const Reader& reader) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--inputs N] [--seed S] [--out FOLDER] [--seconds-per-input T] "
                             "[--megabytes-per-input M] [--seeds FOLDER] [--write-seeds FOLDER] "
                             "[--keep-going] [--replay FILE|FOLDER...]\n", argv[0]);
        return BadArguments;
    }
    SetUnhandledExceptionFilter(OnCrash);
    std::signal(SIGABRT, OnAbort);
    // Without this, Windows could show an error box and hold up a run that nobody is watching.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    // Filled in before the watchdog starts, as that thread reads the bound from here.
    current.reader = &reader;
    current.seed = options.seed;
    current.out = options.out;
    current.secondsPerInput = options.secondsPerInput;
    std::filesystem::create_directories(options.out);
    HANDLE reading = nullptr;
    // GetCurrentThread returns a pseudo handle that means whichever thread uses it. The watchdog
    // would then measure its own time, so it gets a real handle to this thread.
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &reading, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    // Closing the handle does not end the thread; it runs until the process ends.
    CloseHandle(CreateThread(nullptr, 0, Watchdog, reading, 0, nullptr));
    // A shift by 20 turns megabytes into bytes: 64 becomes 67,108,864.
    const std::size_t bytesPerInput = options.megabytesPerInput << 20;

    // Writes each seed to a file named after the reader and its number; the run then goes on as
    // usual.
    if (!options.writeSeeds.empty()) {
        std::filesystem::create_directories(options.writeSeeds);
        for (std::size_t i = 0; i < reader.seeds.size(); ++i) {
            std::ofstream(std::filesystem::path(options.writeSeeds) / (reader.name + "-" + std::to_string(i)),
                          std::ios::binary) << reader.seeds[i];
        }
    }

    const auto started = Clock::now();
    unsigned long long done = 0;
    for (const auto& file : Files(options.replay)) {
        const std::string input = ReadFile(file);
        // Kept in a local for the length of the read, as current holds only a pointer to its
        // characters.
        const std::string origin = file.string();
        current.origin = origin.c_str();
        current.replayed = true;
        current.index = done++;
        ReadBounded(reader, input, bytesPerInput);
    }
    current.replayed = false;
    if (done > 0)
        std::printf("%s: %llu inputs read again, no failure\n", reader.name.c_str(), done);
    done = 0;
    {
        std::vector<std::string> corpus = reader.seeds;
        for (const auto& file : Files(options.seedFolders))
            corpus.push_back(ReadFile(file));
        // With no seed at all, one empty input gives the mutator something to choose from;
        // otherwise there would be no index to draw.
        if (corpus.empty())
            corpus.emplace_back();
        // Taken before the corpus grows, as it marks where reading the seeds unchanged ends. With
        // 8 seeds, inputs 0 to 7 are seeds and mutation starts at input 8.
        const std::size_t seedCount = corpus.size();
        Mutator mutator(options.seed);
        for (; done < options.inputs; ++done) {
            std::string input;
            if (done < seedCount) {
                input = corpus[done];
                current.origin = "a seed as written";
            } else {
                input = mutator.Mutate(corpus[mutator.Below(corpus.size())], corpus[mutator.Below(corpus.size())]);
                current.origin = "mutated";
            }
            current.index = done;
            ReadBounded(reader, input, bytesPerInput);
            // FinishInputCoverage stands first because it also folds the input's cells into the
            // run's map, which must happen for each input. Seeds are not added, as they are in the
            // corpus already.
            if (FinishInputCoverage() && done >= seedCount && corpus.size() < MostKept && input.size() <= LongestKept)
                corpus.push_back(std::move(input));
            if ((done + 1) % ProgressEvery == 0) {
                const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
                std::printf("%s: %llu inputs, %.0f inputs/s, %zu edges, corpus of %zu, %llu broken properties, "
                            "%llu allocations over the bound\n",
                            reader.name.c_str(), done + 1, (done + 1) / seconds, EdgesReached(), corpus.size(),
                            brokenProperties, allocationsOverBound);
                std::fflush(stdout);
            }
        }
        std::printf("%s: corpus of %zu inputs (%zu seeds)\n", reader.name.c_str(), corpus.size(), seedCount);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    char edges[32] = "no coverage";
    // Without instrumented code the count would be 0, which would read as a measurement, so the
    // text says there was none.
    if (CoverageWorks())
        std::snprintf(edges, sizeof edges, "%zu edges", EdgesReached());
    const AllocationCounts allocations = Allocations();
    // Crashes and hangs are printed as a fixed 0, as either would have ended the process before
    // this line.
    std::printf("%s: %llu inputs in %.1f s, %.0f inputs/s, %s, %zu allocations (largest %zu bytes), "
                "%llu broken properties, %llu allocations over the bound, 0 crashes, 0 hangs\n",
                reader.name.c_str(), done, seconds, done / seconds, edges, allocations.made, allocations.largest,
                brokenProperties, allocationsOverBound);
    // When both kinds occurred, the broken property decides the exit code.
    return brokenProperties ? BrokenProperty : allocationsOverBound ? OverBound : 0;
}

} // namespace Fuzz
