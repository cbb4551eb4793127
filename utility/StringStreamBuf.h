// A wide stream buffer whose buffer is a String, so that the finished text is handed out without a copy.
#pragma once

#include "utility/MemStreamBufBase.h"
#include "utility/String.h"

namespace ZEL {

class StringStreamBuf : public MemStreamBufBase {
public:
    explicit StringStreamBuf(std::ios_base::openmode mode = std::ios_base::in | std::ios_base::out)
        : MemStreamBufBase(mode) {}

    // Ends the text with a NUL (unless its last unit already is one) and returns it, shared. The next
    // write first takes a body of its own again, so the String handed out never changes.
    const String& CommitToString();
    // An empty text in a new body of 16 units.
    void Reset();
    // Takes a copy of text; writing continues at its end.
    void SetString(const String& text);
    // Empties the text, keeping its capacity.
    void Clear();
    // The String keeps its capacity: the body is handed out as it is, and its room serves later writes.
    void Compact() override {}

protected:
    int_type overflow(int_type c = traits_type::eof()) override;
    pos_type seekoff(off_type off, std::ios_base::seekdir way, std::ios_base::openmode which) override;
    wchar_t* AcquireBuffer(std::streamsize& capacity, std::streamsize& used) override;
    wchar_t* GrowBuffer(std::streamsize requested, std::streamsize& obtained) override;

private:
    // After the text was handed out: a body of its own again, with room for at least 8 more units; the
    // same body when nothing holds the text any more and it has that room.
    void Resync();
    // Opens the whole body for writing after its text.
    void OpenBody();

    String text_;
    bool resync_ = false;
};

} // namespace ZEL
