// A binary output stream over a COM stream, carrying its stream buffer inside it. Building it writes the
// header word. Destruction writes out the rest; Flush or CloseBuffer before it tell whether that worked.
#pragma once

#include "utility/BinOStream.h"
#include "utility/StorageOutStreamBuf.h"

class StorageBinOStreamLite : public ZEL::BinOStream {
public:
    // A stream that cannot be attached leaves the binary stream bad.
    explicit StorageBinOStreamLite(IStream* stream);
    // Opens or creates a named stream of the storage for output.
    StorageBinOStreamLite(IStorage* storage, const wchar_t* name, int mode, int flags);

    // Empties the stream: output not yet written out is discarded, the stream is cut to 0 bytes and
    // writing starts again at position 0.
    void Reset() override;

    // Refused by the stream buffer, which fails the stream.
    void SetBuffer(char* bytes, std::streamsize size);
    // Writes out the rest and closes the stream buffer; a failed close fails the stream. Answers whether
    // the close succeeded; a stream that failed before keeps its state.
    bool CloseBuffer();

private:
    void Begin(bool attached);

    StorageOutStreamBuf buffer_;
};
