/*
 * Lets a writer go back over output still in the buffer. seekpos goes through seekoff, which moves
 * the put pointer within the bytes held and leaves highWater_ for the base class's sync, so that
 * bytes beyond the pointer are written too. Other targets go to StorageStreamBuf, which writes out
 * first.
 */
#include "utility/StorageOutStreamBuf.h"

#include <algorithm>

std::unique_ptr<StorageOutStreamBuf> StorageOutStreamBuf::Create(IStream* stream) {
    auto buffer = std::make_unique<StorageOutStreamBuf>();
    return buffer->Attach(stream) ? std::move(buffer) : nullptr;
}

std::unique_ptr<StorageOutStreamBuf> StorageOutStreamBuf::Create(IStorage* storage, const wchar_t* name,
                                                                 int mode, int flags) {
    auto buffer = std::make_unique<StorageOutStreamBuf>();
    return buffer->Open(storage, name, mode, flags) ? std::move(buffer) : nullptr;
}

bool StorageOutStreamBuf::MakeEmpty() {
    if (!IsOpen())
        return false;
    // Goes first, so that no later sync writes the old output into the emptied stream.
    DiscardAreas();
    ULARGE_INTEGER empty{};
    // SetSize leaves the seek pointer where it was; the seek to 0 moves it and resets position_.
    return SUCCEEDED(GetStream()->SetSize(empty)) && SUCCEEDED(SeekStream(0, STREAM_SEEK_SET));
}

StorageOutStreamBuf::pos_type StorageOutStreamBuf::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                           std::ios_base::openmode which) {
    if (!IsOpen())
        return pos_type(off_type(-1));
    long long pending = static_cast<long long>(PutCount());
    long long here = static_cast<long long>(position_) + pending;
    if (offset == 0 && direction == std::ios_base::cur)
        return pos_type(here);
    if (direction == std::ios_base::end)
        return StorageStreamBuf::seekoff(offset, direction, which);
    long long move = direction == std::ios_base::cur ? offset : offset - here;
    if (pbase()) {
        // With position_ 2000 and 100 bytes pending, a seek to 2040 gives move -60 and put count
        // 40; the mark stays 100, so 2100 can still be reached in the buffer.
        highWater_ = std::max(highWater_, PutCount());
        if (pending + move >= 0 && pending + move <= static_cast<long long>(highWater_)) {
            pbump(static_cast<int>(move));
            return pos_type(static_cast<long long>(position_) + static_cast<long long>(PutCount()));
        }
    }
    // Writing out the buffer moves the stream past every byte it held, so the target is given absolutely.
    return StorageStreamBuf::seekoff(here + move, std::ios_base::beg, which);
}

StorageOutStreamBuf::pos_type StorageOutStreamBuf::seekpos(pos_type target, std::ios_base::openmode which) {
    return seekoff(off_type(target), std::ios_base::beg, which);
}
