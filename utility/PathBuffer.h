// Fixed path buffers: 260 characters for paths, 8 for drive roots. Copies into them are cut to fit.
#pragma once

namespace ZEL {

class PathBuffer {
public:
    explicit PathBuffer(const wchar_t* text);
    PathBuffer& operator+=(const wchar_t* text);
    const wchar_t* c_str() const { return text_; }

private:
    wchar_t text_[260];
};

class RootBuffer {
public:
    explicit RootBuffer(const wchar_t* text);
    const wchar_t* c_str() const { return text_; }

private:
    wchar_t text_[8];
};

} // namespace ZEL
