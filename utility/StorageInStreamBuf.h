// The reading form of StorageStreamBuf: seeks that stay within the bytes read ahead move inside the buffer
// without a stream call.
#pragma once

#include "utility/StorageStreamBuf.h"

#include <memory>

class StorageInStreamBuf : public StorageStreamBuf {
public:
    // A buffer attached to the stream, or opened on a named stream of the storage; null when that fails.
    static std::unique_ptr<StorageInStreamBuf> Create(IStream* stream);
    static std::unique_ptr<StorageInStreamBuf> Create(IStorage* storage, const wchar_t* name, int mode,
                                                      int flags);

protected:
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                     std::ios_base::openmode which) override;
    pos_type seekpos(pos_type target, std::ios_base::openmode which) override;

private:
    // Moves the get position by move when it stays within the get area.
    bool MoveInside(long long move);
};
