// ZEL::BinStream: what the binary input and output streams share: the byte buffer they run over and a
// sticky state. Once the state is not 0, every further read, write and seek is skipped.
#pragma once

#include "utility/BinStreamFormat.h"

#include <ios>
#include <streambuf>

namespace ZEL {

class BinStream {
public:
    // A null buffer starts the stream in the bad state.
    explicit BinStream(std::streambuf* buffer);
    virtual ~BinStream();
    BinStream(const BinStream&) = delete;
    BinStream& operator=(const BinStream&) = delete;

    std::streambuf* Buffer() const { return buffer_; }
    // When set, the buffer is deleted with the stream.
    void SetOwnsBuffer(bool owns) { owns_ = owns; }

    // 0 good; BinStateFail a transfer came short or a seek failed; BinStateBad no buffer or a failed flush.
    int State() const { return state_; }
    bool Good() const { return state_ == 0; }
    void SetFail() { state_ |= BinStateFail; }
    void SetBad() { state_ = BinStateBad; }
    // The low byte of value.
    void SetState(int value) { state_ = value & 0xFF; }

    // Move the read or the write position; a failed seek sets BinStateFail.
    void SeekInput(long long offset, std::ios_base::seekdir from = std::ios_base::beg);
    void SeekOutput(long long offset, std::ios_base::seekdir from = std::ios_base::beg);

protected:
    // The read or write position, or -1 (with BinStateFail set when the query itself failed).
    long long Position(std::ios_base::openmode side);
    void Seek(long long offset, std::ios_base::seekdir from, std::ios_base::openmode side);
    HRESULT Result() const { return state_ == 0 ? S_OK : E_FAIL; }

private:
    std::streambuf* buffer_;
    int state_;
    bool owns_ = false;
};

} // namespace ZEL
