/*
 * Binds the carried stream buffer to a COM stream, given or opened by name, then reads the header
 * through it.
 */
#include "utility/StorageBinIStreamLite.h"

#include "utility/StorageLiteBuffer.h"

StorageBinIStreamLite::StorageBinIStreamLite(IStream* stream) : BinIStream(&buffer_) {
    if (!buffer_.Attach(stream))
        SetBad();
    ReadHeader();
}

StorageBinIStreamLite::StorageBinIStreamLite(IStorage* storage, const wchar_t* name, int mode, int flags)
    : BinIStream(&buffer_) {
    // In and Binary are added to the caller's mode, so a mode of 0 still opens for input.
    if (!buffer_.Open(storage, name, mode | StorageStreamBuf::In | StorageStreamBuf::Binary, flags))
        SetBad();
    ReadHeader();
}

void StorageBinIStreamLite::SetBuffer(char* bytes, std::streamsize size) {
    SetLiteBuffer(buffer_, *this, bytes, size);
}

bool StorageBinIStreamLite::CloseBuffer() {
    return CloseLiteBuffer(buffer_, *this);
}
