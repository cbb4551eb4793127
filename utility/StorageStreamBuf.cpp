/*
 * Uses one block in turn as get area or put area. Stream calls reach underflow when no byte is
 * left to read and overflow when there is no room to write; both call sync before they claim the
 * block, which writes pending output or seeks back over unread bytes. position_ follows the COM
 * stream's own pointer, so pending bytes lie after it and unread ones before it. Attach or Open
 * must succeed before any transfer, and Close ends it.
 */
#include "utility/StorageStreamBuf.h"

#include <algorithm>
#include <cstring>

namespace {
// The access mode sits in the two low bits; the value 3 gives mode 0, with which underflow and
// overflow both refuse.
int ModeOfAccess(DWORD grfMode) {
    switch (grfMode & 3) {
    case STGM_READ:
        return StorageStreamBuf::In;
    case STGM_WRITE:
        return StorageStreamBuf::Out;
    case STGM_READWRITE:
        return StorageStreamBuf::In | StorageStreamBuf::Out;
    default:
        return 0;
    }
}

const StorageStreamBuf::pos_type BadPosition = StorageStreamBuf::pos_type(StorageStreamBuf::off_type(-1));
} // namespace

StorageStreamBuf::StorageStreamBuf(IStorage* storage, const char* name, int mode, int flags) {
    Open(storage, name, mode, flags);
}

StorageStreamBuf::~StorageStreamBuf() {
    Close();
}

HRESULT StorageStreamBuf::SeekStream(long long move, DWORD origin) {
    if (!stream_)
        return E_FAIL;
    LARGE_INTEGER distance;
    distance.QuadPart = move;
    ULARGE_INTEGER now{};
    HRESULT hr = stream_->Seek(distance, origin, &now);
    if (SUCCEEDED(hr))
        position_ = now.QuadPart;
    return hr;
}

StorageStreamBuf* StorageStreamBuf::Attach(IStream* stream) {
    if (open_ || !stream)
        return nullptr;
    // A stream that does not tell its access mode is taken for both ways: its own Read and Write then
    // say what it allows.
    STATSTG statistics{};
    if (FAILED(stream->Stat(&statistics, STATFLAG_NONAME)))
        statistics.grfMode = STGM_READWRITE;
    // The reference is taken and stream_ set before the seek, because SeekStream works on stream_;
    // a failure undoes both.
    stream->AddRef();
    stream_ = stream;
    if (FAILED(SeekStream(0, STREAM_SEEK_CUR))) {
        stream_ = nullptr;
        stream->Release();
        return nullptr;
    }
    mode_ = ModeOfAccess(statistics.grfMode);
    open_ = true;
    DiscardAreas();
    return this;
}

bool StorageStreamBuf::Close() {
    if (!open_)
        return true;
    // overflow with eof only writes out, and answers eof on failure. The stream is released either
    // way, so bytes it did not take are dropped.
    bool written = !(mode_ & Out) || !Traits::eq_int_type(overflow(Traits::eof()), Traits::eof());
    stream_->Release();
    stream_ = nullptr;
    open_ = false;
    DiscardAreas();
    return written;
}

void StorageStreamBuf::DiscardAreas() {
    setg(buffer_, buffer_, buffer_);
    // With no put area the first write lands in overflow, which checks the mode.
    setp(nullptr, nullptr);
    highWater_ = 0;
}

int StorageStreamBuf::sync() {
    if (!open_)
        return -1;
    // After a seek back inside the buffer the put count is below the mark: with 40 and 100, all
    // 100 bytes are written.
    std::size_t pending = std::max(PutCount(), highWater_);
    highWater_ = 0;
    if (pending > 0) {
        ULONG written = 0;
        HRESULT hr = stream_->Write(buffer_, static_cast<ULONG>(pending), &written);
        written = std::min<ULONG>(written, static_cast<ULONG>(pending));
        position_ += written;
        // If 600 of 1000 bytes were taken, position_ has grown by 600, 400 bytes stay pending and
        // the call still fails.
        if (FAILED(hr) || written != pending) {
            // The bytes the stream took are gone from the buffer, so that a later sync writes only the
            // rest.
            std::memmove(buffer_, buffer_ + written, pending - written);
            setp(buffer_, buffer_ + BufferSize);
            pbump(static_cast<int>(pending - written));
            return -1;
        }
        setp(buffer_, buffer_ + BufferSize);
        setg(buffer_, buffer_, buffer_);
        return 0;
    }
    if (std::size_t unread = Unread()) {
        // With 300 of 1024 bytes consumed, this seeks back 724, to where the reader stands.
        if (FAILED(SeekStream(-static_cast<long long>(unread), STREAM_SEEK_CUR)))
            return -1;
        setg(buffer_, buffer_, buffer_);
        setp(nullptr, nullptr);
    }
    return 0;
}

StorageStreamBuf::int_type StorageStreamBuf::underflow() {
    if (!open_ || !(mode_ & In))
        return Traits::eof();
    if (Unread() > 0)
        return Traits::to_int_type(*gptr());
    if (sync() != 0)
        return Traits::eof();
    ULONG read = 0;
    HRESULT hr = stream_->Read(buffer_, BufferSize, &read);
    if (FAILED(hr))
        return Traits::eof();
    read = std::min<ULONG>(read, BufferSize);
    position_ += read;
    setg(buffer_, buffer_, buffer_ + read);
    // Without a put area the next write must pass through overflow, whose sync returns this
    // read-ahead.
    setp(nullptr, nullptr);
    return read == 0 ? Traits::eof() : Traits::to_int_type(buffer_[0]);
}

StorageStreamBuf::int_type StorageStreamBuf::overflow(int_type c) {
    if (!open_ || !(mode_ & Out))
        return Traits::eof();
    if (sync() != 0)
        return Traits::eof();
    // Writing takes the buffer over: what was read ahead is given back by the sync above.
    setg(buffer_, buffer_, buffer_);
    setp(buffer_, buffer_ + BufferSize);
    if (Traits::eq_int_type(c, Traits::eof()))
        return Traits::not_eof(c);
    *pptr() = Traits::to_char_type(c);
    pbump(1);
    return c;
}

StorageStreamBuf::pos_type StorageStreamBuf::SeekStreamTo(long long offset, DWORD origin) {
    // The sync comes first so that a relative offset counts from the reader's position, not from
    // the end of the read-ahead.
    if (sync() != 0 || FAILED(SeekStream(offset, origin)))
        return BadPosition;
    // The buffer no longer stands for the bytes around the new position.
    setg(buffer_, buffer_, buffer_);
    return pos_type(off_type(position_));
}

StorageStreamBuf::pos_type StorageStreamBuf::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                     std::ios_base::openmode) {
    DWORD origin = direction == std::ios_base::beg   ? STREAM_SEEK_SET
                   : direction == std::ios_base::cur ? STREAM_SEEK_CUR
                                                     : STREAM_SEEK_END;
    return SeekStreamTo(offset, origin);
}

StorageStreamBuf::pos_type StorageStreamBuf::seekpos(pos_type target, std::ios_base::openmode) {
    return SeekStreamTo(off_type(target), STREAM_SEEK_SET);
}
