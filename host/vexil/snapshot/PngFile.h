// PNG files of pictures, through the platform's imaging component.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<BYTE> bgrx; // top-down rows, four bytes a pixel: blue, green, red, unused

    BYTE* Pixel(int x, int y) { return &bgrx[(static_cast<size_t>(y) * width + x) * 4]; }
    const BYTE* Pixel(int x, int y) const { return &bgrx[(static_cast<size_t>(y) * width + x) * 4]; }
};

// False, with the reason in error, when the file cannot be written or read as a picture.
bool WritePng(const Picture& picture, const std::wstring& path, std::string& error);
bool ReadPng(const std::wstring& path, Picture& picture, std::string& error);
