// StorageStreamBuf: a byte stream buffer over a COM IStream, with a buffer of its own of 1024 bytes, so
// that the binary streams can run over the streams that the host hands out. The stream is reached in blocks
// of up to that size; each switch between reading and writing first writes out pending output or gives the
// read-ahead back, so the stream's own position always matches what the buffer has handed out or taken in.
#pragma once

#include <objidl.h>

#include <streambuf>

class StorageStreamBuf : public std::basic_streambuf<char, std::char_traits<char>> {
public:
    static constexpr std::size_t BufferSize = 1024;

    // Open-mode bits.
    enum : int { In = 1, Out = 2, AtEnd = 4, Append = 8, Truncate = 16, Binary = 32 };
    // Flags of Open: only create the named stream, or only open it.
    enum : int { CreateOnly = 256, OpenOnly = 512 };

    StorageStreamBuf() = default;
    // Opens a named stream at once; a failed open leaves the buffer closed with mode 0.
    StorageStreamBuf(IStorage* storage, const char* name, int mode, int flags);
    ~StorageStreamBuf() override;
    StorageStreamBuf(const StorageStreamBuf&) = delete;
    StorageStreamBuf& operator=(const StorageStreamBuf&) = delete;

    bool IsOpen() const { return open_; }
    int Mode() const { return mode_; }
    IStream* GetStream() const { return stream_; }
    // Seeks the stream and keeps the new position; the buffer's areas stay as they are.
    HRESULT SeekStream(long long move, DWORD origin);

    // Keeps the stream with a reference, with the mode its access bits give (input and output when it does
    // not answer Stat), from its current position. Null when already open or when the stream does not
    // tell its position.
    StorageStreamBuf* Attach(IStream* stream);
    // Opens or creates a named stream of the storage (the 8-bit name in the thread's ANSI code page).
    // Null when already open, for a mode of 0 or an empty name, and when the storage refuses.
    StorageStreamBuf* Open(IStorage* storage, const wchar_t* name, int mode, int flags);
    StorageStreamBuf* Open(IStorage* storage, const char* name, int mode, int flags);
    // Writes out the pending output and releases the stream; false when that output could not be written.
    bool Close();

protected:
    using Traits = std::char_traits<char>;

    int_type overflow(int_type c = Traits::eof()) override;
    int_type underflow() override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode) override;
    pos_type seekpos(pos_type target, std::ios_base::openmode) override;
    // Refused: the buffer is always the built-in one.
    std::basic_streambuf<char>* setbuf(char*, std::streamsize) override { return nullptr; }
    int sync() override;

    char* Start() { return buffer_; }
    // Bytes between the buffer start and the put position.
    std::size_t PutCount() const { return pbase() ? static_cast<std::size_t>(pptr() - pbase()) : 0; }
    // Bytes after the get position.
    std::size_t Unread() const { return gptr() ? static_cast<std::size_t>(egptr() - gptr()) : 0; }
    // Drops the read-ahead and output not yet written out, and forgets the high-water mark.
    void DiscardAreas();

    unsigned long long position_ = 0;
    // The largest put count, from the buffer start, that a seek inside the buffer left behind.
    std::size_t highWater_ = 0;

private:
    pos_type SeekStreamTo(long long offset, DWORD origin);

    IStream* stream_ = nullptr;
    int mode_ = 0;
    bool open_ = false;
    char buffer_[BufferSize];
};
