// A COM pointer that is released at the end of its scope.
#pragma once

template <class I> class Held {
public:
    Held() = default;
    explicit Held(I* adopted) : p_(adopted) {}
    ~Held() {
        if (p_)
            p_->Release();
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    Held(Held&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }

    // The out-slot of a call that hands over a reference.
    I** operator&() { return &p_; }
    I* operator->() const { return p_; }
    I* get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    I* p_ = nullptr;
};
