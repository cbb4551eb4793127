/*
 * Both constructors bind the carried buffer and pass the outcome to Begin, which writes the header
 * only on success.
 */
#include "utility/StorageBinOStreamLite.h"

#include "utility/StorageLiteBuffer.h"

StorageBinOStreamLite::StorageBinOStreamLite(IStream* stream) : BinOStream(&buffer_) {
    Begin(buffer_.Attach(stream));
}

StorageBinOStreamLite::StorageBinOStreamLite(IStorage* storage, const wchar_t* name, int mode, int flags)
    : BinOStream(&buffer_) {
    // With mode and flags 0, the added Out makes Open replace an existing stream; AtEnd or Append
    // in the mode keeps its content.
    Begin(buffer_.Open(storage, name, mode | StorageStreamBuf::Out | StorageStreamBuf::Binary, flags));
}

void StorageBinOStreamLite::Begin(bool attached) {
    if (!attached)
        SetBad();
    else
        WriteHeader();
}

void StorageBinOStreamLite::Reset() {
    if (!buffer_.MakeEmpty())
        SetFail();
}

void StorageBinOStreamLite::SetBuffer(char* bytes, std::streamsize size) {
    SetLiteBuffer(buffer_, *this, bytes, size);
}

bool StorageBinOStreamLite::CloseBuffer() {
    return CloseLiteBuffer(buffer_, *this);
}
