// Accelerator values from their stream records, in the current and the old layouts: a value read is shown
// as menu text, written again and must read back the same.
#include "fuzz/FuzzEngine.h"
#include "fuzz/RecordRead.h"
#include "fuzz/StreamBytes.h"

#include "framework/KeyAccel.h"
#include "utility/BinIStream.h"
#include "utility/BinOStream.h"
#include "utility/XZEL.h"

namespace {

void ReadInput(const std::string& input) {
    auto bytes = Fuzz::ReadBuffer(input);
    ZEL::BinIStream in(&bytes);
    in.ReadHeader();
    for (int k = 0; k < 4 && in.Good(); ++k) {
        KYRKeyAccel accel;
        const std::optional<HRESULT> read = Fuzz::ReadRecord(accel, in);
        if (!read || *read != S_OK || !in.Good())
            return;
        accel.ToText(true);
        std::stringbuf buffer;
        ZEL::BinOStream out(&buffer);
        out.WriteHeader();
        Fuzz::Check(accel.Write(out) == S_OK, "a value read could not be written");
        auto written = Fuzz::ReadBuffer(buffer.str());
        ZEL::BinIStream again(&written);
        again.ReadHeader();
        KYRKeyAccel back;
        try {
            Fuzz::Check(back.Read(again) == S_OK && again.Good(), "a value written again does not read back");
        } catch (const XZEL&) {
            Fuzz::Fail("a value written again is refused as damaged");
        }
        Fuzz::Check(back == accel, "a value written again reads back different");
    }
}

std::vector<std::string> Seeds() {
    std::stringbuf buffer;
    ZEL::BinOStream out(&buffer);
    out.WriteHeader();
    for (DWORD packed : {DWORD(FCONTROL | VK_F5 << 16), DWORD(FVIRTKEY | FSHIFT | FALT | VK_DELETE << 16), DWORD(0),
                         DWORD(FCONTROL | 'S' << 16)})
        KYRKeyAccel::FromPacked(packed).Write(out);
    return {buffer.str(),
            // The old layout: format version 8, no record format field.
            Fuzz::Words({0x5508AAAA, FCONTROL, VK_F5, FVIRTKEY | FSHIFT, 'A'}),
            // Without a header, and with a record format of 0.
            Fuzz::Words({FCONTROL, 'Q'}), Fuzz::Words({0x5513AAAA}) + std::string("\0\0", 2) + Fuzz::Words({1, 2})};
}

} // namespace

int main(int argc, char** argv) { return Fuzz::Run(argc, argv, {"accelerator", Seeds(), ReadInput}); }
