// Validators: the rules that an edit's text must follow, checked when the edit asks for them.
#pragma once

#include <windows.h>

#include <string>

namespace OWL {

class TWindow;

enum TTransferDirection { tdGetData, tdSetData, tdSizeData };

enum TValidatorOptions : unsigned {
    voFill = 0x1,     // the validator may complete the text while it is typed
    voTransfer = 0x2, // the validator moves the value between the text and a transfer buffer
    voOnAppend = 0x4, // typing is checked only at the end of the text
};

class TValidator {
public:
    TValidator() = default;
    virtual ~TValidator() = default;
    TValidator(const TValidator&) = delete;
    TValidator& operator=(const TValidator&) = delete;

    // Tells the user that the text is not valid; the base says nothing.
    virtual void Error(TWindow* owner);
    // Whether a text being typed can still become valid.
    virtual bool IsValidInput(std::wstring& text, bool suppressFill);
    // Whether a complete text is valid.
    virtual bool IsValid(const wchar_t* text);
    // Moves the value between the text and a buffer: the bytes moved, 0 for a validator that does not.
    virtual UINT Transfer(std::wstring& text, void* buffer, TTransferDirection direction);

    // IsValid, and Error when it fails.
    bool Valid(const wchar_t* text, TWindow* owner = nullptr);

    bool HasOption(unsigned option) const { return (options_ & option) != 0; }
    void SetOption(unsigned option) { options_ |= option; }
    void UnsetOption(unsigned option) { options_ &= ~option; }

private:
    unsigned options_ = 0;
};

} // namespace OWL
