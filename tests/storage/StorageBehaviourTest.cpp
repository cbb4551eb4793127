// The same operations through the same interfaces on this library and on Windows' structured storage,
// wherever both promise the same answer.
#include "tests/storage/StorageFiles.h"
#include "tests/storage/LargeIntegers.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One file of each kind, created fresh: this library's, and Windows' own.
struct Both {
    // Members are destroyed in reverse order, so the two storage pointers go first and the folder
    // and file beneath them after.
    StorageFile ours{BackEnd::File, L"ours.zcf"};
    TempFolder folder;
    Ptr<IStorage> zel, windows;

    Both() {
        // A constructor cannot use the ASSERT macros, which return from the function, so a failure
        // here is recorded and the test runs on.
        EXPECT_EQ(ours.Create(Direct, &zel), S_OK);
        EXPECT_EQ(StgCreateDocfile((folder / L"windows.stg").c_str(), Direct | STGM_CREATE, 0, &windows),
                  S_OK);
    }
};

// An operation and what it answers: its code and a text of what it found.
using Operation = std::function<std::string(IStorage* root)>;

// The fixed width of eight digits keeps codes apart when a case joins several into one text: S_OK
// is 00000000.
std::string Code(HRESULT hr) {
    char text[16];
    std::snprintf(text, sizeof text, "%08lX", static_cast<unsigned long>(hr));
    return text;
}

// No expected answers are written down: each operation runs on both storages, and the text from
// Windows is the measure for the other one.
TEST(StorageBehaviour, BothLibrariesAnswerAlike) {
    struct Case {
        const char* name;
        Operation operation;
    } cases[] = {
        {"create twice",
         [](IStorage* root) {
             // The second name differs only in case, so its code tells whether the two count as
             // the same element.
             return Code(WriteStream(root, L"S", 10, 1, Direct)) +
                    Code(WriteStream(root, L"s", 10, 1, Direct));
         }},
        {"create over with STGM_CREATE",
         [](IStorage* root) {
             WriteStream(root, L"S", 10, 1, Direct);
             // Reading the stream back shows whether the 20 new bytes took the place of the first
             // 10.
             return Code(WriteStream(root, L"S", 20, 2, Direct | STGM_CREATE)) + ReadStream(root, L"S");
         }},
        {"open missing",
         [](IStorage* root) {
             Ptr<IStream> stream;
             Ptr<IStorage> storage;
             return Code(root->OpenStream(L"None", nullptr, Direct, 0, &stream)) +
                    Code(root->OpenStorage(L"None", nullptr, Direct, nullptr, 0, &storage));
         }},
        {"destroy",
         [](IStorage* root) {
             WriteStream(root, L"S", 10, 1, Direct);
             // The order matters: if names ignore case, the second call removes the stream and the
             // third no longer finds it.
             return Code(root->DestroyElement(L"None")) + Code(root->DestroyElement(L"s")) +
                    Code(root->DestroyElement(L"S"));
         }},
        {"rename",
         [](IStorage* root) {
             WriteStream(root, L"A", 10, 1, Direct);
             WriteStream(root, L"B", 10, 2, Direct);
             // The first rename targets a name in use and the second starts from a missing one.
             // The last succeeds only if A is still there, and the data read from C shows that the
             // stream kept its content.
             return Code(root->RenameElement(L"A", L"B")) + Code(root->RenameElement(L"None", L"C")) +
                    Code(root->RenameElement(L"A", L"C")) + ReadStream(root, L"C");
         }},
        {"stream round trip",
         [](IStorage* root) {
             Ptr<IStream> stream;
             std::string out = Code(root->CreateStream(L"S", Direct, 0, 0, &stream));
             std::string text = Pattern(10000, 3);
             ULONG n = 0;
             out += Code(stream->Write(text.data(), 10000, &n)) + std::to_string(n);
             ULARGE_INTEGER at;
             // 2000 back from the end of 10000 is 8000, so the read of 3000 below meets the end of
             // the stream after 2000 bytes.
             out += Code(stream->Seek(Move(-2000), STREAM_SEEK_END, &at)) + std::to_string(at.QuadPart);
             char buffer[3000];
             out += Code(stream->Read(buffer, 3000, &n)) + std::to_string(n);
             out += std::string(buffer, n) == text.substr(8000) ? "same" : "different";
             ULARGE_INTEGER size;
             size.QuadPart = 4321;
             out += Code(stream->SetSize(size));
             STATSTG stat;
             // STATFLAG_NONAME leaves the name out, so there is no string for the caller to free.
             out += Code(stream->Stat(&stat, STATFLAG_NONAME)) + std::to_string(stat.cbSize.QuadPart);
             out += Code(stream->Seek(Move(0), STREAM_SEEK_SET, &at)) + std::to_string(at.QuadPart);
             // 7 is none of the three seek origins. The read that follows shows whether the
             // refused seek left the position at 0.
             out += Code(stream->Seek(Move(0), 7, &at));
             out += Code(stream->Read(buffer, 3000, &n)) + std::to_string(n);
             return out;
         }},
        {"enumeration",
         [](IStorage* root) {
             WriteStream(root, L"Beta", 300, 1, Direct);
             Ptr<IStorage> child;
             root->CreateStorage(L"Alpha", Direct, 0, 0, &child);
             // The streams of 300 and 70000 bytes lie on either side of the 4096 bytes below which
             // Windows keeps data in its mini stream, and Gamma is empty.
             WriteStream(child, L"Inner", 70000, 2, Direct);
             // The child is released first, so that DescribeTree meets no element still held open
             // here.
             child.Reset();
             WriteStream(root, L"Gamma", 0, 1, Direct);
             return DescribeTree(root);
         }},
        {"storage over a storage",
         [](IStorage* root) {
             // The first storage stays open while the same name is requested again, once as a
             // storage and once as a stream.
             Ptr<IStorage> a, b, c;
             return Code(root->CreateStorage(L"D", Direct, 0, 0, &a)) +
                    Code(root->CreateStorage(L"D", Direct, 0, 0, &b)) +
                    Code(root->CreateStream(L"D", Direct, 0, 0, nullptr));
         }},
    };
    for (const Case& c : cases) {
        // A new pair for each case keeps elements of an earlier one from changing the answers.
        Both both;
        std::string zel = c.operation(both.zel);
        std::string windows = c.operation(both.windows);
        EXPECT_EQ(zel, windows) << c.name;
    }
}

TEST(StorageBehaviour, CommittedTreesReadBackAlike) {
    for (DWORD mode : {Direct, Transacted}) {
        StorageFile ours(BackEnd::Mapped);
        TempFolder folder;
        std::wstring windowsPath = folder / L"windows.stg";
        auto build = [mode](IStorage* root) {
            // Streams are never transacted themselves.
            WriteStream(root, L"Contents", 123456, 1, Direct);
            Ptr<IStorage> child;
            root->CreateStorage(L"Folder", mode, 0, 0, &child);
            WriteStream(child, L"Small", 17, 2, Direct);
            // In transacted mode a child's changes reach its parent only through its own commit,
            // and the file only through the root's. The child must therefore commit before it is
            // released and before the root commits.
            child->Commit(STGC_DEFAULT);
            child.Reset();
            root->Commit(STGC_DEFAULT);
        };
        {
            // This block ends the life of both root storages, so that the files can be opened
            // again for exclusive use.
            Ptr<IStorage> zel, windows;
            ASSERT_EQ(ours.Create(mode, &zel), S_OK);
            ASSERT_EQ(StgCreateDocfile(windowsPath.c_str(), mode | STGM_CREATE, 0, &windows), S_OK);
            build(zel);
            build(windows);
        }
        Ptr<IStorage> zel, windows;
        ASSERT_EQ(ours.Open(STGM_READ | STGM_SHARE_EXCLUSIVE, &zel), S_OK);
        ASSERT_EQ(StgOpenStorage(windowsPath.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                                 &windows),
                  S_OK);
        // The trees are compared only after reopening, so the match rests on what was stored and
        // not on state kept in memory.
        EXPECT_EQ(DescribeTree(zel), DescribeTree(windows)) << mode;
    }
}

} // namespace
