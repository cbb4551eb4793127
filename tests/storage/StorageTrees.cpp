/*
 * Fills streams with predictable bytes and turns whole trees into text, so that tests can compare
 * trees as strings. Pattern makes the bytes, WriteStream stores them, and what ReadStream returns
 * can be held against the same Pattern call. DescribeTree recurses into child storages and calls
 * ReadStream for each stream. Failures while reading come back as text in angle brackets, so a
 * damaged element shows up as a difference.
 */
#include "tests/storage/StorageTrees.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <vector>

std::string Pattern(std::size_t size, int seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        // The last term adds one per 512 bytes, which sets such blocks apart: with seed 1, byte 0
        // is 7 and byte 512 is 138, where it would be 137 without that term.
        bytes[i] = static_cast<char>((i * 13 + seed * 7 + (i >> 9)) % 251);
    }
    return bytes;
}

HRESULT WriteStream(IStorage* storage, const wchar_t* name, std::size_t size, int seed, DWORD mode) {
    Ptr<IStream> stream;
    HRESULT hr = storage->CreateStream(name, mode, 0, 0, &stream);
    if (FAILED(hr)) {
        return hr;
    }
    std::string bytes = Pattern(size, seed);
    ULONG written = 0;
    hr = stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    return FAILED(hr) ? hr : written == bytes.size() ? S_OK : E_FAIL;
}

std::string ReadStream(IStorage* storage, const wchar_t* name) {
    Ptr<IStream> stream;
    if (FAILED(storage->OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream))) {
        return "<no stream>";
    }
    // Openings share one stream object: read from the start whatever its cursor.
    LARGE_INTEGER start = {};
    if (FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr))) {
        return "<seek failed>";
    }
    std::string bytes;
    char buffer[4096];
    for (;;) {
        ULONG got = 0;
        HRESULT hr = stream->Read(buffer, sizeof buffer, &got);
        bytes.append(buffer, got);
        if (FAILED(hr)) {
            return "<read failed>";
        }
        // The end is taken from an empty read and not from the result, since a stream may report
        // it as S_OK or S_FALSE.
        if (got == 0) {
            break;
        }
    }
    return bytes;
}

std::string DescribeTree(IStorage* storage) {
    Ptr<IEnumSTATSTG> elements;
    if (FAILED(storage->EnumElements(0, nullptr, 0, &elements))) {
        return "<no enumeration>\n";
    }
    std::map<std::wstring, std::string> lines;
    STATSTG stat;
    ULONG fetched = 0;
    while (elements->Next(1, &stat, &fetched) == S_OK && fetched == 1) {
        std::wstring name = stat.pwcsName;
        CoTaskMemFree(stat.pwcsName);
        std::ostringstream line;
        std::string narrow(name.begin(), name.end());
        if (stat.type == STGTY_STORAGE) {
            Ptr<IStorage> child;
            HRESULT hr = storage->OpenStorage(name.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE,
                                              nullptr, 0, &child);
            line << "S " << narrow << " " << std::hex << stat.clsid.Data1 << std::dec << " {\n";
            line << (SUCCEEDED(hr) ? DescribeTree(child) : "<cannot open>\n") << "}\n";
        } else {
            std::string bytes = ReadStream(storage, name.c_str());
            unsigned long sum = 0;
            for (unsigned char c : bytes) {
                sum = sum * 31 + c;
            }
            line << "T " << narrow << " " << stat.cbSize.QuadPart << " " << bytes.size() << " " << sum
                 << "\n";
        }
        // The map sorts by this key, so enumeration order does not matter. The slash keeps a
        // storage and a stream of one name apart; of two elements with equal name and kind, the
        // later one replaces the earlier.
        lines[name + (stat.type == STGTY_STORAGE ? L"/" : L"")] = line.str();
    }
    std::string text;
    for (const auto& entry : lines) {
        text += entry.second;
    }
    return text;
}
