// Compound files: each input is a file's bytes, opened, walked, read, copied into a new file and changed
// and committed. Every call answers a documented code; a tree read whole is copied, and the copy, committed
// and opened again, must hold the same tree.
#include "fuzz/FuzzEngine.h"

#include "storage/EntryPoints.h"
#include "tests/storage/AllocatorWorkload.h"
#include "tests/storage/RecordingLockBytes.h"
#include "tests/storage/StorageImages.h"
#include "utility/XZEL.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

// The mode for elements inside a storage too: a child opened this way has no transaction of its
// own, so its changes go straight into its parent.
constexpr DWORD Direct = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD Transacted = Direct | STGM_TRANSACTED;
// Deeper than any file of the seeds; a walk stops there.
constexpr int DeepestWalk = 64;
// A stream is read up to this many bytes.
constexpr ULONG LongestRead = 1 << 20;

// The codes for damaged images, widened by those that a wrong name, argument or state, a failed
// transfer or a lack of memory can give.
std::set<HRESULT> Codes() {
    std::set<HRESULT> codes = DamagedImageCodes;
    codes.insert({STG_E_FILENOTFOUND, STG_E_FILEALREADYEXISTS, STG_E_INVALIDNAME, STG_E_INVALIDPOINTER,
                  STG_E_INVALIDFUNCTION, STG_E_SEEKERROR, STG_E_INVALIDPARAMETER, STG_E_READFAULT,
                  STG_E_WRITEFAULT, STG_E_REVERTED, STG_E_TOOMANYOPENFILES, E_OUTOFMEMORY});
    return codes;
}
const std::set<HRESULT> DocumentedCodes = Codes();

// Passes the code through unchanged, so a call can be wrapped where its result is tested. Success
// codes are looked up as well, so they have to be in the set.
HRESULT Documented(HRESULT code) {
    if (!DocumentedCodes.count(code)) {
        char why[64];
        std::snprintf(why, sizeof why, "a call answered the undocumented code 0x%08lX", static_cast<unsigned long>(code));
        Fuzz::Fail(why);
    }
    return code;
}

// Owns one reference and releases it at the end of its scope. Operator& hands out the bare slot
// without releasing what it holds, so use it only on an empty Ptr, or call Reset first.
template <class T> struct Ptr {
    T* p = nullptr;
    ~Ptr() { Reset(); }
    void Reset() {
        if (p)
            p->Release();
        p = nullptr;
    }
    T** operator&() { return &p; }
    T* operator->() const { return p; }
};

// A tree as a walk finds it: each element's type and, for a stream, its bytes.
struct Tree {
    // Keyed by name, so two trees compare equal whatever order their elements were enumerated in.
    std::map<std::wstring, std::pair<DWORD, std::string>> streams;
    std::map<std::wstring, Tree> storages;
    bool operator==(const Tree&) const = default;
};

// Walks a storage; false when some call failed or the tree is deeper than the walk goes, so that what was
// found is not the whole tree.
bool Walk(IStorage* storage, int depth, Tree& tree) {
    // Damaged links can make a storage contain itself; the depth bound ends such a walk, and false
    // keeps the partial tree from being compared.
    if (depth > DeepestWalk)
        return false;
    Ptr<IEnumSTATSTG> elements;
    if (Documented(storage->EnumElements(0, nullptr, 0, &elements)) != S_OK)
        return false;
    bool whole = true;
    STATSTG stat;
    ULONG fetched = 0;
    HRESULT hr;
    // The names are gathered before any element is opened, so that opening children does not mix
    // with the enumeration. A name met twice is kept once, with its first type.
    std::map<std::wstring, DWORD> found;
    while ((hr = elements->Next(1, &stat, &fetched)) == S_OK && fetched == 1) {
        found.emplace(stat.pwcsName, stat.type);
        // Next allocates each name with the COM task allocator and leaves it to the caller to
        // free.
        CoTaskMemFree(stat.pwcsName);
        // Stops an enumeration that a damaged directory makes endless or huge.
        if (found.size() > 10000)
            return false;
    }
    // S_FALSE is the regular end; any other code means elements may have been missed.
    whole = Documented(hr) == S_FALSE && whole;
    for (const auto& [name, type] : found) {
        if (type == STGTY_STREAM) {
            Ptr<IStream> stream;
            if (Documented(storage->OpenStream(name.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream)) !=
                S_OK) {
                whole = false;
                continue;
            }
            std::string bytes;
            char buffer[4096];
            ULONG got = 0;
            // Ends on an error, at the end of the stream (S_OK with 0 bytes) or once LongestRead
            // is reached. With full blocks of 4096 bytes that is after 256 reads, and the test
            // below then counts the stream as cut short, even if it is exactly 1 MiB long.
            while ((hr = Documented(stream->Read(buffer, sizeof buffer, &got))) == S_OK && got > 0 &&
                   bytes.size() < LongestRead)
                bytes.append(buffer, got);
            whole = whole && SUCCEEDED(hr) && bytes.size() < LongestRead;
            tree.streams[name] = {type, bytes};
        } else if (type == STGTY_STORAGE) {
            Ptr<IStorage> child;
            if (Documented(storage->OpenStorage(name.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                                                &child)) != S_OK) {
                whole = false;
                continue;
            }
            // Walk stands first so that the child is walked even when an earlier element has
            // already failed; with the operands swapped, && would skip it.
            whole = Walk(child.p, depth + 1, tree.storages[name]) && whole;
        }
    }
    return whole;
}

// The tree copied into a new file, committed, and walked again from the file's bytes.
void CheckCopy(IStorage* root, const Tree& tree) {
    // The copy's storage is released at the end of the inner block, before its bytes are taken for
    // reopening. So the second walk sees only what the commit put into the file, not state the
    // first storage held in memory.
    RecordingLockBytes copyBytes;
    {
        Ptr<IZELStorage> copy;
        Fuzz::Check(ZELStgCreateStorageOnLockBytes(&copyBytes, Transacted, 0, &copy) == S_OK,
                    "a new file could not be created");
        const HRESULT copied = Documented(root->CopyTo(0, nullptr, nullptr, copy.p));
        // Damage that the walk did not meet may still stop CopyTo; that is no failure as long as
        // the code is documented.
        if (copied != S_OK)
            return;
        Fuzz::Check(copy->Commit(STGC_DEFAULT) == S_OK, "a copy could not be committed");
    }
    RecordingLockBytes reopened(copyBytes.bytes);
    Ptr<IZELStorage> again;
    Fuzz::Check(ZELStgOpenStorageOnLockBytes(&reopened, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &again) == S_OK,
                "a committed copy does not open");
    Tree back;
    Fuzz::Check(Walk(again.p, 0, back), "a committed copy cannot be walked whole");
    Fuzz::Check(back == tree, "a committed copy holds another tree");
}

// Changes the storage and commits: a stream written, an element destroyed, a storage added.
void Change(IStorage* storage, const Tree& tree) {
    // Writes 4 bytes at offset 700, which grows a shorter stream to 704, then sets the size to
    // 5000. A stream of 3000 bytes so grows and one of 9000 shrinks, which makes the file both
    // take and free space.
    if (!tree.streams.empty()) {
        Ptr<IStream> stream;
        if (Documented(storage->OpenStream(tree.streams.begin()->first.c_str(), nullptr, Direct, 0, &stream)) == S_OK) {
            LARGE_INTEGER at;
            at.QuadPart = 700;
            Documented(stream->Seek(at, STREAM_SEEK_SET, nullptr));
            ULONG put = 0;
            Documented(stream->Write("fuzz", 4, &put));
            ULARGE_INTEGER size;
            size.QuadPart = 5000;
            Documented(stream->SetSize(size));
        }
    }
    if (!tree.storages.empty())
        Documented(storage->DestroyElement(tree.storages.begin()->first.c_str()));
    {
        Ptr<IStorage> added;
        Documented(storage->CreateStorage(L"Added", Direct, 0, 0, &added));
        Ptr<IStream> stream;
        // On a damaged file the storage may not have been created, and then there is nothing to
        // put a stream in.
        if (added.p && Documented(added->CreateStream(L"Data", Direct, 0, 0, &stream)) == S_OK) {
            ULONG put = 0;
            Documented(stream->Write("added data", 10, &put));
        }
    }
    Documented(storage->Commit(STGC_DEFAULT));
}

// Each mode starts from a fresh copy of the input, as Change alters the bytes. A file refused in
// transacted mode is not tried in direct mode. The walk runs in both modes, but the copy is
// checked only in the first, as it does not depend on the changes.
void ReadInput(const std::string& input) {
    for (const DWORD mode : {Transacted, Direct}) {
        RecordingLockBytes lockBytes(Image(input.begin(), input.end()));
        Ptr<IZELStorage> root;
        if (Documented(ZELStgOpenStorageOnLockBytes(&lockBytes, mode, 0, &root)) != S_OK) {
            Fuzz::Check(root.p == nullptr, "a refused open handed out a storage");
            return;
        }
        Tree tree;
        if (Walk(root.p, 0, tree) && mode == Transacted)
            CheckCopy(root.p, tree);
        Change(root.p, tree);
    }
}

// Builds a file with streams of different lengths on three levels. The results of the calls are
// not checked, as this only makes material to mutate.
std::string TreeImage(DWORD mode, DWORD shift) {
    RecordingLockBytes lockBytes;
    Ptr<IZELStorage> root;
    ZELStgCreateStorageOnLockBytes(&lockBytes, mode, shift, &root);
    auto write = [](IStorage* storage, const wchar_t* name, std::size_t length, char fill) {
        Ptr<IStream> stream;
        storage->CreateStream(name, Direct, 0, 0, &stream);
        const std::string bytes(length, fill);
        ULONG put = 0;
        if (stream.p)
            stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &put);
    };
    write(root.p, L"Alpha", 3000, 'a');
    write(root.p, L"Beta", 40, 'b');
    {
        Ptr<IStorage> folder;
        root->CreateStorage(L"Folder", mode, 0, 0, &folder);
        write(folder.p, L"Gamma", 9000, 'g');
        Ptr<IStorage> deeper;
        folder->CreateStorage(L"Deeper", mode, 0, 0, &deeper);
        write(deeper.p, L"Delta \u00c4", 1500, 'd');
        // A transacted child publishes its changes only to its parent, so the commits go from the
        // innermost outwards: Deeper, Folder, then the root below. Another order would leave the
        // inner streams out of the file.
        if (mode & STGM_TRANSACTED) {
            deeper->Commit(STGC_DEFAULT);
            folder->Commit(STGC_DEFAULT);
        }
    }
    root->Commit(STGC_DEFAULT);
    // Released before the bytes are copied, so that the image is taken after the storage has done
    // its last work on them.
    root.Reset();
    return std::string(lockBytes.bytes.begin(), lockBytes.bytes.end());
}

// An image shaped by 150 steps of the allocator's test workload instead of by a tree; the fixed
// seed makes it the same in each run.
std::string WorkloadImage(DWORD mode, unsigned seed) {
    FileUnderTest file(true, mode);
    RunAllocatorWorkload(file.allocator, seed, 150);
    return std::string(file.lockBytes.bytes.begin(), file.lockBytes.bytes.end());
}

std::vector<std::string> Seeds() {
    std::vector<std::string> seeds;
    // Two modes with three shifts give six tree images, and the two workloads make eight seeds.
    for (const DWORD mode : {Direct, Transacted}) {
        for (const DWORD shift : {0u, 9u, 12u})
            seeds.push_back(TreeImage(mode, shift));
    }
    seeds.push_back(WorkloadImage(STGM_READWRITE, 7));
    seeds.push_back(WorkloadImage(STGM_READWRITE | STGM_TRANSACTED, 8));
    return seeds;
}

} // namespace

int main(int argc, char** argv) { return Fuzz::Run(argc, argv, {"compoundfile", Seeds(), ReadInput}); }
