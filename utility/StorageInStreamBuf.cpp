/*
 * Create hands out a buffer only once it is attached or opened. seekpos goes through seekoff,
 * which first tries a move inside the block already read and otherwise leaves the seek to
 * StorageStreamBuf.
 */
#include "utility/StorageInStreamBuf.h"

std::unique_ptr<StorageInStreamBuf> StorageInStreamBuf::Create(IStream* stream) {
    auto buffer = std::make_unique<StorageInStreamBuf>();
    return buffer->Attach(stream) ? std::move(buffer) : nullptr;
}

std::unique_ptr<StorageInStreamBuf> StorageInStreamBuf::Create(IStorage* storage, const wchar_t* name,
                                                               int mode, int flags) {
    auto buffer = std::make_unique<StorageInStreamBuf>();
    return buffer->Open(storage, name, mode, flags) ? std::move(buffer) : nullptr;
}

bool StorageInStreamBuf::MoveInside(long long move) {
    long long behind = gptr() - eback();
    // With 300 of 1024 bytes consumed, moves from -300 to 723 stay inside; 724 would leave nothing
    // to read and is refused.
    if (move < -behind || move >= static_cast<long long>(Unread()))
        return false;
    gbump(static_cast<int>(move));
    return true;
}

StorageInStreamBuf::pos_type StorageInStreamBuf::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                         std::ios_base::openmode which) {
    if (!IsOpen())
        return pos_type(off_type(-1));
    // position_ stands at the end of the block read, so the reader is behind it by the unread
    // bytes: 1024 - 724 = 300.
    long long here = static_cast<long long>(position_) - static_cast<long long>(Unread());
    if (offset == 0 && direction == std::ios_base::cur)
        return pos_type(here);
    if (direction != std::ios_base::end &&
        MoveInside(direction == std::ios_base::cur ? offset : offset - here))
        return pos_type(static_cast<long long>(position_) - static_cast<long long>(Unread()));
    // The base gives the read-ahead back first, so an offset from the current position still
    // counts from here.
    return StorageStreamBuf::seekoff(offset, direction, which);
}

StorageInStreamBuf::pos_type StorageInStreamBuf::seekpos(pos_type target, std::ios_base::openmode which) {
    return seekoff(off_type(target), std::ios_base::beg, which);
}
