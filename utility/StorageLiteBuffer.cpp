/*
 * Turns a refused buffer request or a failed close into the fail state of the binary stream.
 */
#include "utility/StorageLiteBuffer.h"

void SetLiteBuffer(StorageStreamBuf& buffer, ZEL::BinStream& stream, char* bytes, std::streamsize size) {
    if (!buffer.pubsetbuf(bytes, size))
        stream.SetFail();
}

bool CloseLiteBuffer(StorageStreamBuf& buffer, ZEL::BinStream& stream) {
    bool closed = buffer.Close();
    if (!closed)
        stream.SetFail();
    return closed;
}
