// Runs the same workloads through IStorage and IStream on this library's file and memory-mapped back ends
// and on Windows' structured storage, taking turns, and prints per workload the median time of each with
// the spread of the runs (lowest to highest), how many times faster than Windows each median is and the
// sizes of the files. Every workload ends the same way for every library: its root is released and the
// file is flushed to the disk through a handle of its own, inside the measured time.
//
// The reading workloads read files that the system still holds in its cache: a program under Wine cannot
// drop the host's page cache.
//
//   storage_benchmark [repetitions (default 5)] [--raw] [--only WORKLOAD] [--library NAME]
//   --raw prints one line per run instead: workload, library and seconds, for comparing builds.
//   --only runs only the workload of that name; --library runs only the library of that name.
#include "storage/EntryPoints.h"

#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// One back end behind a common signature, so that a workload is written once against IStorage. On
// success both functions leave a reference in the last argument, which the workload releases.
struct Library {
    const char* name;
    std::function<HRESULT(const std::wstring&, DWORD, IStorage**)> create;
    std::function<HRESULT(const std::wstring&, DWORD, IStorage**)> open;
};

// The order is fixed by main: its table prints the entries as columns 0, 1 and 2 and divides the
// time of entry 2 by those of entries 0 and 1, so Windows has to stay last.
const Library Libraries[] = {
    {"zel file",
     [](const std::wstring& path, DWORD mode, IStorage** root) {
         // STGM_CREATE replaces a file already at the path. The cast hands the caller's IStorage
         // slot to a function that fills in an IZELStorage, so the two interfaces must agree in
         // their method table.
         return ZELStgCreateDocfile(path.c_str(), mode | STGM_CREATE, 0, 0, 0,
                                    reinterpret_cast<IZELStorage**>(root));
     },
     [](const std::wstring& path, DWORD mode, IStorage** root) {
         return ZELStgOpenStorage(path.c_str(), mode, 0, 0, 0, reinterpret_cast<IZELStorage**>(root));
     }},
    {"zel mapped",
     [](const std::wstring& path, DWORD mode, IStorage** root) {
         return ZELStgCreateDocfile(path.c_str(), mode | STGM_CREATE, ZEL::MapTheFile, 1ull << 30, 1 << 20,
                                    reinterpret_cast<IZELStorage**>(root));
     },
     [](const std::wstring& path, DWORD mode, IStorage** root) {
         return ZELStgOpenStorage(path.c_str(), mode, ZEL::MapTheFile, 1ull << 30, 1 << 20,
                                  reinterpret_cast<IZELStorage**>(root));
     }},
    {"windows",
     [](const std::wstring& path, DWORD mode, IStorage** root) {
         return StgCreateDocfile(path.c_str(), mode | STGM_CREATE, 0, root);
     },
     [](const std::wstring& path, DWORD mode, IStorage** root) {
         return StgOpenStorage(path.c_str(), nullptr, mode, nullptr, 0, root);
     }},
};

// Without STGM_TRANSACTED, changes go to the storage as they are made.
constexpr DWORD Direct = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
// In transacted mode changes to the root count only once Commit has succeeded; releasing the root
// before that drops them.
constexpr DWORD Transacted = Direct | STGM_TRANSACTED;
// Elements inside a storage have to be opened with exclusive sharing, whatever the mode of the
// root.
constexpr DWORD StreamMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

// The library and workload running, for the report of a failure.
std::string running;
// The file of the workload running, flushed at the end of the measured part.
std::wstring runningPath;

// Ends the whole program at the first failure, because a time taken from a broken run would mean
// nothing. Success codes other than S_OK, such as S_FALSE, pass.
void Check(HRESULT hr, const char* what) {
    if (FAILED(hr)) {
        std::printf("failed: %s: %s (0x%08lX)\n", running.c_str(), what, static_cast<unsigned long>(hr));
        std::exit(1);
    }
}

// Owns one COM reference and releases it when it goes out of scope. The workloads use nested
// scopes of these to close streams before their storage, since locals are destroyed in reverse
// order of declaration.
template <class I> struct Ptr {
    I* p = nullptr;
    ~Ptr() { Reset(); }
    void Reset() {
        if (p != nullptr) {
            p->Release();
            p = nullptr;
        }
    }
    // Gives out the bare slot for an out parameter without releasing what it holds, so it is meant
    // for an empty Ptr; a reference still held would be overwritten and leak.
    I** operator&() { return &p; }
    I* operator->() const { return p; }
    operator I*() const { return p; }
};

// Reads the performance counter in seconds. The zero point is arbitrary, so only the difference of
// two calls has a meaning. The frequency is fixed while the system runs and is fetched once.
double Seconds() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart) / double(frequency.QuadPart);
}

// Writes total bytes in pieces of chunk, sending the start of bytes again each time. With a total
// of 10 and a chunk of 4 the pieces are 4, 4 and 2. The chunk must be above 0, or the loop would
// not advance, and no larger than bytes.
void WriteAll(IStream* stream, const std::vector<char>& bytes, std::size_t total, std::size_t chunk) {
    for (std::size_t done = 0; done < total; done += chunk) {
        ULONG n = 0;
        Check(stream->Write(bytes.data(), static_cast<ULONG>(std::min(chunk, total - done)), &n), "write");
    }
}

// Reads each stream below the storage to its end, descending into child storages by calling
// itself, and returns the number of bytes, which ReopenAndRead compares with what was written.
std::size_t ReadAll(IStorage* storage) {
    Ptr<IEnumSTATSTG> elements;
    Check(storage->EnumElements(0, nullptr, 0, &elements), "enumerate");
    std::size_t total = 0;
    STATSTG stat;
    ULONG fetched = 0;
    std::vector<char> buffer(1 << 16);
    while (elements->Next(1, &stat, &fetched) == S_OK && fetched == 1) {
        if (stat.type == STGTY_STORAGE) {
            Ptr<IStorage> child;
            Check(storage->OpenStorage(stat.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                                       &child),
                  "open storage");
            // The child is released at the end of this branch, before the enumerator moves on, so
            // only the storages on the current path stay open.
            total += ReadAll(child);
        } else {
            Ptr<IStream> stream;
            Check(storage->OpenStream(stat.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream),
                  "open stream");
            ULONG got = 0;
            // The end of a stream shows as a read of 0 bytes: a stream of 200 bytes takes two
            // reads, one giving 200 and one giving 0.
            do {
                Check(stream->Read(buffer.data(), static_cast<ULONG>(buffer.size()), &got), "read");
                total += got;
            } while (got != 0);
        }
        // The enumerator allocates the name and the caller has to free it, which must wait until
        // the element has been opened by that name.
        CoTaskMemFree(stat.pwcsName);
    }
    return total;
}

// A named piece of work. The run function keeps its own clock, so that it can prepare a file first
// and start timing later.
struct Workload {
    const char* name;
    // Runs on a fresh file at path; the time counts the part that is measured.
    std::function<double(const Library&, const std::wstring& path)> run;
};

// Flushes the file of the workload to the disk, as every workload does at its end.
void FlushFile() {
    // FlushFileBuffers needs a handle with write access. The root has to be released before this,
    // because its exclusive sharing would keep a second handle from being opened.
    HANDLE file = CreateFileW(runningPath.c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE || !FlushFileBuffers(file)) {
        std::printf("failed: %s: flush (%lu)\n", running.c_str(), GetLastError());
        std::exit(1);
    }
    CloseHandle(file);
}

// Lets the root go and flushes the file, both part of the measured work; the seconds since start.
double ReleaseAndFlush(Ptr<IStorage>& root, double start) {
    // The release comes before the flush, so that whatever the library still writes while closing
    // reaches the disk inside the measured time. Streams and child storages should be gone by now.
    root.Reset();
    FlushFile();
    return Seconds() - start;
}

// Commits the root, lets it go and flushes the file; the seconds since start.
double CommitAndRelease(Ptr<IStorage>& root, double start) {
    // For a transacted root this is what makes the changes permanent; for a direct one it pushes
    // out what is still buffered.
    Check(root->Commit(STGC_DEFAULT), "commit");
    return ReleaseAndFlush(root, start);
}

std::vector<char> Bytes(std::size_t size) {
    std::vector<char> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        // Within a block of 4096 bytes the pattern repeats after 256 bytes, and the shifted index
        // raises each block by one: byte 0 is 0, byte 1 is 7 and byte 4096 is 1. Neighbouring
        // blocks therefore differ.
        bytes[i] = static_cast<char>(i * 7 + (i >> 12));
    }
    return bytes;
}

// Writes 10 folders of 200 streams with 200 bytes each, 400,000 bytes in all. ReopenAndRead builds
// on this file and checks its total, so the counts here and the sum there must change together.
double SmallStreams(const Library& library, const std::wstring& path) {
    std::vector<char> bytes = Bytes(200);
    double start = Seconds();
    Ptr<IStorage> root;
    Check(library.create(path, Direct, &root), "create");
    for (int s = 0; s < 10; ++s) {
        Ptr<IStorage> folder;
        Check(root->CreateStorage((L"folder" + std::to_wstring(s)).c_str(), Direct, 0, 0, &folder),
              "storage");
        for (int i = 0; i < 200; ++i) {
            Ptr<IStream> stream;
            Check(folder->CreateStream((L"stream" + std::to_wstring(i)).c_str(), StreamMode, 0, 0, &stream),
                  "stream");
            WriteAll(stream, bytes, bytes.size(), bytes.size());
        }
    }
    return CommitAndRelease(root, start);
}

// Writes 67,108,864 bytes to one stream; a chunk of 4096 makes 16,384 calls and a chunk of 1 MiB
// makes 64, so the two workloads differ in the cost of the calls. The bytes are made before the
// clock starts.
double LargeStream(const Library& library, const std::wstring& path, std::size_t chunk) {
    std::vector<char> bytes = Bytes(chunk);
    double start = Seconds();
    Ptr<IStorage> root;
    Check(library.create(path, Direct, &root), "create");
    {
        // This scope closes the stream before the root is committed and released.
        Ptr<IStream> stream;
        Check(root->CreateStream(L"Large", StreamMode, 0, 0, &stream), "stream");
        WriteAll(stream, bytes, 64u << 20, chunk);
    }
    return CommitAndRelease(root, start);
}

// Fills a 16 MiB stream and commits it outside the measured time, then reopens the file and times
// 2000 writes of 4 KiB at scattered places, together with the commit that brings them into the
// file.
double RandomOverwrites(const Library& library, const std::wstring& path) {
    std::vector<char> bytes = Bytes(1 << 20);
    {
        Ptr<IStorage> root;
        Check(library.create(path, Transacted, &root), "create");
        Ptr<IStream> stream;
        Check(root->CreateStream(L"Data", StreamMode, 0, 0, &stream), "stream");
        WriteAll(stream, bytes, 16u << 20, bytes.size());
        stream.Reset();
        Check(root->Commit(STGC_DEFAULT), "commit");
    }
    // The constant seed gives each library and each repetition the same sequence of positions,
    // which keeps their times comparable.
    std::mt19937 random(5);
    double start = Seconds();
    Ptr<IStorage> root;
    Check(library.open(path, Transacted, &root), "open");
    {
        Ptr<IStream> stream;
        Check(root->OpenStream(L"Data", nullptr, StreamMode, 0, &stream), "open stream");
        for (int i = 0; i < 2000; ++i) {
            LARGE_INTEGER at;
            // The highest position is 16,777,216 - 4096 - 1 = 16,773,119. A write of 4096 bytes
            // from there ends at 16,777,215, still inside the stream, so the overwrites never make
            // it grow.
            at.QuadPart = static_cast<LONGLONG>(random() % ((16u << 20) - 4096));
            Check(stream->Seek(at, STREAM_SEEK_SET, nullptr), "seek");
            ULONG n = 0;
            Check(stream->Write(bytes.data(), 4096, &n), "overwrite");
        }
    }
    return CommitAndRelease(root, start);
}

// Times 300 rounds of writing one short stream and committing the root. The flags of the commit
// decide whether each round also waits for the disk.
double SmallCommits(const Library& library, const std::wstring& path, DWORD commitFlags) {
    std::vector<char> bytes = Bytes(100);
    double start = Seconds();
    Ptr<IStorage> root;
    Check(library.create(path, Transacted, &root), "create");
    for (int i = 0; i < 300; ++i) {
        {
            Ptr<IStream> stream;
            // The names go round after 50 rounds, and STGM_CREATE replaces the stream already
            // there: round 53 writes note3 anew. The file thus holds 50 streams at the end, each
            // written six times.
            Check(root->CreateStream((L"note" + std::to_wstring(i % 50)).c_str(), StreamMode | STGM_CREATE, 0,
                                     0, &stream),
                  "stream");
            WriteAll(stream, bytes, bytes.size(), bytes.size());
        }
        // The stream was closed by the scope above, so its content is complete when the root
        // commits.
        Check(root->Commit(commitFlags), "commit");
    }
    return ReleaseAndFlush(root, start); // the final release is part of the work
}

// Times the walk over 1000 empty streams, twenty times over. Creating them and opening the file
// again happen before the clock starts.
double Enumerate(const Library& library, const std::wstring& path) {
    {
        Ptr<IStorage> root;
        Check(library.create(path, Direct, &root), "create");
        for (int i = 0; i < 1000; ++i) {
            Ptr<IStream> stream;
            Check(root->CreateStream((L"element" + std::to_wstring(i)).c_str(), StreamMode, 0, 0, &stream),
                  "stream");
        }
        Check(root->Commit(STGC_DEFAULT), "commit");
    }
    Ptr<IStorage> root;
    Check(library.open(path, STGM_READ | STGM_SHARE_EXCLUSIVE, &root), "open");
    double start = Seconds();
    for (int pass = 0; pass < 20; ++pass) {
        Ptr<IEnumSTATSTG> elements;
        Check(root->EnumElements(0, nullptr, 0, &elements), "enumerate");
        STATSTG stats[100];
        ULONG fetched = 0;
        std::size_t seen = 0;
        // Next returns S_FALSE, a success code, when it delivers fewer elements than asked for, so
        // the end is told by a fetched count of 0. For 1000 elements that means ten batches of 100
        // and an empty one.
        while (SUCCEEDED(elements->Next(100, stats, &fetched)) && fetched != 0) {
            for (ULONG i = 0; i < fetched; ++i) {
                CoTaskMemFree(stats[i].pwcsName);
            }
            seen += fetched;
        }
        // A library that skipped or repeated elements would get a time for different work, so the
        // count has to be exact.
        if (seen != 1000) {
            std::printf("enumerated %zu elements\n", seen);
            std::exit(1);
        }
    }
    return ReleaseAndFlush(root, start);
}

// Prepares the file with SmallStreams, whose time is dropped, adds a 16 MiB stream, and then times
// opening the file and reading it all back.
double ReopenAndRead(const Library& library, const std::wstring& path) {
    SmallStreams(library, path);
    {
        // The root is opened in direct mode, so the new stream needs no Commit; leaving the scope
        // releases the stream first and then the root, which frees the file for the timed open.
        Ptr<IStorage> root;
        Check(library.open(path, Direct, &root), "open");
        Ptr<IStream> stream;
        Check(root->CreateStream(L"Large", StreamMode, 0, 0, &stream), "stream");
        std::vector<char> bytes = Bytes(1 << 20);
        WriteAll(stream, bytes, 16u << 20, bytes.size());
    }
    double start = Seconds();
    Ptr<IStorage> root;
    Check(library.open(path, STGM_READ | STGM_SHARE_EXCLUSIVE, &root), "open");
    std::size_t total = ReadAll(root);
    // The sum is 16,777,216 bytes of the large stream and 400,000 bytes of the small ones,
    // 17,177,216 together.
    if (total != (16u << 20) + 2000u * 200u) {
        std::printf("read %zu bytes back\n", total);
        std::exit(1);
    }
    return ReleaseAndFlush(root, start);
}

// Joins the two 32-bit halves of the size. A file that cannot be queried counts as 0.
std::uint64_t FileSize(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        return 0;
    }
    return (std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

struct Spread {
    double median, lowest, highest;
};

// Takes a copy, because sorting would disturb the order of the runs. At least one value is needed.
// For 1, 2, 3 and 10 the median is (2 + 3) / 2 = 2.5, the lowest 1 and the highest 10.
Spread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

} // namespace

int main(int argc, char** argv) {
    int repetitions = 5;
    bool raw = false;
    std::string only, onlyLibrary;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--raw") {
            raw = true;
        } else if (std::string(argv[i]) == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else if (std::string(argv[i]) == "--library" && i + 1 < argc) {
            onlyLibrary = argv[++i];
        } else {
            // Whatever matches no option is read as the number of repetitions. Text without a
            // number gives 0, which is raised to 1 so that the table has a value to show.
            repetitions = std::max(1, std::atoi(argv[i]));
        }
    }
    CoInitialize(nullptr);
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The process id keeps two benchmarks running at the same time out of each other's files.
    std::wstring folder = std::wstring(temp) + L"zel-bench-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);

    const Workload workloads[] = {
        {"2000 small streams", SmallStreams},
        {"64 MiB stream, 4 KiB writes",
         [](const Library& l, const std::wstring& p) { return LargeStream(l, p, 4096); }},
        {"64 MiB stream, 1 MiB writes",
         [](const Library& l, const std::wstring& p) { return LargeStream(l, p, 1 << 20); }},
        {"2000 random overwrites, transacted", RandomOverwrites},
        {"300 small commits, transacted",
         [](const Library& l, const std::wstring& p) { return SmallCommits(l, p, STGC_DEFAULT); }},
        {"300 small commits, transacted, no flush",
         [](const Library& l, const std::wstring& p) {
             // With this flag a commit may return once the data is in the system's cache; the
             // flush at the end of the workload still takes place.
             return SmallCommits(l, p, STGC_DANGEROUSLYCOMMITMERELYTODISKCACHE);
         }},
        {"enumerating 1000 elements x20", Enumerate},
        {"reopening and reading back (cached)", ReopenAndRead},
    };
    constexpr std::size_t libraries = std::size(Libraries);
    if (!raw) {
        std::printf("%-40s %-22s %-22s %-22s %8s %8s   %s\n", "workload: median s (lowest-highest)",
                    Libraries[0].name, Libraries[1].name, Libraries[2].name, "file x", "map x",
                    "file sizes (KiB)");
    }
    for (const Workload& workload : workloads) {
        if (!only.empty() && only != workload.name) {
            continue;
        }
        std::vector<double> times[libraries];
        std::uint64_t sizes[libraries] = {};
        for (int r = 0; r < repetitions; ++r) {
            // The libraries take turns, each starting first once in a while.
            for (std::size_t k = 0; k < libraries; ++k) {
                // Repetition 0 runs the libraries in the order 0, 1, 2, repetition 1 in the order
                // 1, 2, 0, and repetition 3 starts with 0 again. Slow drift of the machine is
                // thereby shared out among them.
                std::size_t which = (k + static_cast<std::size_t>(r)) % libraries;
                if (!onlyLibrary.empty() && onlyLibrary != Libraries[which].name) {
                    continue;
                }
                std::wstring path = folder + L"\\run" + std::to_wstring(which) + L".stg";
                DeleteFileW(path.c_str());
                // Both globals must be set before the workload starts: Check names the failing run
                // from one, and FlushFile opens the file named by the other.
                running = std::string(Libraries[which].name) + ", " + workload.name;
                runningPath = path;
                times[which].push_back(workload.run(Libraries[which], path));
                // The size has to be read before the file is deleted; the value of the last
                // repetition is the one printed.
                sizes[which] = FileSize(path);
                DeleteFileW(path.c_str());
                if (raw) {
                    std::printf("%s\t%s\t%.6f\n", workload.name, Libraries[which].name, times[which].back());
                }
            }
        }
        // With a single library chosen, the lists of the other two are empty and SpreadOf could
        // not work on them, so the table row is left out. Raw output has already been printed run
        // by run.
        if (raw || !onlyLibrary.empty()) {
            std::fflush(stdout);
            continue;
        }
        Spread spreads[libraries];
        char cells[libraries][64];
        // The row needs the three medians together: if Windows takes 0.300 s and the file back end
        // 0.100 s, the column "file x" shows 3.00.
        for (std::size_t i = 0; i < libraries; ++i) {
            spreads[i] = SpreadOf(times[i]);
            std::snprintf(cells[i], sizeof cells[i], "%.3f (%.3f-%.3f)", spreads[i].median, spreads[i].lowest,
                          spreads[i].highest);
        }
        // How many times faster than Windows each library's median is.
        std::printf("%-40s %-22s %-22s %-22s %8.2f %8.2f   %llu / %llu / %llu\n", workload.name, cells[0],
                    cells[1], cells[2], spreads[2].median / spreads[0].median,
                    spreads[2].median / spreads[1].median, static_cast<unsigned long long>(sizes[0] / 1024),
                    static_cast<unsigned long long>(sizes[1] / 1024),
                    static_cast<unsigned long long>(sizes[2] / 1024));
        std::fflush(stdout);
    }
    // This succeeds only on an empty folder, which is why each run deletes its own file.
    RemoveDirectoryW(folder.c_str());
    CoUninitialize();
    return 0;
}
