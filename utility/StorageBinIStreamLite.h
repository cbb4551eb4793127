// A binary input stream over a COM stream, carrying its stream buffer inside it. Building it reads the
// header word, which sets the format version.
#pragma once

#include "utility/BinIStream.h"
#include "utility/StorageInStreamBuf.h"

class StorageBinIStreamLite : public ZEL::BinIStream {
public:
    // A stream that cannot be attached leaves the binary stream bad, with version 0.
    explicit StorageBinIStreamLite(IStream* stream);
    // Opens a named stream of the storage for input.
    StorageBinIStreamLite(IStorage* storage, const wchar_t* name, int mode, int flags);

    // Refused by the stream buffer, which fails the stream.
    void SetBuffer(char* bytes, std::streamsize size);
    // Closes the stream buffer; a failed close fails the stream. Answers whether the close succeeded.
    bool CloseBuffer();

private:
    StorageInStreamBuf buffer_;
};
