// What the binary streams over COM streams do with the stream buffer they carry.
#pragma once

#include "utility/BinStream.h"
#include "utility/StorageStreamBuf.h"

// Passes the request on; the buffer refuses it, which fails the stream.
void SetLiteBuffer(StorageStreamBuf& buffer, ZEL::BinStream& stream, char* bytes, std::streamsize size);
// Closes the buffer; a failed close fails the stream, one that succeeds leaves its state as it was.
bool CloseLiteBuffer(StorageStreamBuf& buffer, ZEL::BinStream& stream);
