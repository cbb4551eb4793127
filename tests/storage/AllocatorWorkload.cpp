/*
 * Drives a StorageAllocator with pseudo-random operations and keeps a model beside it: for each
 * chain, its two cursors and the bytes it should hold. A step applies one operation to both, then
 * the chains are read back, the map is validated and the clusters are added up. Chain 0 stands for
 * the root element's data; a commit copies its cursors into the root record, from which the free
 * functions at the end can read it again, also after a reopen. Failures come back as text, success
 * as an empty string.
 */
#include "tests/storage/AllocatorWorkload.h"

#include "utility/XZEL.h"

#include <random>
#include <sstream>
#include <vector>

using ZEL::Cursor;

std::string CheckChain(ZEL::StorageAllocator& a, const Cursor& begin, const std::vector<int>& bytes);

namespace {

using ZEL::StorageAllocator;

struct Chain {
    Cursor begin;
    Cursor end;
    std::vector<int> bytes; // -1 where the content is not known (a chain grown without writing)
};

// The operations depend on the seed and on the order of the Pick calls, so an added or removed
// Pick changes everything a seed does after it. uniform_int_distribution may also give other
// numbers with another standard library.
class Workload {
public:
    Workload(StorageAllocator& a, unsigned seed) : a_(a), random_(seed) {}

    const std::vector<int>& RootBytes() const { return chains_[0].bytes; }
    std::vector<std::uint32_t> ChainStarts() const {
        std::vector<std::uint32_t> starts;
        for (const Chain& chain : chains_) {
            starts.push_back(chain.begin.cluster);
        }
        return starts;
    }

    std::string Run(int steps) {
        try {
            // One chain has to exist before the first step, because Step picks among the chains.
            NewChain();
            for (int step = 0; step < steps; ++step) {
                std::string failure = Step();
                if (failure.empty()) {
                    failure = Check();
                }
                if (!failure.empty()) {
                    return "step " + std::to_string(step) + ": " + failure;
                }
            }
            if (std::string failure = Commit(); !failure.empty()) {
                return "last commit: " + failure;
            }
        } catch (const XZEL& error) {
            // The allocator and Validate report damage by throwing; the exception ends the run and
            // its code becomes the result, without a step number.
            std::ostringstream text;
            text << "exception 0x" << std::hex << error.Code();
            return text.str();
        }
        return "";
    }

private:
    // Gives 0 to n - 1. n must not be 0, since n - 1 would wrap to the largest unsigned value.
    unsigned Pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(random_); }

    void NewChain() {
        HRESULT reason = S_OK;
        std::uint32_t first = a_.TakeCluster(0, false, &reason);
        if (first == 0) {
            return;
        }
        a_.LinkAfter(0, first);
        // A new chain owns one cluster but holds no bytes, so both cursors stand at the start of
        // that cluster.
        chains_.push_back({{0, first, 0}, {0, first, 0}, {}});
    }

    std::string Step() {
        // This reference points into chains_. Adding a chain may move the vector's storage and
        // destroying one shifts the later elements, so the branches that do this must not use it
        // afterwards.
        Chain& chain = chains_[Pick(static_cast<unsigned>(chains_.size()))];
        switch (Pick(10)) {
        case 0:
            if (chains_.size() < 6) {
                NewChain();
            }
            return "";
        case 1:
        case 2:
        case 3:
            // The position runs from 0 to the size inclusive, so a write may overwrite, run across
            // the end or append.
            return Write(chain, Pick(static_cast<unsigned>(chain.bytes.size()) + 1), 1 + Pick(5000));
        case 4:
            // What is picked is the new size, 0 to 5999, and the call gets the difference: with
            // 4000 bytes and a pick of 1500 the delta is -2500.
            return Resize(chain, static_cast<std::int64_t>(Pick(6000)) -
                                     static_cast<std::int64_t>(chain.bytes.size()));
        case 5:
            return Seek(chain, chain.bytes.size() + Pick(3000));
        case 6:
            // Chain 0 is never destroyed, because Commit and RootBytes take it as the root's data
            // by its index.
            if (chains_.size() > 1 && &chain != &chains_[0]) {
                return Destroy(chain);
            }
            return "";
        case 7:
            return Commit();
        default:
            return Write(chain, chain.bytes.size(), 1 + Pick(1500));
        }
    }

    // A cursor at a position of the chain, reached from its begin cursor.
    std::string CursorAt(Chain& chain, std::uint64_t position, Cursor& cursor) {
        cursor = chain.begin;
        HRESULT hr = a_.MoveCursor(cursor, chain.end, static_cast<std::int64_t>(position), chain.begin);
        return hr == S_OK ? "" : "move failed";
    }

    std::string Write(Chain& chain, std::uint64_t position, unsigned count) {
        Cursor cursor;
        if (std::string failure = CursorAt(chain, position, cursor); !failure.empty()) {
            return failure;
        }
        if (chain.bytes.size() < position) {
            chain.bytes.resize(position, -1);
        }
        std::vector<std::uint8_t> data(count);
        for (auto& b : data) {
            b = static_cast<std::uint8_t>(Pick(256));
        }
        // A call may write fewer bytes than asked; the cursor moves along, so the next call goes
        // on where this one stopped.
        for (unsigned done = 0; done < count;) {
            ULONG put = 0;
            HRESULT hr = a_.WriteAtCursor(cursor, data.data() + done, count - done, &put);
            if (hr != S_OK) {
                return "write failed";
            }
            done += put;
        }
        // An overwrite inside the chain must leave the end alone; taking the cursor there would
        // cut off the bytes behind it.
        if (cursor.position > chain.end.position) {
            chain.end = cursor;
        }
        if (chain.bytes.size() < position + count) {
            chain.bytes.resize(position + count, -1);
        }
        for (unsigned i = 0; i < count; ++i) {
            chain.bytes[position + i] = data[i];
        }
        return "";
    }

    std::string Resize(Chain& chain, std::int64_t delta) {
        if (a_.ResizeChain(delta, chain.end) != S_OK) {
            return "resize failed";
        }
        chain.bytes.resize(static_cast<std::size_t>(static_cast<std::int64_t>(chain.bytes.size()) + delta),
                           -1);
        // end.position is the chain's size as the allocator records it, so it has to agree with
        // the model.
        return chain.end.position == chain.bytes.size() ? "" : "resize recorded another size";
    }

    std::string Seek(Chain& chain, std::uint64_t position) {
        Cursor cursor;
        if (std::string failure = CursorAt(chain, position, cursor); !failure.empty()) {
            return failure;
        }
        // A move past the end makes the chain longer, through the end cursor that CursorAt passes.
        // The bytes gained have no known content and are entered as -1; with a pick of 0 the size
        // stays.
        chain.bytes.resize(std::max<std::size_t>(chain.bytes.size(), position), -1);
        return chain.end.position == chain.bytes.size() ? "" : "seek past the end did not extend the chain";
    }

    std::string Destroy(Chain& chain) {
        if (a_.ResizeChain(-static_cast<std::int64_t>(chain.bytes.size()), chain.end) != S_OK) {
            return "resize to 0 failed";
        }
        // A chain of 0 bytes still owns its first cluster, which has to be given back by itself.
        // By either way the cluster must turn up on a list, or the count in Check no longer adds
        // up.
        if (a_.IsTransacted()) {
            a_.Defer(chain.begin.cluster);
        } else {
            a_.Free(chain.begin.cluster);
        }
        chains_.erase(chains_.begin() + (&chain - chains_.data()));
        return "";
    }

    std::string Commit() {
        // The root record does not follow the workload's chains by itself, so chain 0's current
        // cursors are copied before the commit.
        a_.RootElement().record.begin = chains_[0].begin;
        a_.RootElement().record.end = chains_[0].end;
        a_.RootElement().dirty = true;
        return a_.Commit(0) == S_OK ? "" : "commit failed";
    }

    std::string Check() {
        std::uint32_t clusters = 0;
        for (std::size_t i = 0; i < chains_.size(); ++i) {
            Chain& chain = chains_[i];
            // Counts clusters along the links rather than from the byte size, so that a cluster
            // too many on a chain shows in the total.
            clusters += a_.ChainLength(chain.begin.cluster);
            Cursor cursor = chain.begin;
            std::vector<std::uint8_t> read(chain.bytes.size());
            for (std::size_t done = 0; done < read.size();) {
                ULONG got = 0;
                HRESULT hr =
                    a_.ReadAtCursor(cursor, read.data() + done, static_cast<ULONG>(read.size() - done), &got);
                // No progress has to count as a failure even with S_OK, or the loop would not end.
                if (hr != S_OK || got == 0) {
                    return "chain " + std::to_string(i) + " reads short at " + std::to_string(done);
                }
                done += got;
            }
            for (std::size_t b = 0; b < read.size(); ++b) {
                if (chain.bytes[b] >= 0 && chain.bytes[b] != read[b]) {
                    return "chain " + std::to_string(i) + " differs at " + std::to_string(b);
                }
            }
        }
        // Validate throws on a damaged map, and Run turns the exception into its result.
        a_.Validate(true);
        return CheckClusterCount(a_, clusters);
    }

    StorageAllocator& a_;
    std::mt19937 random_;
    std::vector<Chain> chains_;
};

} // namespace

// The messages begin with a blank so that the caller can put a name in front, which gives for
// example: root differs at 12.
std::string CheckChain(StorageAllocator& a, const Cursor& begin, const std::vector<int>& bytes) {
    Cursor cursor = begin;
    std::vector<std::uint8_t> read(bytes.size());
    for (std::size_t done = 0; done < read.size();) {
        ULONG got = 0;
        HRESULT hr = a.ReadAtCursor(cursor, read.data() + done, static_cast<ULONG>(read.size() - done), &got);
        if (hr != S_OK || got == 0) {
            return " reads short at " + std::to_string(done);
        }
        done += got;
    }
    for (std::size_t b = 0; b < read.size(); ++b) {
        if (bytes[b] >= 0 && bytes[b] != read[b]) {
            return " differs at " + std::to_string(b);
        }
    }
    return "";
}

std::string CheckRootData(StorageAllocator& allocator, const std::vector<int>& expected) {
    const ZEL::CompoundFile::ElementRecord& root = allocator.RootElement().record;
    if (root.end.position != expected.size()) {
        return "root holds " + std::to_string(root.end.position) + " bytes, not " +
               std::to_string(expected.size());
    }
    std::string failure = CheckChain(allocator, root.begin, expected);
    return failure.empty() ? "" : "root" + failure;
}

std::string CheckClusterCount(const StorageAllocator& allocator, std::uint32_t chainClusters) {
    std::uint32_t listed = allocator.CountListedClusters();
    // Entries 0 and 1 are the heads of the lists and stand for no cluster, hence the 2. A map of
    // 128 with 10 clusters in chains must list 116.
    if (listed + chainClusters == allocator.Count() - 2) {
        return "";
    }
    return "clusters do not add up: " + std::to_string(listed) + " listed + " +
           std::to_string(chainClusters) + " in chains, map of " + std::to_string(allocator.Count());
}

std::string RunAllocatorWorkload(StorageAllocator& allocator, unsigned seed, int steps,
                                 std::vector<int>* rootBytes, std::vector<std::uint32_t>* chainStarts) {
    Workload workload(allocator, seed);
    // The model is handed out after a failed run too, in the state the last operation left it.
    std::string failure = workload.Run(steps);
    if (rootBytes != nullptr) {
        *rootBytes = workload.RootBytes();
    }
    if (chainStarts != nullptr) {
        *chainStarts = workload.ChainStarts();
    }
    return failure;
}
