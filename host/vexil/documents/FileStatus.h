// The file status of a data document: it answers IHostGlpStatus only for a file with GLP status or a
// signature.
#pragma once

#include "utility/ComObject.h"
#include "framework/interfaces/HostDataDocument.h"

class FileStatus final : public ZEL::HeapObject<IHostFileStatus, IHostGlpStatus> {
public:
    explicit FileStatus(bool glpOrSigned) : glpOrSigned_(glpOrSigned) {}

protected:
    bool Offers(REFIID iid) override { return glpOrSigned_ || iid != KYR::IidOf<IHostGlpStatus>(); }

private:
    bool glpOrSigned_;
};
