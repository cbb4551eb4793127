// What a settings stream needs of the document it belongs to.
#pragma once

namespace VexilHorolan {

struct IdList;

class SettingsStreamOwner {
public:
    // The document's transmitter rotation, which the stream stores and rebuilds.
    virtual IdList& RotationList() = 0;
    // A load has run: a document attached to its host document forgets a recording in progress.
    virtual void SettingsLoaded() = 0;

protected:
    ~SettingsStreamOwner() = default;
};

} // namespace VexilHorolan
