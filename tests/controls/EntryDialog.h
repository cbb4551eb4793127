// A modeless dialog of the test's own with one of each entry control, and the means to look at what the
// controls show: their pictures, the balloons and popups they open.
#pragma once

#include "owl/Dialog.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

enum EntryControlId {
    MarkerId = 1001,
    ButtonId = 1002,
    ProgressId = 1116,
    TimeEditId = 1003,
    UnitComboId = 1004,
    TimeMarkerId = 1005,
    CheckBoxId = 1006,
    IntEditId = 1007,
    DoubleEditId = 1008,
    StringEditId = 1009,
    StaticIntId = 1010,
    NextButtonId = 1011,
};

// The notifications the dialog has heard: WM_NOTIFY codes and WM_COMMAND codes by control id.
struct Heard {
    UINT message;
    UINT id;
    UINT code;
    HWND from;
};

class EntryDialog : public OWL::TDialog {
public:
    EntryDialog();
    std::vector<Heard> heard;

    std::vector<Heard> NotificationsOf(UINT code) const;
    // Of one message: WM_NOTIFY or WM_COMMAND.
    std::vector<Heard> Notifications(UINT message, UINT code) const;

protected:
    LRESULT EvCommand(UINT id, HWND control, UINT code) override;
    LRESULT EvNotify(UINT id, NMHDR& header) override;
};

// The top-level windows of this thread with a class name.
std::vector<HWND> ThreadWindows(const wchar_t* className);
// Destroys every balloon and popup of the thread.
void CloseBalloonsAndPopups();
std::wstring WindowText(HWND window);

// A window painted into a bitmap: the window's WM_PAINT with a memory context, over a known background.
class Picture {
public:
    static constexpr COLORREF Background = RGB(255, 0, 255);
    explicit Picture(HWND window);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    COLORREF At(int x, int y) const;
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
    int width_;
    int height_;
};

// Keys and mouse messages as the user's input arrives: posted to the window and run through this
// thread's message loop (and so through the controls' pre-processing).
void PostKey(HWND window, UINT key);
void PostChar(HWND window, wchar_t c);
void Pump();
